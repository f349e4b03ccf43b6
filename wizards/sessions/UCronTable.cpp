/*
 * Holds the whole crontab as a list of lines and finds its own tasks by the marker line directly
 * above each entry. Load fills the list, Add and Remove change it in memory, and Save sends all of
 * it back. Load therefore has to come before an edit and Save, or the user's other lines would be
 * lost. The static methods need no table: they quote a batch file as a command and read it back,
 * check input, and work out the next run by turning each time field into a bit set and trying
 * days, hours and minutes in rising order.
 */
#include "wizards/sessions/UCronTable.h"

#include "platform/rtl/Exception.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

// Add writes this prefix and the searches compare with it. It stands in the users' crontabs, so
// with a changed text the tasks already there would no longer be found.
const QString kMarker = QStringLiteral("# Tarnwick task: ");
// In milliseconds, allowed once for the start and once more for the run.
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
int RunCrontab(const QStringList &arguments, const QByteArray &input, QByteArray &output, QString &errors)
{
    QProcess process;
    process.start(Program(), arguments);
    if (!process.waitForStarted(kTimeout))
        throw Exception(Unavailable());
    if (!input.isEmpty())
        process.write(input);
    // "crontab -" reads its table up to the end of the input, so without this close it would wait
    // until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(kTimeout)) {
        process.kill();
        process.waitForFinished();
        throw Exception(QStringLiteral("The task scheduler (crontab) did not answer."));
    }
    output = process.readAllStandardOutput();
    errors = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    // A crashed process has no usable exit code; -1 makes Load and Save treat it as a failure.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// A cron entry: its time fields, then the command.
bool SplitEntry(const QString &line, QString &schedule, QString &command)
{
    // The "@" form is tried first, since "@daily" with a command of five or more words would also
    // fit the five-field pattern.
    static const QRegularExpression word(QStringLiteral("^\\s*(@\\w+)\\s+(.*)$"));
    static const QRegularExpression fields(QStringLiteral("^\\s*(\\S+\\s+\\S+\\s+\\S+\\s+\\S+\\s+\\S+)\\s+(.*)$"));
    for (const QRegularExpression *pattern : {&word, &fields}) {
        const QRegularExpressionMatch m = pattern->match(line);
        if (m.hasMatch()) {
            schedule = m.captured(1).simplified();
            command = m.captured(2);
            return true;
        }
    }
    return false;
}

} // namespace

void SetCrontabProgram(const QString &program)
{
    crontabProgram() = program;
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
        // FLines stays as it was. Taking an unread table for an empty one would let the next Save
        // wipe the user's entries.
        throw Exception(QStringLiteral("Can not read the scheduled tasks: ") + errors);
    }
    SetText(QString::fromLocal8Bit(output));
}

void TCronTable::Save() const
{
    QByteArray output;
    QString errors;
    // With no lines left nothing is written to crontab, and the closed input alone stands for the
    // empty table.
    if (RunCrontab({QStringLiteral("-")}, Text().toLocal8Bit(), output, errors) != 0)
        throw Exception(QStringLiteral("Can not save the scheduled tasks: ") + errors);
}

QString TCronTable::Text() const
{
    return FLines.isEmpty() ? QString() : FLines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void TCronTable::SetText(const QString &text)
{
    FLines = text.split(QLatin1Char('\n'));
    // A final line feed leaves an empty last item: "a\nb\n" splits into "a", "b" and "". Dropping
    // it keeps a load and save from adding a blank line each time.
    if (!FLines.isEmpty() && FLines.last().isEmpty())
        FLines.removeLast();
}

QString TCronTable::MarkerOf(const QString &name)
{
    return kMarker + name;
}

qsizetype TCronTable::MarkerLine(const QString &name) const
{
    const QString marker = MarkerOf(name);
    // Stops before the last line: a marker there has no entry below it, and Remove takes two
    // lines.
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
        // A marker whose next line does not read as a cron entry is left out here, though HasTask
        // still finds it.
        if (SplitEntry(FLines[i + 1], task.Schedule, task.Command))
            tasks.append(task);
    }
    return tasks;
}

bool TCronTable::HasTask(const QString &name) const
{
    return MarkerLine(name) >= 0;
}

void TCronTable::Add(const TCronTask &task)
{
    // The entry must directly follow its marker. A task of the same name is not replaced;
    // MarkerLine would find the first of the two, so changing a task means calling Remove before
    // this.
    FLines << MarkerOf(task.Name) << task.Schedule + QLatin1Char(' ') + task.Command;
}

