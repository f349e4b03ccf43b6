// The list of this program's scheduled tasks (the user's crontab entries it
// made): a new task for a batch file, deleting one, and a refresh.
#pragma once

#include "wizards/sessions/UCronTable.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TaskListForm;
}

class TTaskListForm : public QDialog
{
    Q_OBJECT
public:
    explicit TTaskListForm(QWidget *parent = nullptr);
    ~TTaskListForm() override;

    // Reads the table again and fills the list; false (after one message)
    // when the table cannot be read.
    bool Refresh();
    // The new-task dialog for the batch file; the task is added to the table
    // and the list refreshed when the user confirms. True when one was made.
    bool NewTask(const QString &batchFile);
    // Fills the list and shows it modally.
    void Execute();

    const TCronTable &Table() const { return FTable; }

private:
    void NewClicked();
    void DeleteClicked();
    void FillGrid();

    std::unique_ptr<Ui::TaskListForm> ui;
    TCronTable FTable;
};

// The list of the user's tasks, read afresh and shown modally.
void ShowTaskList(QWidget *parent = nullptr);
