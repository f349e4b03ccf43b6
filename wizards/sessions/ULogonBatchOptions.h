// Batch-file options that also store the two logons in the session file (its
// "SourceDB" and "TargetDB" sections), so that the unattended run can connect
// without asking. Those sections hold the passwords (enciphered, but the
// cipher is reversible), so the file is made readable by its owner only.
#pragma once

#include "wizards/sessions/UBatchOptions.h"

class TDBLogonOption;
class TLogonOption;

class TLogonBatchOptions : public TBatchOptions
{
public:
    // Either may be absent; not owned.
    TDBLogonOption *SourceLogonOption = nullptr;
    TDBLogonOption *TargetLogonOption = nullptr;

    // A failing logon option first (its ErrorMessage), then the names.
    bool Validate() override;
    // The logon sections, then the batch file.
    void Write() override;

    QString GetSourceTypeName() const;
    QString GetTargetTypeName() const;
    // The logon's command-line text with its password shown as six asterisks.
    QString GetSourceDisplayText() const;
    QString GetTargetDisplayText() const;
    // True when Write puts a password into the session file.
    bool StoresPasswords() const { return SourceLogonOption || TargetLogonOption; }
};

// The option's command-line text built with "******" in place of its
// password, so no character of the password can show, whatever it holds;
// without a password the text shows the empty one as it is.
QString MaskedLogonText(TLogonOption &option);
