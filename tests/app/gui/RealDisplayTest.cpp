// The built program on a real X display: started without arguments under an
// X server of its own, it opens the window titled "Tarnwick", which a
// screenshot records and the window manager protocol closes, and the process
// ends with exit code 0 and nothing on standard error but Qt's own notices.
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibrary>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

namespace {

const int WaitMs = 30000;

QString OutputDir()
{
    const QString dir = QStringLiteral(TARNWICK_BINARY_DIR) + QStringLiteral("/tests/output/RealDisplay");
    QDir().mkpath(dir);
    return dir;
}

// An X server of its own; stopped with the object. Xvfb chooses a free
// display number itself and writes it to its standard output once it accepts
// connections (-displayfd): choosing by lock files raced with other X
// servers starting at the same moment, and a socket file could appear before
// the server listened on it.
class TXServer
{
public:
    bool Start(QString &why)
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) {
            why = QStringLiteral("Xvfb is not installed (Debian package xvfb, see scripts/setup)");
            return false;
        }
        m_process.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                               QStringLiteral("0"), QStringLiteral("1280x900x24"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp")});
        if (!m_process.waitForStarted(5000)) {
            why = QStringLiteral("Xvfb could not be started: ") + m_process.errorString();
            return false;
        }
        QByteArray number;
        QTest::qWaitFor(
            [&] {
                number += m_process.readAllStandardOutput();
                return number.contains('\n') || m_process.state() == QProcess::NotRunning;
            },
            10000);
        number = number.trimmed();
        if (number.isEmpty() || m_process.state() != QProcess::Running) {
            why = QStringLiteral("Xvfb did not start a display: ") +
                  QString::fromLocal8Bit(m_process.readAllStandardError());
            return false;
        }
        Display = QStringLiteral(":") + QString::fromLatin1(number);
        // Under load a client sometimes still found the display closed right
        // after the announcement: the server counts as up once a client of
        // its own has been answered.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), Display);
        const bool answers = QTest::qWaitFor(
            [&] {
                QProcess probe;
                probe.setProcessEnvironment(env);
                probe.start(QStringLiteral("xdotool"), {QStringLiteral("getdisplaygeometry")});
                return probe.waitForFinished(5000) && probe.exitStatus() == QProcess::NormalExit &&
                       probe.exitCode() == 0;
            },
            10000);
        if (!answers) {
            why = QStringLiteral("Xvfb announced ") + Display + QStringLiteral(" but no client could connect to it");
            return false;
        }
        return true;
    }
    ~TXServer()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(5000))
                m_process.kill();
            m_process.waitForFinished(2000);
        }
    }
    QString Display;

private:
    QProcess m_process;
};

QProcessEnvironment DisplayEnvironment(const QString &display, const QString &home)
{
    QProcessEnvironment env = testsupport::programEnvironment(home);
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return env;
}

// What a run of xdotool answered. A tool that did not end in time, or could
// not reach the display, answered nothing: its empty output is no proof
// that a window is gone.
struct TToolAnswer
{
    bool Answered = false;
    QString Output; // standard output, trimmed
};

TToolAnswer XDoTool(const QProcessEnvironment &env, const QStringList &arguments)
{
    QProcess tool;
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral("xdotool"), arguments);
    TToolAnswer answer;
    const bool ended = tool.waitForFinished(WaitMs) && tool.exitStatus() == QProcess::NormalExit;
    answer.Output = QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
    // "search" ends with exit code 1 and says nothing when no window matches;
    // a display it could not open it reports on standard error.
    answer.Answered = ended && tool.readAllStandardError().trimmed().isEmpty() &&
                      (tool.exitCode() == 0 || (tool.exitCode() == 1 && answer.Output.isEmpty()));
    return answer;
}

// xdotool's search for the visible windows whose title matches the pattern.
TToolAnswer SearchVisible(const QProcessEnvironment &env, const QString &titlePattern)
{
    return XDoTool(env, {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                         titlePattern});
}

// The first visible window whose title matches; empty while there is none or
// the tool did not answer.
QString VisibleWindow(const QProcessEnvironment &env, const QString &titlePattern)
{
    return SearchVisible(env, titlePattern).Output.section(QLatin1Char('\n'), 0, 0);
}

// True once xdotool has answered that no visible window has such a title.
bool NoVisibleWindow(const QProcessEnvironment &env, const QString &titlePattern)
{
    const TToolAnswer answer = SearchVisible(env, titlePattern);
    return answer.Answered && answer.Output.isEmpty();
}

