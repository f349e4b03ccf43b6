/*
 * Shows the scheduled tasks of a TCronTable in a grid and lets the user add and delete them.
 * Refresh loads the table and FillGrid draws what it holds. Adding and deleting both load the
 * table again before changing and saving it, then refresh the grid, so the list follows what is
 * stored and not what was tried.
 */
#include "wizards/sessions/UTaskListForm.h"

#include "platform/gui/DialogServices.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "wizards/sessions/UNewTaskDlg.h"
#include "ui_TaskListForm.h"

#include <QHeaderView>

TTaskListForm::TTaskListForm(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TaskListForm>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui->grdTasks->setColumnCount(4);
    ui->grdTasks->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Schedule"),
                                             QStringLiteral("Batch File"), QStringLiteral("Next Run")});
    ui->grdTasks->horizontalHeader()->setStretchLastSection(true);
    ui->grdTasks->verticalHeader()->hide();
    connect(ui->btnNew, &QPushButton::clicked, this, &TTaskListForm::NewClicked);
    connect(ui->btnDelete, &QPushButton::clicked, this, &TTaskListForm::DeleteClicked);
    connect(ui->btnRefresh, &QPushButton::clicked, this, &TTaskListForm::Refresh);
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

TTaskListForm::~TTaskListForm() = default;

bool TTaskListForm::Refresh()
{
    try {
        FTable.Load();
    } catch (const std::exception &e) {
        // After a failed load the table is emptied, so the grid does not go on showing tasks that
        // may no longer be there.
        FTable.SetText(QString());
        FillGrid();
        ShowError(ExceptionMessage(e), this);
        return false;
    }
    FillGrid();
    return true;
}

void TTaskListForm::FillGrid()
{
    const QList<TCronTask> tasks = FTable.Tasks();
    ui->grdTasks->setRowCount(static_cast<int>(tasks.size()));
    for (int row = 0; row < tasks.size(); ++row) {
        const TCronTask &task = tasks[row];
        QString shown = TCronTable::BatchFileOfCommand(task.Command);
        // A command from which no batch file can be read is shown whole.
        if (shown.isEmpty())
            shown = task.Command;
        // The grid takes ownership of the items and deletes those they replace.
        ui->grdTasks->setItem(row, 0, new QTableWidgetItem(task.Name));
        ui->grdTasks->setItem(row, 1, new QTableWidgetItem(task.Schedule));
        ui->grdTasks->setItem(row, 2, new QTableWidgetItem(shown));
        ui->grdTasks->setItem(row, 3, new QTableWidgetItem(TCronTable::NextRunText(task.Schedule, NowQDateTime())));
    }
    ui->btnDelete->setEnabled(!tasks.isEmpty());
    ui->grdTasks->resizeColumnsToContents();
}

bool TTaskListForm::NewTask(const QString &batchFile)
{
    // The table as it is now: the name must be new and other entries stay.
    if (!Refresh())
        return false;
    // The dialog borrows FTable to check the name, so the table has to be loaded before and stay
    // unchanged while it is open.
    TNewTaskDlg dialog(&FTable, this);
    dialog.SetBatchFile(batchFile);
    if (!dialog.Execute())
        return false;
    try {
        FTable.Add(dialog.Task());
        FTable.Save();
    } catch (const std::exception &e) {
        ShowError(ExceptionMessage(e), this);
        // Add may already have changed the table in memory when Save fails; loading again drops an
        // entry that was not stored.
        Refresh();
        return false;
    }
    Refresh();
    return true;
}

void TTaskListForm::Execute()
{
    // Draws the table without loading it, so ShowTaskList calls Refresh first. NewTask can be used
    // without this call, as it refreshes by itself.
    FillGrid();
    exec();
}

void TTaskListForm::NewClicked()
{
    TFileDialogRequest request;
    request.Kind = TFileDialogRequest::Open;
    request.Caption = QStringLiteral("Batch File");
    request.Filter = QStringLiteral("Batch files (*.sh)");
    const QString batchFile = PromptForFileName(request, this);
    if (!batchFile.isEmpty())
        NewTask(batchFile);
}

void TTaskListForm::DeleteClicked()
{
    const int row = ui->grdTasks->currentRow();
    // The current row is -1 when nothing is selected. Column 0 holds the name, which is the key
    // that Remove takes.
    QTableWidgetItem *item = row >= 0 ? ui->grdTasks->item(row, 0) : nullptr;
    if (!item) {
        ShowMessage(QStringLiteral("Please select a task."), this);
        return;
    }
    const QString name = item->text();
    if (!AskYesNo(QStringLiteral("Delete the scheduled task \"") + name + QStringLiteral("\"?"), this))
        return;
    try {
        // Loaded again after the question, since the table may have changed while it was open. If
        // the task has gone by then, Remove gives false and nothing is saved.
        FTable.Load();
        if (FTable.Remove(name))
            FTable.Save();
    } catch (const std::exception &e) {
        ShowError(ExceptionMessage(e), this);
    }
    // Runs after a failure too, so the grid shows the stored tasks again.
    Refresh();
}

void ShowTaskList(QWidget *parent)
{
    TTaskListForm form(parent);
    form.Refresh();
    form.Execute();
}
