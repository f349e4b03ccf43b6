#include "shell/update/UNotifyUpdateDlg.h"
#include "foundation/URegistryKeys.h"

#include "ui_UNotifyUpdateDlg.h"

#include "platform/gui/DialogServices.h"
#include "platform/gui/UCaptions.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/SystemServices.h"
#include "foundation/ULog.h"
#include "foundation/URegistryUtil.h"
#include "foundation/UVersionUtil.h"
#include "shell/update/UWebSettings.h"
#include "shell/update/UWebUtil.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QThread>

#include <algorithm>
#include <functional>
#include <atomic>
#include <list>
#include <vector>

namespace {

const QString RegKey = ProgramRegistryKey();

// What the worker and the GUI thread share of one request.
struct TFetch
{
    QString Url;
    std::atomic_bool Cancel{false};
    // Written by the worker before it hands over, read on the GUI thread.
    bool Ok = false;
    QString Answer;
    QString Error;
};

enum class TCheckKind { Automatic, Manual };

struct TCheck
{
    TCheckKind Kind;
    std::shared_ptr<TFetch> Fetch;
    std::unique_ptr<QThread> Thread;
};

// The checks whose request is under way; GUI thread only. Never destroyed:
// a process that ends without Shutdown must not delete a running thread on
// its way out (that aborts).
std::list<TCheck> &runningChecks()
{
    static auto *checks = new std::list<TCheck>;
    return *checks;
}

void fetch(const std::shared_ptr<TFetch> &job)
{
    try {
        THttpOptions options;
        options.Cancel = &job->Cancel;
        const THttpResponse response = HttpGet(job->Url, options);
        if (response.Status == 200) {
            job->Answer = QString::fromUtf8(response.Body);
            job->Ok = true;
        } else {
            job->Error = QStringLiteral("The server answered with status %1.").arg(response.Status);
        }
    } catch (const std::exception &e) {
        job->Error = ExceptionMessage(e);
    } catch (...) {
        job->Error = QStringLiteral("Unknown error");
    }
}

void showResult(TCheckKind kind, const TFetch &job)
{
    const QString current = TNotifyUpdateDlg::CurrentVersion();
    if (!job.Ok)
        TLog::Global()->Log(llWarn, QStringLiteral("Update check failed: ") + job.Error);
    if (kind == TCheckKind::Manual && !job.Ok) {
        // Never "the latest version" when nobody could say so.
        ShowError(QStringLiteral("The update check failed: ") + job.Error);
        return;
    }
    auto dlg = std::make_unique<TNotifyUpdateDlg>();
    dlg->setWindowTitle(kind == TCheckKind::Manual ? QStringLiteral("Check Update") : QStringLiteral("Upgrade Notify"));
    if (job.Ok && TNotifyUpdateDlg::NewVersionAvailable(current, job.Answer))
        dlg->ShowUpdate(Trim(job.Answer));
    else if (kind == TCheckKind::Manual)
        dlg->ShowLatest(current);
    dlg.reset();
    TNotifyUpdateDlg::StoreCheckDate();
}

// Runs the action once no modal dialog is open. A notice opened while the
// logon or the start dialog is open would sit in that dialog's loop, under
// it and out of reach; so it waits until the last of them has closed.
class TAfterModalDialogs : public QObject
{
public:
    static void Run(std::function<void()> action)
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            action();
            return;
        }
        new TAfterModalDialogs(modal, std::move(action));
    }

private:
    TAfterModalDialogs(QWidget *modal, std::function<void()> action) : FAction(std::move(action))
    {
        modal->installEventFilter(this);
        connect(modal, &QObject::destroyed, this, &TAfterModalDialogs::Again);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && watched->isWidgetType()) {
            watched->removeEventFilter(this);
            disconnect(watched, nullptr, this, nullptr);
            Again();
        }
        return false;
    }

    // Queued: the dialog that closed may open the next one (the start dialog
    // follows the logon) before its caller's loop runs again.
    void Again()
    {
        std::function<void()> action = std::move(FAction);
        deleteLater();
        if (action)
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [action] { Run(action); }, Qt::QueuedConnection);
    }

    std::function<void()> FAction;
};