// Runs this test program again on the display with the helper test below,
// which grabs the program's window into the file: the grab needs a Qt
// application on that display, which this process is not.
bool GrabWindow(const QProcessEnvironment &env, const QString &window, const QString &file)
{
    QProcess helper;
    QProcessEnvironment helperEnv = env;
    helperEnv.insert(QStringLiteral("TARNWICK_HELPER_WINDOW"), window);
    helperEnv.insert(QStringLiteral("TARNWICK_HELPER_FILE"), file);
    helper.setProcessEnvironment(helperEnv);
    helper.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_also_run_disabled_tests"),
                  QStringLiteral("--gtest_filter=RealDisplay.DISABLED_WindowHelper")});
    return helper.waitForFinished(WaitMs) && helper.exitCode() == 0;
}

// Sends WM_DELETE_WINDOW to the window, as a window manager does for its
// close box, from this process over a connection of its own to the display.
// There is no window manager on the test's X server, and the libxcb that Qt's
// platform plugin uses is loaded at run time, so the test program needs no X
// library of its own at link time.
bool SendDeleteWindow(const QString &display, quint32 window)
{
    QLibrary xcb(QStringLiteral("xcb"), 1);
    if (!xcb.load())
        return false;
    struct TCookie
    {
        unsigned int Sequence;
    };
    struct TAtomReply
    {
        quint8 ResponseType, Pad;
        quint16 Sequence;
        quint32 Length;
        quint32 Atom;
    };
    using Connect = void *(*)(const char *, int *);
    using InternAtom = TCookie (*)(void *, quint8, quint16, const char *);
    using InternAtomReply = TAtomReply *(*)(void *, TCookie, void **);
    using SendEvent = TCookie (*)(void *, quint8, quint32, quint32, const char *);
    using Flush = int (*)(void *);
    using Disconnect = void (*)(void *);
    auto connect = reinterpret_cast<Connect>(xcb.resolve("xcb_connect"));
    auto intern = reinterpret_cast<InternAtom>(xcb.resolve("xcb_intern_atom"));
    auto internReply = reinterpret_cast<InternAtomReply>(xcb.resolve("xcb_intern_atom_reply"));
    auto send = reinterpret_cast<SendEvent>(xcb.resolve("xcb_send_event"));
    auto flush = reinterpret_cast<Flush>(xcb.resolve("xcb_flush"));
    auto disconnect = reinterpret_cast<Disconnect>(xcb.resolve("xcb_disconnect"));
    if (!connect || !intern || !internReply || !send || !flush || !disconnect)
        return false;
    void *c = connect(display.toLocal8Bit().constData(), nullptr);
    const auto atom = [&](const char *name) -> quint32 {
        TAtomReply *reply = internReply(c, intern(c, 0, quint16(qstrlen(name)), name), nullptr);
        const quint32 value = reply ? reply->Atom : 0;
        std::free(reply);
        return value;
    };
    const quint32 protocols = atom("WM_PROTOCOLS");
    const quint32 deleteWindow = atom("WM_DELETE_WINDOW");
    // A ClientMessage event (code 33, format 32): type WM_PROTOCOLS, data
    // WM_DELETE_WINDOW and the current time.
    char event[32] = {};
    event[0] = 33;
    event[1] = 32;
    std::memcpy(event + 4, &window, 4);
    std::memcpy(event + 8, &protocols, 4);
    std::memcpy(event + 12, &deleteWindow, 4);
    send(c, 0, window, 0, event);
    flush(c);
    // A round trip before the disconnect: the server has then carried out the
    // send. Without it the server sometimes dropped the event with the closing
    // connection, and the program never saw the close request.
    atom("WM_PROTOCOLS");
    disconnect(c);
    return protocols != 0 && deleteWindow != 0;
}

// Sends the close request until `gone` holds, at most WaitMs: a request
// that reaches a window before it handles events may go unanswered; a
// window that ignores close requests still fails here.
bool CloseUntil(const QString &display, const QString &window, const std::function<bool()> &gone)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < WaitMs) {
        // A request to a window that has just gone fails: only the outcome counts.
        SendDeleteWindow(display, quint32(window.toULongLong()));
        if (QTest::qWaitFor(gone, 2000))
            return true;
    }
    return gone();
}

// Qt's own notices on standard error (platform and font messages) are
// allowed; any other line is the program's.
QStringList ForeignLines(const QString &stderrText)
{
    QStringList foreign;
    for (const QString &line : stderrText.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("qt.")) || line.startsWith(QLatin1String("QStandardPaths:")) ||
            line.startsWith(QLatin1String("Fontconfig")) || line.contains(QLatin1String("XDG_RUNTIME_DIR")) ||
            line.startsWith(QLatin1String("Qt:")) || line.startsWith(QLatin1String("QFont")))
            continue;
        foreign << line;
    }
    return foreign;
}

} // namespace

