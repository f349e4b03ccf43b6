#include "shell/update/UWebSettings.h"

#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "foundation/USystemUtil.h"

#include <QMutex>
#include <QMutexLocker>
#include <QUrl>
#include <QUrlQuery>

namespace {

struct TValues
{
    QString ServiceUrl = TWebSettings::DefaultServiceUrl();
    QString HomePage = TWebSettings::DefaultHomePage();
    QString SupportEmail = TWebSettings::DefaultSupportEmail();
    QString Copyright = TWebSettings::DefaultCopyrightWording();
};

// Read by the update check's worker thread too.
QMutex &valuesMutex()
{
    static QMutex mutex;
    return mutex;
}

// The caller must hold valuesMutex for as long as it uses the reference.
TValues &values()
{
    static TValues v;
    return v;
}

QString withSlash(const QString &url)
{
    return url.endsWith(QLatin1Char('/')) ? url : url + QLatin1Char('/');
}

// Takes the mutex through ServiceUrl(), and the mutex is not recursive: calling this with the lock
// held would deadlock.
QString endpoint(const QString &path, const QList<QPair<QString, QString>> &query)
{
    QUrl url(TWebSettings::ServiceUrl() + path);
    if (!query.isEmpty()) {
        QUrlQuery q;
        // Encoding the value first keeps its characters from being read as query syntax: "a&b"
        // goes in as "a%26b". The keys go in as they are.
        for (const auto &item : query)
            q.addQueryItem(item.first, QString::fromLatin1(QUrl::toPercentEncoding(item.second)));
        url.setQuery(q);
    }
    return url.toString(QUrl::FullyEncoded);
}

} // namespace

QString TWebSettings::DefaultServiceUrl() { return QStringLiteral("https://www.quorvale.com/"); }
QString TWebSettings::DefaultHomePage() { return QStringLiteral("https://www.quorvale.com/tarnwick/"); }
QString TWebSettings::DefaultSupportEmail() { return QStringLiteral("support@quorvale.com"); }

QString TWebSettings::DefaultCopyrightWording()
{
    return QStringLiteral("Copyright (C) 2008-{year} Quorvale. All rights reserved.");
}

QString TWebSettings::CopyrightWording()
{
    QMutexLocker lock(&valuesMutex());
    return values().Copyright;
}

QString TWebSettings::ServiceUrl()
{
    // The returned copy is made before the lock is released, so a Load on another thread cannot
    // change it halfway.
    QMutexLocker lock(&valuesMutex());
    return values().ServiceUrl;
}

QString TWebSettings::HomePage()
{
    QMutexLocker lock(&valuesMutex());
    return values().HomePage;
}

QString TWebSettings::SupportEmail()
{
    QMutexLocker lock(&valuesMutex());
    return values().SupportEmail;
}

QString TWebSettings::VersionCheckUrl(const QString &fullVersion)
{
    return endpoint(QStringLiteral("versioncheck.php"),
                    {{QStringLiteral("product"), QStringLiteral("Tarnwick")},
                     {QStringLiteral("version"), fullVersion}});
}

QString TWebSettings::UpdateNewsUrl()
{
    return endpoint(QStringLiteral("update_news.php"), {{QStringLiteral("product"), QStringLiteral("Tarnwick")}});
}

QString TWebSettings::ReportUrl()
{
    return endpoint(QStringLiteral("report_exception.php"), {});
}

void TWebSettings::Load()
{
    // Starts from the defaults, not from the current values: a key removed from the file falls
    // back to its default at the next Load, and so does everything when the file is missing.
    TValues loaded;
    const QString file = AppDataSubFolder(QStringLiteral("Tarnwick")) + QStringLiteral("config.ini");
    if (FileExists(file)) {
        TIniFile ini(file);
        const QString web = QStringLiteral("Web");
        loaded.ServiceUrl = withSlash(ini.ReadString(web, QStringLiteral("ServiceUrl"), loaded.ServiceUrl));
        loaded.HomePage = ini.ReadString(web, QStringLiteral("HomePage"), loaded.HomePage);
        loaded.SupportEmail = ini.ReadString(web, QStringLiteral("SupportEmail"), loaded.SupportEmail);
        loaded.Copyright = ini.ReadString(QStringLiteral("About"), QStringLiteral("Copyright"), loaded.Copyright);
    }
    // Locked only after the file has been read, so a worker asking for an address waits for the
    // assignment and not for the disk.
    QMutexLocker lock(&valuesMutex());
    values() = loaded;
}
