/*
 * Judges the arguments of an unattended run before it starts and builds the help text. One table
 * serves both uses: its rows are printed as help, and the part of a row before "=" is an accepted
 * name. Judge stops at the first argument it cannot accept and leaves the reason in FUnknownText.
 * Only names are checked here; values pass through unread.
 */
#include "database/UDBCmdLineArguments.h"

#include "platform/rtl/SysUtils.h"

namespace {

struct TArgumentLine
{
    const char *Argument;
    const char *What;
};

// The names of the unattended run and what each does, in the help page's
// order. The Access logon's keys follow the rule of IsLogonName.
const TArgumentLine ArgumentLines[] = {
    {"session=F", "runs the session file F (.uld, .ulq, .uls, .ula); its [SourceDB] and [TargetDB] sections are "
                  "the logon"},
    {"workspace=F", "runs the session files listed in F, one per line, in order; the logon comes from the file "
                    "session= names"},
    {"source_sql=F", "runs the SQL script F on the source database"},
    {"dest_sql=F", "runs the SQL script F on the target database"},
    {"sql=F", "runs the SQL script F on the source database"},
    {"logfile=F", "appends the run's log to F"},
    {"access_database=F", "logs both sides on to the one file F instead (so does any name holding \"database\" "
                          "or \"server\")"},
    {"access_username=U", "the user name of that logon"},
    {"access_password=P", "the password of that logon"},
    {"--help, -h", "shows this text"},
};

bool IsHelpArgument(const QString &argument)
{
    return argument == QLatin1String("--help") || argument == QLatin1String("-h");
}

QString Quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

TDBCmdLineArguments::TDBCmdLineArguments(QStringList logonKeys) : FLogonKeys(std::move(logonKeys)) {}

bool TDBCmdLineArguments::IsLogonName(const QString &name)
{
    const QString lower = LowerCase(name);
    // A substring test: "access_database" and "ServerPort" pass, but "access_username" does not
    // and is known only through the table or the logon keys.
    return lower.contains(QLatin1String("database")) || lower.contains(QLatin1String("server"));
}

bool TDBCmdLineArguments::IsKnownName(const QString &name) const
{
    for (const TArgumentLine &line : ArgumentLines) {
        const QString argument = QLatin1String(line.Argument);
        const qsizetype eq = argument.indexOf(QLatin1Char('='));
        // "session=F" has its "=" at 7 and yields "session". The help row has no "=", so it is
        // printed but never matches as a name.
        if (eq > 0 && SameText(argument.left(eq), name))
            return true;
    }
    for (const QString &key : FLogonKeys)
        if (SameText(key, name))
            return true;
    return IsLogonName(name);
}

TDBCmdLineArguments::TVerdict TDBCmdLineArguments::Judge(const QStringList &arguments)
{
    // Text left by an earlier call must not outlive a Run or Help verdict.
    FUnknownText.clear();
    // Help has a pass of its own so that it wins wherever it stands: "foo --help" gives Help,
    // although "foo" alone is Unknown.
    for (const QString &argument : arguments)
        if (IsHelpArgument(argument))
            return TVerdict::Help;
    for (const QString &argument : arguments) {
        const qsizetype eq = argument.indexOf(QLatin1Char('='));
        if (eq < 0) {
            FUnknownText = QStringLiteral("Unknown argument ") + Quoted(argument)
                           + QStringLiteral(": every argument is name=value.");
            return TVerdict::Unknown;
        }
        const QString name = argument.left(eq);
        // A name is looked up as it is: with a blank beside it, it would
        // match no key, and a logon key would log on to no file.
        if (name.isEmpty() || Trim(name) != name) {
            // Reached by "session =a.uld", whose name keeps its trailing blank, and by "=a.uld",
            // whose name is empty.
            FUnknownText = QStringLiteral("Unknown argument name ") + Quoted(name)
                           + QStringLiteral(": a name has no blanks around it and is not empty; write name=value.");
            return TVerdict::Unknown;
        }
        if (!IsKnownName(name)) {
            FUnknownText = QStringLiteral("Unknown argument name ") + Quoted(name) + QLatin1Char('.');
            return TVerdict::Unknown;
        }
    }
    return TVerdict::Run;
}

QString TDBCmdLineArguments::UsageText()
{
    QString text = QStringLiteral("Usage: Tarnwick name=value ...\n"
                                  "Without arguments Tarnwick opens its window; with them it runs without one:\n");
    // The width -17 pads on the right to 17 characters, the length of "access_database=F"; a
    // longer argument would push its text out of the column. The second arg call also scans what
    // the first one inserted, so an Argument text must not hold a place marker such as %2.
    for (const TArgumentLine &line : ArgumentLines)
        text += QStringLiteral("  %1  %2\n").arg(QLatin1String(line.Argument), -17).arg(QLatin1String(line.What));
    // The order of names and the exit codes restate what TDBConvertCmdLineProcessor does in
    // Process and ExitCode, so a change there must be repeated here.
    text += QStringLiteral("Names ignore letter case; values are trimmed. Only the first of workspace, session, "
                           "source_sql, dest_sql and sql runs.\n"
                           "Exit codes: 0 everything ran in full; 2 something failed (the log and standard error "
                           "say what); 1 the program could not start, or an argument is unknown.\n");
    return text;
}
