/*
 * Checks and writes the options of a batch run that may carry a source and a target logon, and
 * builds the texts that show those logons. Write puts the logon sections into the session file
 * before it writes the batch file. The display getters go through MaskedLogonText, which swaps the
 * option's password for the mask while the text is built. Either logon pointer may be null; that
 * side is then skipped or shown as an empty string.
 */
#include "wizards/sessions/ULogonBatchOptions.h"

#include "database/UDBLogonOption.h"
#include "foundation/UWholeFile.h"

namespace {

const QString kMask = QStringLiteral("******");

// Puts the password back however the text is built.
class TPasswordSwap
{
public:
    // FKept takes its copy before the body overwrites the password. The option is held by
    // reference, so it must outlive the swap.
    TPasswordSwap(TLogonOption &option, const QString &shown) : FOption(option), FKept(option.Password)
    {
        FOption.Password = shown;
    }
    ~TPasswordSwap() { FOption.Password = FKept; }
    TPasswordSwap(const TPasswordSwap &) = delete;
    TPasswordSwap &operator=(const TPasswordSwap &) = delete;

private:
    TLogonOption &FOption;
    QString FKept;
};

QString DisplayText(TDBLogonOption *option)
{
    return option ? MaskedLogonText(*option) : QString();
}

} // namespace

QString MaskedLogonText(TLogonOption &option)
{
    // Asterisks would show a password where none was given.
    if (option.Password.isEmpty())
        return option.GetCmdLineText();
    // The text is built before swap is destroyed, so it holds the mask while the option has its
    // own password back on return.
    const TPasswordSwap swap(option, kMask);
    return option.GetCmdLineText();
}

bool TLogonBatchOptions::Validate()
{
    // The source comes first, so when both logons fail the user sees the source's message.
    for (TDBLogonOption *option : {SourceLogonOption, TargetLogonOption}) {
        if (option && !option->Validate()) {
            ErrorText = option->ErrorMessage;
            return false;
        }
    }
    return TBatchOptions::Validate();
}

void TLogonBatchOptions::Write()
{
    if (StoresPasswords()) {
        // The logon sections join the session's other sections in a copy
        // that replaces the file whole.
        TWholeFileWriter session(SessionFile);
        session.CopyTargetContent();
        if (SourceLogonOption)
            SourceLogonOption->SaveToIni(session.TemporaryFileName(), QStringLiteral("SourceDB"));
        if (TargetLogonOption)
            TargetLogonOption->SaveToIni(session.TemporaryFileName(), QStringLiteral("TargetDB"));
        // The sections hold the enciphered passwords.
        session.SetMode(0600);
        session.Commit();
    }
    WriteBatchFile();
}

QString TLogonBatchOptions::GetSourceTypeName() const
{
    return SourceLogonOption ? SourceLogonOption->GetTypeName() : QString();
}

QString TLogonBatchOptions::GetTargetTypeName() const
{
    return TargetLogonOption ? TargetLogonOption->GetTypeName() : QString();
}

QString TLogonBatchOptions::GetSourceDisplayText() const
{
    return DisplayText(SourceLogonOption);
}

QString TLogonBatchOptions::GetTargetDisplayText() const
{
    return DisplayText(TargetLogonOption);
}
