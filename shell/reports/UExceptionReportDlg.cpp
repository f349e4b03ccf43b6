/*
 * Shows a failure to the user and, on request, posts it as a form with system details, screenshot
 * and log. ReportException decides whether to open the report now or from the event loop;
 * ShowExceptionReport takes the screenshot, runs the dialog and shows the server's answer. Inside
 * the dialog the message and screenshot are set first, PrepareReport then fills FFields, and Send
 * adds the optional parts and posts them. One process-wide flag keeps a second report from opening
 * over the first.
 */
#include "shell/reports/UExceptionReportDlg.h"

#include "ui_UExceptionReportDlg.h"

#include "platform/rtl/Classes.h"
#include "platform/gui/DialogServices.h"
#include "platform/rtl/SysUtils.h"
#include "platform/gui/ShellOpen.h"
#include "platform/system/SystemServices.h"
#include "convert/UApp.h"
#include "shell/reports/UCaptureScreen.h"
#include "shell/reports/UDebugHelper.h"
#include "shell/main/UShellUtil.h"
#include "shell/update/UHyperLink.h"
#include "foundation/ULog.h"
#include "foundation/USystemUtil.h"
#include "shell/update/UWebBrowserForm.h"
#include "shell/update/UWebSettings.h"
#include "shell/update/UWebUtil.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QThread>
#include <QUrl>

#include <cstdio>

namespace {

// Read by ReportException and ShowExceptionReport, and set by the latter for as long as a report
// is being handled.
bool &reportOpen()
{
    static bool open = false;
    return open;
}

} // namespace

TExceptionReportDlg::TExceptionReportDlg(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::ExceptionReportDlg>()), FFields(std::make_unique<TStringList>()),
      FFacts(TOfficeFacts::Current())
{
    ui->setupUi(this);
    // A plain line until an advice with a help page makes it a link.
    ui->lblNotify->setFocusPolicy(Qt::NoFocus);
    ui->imgScreenshot->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so both labels send their events through eventFilter.
    ui->lblNotify->installEventFilter(this);
    ui->imgScreenshot->installEventFilter(this);
    // A snapshot for display; Send reads the log again, so lines added while the dialog is open
    // are sent too.
    ui->memLog->setPlainText(TDebugHelper::GetLogText());
    connect(ui->OKBtn, &QPushButton::clicked, this, &TExceptionReportDlg::OKBtnClick);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->chkScreenshot, &QCheckBox::toggled, this, &TExceptionReportDlg::chkScreenshotClick);
    connect(ui->chkLog, &QCheckBox::toggled, this, &TExceptionReportDlg::chkLogClick);
}

TExceptionReportDlg::~TExceptionReportDlg() = default;

QLabel *TExceptionReportDlg::MessageLabel() const { return ui->lblMessage; }
QLabel *TExceptionReportDlg::NotifyLabel() const { return ui->lblNotify; }
QCheckBox *TExceptionReportDlg::ScreenshotBox() const { return ui->chkScreenshot; }
QLabel *TExceptionReportDlg::ScreenshotImage() const { return ui->imgScreenshot; }
QCheckBox *TExceptionReportDlg::LogBox() const { return ui->chkLog; }
QPlainTextEdit *TExceptionReportDlg::LogMemo() const { return ui->memLog; }
QPushButton *TExceptionReportDlg::SendButton() const { return ui->OKBtn; }

// Has to come before ShowReport, since PrepareReport builds the shown text, the fields and the
// advice from this message.
void TExceptionReportDlg::SetMessage(const QString &message)
{
    FMessage = message;
}