int &noticeHolds()
{
    static int holds = 0;
    return holds;
}

std::vector<std::function<void()>> &heldNotices()
{
    static auto *held = new std::vector<std::function<void()>>;
    return *held;
}

// The worker's answer, on the GUI thread.
void delivered(const std::shared_ptr<TFetch> &job)
{
    auto &checks = runningChecks();
    auto it = std::find_if(checks.begin(), checks.end(), [&](const TCheck &c) { return c.Fetch == job; });
    if (it == checks.end())
        return;
    TCheck check = std::move(*it);
    checks.erase(it);
    // The worker has handed over and is returning.
    check.Thread->wait();
    const TCheckKind kind = check.Kind;
    std::function<void()> show = [kind, job] {
        try {
            showResult(kind, *job);
        } catch (const std::exception &e) {
            TLog::Global()->Error(QStringLiteral("Update check: ") + ExceptionMessage(e));
        }
    };
    if (noticeHolds() > 0)
        heldNotices().push_back(std::move(show));
    else
        TAfterModalDialogs::Run(std::move(show));
}

void startCheck(TCheckKind kind)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    auto job = std::make_shared<TFetch>();
    job->Url = TWebSettings::VersionCheckUrl(TNotifyUpdateDlg::FullVersion());
    QObject *gui = QCoreApplication::instance();
    std::unique_ptr<QThread> thread(QThread::create([job, gui] {
        fetch(job);
        if (!job->Cancel.load())
            QMetaObject::invokeMethod(gui, [job] { delivered(job); }, Qt::QueuedConnection);
    }));
    thread->setObjectName(QStringLiteral("UpdateCheck"));
    QThread *started = thread.get();
    runningChecks().push_back({kind, job, std::move(thread)});
    started->start();
}

} // namespace

void TNotifyUpdateDlg::HoldNotices()
{
    ++noticeHolds();
}

void TNotifyUpdateDlg::ReleaseNotices(bool showHeld)
{
    if (noticeHolds() > 0)
        --noticeHolds();
    if (noticeHolds() > 0)
        return;
    std::vector<std::function<void()>> held = std::move(heldNotices());
    heldNotices().clear();
    if (!showHeld)
        return;
    for (std::function<void()> &show : held)
        TAfterModalDialogs::Run(std::move(show));
}

TNotifyUpdateDlg::TNotifyUpdateDlg(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::NotifyUpdateDlg>())
{
    ui->setupUi(this);
    // A cream background sets the notice apart from the program's other
    // dialogs.
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(255, 251, 240));
    setPalette(p);
    QFont header = ui->lblHeader->font();
    header.setBold(true);
    ui->lblHeader->setFont(header);
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->chkNotShow, &QCheckBox::clicked, this, &TNotifyUpdateDlg::chkNotShowClick);
}

TNotifyUpdateDlg::~TNotifyUpdateDlg() = default;

QLabel *TNotifyUpdateDlg::Header() const { return ui->lblHeader; }
QLabel *TNotifyUpdateDlg::Notify() const { return ui->lblNotify; }
THyperLink *TNotifyUpdateDlg::Link() const { return ui->lblLink; }
QCheckBox *TNotifyUpdateDlg::NotShow() const { return ui->chkNotShow; }
QPushButton *TNotifyUpdateDlg::CloseButton() const { return ui->btnClose; }

void TNotifyUpdateDlg::chkNotShowClick(bool checked)
{
    WriteUserRegString(RegKey, QStringLiteral("NotNotifyUpdate"), checked ? QStringLiteral("-1") : QStringLiteral("0"));
}

void TNotifyUpdateDlg::SetNotice(const QString &text)
{
    ui->lblNotify->setText(text);
    // The blank before the link is no part of what is read.
    ui->lblNotify->setAccessibleName(AccessibleText(text));
}

