// The batch-file creator of the database programs: its dialogs store the
// two logons of the run in the session file.
#pragma once

#include "wizards/sessions/UBatchFileCreator.h"

#include <QString>

class TDBLogonOption;

class TLogonBatchFileCreator : public TBatchFileCreator
{
public:
    TLogonBatchFileCreator(TDBLogonOption *sourceLogonOption, TDBLogonOption *targetLogonOption)
        : FSourceLogonOption(sourceLogonOption), FTargetLogonOption(targetLogonOption)
    {
    }

    std::unique_ptr<TBatchFileCreateDlg> CreateDialog() override;

    QString Keyword;

private:
    TDBLogonOption *FSourceLogonOption;  // borrowed, may be absent
    TDBLogonOption *FTargetLogonOption;  // borrowed, may be absent
};
