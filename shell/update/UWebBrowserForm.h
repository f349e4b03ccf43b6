// Shows the web service's answer page. The page is the service's text, so it
// is shown as rich text only: no scripts run and nothing is fetched (remote
// images and style sheets stay away); a click on an http or https link opens
// it in the user's browser, any other link is ignored.
#pragma once

#include <QDialog>
#include <QString>
#include <QTextBrowser>

// A browser control that loads no resource of any kind.
class TSafeTextBrowser : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int type, const QUrl &name) override;
};

// The HTML text trimmed of blanks and control characters, with "<html>" put
// in front when it does not start with it.
QString PrepareHtml(const QString &html);
void LoadHtml(QTextBrowser *browser, const QString &html);
void ClearBrowser(QTextBrowser *browser);

class TWebBrowserForm : public QDialog
{
public:
    explicit TWebBrowserForm(QWidget *parent = nullptr);

    void SetHtml(const QString &text);
    TSafeTextBrowser *WebBrowser() const { return FWebBrowser; }

private:
    void LinkClicked(const QUrl &url);

    TSafeTextBrowser *FWebBrowser;  // child of the form
};

// Shows the text in a modal browser form, maximised when asked.
void ShowHtml(const QString &html, bool maximized);
