/*
 * Fetches a web file to disk from a wizard page and lets Next pass once the fetch is complete. The
 * downloader reports to the monitor, the monitor fills the progress bar, and completion is read
 * back from the bar, so editing the URL or the file name resets it. The save button and Next share
 * one download step, which locks the page through FDownloading because clicks still arrive while
 * it runs.
 */
#include "wizards/variants/UOpenUrlDlg.h"

#include "platform/gui/DialogServices.h"
#include "wizards/frame/UControlEvents.h"
#include "convert/filesource/UFileDownloader.h"
#include "foundation/UFileUtil.h"
#include "wizards/progress/UGUIProgressMonitor.h"
#include "foundation/USystemUtil.h"
#include "ui_OpenUrlDlg.h"

#include <QApplication>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>

namespace {
const QString ProductName = QStringLiteral("Tarnwick");
}

TOpenUrlDlg::TOpenUrlDlg(QWidget *parent)
    : TWizardDlg(parent)
    , ui(std::make_unique<Ui::OpenUrlDlg>())
    , FDownloader(std::make_unique<TFileDownloader>())
    , FMonitor(std::make_unique<TGUIProgressMonitor>())
{
    ui->setupUi(this);
    InitFrame();
    FMonitor->SetControls(ui->pgSaveFile, ui->lblMessage, ui->lblNotify, ui->lblPercent);
    FMonitor->UnitWord = QStringLiteral("bytes");
    FDownloader->SetProgressMonitor(FMonitor.get());

    // A new URL resets the bar here, and again if the proposed name changes the file edit. During
    // a download neither happens, since a reset would wipe the running count.
    connect(ui->edtUrl, &QLineEdit::textChanged, this, [this](const QString &url) {
        // A file fetched from another address must never pass for this one.
        ResetDownloaded();
        if (!FDownloading)
            SetSaveToFileName(ProposedFileName(url));
    });
    connect(ui->edtSaveToFileName, &QLineEdit::textChanged, this, [this] { ResetDownloaded(); });
    // SaveFile can raise, and Qt does not support an exception leaving a slot, so the click goes
    // through CallGuarded.
    connect(ui->btnSaveFile, &QPushButton::clicked, this, [this] { CallGuarded([this] { SaveFile(); }); });
    connect(ui->btnStopSave, &QPushButton::clicked, this, [this] { StopSave(); });
}

TOpenUrlDlg::~TOpenUrlDlg()
{
    // The monitor draws on the form's controls: unhook it before they go.
    FDownloader->SetProgressMonitor(nullptr);
}

QString TOpenUrlDlg::Url() const
{
    return ui->edtUrl->text();
}

void TOpenUrlDlg::SetUrl(const QString &url)
{
    ui->edtUrl->setText(url);
}

QString TOpenUrlDlg::SaveToFileName() const
{
    return ui->edtSaveToFileName->text();
}

void TOpenUrlDlg::SetSaveToFileName(const QString &fileName)
{
    ui->edtSaveToFileName->setText(fileName);
}

QString TOpenUrlDlg::ProposedFileName(const QString &url) const
{
    // Without a slash lastIndexOf gives -1 and the whole text is taken. For type Csv,
    // "reports/list.csv?x=1" is cut to "list.csv?x=1", then to "list.csv", which the proposal ends
    // in; "reports/" leaves nothing and ends in "a.csv".
    QString segment = url.mid(url.lastIndexOf(QLatin1Char('/')) + 1);
    const int query = segment.indexOf(QLatin1Char('?'));
    if (query >= 0)
        segment = segment.left(query);
    if (segment.isEmpty())
        segment = QStringLiteral("a");
    const QString ext = ItemSourceType == QLatin1String("Excel") ? QStringLiteral("xls") : ItemSourceType.toLower();
    return AppDataSubFolder(ProductName) + FileBaseName(segment) + QLatin1Char('.') + ext;
}

bool TOpenUrlDlg::InputCheck()
{
    if (Url().isEmpty()) {
        ShowMessage(QStringLiteral("Please enter URL."), this);
        ui->edtUrl->setFocus();
        return false;
    }
    if (SaveToFileName().isEmpty()) {
        ShowMessage(QStringLiteral("Please enter \"Save To\" filename."), this);
        ui->edtSaveToFileName->setFocus();
        return false;
    }
    return true;
}

bool TOpenUrlDlg::Downloaded() const
{
    // A maximum of 0 is ruled out first, or 0 of 0 would count as complete. 500 of 500 passes, 499
    // of 500 does not.
    return ui->pgSaveFile->maximum() > 0 && ui->pgSaveFile->value() >= ui->pgSaveFile->maximum();
}

void TOpenUrlDlg::ResetDownloaded()
{
    if (!FDownloading)
        FMonitor->Reset();
}

bool TOpenUrlDlg::DownloadCheck()
{
    if (FDownloading || !InputCheck())
        return false;
    const QString file = SaveToFileName();
    // The file is looked for before the bar is read: with no file on disk Next is refused without
    // a download, while a file left from earlier is fetched again because the bar is not full.
    if (!QFileInfo::exists(file)) {
        ShowMessage(QStringLiteral("File ") + file + QStringLiteral(" not exists."), this);
        ui->edtSaveToFileName->setFocus();
        return false;
    }
    if (!Downloaded()) {
        // A failure raises to the page's Next, which shows it; the page stays.
        Download();
        if (!Downloaded()) {
            ShowMessage(QStringLiteral("Download not complete, please try again."), this);
            ui->edtSaveToFileName->setFocus();
            return false;
        }
    }
    return true;
}

void TOpenUrlDlg::SaveFile()
{
    if (FDownloading || !InputCheck())
        return;
    Download();
}

void TOpenUrlDlg::StopSave()
{
    if (FDownloading)
        FDownloader->Stop();
}

void TOpenUrlDlg::SetDownloadControls(bool running)
{
    ui->btnSaveFile->setEnabled(!running);
    ui->btnStopSave->setEnabled(running);
    // Next and Cancel stay visible but cannot be clicked; Return finds no
    // enabled default button.
    for (const char *name : {"btnNext", "btnBack", "btnCancel"})
        if (auto *button = findChild<QPushButton *>(QLatin1String(name)))
            button->setEnabled(!running);
    // Read-only stops typing but not setText, so the change handlers still need their own
    // FDownloading checks.
    ui->edtUrl->setReadOnly(running);
    ui->edtSaveToFileName->setReadOnly(running);
}

void TOpenUrlDlg::Download()
{
    // The close box reaches the page's close handler even with Cancel
    // disabled: park the handler for the download's length.
    auto parkedClose = std::move(OnClose);
    // A moved-from handler is in an unspecified state, so it is emptied explicitly.
    OnClose = nullptr;
    FDownloading = true;
    SetDownloadControls(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Runs once on either way out: Qt stacks override cursors, so the one set above needs exactly
    // one restore.
    auto restore = [this, &parkedClose] {
        QApplication::restoreOverrideCursor();
        FDownloading = false;
        SetDownloadControls(false);
        OnClose = std::move(parkedClose);
    };
    try {
        FDownloader->Download(Url(), SaveToFileName());
    } catch (...) {
        restore();
        throw;
    }
    restore();
}
