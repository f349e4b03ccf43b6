/*
 * Gathers a name, a batch file and a time, and turns them into a crontab task. A change of kind,
 * weekday, time or month day runs ChoiceChanged, which enables the fields that kind uses and shows
 * the resulting crontab text. OKClicked accepts the dialog once its checks pass, and Task then
 * reads the same controls to build the entry.
 */
#include "wizards/sessions/UNewTaskDlg.h"

#include "platform/gui/DialogServices.h"
#include "platform/rtl/SysUtils.h"
#include "wizards/sessions/UBatchOptions.h"
#include "foundation/UFileUtil.h"
#include "ui_NewTaskDlg.h"

namespace {

// The values are the item positions in cboSchedule, so this order and the constructor's list must
// change together.
enum TRunKind { rkDaily, rkWeekly, rkMonthly, rkHourly, rkCustom };

} // namespace

TNewTaskDlg::TNewTaskDlg(const TCronTable *table, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::NewTaskDlg>()), FTable(table)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui->cboSchedule->addItems({QStringLiteral("Daily"), QStringLiteral("Weekly"), QStringLiteral("Monthly"),
                               QStringLiteral("Hourly"), QStringLiteral("Custom")});
    // Crontab counts the week from Sunday (0).
    ui->cboWeekDay->addItems({QStringLiteral("Sunday"), QStringLiteral("Monday"), QStringLiteral("Tuesday"),
                              QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
                              QStringLiteral("Saturday")});
    ui->edtTime->setTime(QTime(2, 0));
    ui->edtBatchFile->ForSave = false;
    ui->edtBatchFile->Filter = QStringLiteral("Batch files (*.sh)");
    connect(ui->cboSchedule, &QComboBox::currentIndexChanged, this, &TNewTaskDlg::ChoiceChanged);
    connect(ui->cboWeekDay, &QComboBox::currentIndexChanged, this, &TNewTaskDlg::ChoiceChanged);
    connect(ui->edtTime, &QTimeEdit::timeChanged, this, &TNewTaskDlg::ChoiceChanged);
    connect(ui->edtMonthDay, &QSpinBox::valueChanged, this, &TNewTaskDlg::ChoiceChanged);
    connect(ui->btnOK, &QPushButton::clicked, this, &TNewTaskDlg::OKClicked);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The controls were filled before their signals were connected, so this call sets the first
    // enabled states and the first time text.
    ChoiceChanged();
}

TNewTaskDlg::~TNewTaskDlg() = default;

void TNewTaskDlg::SetBatchFile(const QString &batchFile)
{
    ui->edtBatchFile->setText(batchFile);
    // A name already in the field is kept; only an empty one is filled from the file.
    if (ui->edtTaskName->text().isEmpty())
        ui->edtTaskName->setText(FileBaseName(batchFile));
}

bool TNewTaskDlg::Execute()
{
    return exec() == QDialog::Accepted;
}

// Builds the five crontab fields: minute, hour, day of month, month, weekday. At 02:00, weekly on
// Monday gives "0 2 * * 1" and monthly on day 15 gives "0 2 15 * *"; hourly uses the minute alone,
// "0 * * * *".
QString TNewTaskDlg::Schedule() const
{
    const QTime at = ui->edtTime->time();
    const QString minute = QString::number(at.minute());
    const QString hour = QString::number(at.hour());
    switch (ui->cboSchedule->currentIndex()) {
    case rkDaily:
        return minute + QLatin1Char(' ') + hour + QStringLiteral(" * * *");
    case rkWeekly:
        return minute + QLatin1Char(' ') + hour + QStringLiteral(" * * ") +
               QString::number(ui->cboWeekDay->currentIndex());
    case rkMonthly:
        return minute + QLatin1Char(' ') + hour + QLatin1Char(' ') + QString::number(ui->edtMonthDay->value()) +
               QStringLiteral(" * *");
    case rkHourly:
        return minute + QStringLiteral(" * * * *");
    default:
        // Runs of blanks shrink to one, so "0  2 * * *" typed by hand becomes "0 2 * * *".
        return ui->edtCronTime->text().simplified();
    }
}

void TNewTaskDlg::ChoiceChanged()
{
    const int kind = ui->cboSchedule->currentIndex();
    ui->edtTime->setEnabled(kind != rkCustom);
    ui->cboWeekDay->setEnabled(kind == rkWeekly);
    ui->edtMonthDay->setEnabled(kind == rkMonthly);
    ui->edtCronTime->setReadOnly(kind != rkCustom);
    // For Custom the text is left alone, because Schedule then reads it from this very field. The
    // last computed text stays there as a starting point for editing.
    if (kind != rkCustom)
        ui->edtCronTime->setText(Schedule());
}

TCronTask TNewTaskDlg::Task() const
{
    return TCronTask{Trim(ui->edtTaskName->text()), Schedule(),
                     TCronTable::CommandForBatchFile(ui->edtBatchFile->text())};
}

void TNewTaskDlg::OKClicked()
{
    const QString name = Trim(ui->edtTaskName->text());
    const QString batchFile = ui->edtBatchFile->text();
    // The first failed check fills why and the later ones are passed over, so one message appears
    // at a time. The name is trimmed here as in Task, so the name checked is the name stored.
    QString why = TCronTable::CheckName(name);
    if (why.isEmpty() && FTable && FTable->HasTask(name))
        why = QStringLiteral("There is a task named \"") + name + QStringLiteral("\" already.");
    if (why.isEmpty() && Trim(batchFile).isEmpty())
        why = QStringLiteral("Please enter batch file name.");
    if (why.isEmpty() && !IsShellLineSafe(batchFile))
        why = QStringLiteral("The batch file name holds a line break, which a crontab entry can not carry; please choose another name.");
    if (why.isEmpty())
        why = TCronTable::CheckSchedule(Schedule());
    if (!why.isEmpty()) {
        ShowMessage(why, this);
        return;
    }
    accept();
}
