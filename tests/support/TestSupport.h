// Small helpers shared by the test programs.
#pragma once
#include <QString>

namespace testsupport {

// The private home folder of this test process (HOME, XDG_CONFIG_HOME and
// XDG_DATA_HOME all point below it).
QString homeDir();

// A fresh empty folder below the process's home, unique per call.
QString freshDir(const QString &hint = QStringLiteral("t"));

// Root of the source tree and of the shared fixtures beside the repository.
QString sourceDir();
QString genuineFixturesDir();

} // namespace testsupport
