// Advice for the usual Access engine and 32/64-bit troubles: when an error
// message names an Access file, the build's width and the recorded Access
// program decide whether the report dialog advises installing the Access
// Database Engine or the other build of the program. The rules are a table,
// applied in order, first match wins.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QString>

#include <vector>

// What the rules look at besides the message.
struct TOfficeFacts
{
    QString AppArch;        // this build: "x64" or "x86"
    QString AccessArch;     // the recorded Access program's width
    QString AccessVersion;  // "v<major>.<minor>..." or "" when no Access path is recorded

    // The facts of this machine and build.
    static TOfficeFacts Current();
};

enum class TAdviceMessage { Accdb, OtherAccessFile };
enum TAdviceAccess : unsigned {
    acAny = 0,
    acX86 = 1,          // the recorded Access is 32-bit
    acX64 = 2,          // the recorded Access is 64-bit
    acTooOld = 4,       // no version, or a major version below 12
    acNotRecorded = 8,  // no Access version recorded
};
enum class TAdviceKind { Engine, Reinstall };

struct TAdviceRule
{
    QString BuildArch;
    TAdviceMessage Message;
    unsigned Access;  // every TAdviceAccess flag set must hold
    TAdviceKind Advice;
};

class TOfficeVersionSolution : public TObject
{
public:
    explicit TOfficeVersionSolution(TOfficeFacts facts = TOfficeFacts::Current());

    static const std::vector<TAdviceRule> &Rules();

    // Without a recorded Access program the rules have nothing to go on:
    // a rule then applies only when the facts it tests were recorded. On
    // this platform no Office path is ever recorded by an installer, so this
    // stays on; switching it off gives the rules as written.
    bool RequireRecordedAccess = true;

    // The rules above are about the Windows builds (the Access Database
    // Engine to download, the other build to install). Elsewhere there is no
    // engine and no other build: a message naming an Access file gets the
    // advice of this platform instead (FileAdvice, keyword "access_file").
#ifdef Q_OS_WIN
    bool WindowsAdvice = true;
#else
    bool WindowsAdvice = false;
#endif

    // Fills the fields; true when an advice applies.
    bool Solve(const QString &message);
    // The advice for a failure: its message decides, and when it gives none
    // the run's debug log, but only for the Windows rules (the engine's
    // troubles show in the log). The advice about an Access file needs a
    // message that names one: the log names the files of every logon, so it
    // would give that advice for any failure at all (a SQL file that cannot
    // be saved is not an Access file).
    bool SolveFailure(const QString &message, const QString &log);

    const QString &Message() const { return FMessage; }
    const QString &AppArch() const { return FFacts.AppArch; }
    const QString &AccessArch() const { return FFacts.AccessArch; }
    const QString &AccessVersion() const { return FFacts.AccessVersion; }
    const QString &Advice() const { return FAdvice; }
    const QString &Keyword() const { return FKeyword; }
    // The help page that explains the advice ("" when none does): the
    // advice line opens it.
    static QString HelpTopic(const QString &keyword);

    // The major number of an Access version text ("v16.0..." gives 16).
    static int AccessMajorVersion(const QString &version);
    static QString EngineAdvice();
    static QString ReinstallAdvice(const QString &appArch);
    static QString FileAdvice();

private:
    bool Holds(const TAdviceRule &rule) const;

    QString FMessage;
    TOfficeFacts FFacts;
    QString FAdvice;
    QString FKeyword;
};