TEST(RealDisplay, WithoutArgumentsOpensTheMainWindowAndClosesWithExitCodeZero)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "xdotool is not installed (see scripts/setup)";
    // Under a full parallel run, the program's first connection was once
    // refused by a display whose server had just answered the probe (Qt:
    // "could not connect to display"): the server and the program are then
    // started afresh, at most three times. Any other failure counts at once.
    std::unique_ptr<TXServer> started;
    std::unique_ptr<QProcess> startedProgram;
    QProcessEnvironment env;
    QString window;
    QByteArray firstErrors;
    const QString home = testsupport::freshDir(QStringLiteral("display-home"));
    for (int attempt = 1; attempt <= 3 && window.isEmpty(); ++attempt) {
        startedProgram.reset();
        started = std::make_unique<TXServer>();
        QString why;
        if (!started->Start(why))
            GTEST_SKIP() << why.toStdString();
        env = DisplayEnvironment(started->Display, home);
        startedProgram = std::make_unique<QProcess>();
        QProcess &trying = *startedProgram;
        trying.setProcessEnvironment(env);
        trying.start(QStringLiteral(TARNWICK_BINARY), QStringList());
        ASSERT_TRUE(trying.waitForStarted(10000));
        QTest::qWaitFor(
            [&] {
                window = VisibleWindow(env, QStringLiteral("^Tarnwick$"));
                return !window.isEmpty() || trying.state() == QProcess::NotRunning;
            },
            WaitMs);
        if (!window.isEmpty())
            break;
        trying.waitForFinished(5000);
        firstErrors = trying.readAllStandardError();
        if (!firstErrors.contains("could not connect to display"))
            break;
    }
    ASSERT_FALSE(window.isEmpty()) << "no window titled Tarnwick; stderr: " << firstErrors.constData();
    TXServer &server = *started;
    QProcess &program = *startedProgram;

    // The first showing offers the logon dialog, which blocks the window
    // behind it: it is closed the same way first. It counts as closed only
    // once xdotool has answered that it is no longer shown; while it is, the
    // main window's close requests are ignored.
    const QString logonTitle = QStringLiteral("^Tarnwick Logon$");
    QString logon;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            logon = VisibleWindow(env, logonTitle);
            return !logon.isEmpty();
        },
        WaitMs))
        << "no logon dialog";
    ASSERT_TRUE(CloseUntil(server.Display, logon, [&] { return NoVisibleWindow(env, logonTitle); }))
        << "the logon dialog stayed open";

    // The screenshot, taken by this test program itself on the same display.
    const QString shot = OutputDir() + QStringLiteral("/MainWindow.png");
    QFile::remove(shot);
    EXPECT_TRUE(GrabWindow(env, window, shot));
    EXPECT_TRUE(QFileInfo(shot).size() > 0) << "no screenshot in " << shot.toStdString();

    // The window manager's close request (WM_DELETE_WINDOW), as the close box sends it.
    // An end the event loop of a wait has already seen counts: waitForFinished
    // is false for a process that has finished, so asking it alone missed an
    // end that came while the close request was being sent.
    const bool ended = CloseUntil(server.Display, window, [&] {
        return program.state() == QProcess::NotRunning || program.waitForFinished(20);
    });
    if (!ended) {
        program.kill();
        program.waitForFinished(5000);
        FAIL() << "the program did not end after the close request";
    }
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    const QStringList foreign = ForeignLines(QString::fromLocal8Bit(program.readAllStandardError()));
    EXPECT_TRUE(foreign.isEmpty()) << foreign.join(QLatin1Char('\n')).toStdString();
}

// Run only by the test above, in a second process on the X server's display:
// grabs the window into the file.
TEST(RealDisplay, DISABLED_WindowHelper)
{
    const QString window = qEnvironmentVariable("TARNWICK_HELPER_WINDOW");
    const QString file = qEnvironmentVariable("TARNWICK_HELPER_FILE");
    ASSERT_FALSE(window.isEmpty());
    ASSERT_FALSE(file.isEmpty());
    QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QPixmap pixmap = screen->grabWindow(WId(window.toULongLong()));
    ASSERT_FALSE(pixmap.isNull());
    EXPECT_TRUE(pixmap.save(file, "PNG"));
}
