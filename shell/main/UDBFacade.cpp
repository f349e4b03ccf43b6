/*
 * Asks the side's logon and dictionary afresh on each call and caches nothing; with no side set,
 * Logoff succeeds, IsConnected is false and the description is empty.
 */
#include "shell/main/UDBFacade.h"

#include "database/UDBDictionary.h"
#include "database/UDBLogon.h"
#include "database/UDBObjectFactory.h"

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
