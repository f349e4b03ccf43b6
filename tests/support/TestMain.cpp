// Entry of every test program. Each process gets a private home so that the
// registry stand-in, application-data folders and documents never touch the
// real user's files, and two tests running in parallel never meet. Every
// process also runs with the network guard loaded (tests/netguard), so a
// test that reaches beyond loopback is refused and reported.
#include "tests/support/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#ifdef TARNWICK_GUI_TESTS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

namespace {

// The guard must be loaded before the process starts, so a process without
// it starts itself again with it (and so do the programs it starts, which
// inherit the environment).
void runWithNetworkGuard(char **argv)
{
#ifdef TARNWICK_NETGUARD_LIBRARY
    const char *guard = TARNWICK_NETGUARD_LIBRARY;
    const char *preload = std::getenv("LD_PRELOAD");
    if (preload && std::strstr(preload, guard))
        return;
    if (!std::getenv("TARNWICK_NETGUARD_LOG"))
        setenv("TARNWICK_NETGUARD_LOG", TARNWICK_NETGUARD_LOG, 1);
    std::string value = guard;
    if (preload && *preload)
        value += std::string(" ") + preload;
    setenv("LD_PRELOAD", value.c_str(), 1);
    execv("/proc/self/exe", argv);
    std::fprintf(stderr, "the network guard could not be loaded: %s\n", std::strerror(errno));
    std::exit(1);
#else
    (void)argv;
#endif
}

} // namespace

int main(int argc, char **argv)
{
    runWithNetworkGuard(argv);
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/tarnwick-test-XXXXXX"));
    testsupport::usePrivateHome(home.path());
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
