// Makes the batch-file dialog and runs it: for a file the user picks (the
// main window's "Create Batch File") or for a session just saved.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QString>

#include <memory>

class TBatchFileCreateDlg;

class TBatchFileCreator : public TObject
{
public:
    void Execute();
    // The dialog proposes the session's log and batch file names.
    void ExecuteForSession(const QString &sessionFile);

    virtual std::unique_ptr<TBatchFileCreateDlg> CreateDialog() = 0;
};