// Keeps the path only when the file loads as a picture. Otherwise path, preview and tick are all
// cleared, so Send has no unreadable file to attach.
void TExceptionReportDlg::SetScreenshot(const QString &fileName)
{
    FScreenshot = fileName;
    QPixmap picture;
    if (!fileName.isEmpty())
        picture.load(fileName);
    if (!picture.isNull()) {
        // Fits the preview into 520 by 160 without distortion: a 1040 by 640 picture is limited by
        // its height, scaled by a quarter, and shown at 260 by 160.
        ui->imgScreenshot->setPixmap(
            picture.scaled(QSize(520, 160), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        ui->chkScreenshot->setChecked(true);
    } else {
        FScreenshot.clear();
        ui->imgScreenshot->clear();
        ui->chkScreenshot->setChecked(false);
    }
    // Called directly because toggled is emitted only when the state changes; a box that already
    // had this state would leave the picture's visibility as it was.
    chkScreenshotClick();
}

// Shortens technical messages for the label only; the report's fields carry the full text. The
// first two tests look at the start and the third anywhere in the message, so "Access violation at
// ..." shows as "Memory Error" and an unmatched message is shown unchanged.
QString TExceptionReportDlg::ShownText(const QString &message)
{
    if (message.startsWith(QLatin1String("Assertion failure")))
        return QStringLiteral("Assertion failure");
    if (message.startsWith(QLatin1String("Access violation")))
        return QStringLiteral("Memory Error");
    if (message.contains(QLatin1String("UniDAC")))
        return QStringLiteral("Database Error");
    return message;
}

// The check ignores case because the name is lowered first. A name holding none of the three texts
// gets an empty type.
QString TExceptionReportDlg::FileContentType(const QString &fileName)
{
    const QString name = LowerCase(fileName);
    if (name.contains(QLatin1String("jpg")))
        return QStringLiteral("mime/jpeg");
    if (name.contains(QLatin1String("gif")))
        return QStringLiteral("mime/gif");
    if (name.contains(QLatin1String("png")))
        return QStringLiteral("mime/png");
    return QString();
}

// Filled by PrepareReport when the failure has a known solution. ShowExceptionReport reads it
// before the dialog is destroyed.
QString TExceptionReportDlg::Keyword() const
{
    return FFields->Values(QStringLiteral("keyword"));
}

void TExceptionReportDlg::PrepareReport()
{
    const QString shown = ShownText(FMessage);
    ui->lblMessage->setText(shown);
    ui->lblMessage->setToolTip(shown);

    // A failure may come before the application object exists, so the plain system version stands
    // in for its fuller text.
    const QString systemInfo = TApp::CurrentInstance() ? TApp::CurrentInstance()->GetSystemInfo() : OSVersionText();
    // Fields and topic are emptied so that a keyword or help page from an earlier preparation
    // cannot stay with a new message.
    FFields->Clear();
    FAdviceTopic.clear();
    FFields->SetValues(QStringLiteral("app_name"), QStringLiteral("Tarnwick"));
    FFields->SetValues(QStringLiteral("os_version"), OSVersionText());
    FFields->SetValues(QStringLiteral("app_version"), AppVersionText());
    FFields->SetValues(QStringLiteral("access_version"), FFacts.AccessVersion + QStringLiteral(" (") + FFacts.AccessArch
                                                             + QLatin1Char(')'));
    FFields->SetValues(QStringLiteral("excel_version"), ExcelVersion() + QStringLiteral(" (") + ExcelArch()
                                                            + QLatin1Char(')'));
    FFields->SetValues(QStringLiteral("info"), QStringLiteral("Exception: ") + FMessage + QStringLiteral("\r\n\r\n")
                                                   + QStringLiteral("System Info: ") + systemInfo);
    FFields->SetValues(QStringLiteral("msg"), FMessage);

    TOfficeVersionSolution solution(FFacts);
    // The log is searched along with the message, so a cause that was only logged can still lead
    // to an advice.
    if (solution.SolveFailure(FMessage, TDebugHelper::GetLogText())) {
        ui->lblNotify->setText(solution.Advice());
        ui->lblNotify->setToolTip(solution.Advice());
        FFields->SetValues(QStringLiteral("keyword"), solution.Keyword());
        FAdviceTopic = TOfficeVersionSolution::HelpTopic(solution.Keyword());
    }
    // The label takes the look and keyboard focus of a link only when there is a help page behind
    // it; advice without a topic stays plain text.
    if (!FAdviceTopic.isEmpty()) {
        THyperLink::StyleAsLink(ui->lblNotify);
        ui->lblNotify->setFocusPolicy(Qt::TabFocus);
    }
}

int TExceptionReportDlg::ShowReport()
{
    PrepareReport();
    return exec();
}

// Completes the fields from the two boxes, posts them and returns whether that worked. An
// exception on the way is shown to the user and turned into false. FFields must have been filled
// by PrepareReport before.
bool TExceptionReportDlg::Send()
{
    // Cleared first, so after a failed attempt the answer is empty and ShowExceptionReport opens
    // no result page.
    FAnswer.clear();
    if (ui->chkScreenshot->isChecked() && !FScreenshot.isEmpty())
        FFields->SetValues(QStringLiteral("screenshot"), FScreenshot);
    else
        FFields->SetValues(QStringLiteral("screenshot"), QString());
    // Read once, so the choice that put the log into the report also decides whether it is cleared
    // afterwards.
    const bool withLog = ui->chkLog->isChecked();
    FFields->SetValues(QStringLiteral("log"), withLog ? TDebugHelper::GetLogText() : QString());

    const QString address = TWebSettings::ReportUrl();
    try {
        // The report carries the log and the system's details: it travels
        // encrypted or not at all.
        if (QUrl(address).scheme() != QLatin1String("https"))
            throw Exception(QStringLiteral("Reports are sent only to an https address, not to \"") + address
                            + QLatin1Char('"'));
        QList<TFormPart> parts;
        for (int i = 0; i < FFields->Count(); ++i) {
            TFormPart part;
            part.Name = FFields->Names(i);
            part.Value = FFields->ValueFromIndex(i);
            // The field's name decides its kind: "screenshot" becomes a file part whose value is
            // the path, and the other fields travel as text.
            part.IsFile = LowerCase(part.Name).contains(QLatin1String("screenshot"));
            if (part.IsFile)
                part.ContentType = FileContentType(part.Value);
            parts << part;
        }
        FAnswer = HttpPostForm(address, parts);
    } catch (const std::exception &e) {
        ShowError(ExceptionMessage(e) + QStringLiteral("\r\n") + QStringLiteral("The report was not sent."), this);
        return false;
    }
    // The log is emptied only after it has been delivered; after a failure, or a report without
    // it, it stays available for the next one.
    if (withLog)
        TDebugHelper::Clear();
    return true;
}

void TExceptionReportDlg::OKBtnClick()
{
    // The result is not needed: Send has already shown a failure, and the dialog closes either
    // way.
    Send();
    accept();
}

void TExceptionReportDlg::lblNotifyClick()
{
    // Advice, not a second Send button: the report with the log and the
    // screenshot goes only when the user presses Send Report.
    if (!FAdviceTopic.isEmpty())
        ShowHelpTopic(FAdviceTopic, this);
}

void TExceptionReportDlg::chkScreenshotClick()
{
    ui->imgScreenshot->setVisible(ui->chkScreenshot->isChecked());
}

void TExceptionReportDlg::chkLogClick()
{
    ui->memLog->setVisible(ui->chkLog->isChecked());
}

void TExceptionReportDlg::imgScreenshotClick()
{
    if (!FScreenshot.isEmpty())
        ShellOpen(FScreenshot);
}

// Turns a left-button release, or Return or Space, on the advice label into lblNotifyClick. The
// screenshot answers to the mouse alone. Handled events return true and go no further; the rest
// pass to QDialog.
bool TExceptionReportDlg::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested before the cast, since only a mouse event may be read as a QMouseEvent;
    // the key test below relies on the same order.
    const bool click = event->type() == QEvent::MouseButtonRelease
                       && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
    const bool key = event->type() == QEvent::KeyPress
                     && (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return
                         || static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space);
    if (click || key) {
        if (watched == ui->lblNotify) {
            lblNotifyClick();
            return true;
        }
        if (watched == ui->imgScreenshot && click) {
            imgScreenshotClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ShowExceptionReport(const QString &message, QWidget *window)
{
    // The cast gives null for a plain QCoreApplication as well as for no application at all.
    // Neither can show widgets, so the message goes to the log and standard error.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        TLog::Global()->Error(message);
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        std::fflush(stderr);
        return;
    }
    if (reportOpen()) {
        TLog::Global()->Debug(QStringLiteral("Not reported while a report is open: ") + message);
        return;
    }
    reportOpen() = true;
    // The destructor lowers the flag however the function is left, by return or exception;
    // otherwise one failed report would suppress all later ones.
    struct TClose
    {
        ~TClose() { reportOpen() = false; }
    } close;

    QString screenshot;
    if (!window)
        window = QApplication::activeWindow();
    // The picture is taken before the dialog is made, so the dialog does not cover the window in
    // it.
    if (window) {
        // Making the folder or the picture may fail too. That costs the report its screenshot, not
        // the report itself.
        try {
            const QString file = AppDataSubFolder(QStringLiteral("Tarnwick")) + QStringLiteral("screenshot.jpg");
            if (CaptureWindowToJpeg(window, file))
                screenshot = file;
        } catch (const std::exception &e) {
            TLog::Global()->Debug(QStringLiteral("No screenshot: ") + ExceptionMessage(e));
        }
    }

    QString keyword;
    QString answer;
    {
        // The inner block destroys the dialog before the answer page opens, which is why keyword
        // and answer are copied out.
        auto dlg = std::make_unique<TExceptionReportDlg>();
        dlg->SetMessage(message);
        dlg->SetScreenshot(screenshot);
        dlg->ShowReport();
        keyword = dlg->Keyword();
        answer = dlg->Answer();
    }
    // Empty when the user cancelled or sending failed, so there is nothing to show.
    if (!answer.isEmpty())
        ShowHtml(answer, !keyword.isEmpty());
}

// Safe to call from inside an event handler: with a loop running in this thread, the report is
// queued on the application object instead of opening a modal dialog in the middle of the failing
// code.
void ReportException(const QString &message)
{
    // ShowExceptionReport repeats this check because time passes in the queue. If one handler
    // reports two failures, both are queued; the first opens its dialog, and the second arrives in
    // that dialog's event loop and is only logged.
    if (reportOpen()) {
        TLog::Global()->Debug(QStringLiteral("Not reported while a report is open: ") + message);
        return;
    }
    QCoreApplication *app = QCoreApplication::instance();
    // The lambda holds its own copy of the message, since the caller's string may be gone when the
    // queued call runs. Without a running loop a queued call might never be delivered, so the
    // report is shown directly.
    if (app && QThread::currentThread()->loopLevel() > 0)
        QMetaObject::invokeMethod(app, [message] { ShowExceptionReport(message); }, Qt::QueuedConnection);
    else
        ShowExceptionReport(message);
}

// For failures the user is told of without a report: no screenshot, no log and no sending. Without
// a widget application the text goes to standard error.
void ShowUserFailure(const QString &message)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        std::fflush(stderr);
        return;
    }
    // An open modal dialog is preferred as the parent, so the error box belongs to the window the
    // user is working in; failing that, the active window is used, which may be null.
    QWidget *front = QApplication::activeModalWidget();
    ShowError(message, front ? front : QApplication::activeWindow());
}
