// Helpers of the session and batch-file tests: a dialog's named controls,
// acting on a modal dialog once it shows, a stand-in for crontab first on PATH that keeps the table in a
// file, a stand-in program that writes the arguments it was started with,
// and running a command line with sh as cron would.
#pragma once

#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <stdexcept>
#include <string>

namespace sessionstest {

// The named control of the dialog; a missing one fails the test.
template <class W>
W *Child(QWidget *Parent, const char *Name)
{
    auto *w = Parent->findChild<W *>(QLatin1String(Name));
    if (!w)
        throw std::runtime_error(std::string("no control ") + Name);
    return w;
}

// Calls Act with the first modal dialog of the class that shows within a
// minute (polled, so that a nested exec() is met from its own loop). The
// bound is only for a dialog that never comes; one that comes is answered at
// once, however loaded the machine.
template <class D>
void WhenShown(std::function<void(D *)> Act)
{
    auto *timer = new QTimer;  // deletes itself
    const QDeadlineTimer deadline(60000);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, Act, deadline] {
        auto *dialog = qobject_cast<D *>(QApplication::activeModalWidget());
        if (!dialog && !deadline.hasExpired())
            return;
        timer->stop();
        timer->deleteLater();
        if (!dialog)
            qWarning("no modal %s shown; the modal widget is %s", D::staticMetaObject.className(),
                     QApplication::activeModalWidget() ? QApplication::activeModalWidget()->metaObject()->className()
                                                       : "none");
        if (dialog)
            Act(dialog);
    });
    timer->start();
}

inline void WriteScript(const QString &Path, const QByteArray &Text)
{
    QFile file(Path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write script");
    file.write(Text);
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

inline QByteArray ReadBytes(const QString &Path)
{
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A crontab first on PATH: "-l" prints the kept table or says there is none
// (exit 1), "-" replaces it and refuses text without a final line break, as
// the real one does. Undone when the object goes.
class FakeCrontab
{
public:
    FakeCrontab()
    {
        Folder = testsupport::freshDir(QStringLiteral("crontab"));
        Store = Folder + QStringLiteral("/table");
        WriteScript(Folder + QStringLiteral("/crontab"),
                    "#!/bin/sh\n"
                    "store=\"$FAKE_CRONTAB_STORE\"\n"
                    "case \"$1\" in\n"
                    "  -l) if [ -f \"$store\" ]; then cat \"$store\"; else echo \"no crontab for $(id -un)\" >&2; exit 1; fi ;;\n"
                    "  -) cat > \"$store.new\"\n"
                    "     if [ -n \"$(tail -c 1 \"$store.new\")\" ]; then\n"
                    "       echo \"new crontab file is missing newline before EOF, can't install.\" >&2\n"
                    "       rm -f \"$store.new\"; exit 1\n"
                    "     fi\n"
                    "     mv \"$store.new\" \"$store\" ;;\n"
                    "  *) echo \"usage\" >&2; exit 2 ;;\n"
                    "esac\n");
        FOldPath = qgetenv("PATH");
        qputenv("PATH", Folder.toLocal8Bit() + ':' + FOldPath);
        qputenv("FAKE_CRONTAB_STORE", Store.toLocal8Bit());
    }
    ~FakeCrontab()
    {
        qputenv("PATH", FOldPath);
        qunsetenv("FAKE_CRONTAB_STORE");
    }
    QString Table() const { return QString::fromLocal8Bit(ReadBytes(Store)); }
    void SetTable(const QByteArray &Text) const
    {
        QFile file(Store);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(Text);
    }

    QString Folder;
    QString Store;

private:
    QByteArray FOldPath;
};

// A program that writes each argument it gets on a line of ArgsFile. It
// lives in a folder whose name a shell would expand if it were not quoted.
struct ArgumentRecorder
{
    ArgumentRecorder()
    {
        const QString folder = testsupport::freshDir(QStringLiteral("rec")) + QStringLiteral("/prog $(touch pwned) `x`");
        QDir().mkpath(folder);
        Program = folder + QStringLiteral("/record 'args'.sh");
        ArgsFile = testsupport::freshDir(QStringLiteral("args")) + QStringLiteral("/args.txt");
        WriteScript(Program, "#!/bin/sh\n"
                             ": > \"$RECORDED_ARGS\"\n"
                             "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$RECORDED_ARGS\"; done\n");
        qputenv("RECORDED_ARGS", ArgsFile.toLocal8Bit());
    }
    ~ArgumentRecorder() { qunsetenv("RECORDED_ARGS"); }

    // The arguments of the last run, one per entry.
    QStringList Arguments() const
    {
        QString text = QString::fromUtf8(ReadBytes(ArgsFile));
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }

    QString Program;
    QString ArgsFile;
};

// Runs sh with the arguments in the folder; its exit code.
inline int RunSh(const QStringList &Arguments, const QString &Folder, QString *Errors = nullptr)
{
    QProcess process;
    process.setWorkingDirectory(Folder);
    process.start(QStringLiteral("/bin/sh"), Arguments);
    process.waitForFinished(20000);
    if (Errors)
        *Errors = QString::fromLocal8Bit(process.readAllStandardError());
    return process.exitCode();
}

// The command of a crontab entry line as cron hands it to sh: the five time
// fields go, and "\%" becomes "%" (a bare "%" would end the command).
inline QString CronCommandOf(const QString &EntryLine)
{
    static const QRegularExpression fields(QStringLiteral("^\\s*\\S+\\s+\\S+\\s+\\S+\\s+\\S+\\s+\\S+\\s+(.*)$"));
    QString command = fields.match(EntryLine).captured(1);
    command.replace(QStringLiteral("\\%"), QStringLiteral("%"));
    return command;
}

} // namespace sessionstest
