/*
 * Turns a piece of HTML into a modal window: ShowHtml builds the form, SetHtml passes the text
 * through PrepareHtml into the browser, and exec blocks until the window is closed. The browser's
 * own navigation is switched off, so a click arrives only as a signal, and LinkClicked decides
 * what becomes of it.
 */
#include "shell/update/UWebBrowserForm.h"

#include "platform/rtl/SysUtils.h"
#include "shell/update/UHyperLink.h"

#include <QUrl>
#include <QVBoxLayout>

#include <memory>

QVariant TSafeTextBrowser::loadResource(int, const QUrl &)
{
    // The base class would look the name up among local files and resources; an empty variant
    // leaves the image or style sheet out.
    return QVariant();
}

QString PrepareHtml(const QString &html)
{
    QString text = Trim(html);
    // Empty text comes out as "<html>" alone.
    if (!text.startsWith(QLatin1String("<html>")))
        text.prepend(QLatin1String("<html>"));
    return text;
}

void LoadHtml(QTextBrowser *browser, const QString &html)
{
    if (browser)
        browser->setHtml(PrepareHtml(html));
}

void ClearBrowser(QTextBrowser *browser)
{
    if (browser)
        browser->clear();
}

TWebBrowserForm::TWebBrowserForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("WebBrowserForm"));
    setWindowTitle(QStringLiteral("Web Browser"));
    resize(800, 600);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FWebBrowser = new TSafeTextBrowser(this);
    FWebBrowser->setObjectName(QStringLiteral("WebBrowser"));
    FWebBrowser->setAccessibleName(QStringLiteral("Web Browser"));
    FWebBrowser->setOpenLinks(false);
    FWebBrowser->setOpenExternalLinks(false);
    layout->addWidget(FWebBrowser);
    connect(FWebBrowser, &QTextBrowser::anchorClicked, this, &TWebBrowserForm::LinkClicked);
}

void TWebBrowserForm::SetHtml(const QString &text)
{
    ClearBrowser(FWebBrowser);
    LoadHtml(FWebBrowser, text);
    FWebBrowser->repaint();
}

void TWebBrowserForm::LinkClicked(const QUrl &url)
{
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        THyperLink::ShellOpen(url.toString(), this);
}

void ShowHtml(const QString &html, bool maximized)
{
    auto form = std::make_unique<TWebBrowserForm>();
    form->SetHtml(html);
    if (maximized)
        form->setWindowState(form->windowState() | Qt::WindowMaximized);
    form->exec();
}
