#include "UShellSettings.h"

#ifndef TARNWICK_SUPPORT_EMAIL
#define TARNWICK_SUPPORT_EMAIL "support@quorvale.com"
#endif
#ifndef TARNWICK_HOMEPAGE
#define TARNWICK_HOMEPAGE "https://www.quorvale.com/tarnwick/"
#endif

QString SupportEmailAddress()
{
    return QStringLiteral(TARNWICK_SUPPORT_EMAIL);
}

QString HomepageUrl()
{
    return QStringLiteral(TARNWICK_HOMEPAGE);
}
