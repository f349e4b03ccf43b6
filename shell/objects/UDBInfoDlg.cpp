/*
 * Shows a text about each database side in a read-out that is rebuilt at every showing. Two
 * replaceable functions supply the texts, by default from the running application, and FormShow
 * turns them into headed blocks. Copying goes through a second memo, so the selection in the
 * visible one stays as it is.
 */
#include "shell/objects/UDBInfoDlg.h"

#include "database/UDBConvertApp.h"
#include "platform/gui/UCaptions.h"
#include "ui_UDBInfoDlg.h"

#include <QApplication>
#include <QClipboard>
#include <QTabBar>

namespace {

TDBConvertApp *CurrentDBConvertApp()
{
    // Null when there is no application object or it is of another kind; the default sources then
    // give "".
    return dynamic_cast<TDBConvertApp *>(TApp::CurrentInstance());
}

} // namespace

TDBInfoDlg::TDBInfoDlg(QWidget *parent)
    : QDialog(parent)
    , FUi(std::make_unique<Ui::DBInfoDlg>())
{
    FUi->setupUi(this);
    // The tab's caption keeps its leading blank; its name does not.
    FUi->pgcInfo->tabBar()->setAccessibleTabName(0, AccessibleCaption(FUi->pgcInfo->tabText(0)));
    // The dialog opens in what it shows, not on its single tab.
    FUi->memInfo->setFocus();
    // The application is looked up at each call, not kept, so a later showing reflects the sides
    // as they are then.
    FSourceInfo = [] {
        const TDBConvertApp *app = CurrentDBConvertApp();
        return app ? app->GetSourceDBInfo() : QString();
    };
    FTargetInfo = [] {
        const TDBConvertApp *app = CurrentDBConvertApp();
        return app ? app->GetTargetDBInfo() : QString();
    };
    connect(FUi->btnClose, &QPushButton::clicked, this, &TDBInfoDlg::btnCloseClick);
    connect(FUi->btnCopy, &QPushButton::clicked, this, &TDBInfoDlg::btnCopyClick);
}

TDBInfoDlg::~TDBInfoDlg() = default;

void TDBInfoDlg::SetInfoSources(std::function<QString()> source, std::function<QString()> target)
{
    // Takes effect at the next FormShow; an empty function counts as a side without text.
    FSourceInfo = std::move(source);
    FTargetInfo = std::move(target);
}

void TDBInfoDlg::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TDBInfoDlg::FormShow()
{
    // Without this a second showing would append its blocks below the old ones.
    FUi->memInfo->clear();
    const auto addBlock = [this](const QString &header, const QString &text) {
        // A side without text loses its header too.
        if (text.isEmpty())
            return;
        FUi->memInfo->appendPlainText(header);
        // The texts separate their lines with CR LF; the memo takes lines.
        FUi->memInfo->appendPlainText(QString(text).remove(QLatin1Char('\r')));
        FUi->memInfo->appendPlainText(QString());
    };
    addBlock(QStringLiteral("[Source DB]"), FSourceInfo ? FSourceInfo() : QString());
    addBlock(QStringLiteral("[Target DB]"), FTargetInfo ? FTargetInfo() : QString());
}

void TDBInfoDlg::btnCloseClick()
{
    close();
}

void TDBInfoDlg::btnCopyClick()
{
    FUi->memHide->clear();
    FUi->memHide->appendPlainText(FUi->memInfo->toPlainText());
    // copy() takes only what is selected, so the whole text has to be selected first.
    FUi->memHide->selectAll();
    FUi->memHide->copy();
}

void ShowDBInfo(QWidget *parent)
{
    TDBInfoDlg dialog(parent);
    dialog.exec();
}
