/*
 * Tells the user that a file could not be opened for want of an ODBC driver, and links to the
 * download. ShowAccessEngineNotify builds the message and runs the dialog. The labels are filled
 * from Message and DownloadUrl in showEvent, so both must be set before the dialog is shown; a
 * change made while it is open appears only at the next show.
 */
#include "shell/logon/UAccessEngineNotifyDlg.h"
#include "ui_UAccessEngineNotifyDlg.h"

#include "platform/rtl/SysUtils.h"
#include "platform/gui/ShellOpen.h"
#include "platform/system/SystemServices.h"
#include "foundation/USystemUtil.h"

#include <QKeyEvent>

TAccessEngineNotifyDlg::TAccessEngineNotifyDlg(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::AccessEngineNotifyDlg>())
{
    ui->setupUi(this);
    connect(ui->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->lnkNotify, &QLabel::linkActivated, this, [](const QString &url) { ShellOpen(url); });
    // Lets eventFilter see the label's keys before the label handles them.
    ui->lnkNotify->installEventFilter(this);
}

TAccessEngineNotifyDlg::~TAccessEngineNotifyDlg() = default;

QString TAccessEngineNotifyDlg::DefaultDownloadUrl()
{
    return QStringLiteral("https://www.microsoft.com/en-us/download/details.aspx?id=54920");
}

QString TAccessEngineNotifyDlg::MessageFor(const QString &fileName)
{
    // The extension keeps its dot: "stock.accdb" ends in "No ODBC driver for .accdb file."
    return QStringLiteral("Can not open file: ") + fileName + QStringLiteral(". No ODBC driver for ") +
           ExtractFileExt(fileName) + QStringLiteral(" file.");
}

QString TAccessEngineNotifyDlg::NotifyText(const QString &arch)
{
    // The choice follows the build's width and not the system's, because an ODBC driver is loaded
    // into the process and must match it.
    return QStringLiteral("1. Download and install Microsoft Access Database Engine ") +
           (arch != QLatin1String("x86") ? QStringLiteral("64 bit version (AccessDatabaseEngine_X64.exe).")
                                         : QStringLiteral("32 bit version (AccessDatabaseEngine.exe)."));
}

bool TAccessEngineNotifyDlg::eventFilter(QObject *watched, QEvent *event)
{
    // Qt's link label keeps Shift+Tab among its links for ever; the focus
    // goes back to the control before it instead, as Tab goes on past it.
    if (watched == ui->lnkNotify && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Backtab)
        return focusPreviousChild();
    return QDialog::eventFilter(watched, event);
}

void TAccessEngineNotifyDlg::showEvent(QShowEvent *event)
{
    ui->lblMessage->setText(Message);
    ui->lblNotify->setText(NotifyText(AppArch()));
    // The address goes inside a quoted attribute, so it is escaped; the label's rich text turns it
    // back before linkActivated passes it on.
    ui->lnkNotify->setText(QStringLiteral("<a href=\"") + DownloadUrl.toHtmlEscaped() +
                           QStringLiteral("\">Click to download Microsoft Access Database Engine</a>"));
    ui->lblRestart->setText(QStringLiteral("2. Restart Tarnwick"));
    QDialog::showEvent(event);
}

void ShowAccessEngineNotify(const QString &fileName)
{
    TAccessEngineNotifyDlg dialog;
    dialog.Message = TAccessEngineNotifyDlg::MessageFor(fileName);
    dialog.exec();
}
