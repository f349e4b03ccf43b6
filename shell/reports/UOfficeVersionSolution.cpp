/*
 * Turns an error message into advice and a keyword for the report dialog. A message that mentions
 * an Access file or a failed ODBC alias is sorted into a kind, then matched against a rule table
 * using the build's width and the recorded Access program. With the Windows rules switched off,
 * the table is skipped and a message that truly names an Access file gets general file advice.
 * Each attempt clears the previous result first.
 */
#include "shell/reports/UOfficeVersionSolution.h"

#include "platform/rtl/SysUtils.h"
#include "foundation/USystemUtil.h"

#include <QRegularExpression>

namespace {

// A file name with an Access extension: ".mdb" or ".accdb" not followed by
// more of a name (so "shop.mdb.sql" is no Access file; a full stop after
// the name ends a sentence).
bool NamesAccessFile(const QString &message)
{
    static const QRegularExpression name(QStringLiteral("\\.(mdb|accdb)(?!\\.?\\w)"));
    return name.match(message).hasMatch();
}

} // namespace

TOfficeFacts TOfficeFacts::Current()
{
    // The order must follow the fields of the struct: they are all strings, so a swapped pair
    // would still compile.
    return {::AppArch(), ::AccessArch(), ::AccessVersion()};
}

TOfficeVersionSolution::TOfficeVersionSolution(TOfficeFacts facts) : FFacts(std::move(facts)) {}

const std::vector<TAdviceRule> &TOfficeVersionSolution::Rules()
{
    // Flags joined in one rule must hold together: the first row needs a 32-bit Access that is
    // also older than 12.
    static const std::vector<TAdviceRule> rules = {
        {QStringLiteral("x86"), TAdviceMessage::Accdb, acX86 | acTooOld, TAdviceKind::Engine},
        {QStringLiteral("x86"), TAdviceMessage::Accdb, acX64, TAdviceKind::Engine},
        {QStringLiteral("x64"), TAdviceMessage::Accdb, acTooOld, TAdviceKind::Engine},
        {QStringLiteral("x64"), TAdviceMessage::Accdb, acX86, TAdviceKind::Engine},
        {QStringLiteral("x64"), TAdviceMessage::OtherAccessFile, acNotRecorded, TAdviceKind::Reinstall},
        {QStringLiteral("x64"), TAdviceMessage::OtherAccessFile, acX86, TAdviceKind::Reinstall},
    };
    return rules;
}

// Takes the digits between the first "v" and the next full stop: "v16.0.1" leaves "16.0.1", then
// "16", giving 16. Text without a "v" or without a number gives 0, which counts as too old.
int TOfficeVersionSolution::AccessMajorVersion(const QString &version)
{
    const qsizetype v = version.indexOf(QLatin1Char('v'));
    if (v < 0)
        return 0;
    QString rest = version.mid(v + 1);
    const qsizetype dot = rest.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        rest = rest.left(dot);
    return StrToIntDef(rest, 0);
}

QString TOfficeVersionSolution::EngineAdvice()
{
    return QStringLiteral("If you can not open Office 2007 and above file (*.accdb, *.xlsx), please download and "
                          "install Microsoft Access Database Engine.");
}

QString TOfficeVersionSolution::ReinstallAdvice(const QString &appArch)
{
    const QString other = appArch == QLatin1String("x64") ? QStringLiteral("x86") : QStringLiteral("x64");
    QString text = QStringLiteral("Please reinstall Tarnwick {ChangeToArch} version. ");
    // 14 is the length of the placeholder with its braces; change both together.
    return text.replace(text.indexOf(QLatin1String("{ChangeToArch}")), 14, other);
}

QString TOfficeVersionSolution::FileAdvice()
{
    return QStringLiteral("Check that the Access file exists, that you may read and write it, and that no other "
                          "program holds it. Files made by Microsoft Access are read-only here.");
}

bool TOfficeVersionSolution::SolveFailure(const QString &message, const QString &log)
{
    if (Solve(message))
        return true;
    // This second attempt overwrites the stored message, so Message() then returns the log.
    return WindowsAdvice && Solve(log);
}

QString TOfficeVersionSolution::HelpTopic(const QString &keyword)
{
    // The logon page tells what the program needs of an Access file.
    if (keyword == QLatin1String("access_file"))
        return QStringLiteral("logon/access_logon.html");
    return QString();
}

bool TOfficeVersionSolution::Holds(const TAdviceRule &rule) const
{
    const bool recorded = !FFacts.AccessVersion.isEmpty();
    // While this switch is on, a rule with acNotRecorded can not hold, as it needs the very case
    // refused here.
    if (RequireRecordedAccess && !recorded)
        return false;
    if ((rule.Access & acX86) && FFacts.AccessArch != QLatin1String("x86"))
        return false;
    if ((rule.Access & acX64) && FFacts.AccessArch != QLatin1String("x64"))
        return false;
    // With the switch off, a missing version counts as too old. Otherwise "v11.0" passes and
    // "v12.0" fails.
    if ((rule.Access & acTooOld) && recorded && AccessMajorVersion(FFacts.AccessVersion) >= 12)
        return false;
    if ((rule.Access & acNotRecorded) && recorded)
        return false;
    return true;
}

bool TOfficeVersionSolution::Solve(const QString &message)
{
    FMessage = message;
    FAdvice.clear();
    FKeyword.clear();
    const bool accdb = message.contains(QLatin1String(".accdb"));
    if (!accdb && !message.contains(QLatin1String(".mdb")) && !message.contains(QLatin1String("Cannot create ODBC alias")))
        return false;
    if (!WindowsAdvice) {
        // The plain search above also lets through "shop.mdb.sql" and the ODBC alias text; neither
        // names an Access file by itself.
        if (!NamesAccessFile(message))
            return false;
        FAdvice = FileAdvice();
        FKeyword = QStringLiteral("access_file");
        return true;
    }
    // A message naming both kinds of file counts as Accdb; the ODBC alias text alone counts as
    // OtherAccessFile.
    const TAdviceMessage kind = accdb ? TAdviceMessage::Accdb : TAdviceMessage::OtherAccessFile;
    for (const TAdviceRule &rule : Rules()) {
        if (rule.BuildArch != FFacts.AppArch || rule.Message != kind || !Holds(rule))
            continue;
        if (rule.Advice == TAdviceKind::Engine) {
            FAdvice = EngineAdvice();
            FKeyword = QStringLiteral("office_engine");
        } else {
            FAdvice = ReinstallAdvice(FFacts.AppArch);
            FKeyword = QStringLiteral("arch");
        }
        return true;
    }
    return false;
}
