// Asks for a new scheduled task: its name, the batch file it runs and when
// (daily, weekly, monthly or hourly at a time, or crontab's own time fields).
#pragma once

#include "wizards/sessions/UCronTable.h"

#include <QDialog>

#include <memory>

namespace Ui {
class NewTaskDlg;
}

class TNewTaskDlg : public QDialog
{
    Q_OBJECT
public:
    // The table the name must be new to (borrowed).
    explicit TNewTaskDlg(const TCronTable *table, QWidget *parent = nullptr);
    ~TNewTaskDlg() override;

    // The batch file, and a name proposed from it.
    void SetBatchFile(const QString &batchFile);
    // Modal; true when the task was confirmed.
    bool Execute();
    // The task as the table gets it.
    TCronTask Task() const;
    // The crontab time of the current choices.
    QString Schedule() const;

private:
    void ChoiceChanged();
    void OKClicked();

    std::unique_ptr<Ui::NewTaskDlg> ui;
    const TCronTable *FTable;
};