bool TCronTable::Remove(const QString &name)
{
    const qsizetype line = MarkerLine(name);
    if (line < 0)
        return false;
    FLines.remove(line, 2);
    return true;
}

QString TCronTable::CommandForBatchFile(const QString &batchFile)
{
    // For example /h/bob's 5%.sh becomes '/h/bob'\''s 5\%.sh'; cron turns "\%" back into "%"
    // before sh sees the line.
    QString quoted = batchFile;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    quoted.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString TCronTable::BatchFileOfCommand(const QString &command)
{
    const QString older = QStringLiteral("/bin/sh ");
    const QString quoted = command.startsWith(older) ? command.mid(older.size()) : command;
    // The length test refuses a lone quote, which would pass as both the opening and the closing
    // one.
    if (quoted.size() < 2 || !quoted.startsWith(QLatin1Char('\'')) || !quoted.endsWith(QLatin1Char('\'')))
        return QString();
    QString file = quoted.mid(1, quoted.size() - 2);
    file.replace(QStringLiteral("'\\''"), QStringLiteral("'"));
    file.replace(QStringLiteral("\\%"), QStringLiteral("%"));
    return file;
}

namespace {

// The values one time field allows, as bits (bit n for the value n).
using TFieldBits = quint64;

int FieldNumber(const QString &text, const QStringList &names, int nameBase, bool &ok)
{
    // Names count from nameBase: "jan" is item 0 with base 1 and gives 1, "sun" with base 0 gives
    // 0. Fields without names pass an empty list and go straight to the number; an empty text
    // fails there, which refuses "1,,2".
    const int named = int(names.indexOf(text.toLower()));
    if (named >= 0) {
        ok = true;
        return named + nameBase;
    }
    return text.toInt(&ok);
}

// One field of the five: "*", numbers, names, ranges "a-b", lists "a,b" and
// steps "/n", as cron reads them. False when the text is none of these.
bool ParseField(const QString &text, int low, int high, const QStringList &names, int nameBase, TFieldBits &bits)
{
    bits = 0;
    for (const QString &item : text.split(QLatin1Char(','))) {
        const QStringList stepParts = item.split(QLatin1Char('/'));
        if (stepParts.size() > 2)
            return false;
        int step = 1;
        bool ok = true;
        if (stepParts.size() == 2) {
            step = stepParts[1].toInt(&ok);
            if (!ok || step < 1)
                return false;
        }
        int first = low;
        int last = high;
        const QString range = stepParts[0];
        if (range != QLatin1String("*")) {
            const QStringList ends = range.split(QLatin1Char('-'));
            if (ends.size() > 2)
                return false;
            first = FieldNumber(ends[0], names, nameBase, ok);
            if (!ok)
                return false;
            last = first;
            if (ends.size() == 2) {
                last = FieldNumber(ends[1], names, nameBase, ok);
                if (!ok)
                    return false;
            } else if (stepParts.size() == 2) {
                last = high;  // "5/15": from 5 to the end
            }
        }
        // Refuses a reversed range such as "fri-mon" (5 to 1). The bounds also keep the shift
        // below within 64 bits, the highest value being 59.
        if (first < low || last > high || first > last)
            return false;
        // "1-10/4" sets the bits 1, 5 and 9; the items of a list add their bits to the same set.
        for (int v = first; v <= last; v += step)
            bits |= TFieldBits(1) << v;
    }
    return true;
}

bool Has(TFieldBits bits, int value)
{
    return (bits >> value) & 1u;
}

QString ScheduleOfWord(const QString &word)
{
    static const QList<QPair<QString, QString>> words{
        {QStringLiteral("@yearly"), QStringLiteral("0 0 1 1 *")},   {QStringLiteral("@annually"), QStringLiteral("0 0 1 1 *")},
        {QStringLiteral("@monthly"), QStringLiteral("0 0 1 * *")},  {QStringLiteral("@weekly"), QStringLiteral("0 0 * * 0")},
        {QStringLiteral("@daily"), QStringLiteral("0 0 * * *")},    {QStringLiteral("@midnight"), QStringLiteral("0 0 * * *")},
        {QStringLiteral("@hourly"), QStringLiteral("0 * * * *")}};
    for (const auto &w : words)
        if (w.first == word)
            return w.second;
    return QString();
}

} // namespace

QDateTime TCronTable::NextRun(const QString &schedule, const QDateTime &after)
{
    QString text = schedule.simplified();
    // "@reboot" and unknown words become an empty text, which fails the count of five fields and
    // so gives an invalid time.
    if (text.startsWith(QLatin1Char('@')))
        text = ScheduleOfWord(text.toLower());
    const QStringList fields = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.size() != 5)
        return QDateTime();
    static const QStringList months{QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("mar"),
                                    QStringLiteral("apr"), QStringLiteral("may"), QStringLiteral("jun"),
                                    QStringLiteral("jul"), QStringLiteral("aug"), QStringLiteral("sep"),
                                    QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dec")};
    static const QStringList days{QStringLiteral("sun"), QStringLiteral("mon"), QStringLiteral("tue"),
                                  QStringLiteral("wed"), QStringLiteral("thu"), QStringLiteral("fri"),
                                  QStringLiteral("sat")};
    TFieldBits minutes, hours, monthDays, monthBits, weekDays;
    if (!ParseField(fields[0], 0, 59, {}, 0, minutes) || !ParseField(fields[1], 0, 23, {}, 0, hours)
        || !ParseField(fields[2], 1, 31, {}, 0, monthDays) || !ParseField(fields[3], 1, 12, months, 1, monthBits)
        || !ParseField(fields[4], 0, 7, days, 0, weekDays))
        return QDateTime();
    if (Has(weekDays, 7))
        weekDays |= 1;  // 7 is Sunday too
    // Cron's rule: when both day fields are restricted, a day matching
    // either runs; when one is "*", the other alone decides.
    const bool eitherDay = !fields[2].startsWith(QLatin1Char('*')) && !fields[4].startsWith(QLatin1Char('*'));
    // The next full minute, never the current one: 10:30:15.250 plus 45 seconds less 250 ms is
    // 10:31:00, and 10:30:00 exactly gives 10:31:00 as well.
    const QDateTime start = after.addSecs(60 - after.time().second()).addMSecs(-after.time().msec());
    QDate day = start.date();
    // Eight years reach every 29 February.
    for (int n = 0; n < 366 * 8; ++n, day = day.addDays(1)) {
        if (!Has(monthBits, day.month()))
            continue;
        const bool byMonthDay = Has(monthDays, day.day());
        // Qt numbers the days from Monday 1 to Sunday 7; the remainder makes Sunday 0, as in cron.
        const bool byWeekDay = Has(weekDays, day.dayOfWeek() % 7);
        if (eitherDay ? !(byMonthDay || byWeekDay) : !(byMonthDay && byWeekDay))
            continue;
        for (int h = 0; h < 24; ++h) {
            if (!Has(hours, h))
                continue;
            for (int m = 0; m < 60; ++m) {
                if (!Has(minutes, m))
                    continue;
                const QDateTime at(day, QTime(h, m));
                // Skips the times of the first day that come before the start; as days, hours and
                // minutes rise, the first hit is the earliest.
                if (at.isValid() && at >= start)
                    return at;
            }
        }
    }
    return QDateTime();
}

QString TCronTable::NextRunText(const QString &schedule, const QDateTime &after)
{
    if (schedule.trimmed().toLower() == QLatin1String("@reboot"))
        return QStringLiteral("at start-up");
    const QDateTime next = NextRun(schedule, after);
    return next.isValid() ? next.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
}

QString TCronTable::CheckName(const QString &name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("Please enter the task name.");
    // The marker is a single line; a break in the name would put the rest into the table as a line
    // of its own.
    if (name.contains(QLatin1Char('\n')) || name.contains(QLatin1Char('\r')))
        return QStringLiteral("A task name can not hold a line break.");
    return QString();
}

QString TCronTable::CheckSchedule(const QString &schedule)
{
    // Checks the form and not the values: "99 * * * *" passes here, and NextRun then gives no time
    // for it.
    static const QRegularExpression fields(
        QStringLiteral("^[0-9A-Za-z*/,-]+(\\s+[0-9A-Za-z*/,-]+){4}$"));
    static const QRegularExpression word(
        QStringLiteral("^@(reboot|yearly|annually|monthly|weekly|daily|midnight|hourly)$"));
    const QString text = schedule.trimmed();
    if (fields.match(text).hasMatch() || word.match(text).hasMatch())
        return QString();
    return QStringLiteral("The schedule \"") + schedule +
           QStringLiteral("\" is not a crontab time: five fields (minute hour day month weekday) or a word such as @daily.");
}
