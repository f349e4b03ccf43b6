// The "Error Message" dialog: what went wrong, an advice line when one
// applies, and a report to the maker's web service with the versions, the
// system information, optionally a screenshot and the debug log. Nothing
// leaves the machine but by Send Report: the advice line is a link only when
// a help page explains the advice, and a click on it opens that page. The
// debug log is emptied only once the service took the report; a failed
// upload keeps it and says that nothing was sent.
#pragma once

#include "shell/reports/UOfficeVersionSolution.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class ExceptionReportDlg;
}
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TStringList;

class TExceptionReportDlg : public QDialog
{
public:
    explicit TExceptionReportDlg(QWidget *parent = nullptr);
    ~TExceptionReportDlg() override;

    void SetMessage(const QString &message);
    // With a path the picture is shown and "Include Screenshot" checked;
    // without one it is unchecked.
    void SetScreenshot(const QString &fileName);
    // The facts the advice is decided on (this machine's unless replaced).
    void SetOfficeFacts(const TOfficeFacts &facts) { FFacts = facts; }

    // The shown text, the report fields and the advice; then modal.
    void PrepareReport();
    int ShowReport();
    // Sends the report; true when the service took it.
    bool Send();

    // The report's name=value fields, in sending order.
    const TStringList &Fields() const { return *FFields; }
    QString Keyword() const;
    const QString &Answer() const { return FAnswer; }
    // The help page the advice line opens ("" when it opens none).
    const QString &AdviceTopic() const { return FAdviceTopic; }
    // The text a message is shown as.
    static QString ShownText(const QString &message);
    // The content type of a file part by its file name.
    static QString FileContentType(const QString &fileName);

    QLabel *MessageLabel() const;
    QLabel *NotifyLabel() const;
    QCheckBox *ScreenshotBox() const;
    QLabel *ScreenshotImage() const;
    QCheckBox *LogBox() const;
    QPlainTextEdit *LogMemo() const;
    QPushButton *SendButton() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void OKBtnClick();
    void lblNotifyClick();
    void chkScreenshotClick();
    void chkLogClick();
    void imgScreenshotClick();

    std::unique_ptr<Ui::ExceptionReportDlg> ui;
    QString FMessage;
    std::unique_ptr<TStringList> FFields;
    QString FAnswer;
    QString FAdviceTopic;
    QString FScreenshot;
    TOfficeFacts FFacts;
};

// The whole report road: a screenshot of the window (the active one unless
// given), the dialog, and the service's answer page. While a report is open a
// further one is only logged. Without a GUI the message goes to the log and
// standard error.
void ShowExceptionReport(const QString &message, QWidget *window = nullptr);
// The application-wide handler's road: when an event loop is running the
// report comes through a queued call (the handler may run inside a paint),
// otherwise at once.
void ReportException(const QString &message);
// A failure the user can put right: a plain error box above the window in
// front, no report. Without a GUI the message goes to standard error.
void ShowUserFailure(const QString &message);