void TNotifyUpdateDlg::SetUpdate(const QString &latest)
{
    ui->lblHeader->setText(QStringLiteral("Updates are available for Tarnwick, version ") + latest);
    SetNotice(QStringLiteral("Please download and install latest version from "));
    ui->lblLink->SetCaption(TWebSettings::HomePage());
    ui->lblLink->SetURL(TWebSettings::HomePage());
}

void TNotifyUpdateDlg::SetLatest(const QString &current)
{
    ui->lblHeader->setText(QStringLiteral("This is the latest version (") + current + QStringLiteral(") of ")
                           + QStringLiteral("Tarnwick"));
    SetNotice(QStringLiteral("You can see update news on this page: "));
    ui->lblLink->SetCaption(TWebSettings::UpdateNewsUrl());
    ui->lblLink->SetURL(TWebSettings::UpdateNewsUrl());
}

void TNotifyUpdateDlg::ShowUpdate(const QString &latest)
{
    SetUpdate(latest);
    exec();
}

void TNotifyUpdateDlg::ShowLatest(const QString &current)
{
    SetLatest(current);
    exec();
}

QString TNotifyUpdateDlg::CurrentVersion()
{
    return FileMajorMinorVersion(ProgramFilePath());
}

QString TNotifyUpdateDlg::FullVersion()
{
    return FileVersionText(ProgramFilePath());
}

bool TNotifyUpdateDlg::NewVersionAvailable(const QString &current, const QString &answer)
{
    // A service answer may end in CR LF, and it is written with "." whatever
    // the user's locale says.
    const QString latest = Trim(answer);
    double value = 0;
    if (!TryStrToFloat(latest, value, QLatin1Char('.')) || value == 0)
        return false;
    return latest != current;
}

bool TNotifyUpdateDlg::IsCheckDue()
{
    const QString stored = ReadUserRegString(RegKey, QStringLiteral("CheckUpdateDate"));
    if (stored.isEmpty()) {
        StoreCheckDate();
        return false;
    }
    int year = 0, month = 0, day = 0;
    TDateTime date = 0;
    if (stored.size() != 8 || !TryStrToInt(stored.mid(0, 4), year) || !TryStrToInt(stored.mid(4, 2), month)
        || !TryStrToInt(stored.mid(6, 2), day) || !TryEncodeDate(year, month, day, date)) {
        // An unreadable day would otherwise stop the automatic check for good.
        return true;
    }
    return Now() - date > 1.0;
}

void TNotifyUpdateDlg::StoreCheckDate()
{
    WriteUserRegString(RegKey, QStringLiteral("CheckUpdateDate"), FormatDateTime(QStringLiteral("yyyymmdd"), Now()));
}

void TNotifyUpdateDlg::NotifyUpdate()
{
    const QString value = ReadUserRegString(RegKey, QStringLiteral("NotNotifyUpdate"));
    const bool firstRun = value.isEmpty();
    if (firstRun)
        WriteUserRegString(RegKey, QStringLiteral("NotNotifyUpdate"), QStringLiteral("False"));
    if (StrToBoolDef(value, false))
        return;
    if (!firstRun && !IsCheckDue())
        return;
    startCheck(TCheckKind::Automatic);
}

void TNotifyUpdateDlg::CheckUpdate()
{
    startCheck(TCheckKind::Manual);
}

int TNotifyUpdateDlg::RunningChecks()
{
    return int(runningChecks().size());
}

bool TNotifyUpdateDlg::Shutdown(int waitMs)
{
    auto &checks = runningChecks();
    for (TCheck &check : checks)
        check.Fetch->Cancel.store(true);
    const QDeadlineTimer deadline(waitMs);
    bool allEnded = true;
    for (TCheck &check : checks) {
        if (!check.Thread->wait(deadline)) {
            // Deleting a running thread would abort the process; it is left
            // to end with it.
            allEnded = false;
            check.Thread.release();
            TLog::Global()->Log(llWarn, QStringLiteral("The update check did not end in time."));
        }
    }
    checks.clear();
    return allEnded;
}
