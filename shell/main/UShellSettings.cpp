#include "shell/main/UShellSettings.h"

#include "shell/update/UWebSettings.h"

// One setting each, shared with the update check and the About box.
QString SupportEmailAddress()
{
    return TWebSettings::SupportEmail();
}

QString HomepageUrl()
{
    return TWebSettings::HomePage();
}
