// The frame of a batch-file dialog: the session, log and batch file edits of
// the concrete form, the options they fill, and whether a file was made.
#pragma once

#include <QDialog>

class QLabel;
class TBatchOptions;
class TFileNameEdit;

class TBatchFileCreateDlg : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;

    // Shows the dialog modally; true when a batch file was made.
    virtual bool Execute() = 0;
    // "task" (any case) makes the file a task file; anything else a session.
    virtual void SetKeyword(const QString &keyword);
    // The session edit gets the file; the log and batch edits the same name
    // with the extensions ".log" and ".sh".
    virtual void SetSessionFile(const QString &fileName);

    bool Created() const { return FCreated; }
    TBatchOptions *Options() const { return FOptions; }

protected:
    // The concrete form's controls and options (not owned here).
    void Keep(QLabel *sessionFileLabel, TFileNameEdit *sessionFileEdit, TFileNameEdit *logFileEdit,
              TFileNameEdit *batchFileEdit, TBatchOptions *options);
    // The edits into the options, checked, then written; a failed check is
    // shown and nothing is written.
    bool Apply();

    QLabel *FSessionFileLabel = nullptr;
    TFileNameEdit *FSessionFileEdit = nullptr;
    TFileNameEdit *FLogFileEdit = nullptr;
    TFileNameEdit *FBatchFileEdit = nullptr;
    bool FCreated = false;
    TBatchOptions *FOptions = nullptr;
};
