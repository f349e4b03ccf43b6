// The batch-file dialog of the database programs: it shows the two logons
// that go into the session file (their passwords masked), writes the logon
// sections and the batch file, and can hand the batch file to the task
// scheduler.
#pragma once

#include "wizards/sessions/UBatchFileCreateDlg.h"

#include <memory>

class TLogonBatchOptions;
class TTaskListForm;

namespace Ui {
class LogonBatchFileCreateDlg;
}

class TLogonBatchFileCreateDlg : public TBatchFileCreateDlg
{
    Q_OBJECT
public:
    explicit TLogonBatchFileCreateDlg(QWidget *parent = nullptr);
    ~TLogonBatchFileCreateDlg() override;

    bool Execute() override;

    TLogonBatchOptions *LogonOptions() const { return FLogonOptions.get(); }
    TTaskListForm *TaskListForm() const { return FTaskListForm.get(); }

private:
    bool ApplyGuarded();
    void OKClicked();
    void ScheduleTaskClicked();
    void ShowLogons();

    std::unique_ptr<Ui::LogonBatchFileCreateDlg> ui;
    std::unique_ptr<TTaskListForm> FTaskListForm;
    std::unique_ptr<TLogonBatchOptions> FLogonOptions;
};
