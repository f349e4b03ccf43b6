// Small helpers shared by the test programs.
#pragma once
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>

namespace testsupport {

// The private home folder of this test process (HOME, XDG_CONFIG_HOME and
// XDG_DATA_HOME all point below it).
QString homeDir();

// Makes `home` this process's private home: HOME, the XDG folders and the
// runtime folder below it, and the program's settings file there pointing
// the web service at loopback.
void usePrivateHome(const QString &home);

// Prepares `home` as the private home of a program a test starts: its
// folders, and a "config.ini" whose [Web] ServiceUrl and HomePage are an
// unused loopback port (an update check then fails at once, on this
// machine). A settings file already there keeps its other sections.
void preparePrivateHome(const QString &home);

// The environment of a program a test starts in `home` (prepared as above):
// the test's own environment with HOME, the XDG folders and the runtime
// folder moved there, and without a display.
QProcessEnvironment programEnvironment(const QString &home);

// A fresh empty folder below the process's home, unique per call.
QString freshDir(const QString &hint = QStringLiteral("t"));

// The bytes of a file; empty when it cannot be read.
QByteArray fileBytes(const QString &path);

// Root of the source tree and of the shared fixtures beside the repository.
QString sourceDir();
QString genuineFixturesDir();
// A genuine Access file by name: from TARNWICK_GENUINE_FIXTURES when that
// folder holds it, otherwise from the shared fixtures beside the repository.
QString genuineFixture(const QString &name);

// The text a control shows for its caption: the mnemonic marks removed
// ("Select &All" shows "Select All", "Save && Go" shows "Save & Go").
inline QString shownText(const QString &caption)
{
    QString shown;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        shown += caption.at(i);
    }
    return shown;
}

} // namespace testsupport
