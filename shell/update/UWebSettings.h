// Where the maker's web service lives. The host is a setting of the
// installation: [Web] in "config.ini" (the program's folder under the user's
// application data) may name another service, home page or support address;
// the paths and query keys the service answers are fixed here. [About]
// "Copyright" words the About box's copyright line.
#pragma once

#include <QString>

class TWebSettings
{
public:
    TWebSettings() = delete;

    // The service's base address, ending in "/": [Web] "ServiceUrl".
    static QString ServiceUrl();
    // The product home page: [Web] "HomePage".
    static QString HomePage();
    // The support e-mail address: [Web] "SupportEmail".
    static QString SupportEmail();

    // The About box's copyright line: [About] "Copyright", where "{year}"
    // stands for the current year.
    static QString CopyrightWording();

    // ServiceUrl + "versioncheck.php?product=Tarnwick&version=" + version.
    static QString VersionCheckUrl(const QString &fullVersion);
    // ServiceUrl + "update_news.php?product=Tarnwick".
    static QString UpdateNewsUrl();
    // ServiceUrl + "report_exception.php".
    static QString ReportUrl();

    // Reads "config.ini" (when it exists); values it lacks keep their
    // defaults. Runs from the program's explicit start-up.
    static void Load();

    static QString DefaultServiceUrl();
    static QString DefaultHomePage();
    static QString DefaultSupportEmail();
    static QString DefaultCopyrightWording();
};
