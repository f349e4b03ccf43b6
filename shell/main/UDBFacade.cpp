#include "UDBFacade.h"

#include "UDBDictionary.h"
#include "UDBLogon.h"
#include "UDBObjectFactory.h"

bool TDBFacade::Logoff()
{
    if (!FDBObject)
        return true;
    FDBObject->GetDBLogon()->Logoff();
    return !FDBObject->GetDBLogon()->IsConnected();
}

bool TDBFacade::IsConnected() const
{
    return FDBObject && FDBObject->GetDBLogon()->IsConnected();
}

QString TDBFacade::GetDescription() const
{
    return FDBObject && FDBObject->GetDictionary() ? FDBObject->GetDictionary()->GetConnectionName() : QString();
}
