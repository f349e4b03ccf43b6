#include "ULogonFormClassInit.h"

#include "UAccessLogonForm.h"
#include "URttiUtil.h"

void LogonFormClassInit()
{
    // "UAccessLogonForm.TAccessLogonForm": the name the Access logon asks for.
    if (!TRttiUtil::IsRegistered(QStringLiteral("UAccessLogonForm.TAccessLogonForm")))
        TRttiUtil::RegisterType<TAccessLogonForm>();
}
