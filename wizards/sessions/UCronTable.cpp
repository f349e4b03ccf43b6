#include "wizards/sessions/UCronTable.h"

#include "platform/rtl/Exception.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

const QString kMarker = QStringLiteral("# Tarnwick task: ");
const int kTimeout = 15000;

QString &crontabProgram()
{
    static QString program;
    return program;
}

QString Program()
{
    return crontabProgram().isEmpty() ? QStringLiteral("crontab") : crontabProgram();
}

QString Unavailable()
{
    return QStringLiteral("The task scheduler needs the program \"crontab\" (cron), which can not be started.");
}

// Runs crontab; its exit code, with what it printed.
int RunCrontab(const QStringList &Arguments, const QByteArray &Input, QByteArray &Output, QString &Errors)
{
    QProcess process;
    process.start(Program(), Arguments);
    if (!process.waitForStarted(kTimeout))
        throw Exception(Unavailable());
    if (!Input.isEmpty())
        process.write(Input);
    process.closeWriteChannel();
    if (!process.waitForFinished(kTimeout)) {
        process.kill();
        process.waitForFinished();
        throw Exception(QStringLiteral("The task scheduler (crontab) did not answer."));
    }
    Output = process.readAllStandardOutput();
    Errors = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// A cron entry: its time fields, then the command.
bool SplitEntry(const QString &Line, QString &Schedule, QString &Command)
{
    static const QRegularExpression word(QStringLiteral("^\\s*(@\\w+)\\s+(.*)$"));
    static const QRegularExpression fields(QStringLiteral("^\\s*(\\S+\\s+\\S+\\s+\\S+\\s+\\S+\\s+\\S+)\\s+(.*)$"));
    for (const QRegularExpression *pattern : {&word, &fields}) {
        const QRegularExpressionMatch m = pattern->match(Line);
        if (m.hasMatch()) {
            Schedule = m.captured(1).simplified();
            Command = m.captured(2);
            return true;
        }
    }
    return false;
}

} // namespace

void SetCrontabProgram(const QString &Program)
{
    crontabProgram() = Program;
}

void TCronTable::Load()
{
    QByteArray output;
    QString errors;
    const int code = RunCrontab({QStringLiteral("-l")}, QByteArray(), output, errors);
    // "no crontab for <user>" (exit 1): the user has no table yet.
    if (code != 0) {
        if (errors.startsWith(QStringLiteral("no crontab for"), Qt::CaseInsensitive)) {
            FLines.clear();
            return;
        }
        throw Exception(QStringLiteral("Can not read the scheduled tasks: ") + errors);
    }
    SetText(QString::fromLocal8Bit(output));
}

void TCronTable::Save() const
{
    QByteArray output;
    QString errors;
    if (RunCrontab({QStringLiteral("-")}, Text().toLocal8Bit(), output, errors) != 0)
        throw Exception(QStringLiteral("Can not save the scheduled tasks: ") + errors);
}

QString TCronTable::Text() const
{
    return FLines.isEmpty() ? QString() : FLines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void TCronTable::SetText(const QString &Text)
{
    FLines = Text.split(QLatin1Char('\n'));
    if (!FLines.isEmpty() && FLines.last().isEmpty())
        FLines.removeLast();
}

QString TCronTable::MarkerOf(const QString &Name)
{
    return kMarker + Name;
}

qsizetype TCronTable::MarkerLine(const QString &Name) const
{
    const QString marker = MarkerOf(Name);
    for (qsizetype i = 0; i + 1 < FLines.size(); ++i)
        if (FLines[i] == marker)
            return i;
    return -1;
}

QList<TCronTask> TCronTable::Tasks() const
{
    QList<TCronTask> tasks;
    for (qsizetype i = 0; i + 1 < FLines.size(); ++i) {
        if (!FLines[i].startsWith(kMarker))
            continue;
        TCronTask task;
        task.Name = FLines[i].mid(kMarker.size());
        if (SplitEntry(FLines[i + 1], task.Schedule, task.Command))
            tasks.append(task);
    }
    return tasks;
}

bool TCronTable::HasTask(const QString &Name) const
{
    return MarkerLine(Name) >= 0;
}

void TCronTable::Add(const TCronTask &Task)
{
    FLines << MarkerOf(Task.Name) << Task.Schedule + QLatin1Char(' ') + Task.Command;
}

bool TCronTable::Remove(const QString &Name)
{
    const qsizetype line = MarkerLine(Name);
    if (line < 0)
        return false;
    FLines.remove(line, 2);
    return true;
}

QString TCronTable::CommandForBatchFile(const QString &BatchFile)
{
    QString quoted = BatchFile;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    quoted.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    return QStringLiteral("/bin/sh '") + quoted + QLatin1Char('\'');
}

QString TCronTable::BatchFileOfCommand(const QString &Command)
{
    const QString start = QStringLiteral("/bin/sh '");
    if (!Command.startsWith(start) || !Command.endsWith(QLatin1Char('\'')))
        return QString();
    QString file = Command.mid(start.size(), Command.size() - start.size() - 1);
    file.replace(QStringLiteral("'\\''"), QStringLiteral("'"));
    file.replace(QStringLiteral("\\%"), QStringLiteral("%"));
    return file;
}

QString TCronTable::CheckName(const QString &Name)
{
    if (Name.trimmed().isEmpty())
        return QStringLiteral("Please enter the task name.");
    if (Name.contains(QLatin1Char('\n')) || Name.contains(QLatin1Char('\r')))
        return QStringLiteral("A task name can not hold a line break.");
    return QString();
}

QString TCronTable::CheckSchedule(const QString &Schedule)
{
    static const QRegularExpression fields(
        QStringLiteral("^[0-9A-Za-z*/,-]+(\\s+[0-9A-Za-z*/,-]+){4}$"));
    static const QRegularExpression word(
        QStringLiteral("^@(reboot|yearly|annually|monthly|weekly|daily|midnight|hourly)$"));
    const QString text = Schedule.trimmed();
    if (fields.match(text).hasMatch() || word.match(text).hasMatch())
        return QString();
    return QStringLiteral("The schedule \"") + Schedule +
           QStringLiteral("\" is not a crontab time: five fields (minute hour day month weekday) or a word such as @daily.");
}
