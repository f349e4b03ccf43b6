#include "shell/logon/ULogonFormClassInit.h"

#include "shell/logon/UAccessLogonForm.h"
#include "foundation/URttiUtil.h"

void LogonFormClassInit()
{
    // "UAccessLogonForm.TAccessLogonForm": the name the Access logon asks for.
    if (!TRttiUtil::IsRegistered(QStringLiteral("UAccessLogonForm.TAccessLogonForm")))
        TRttiUtil::RegisterType<TAccessLogonForm>();
}
