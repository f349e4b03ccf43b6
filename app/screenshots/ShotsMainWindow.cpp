// The main window logged on to the sample databases with two query windows,
// the logon dialog on both tabs, and the tab-rename dialog.
#include "app/screenshots/SceneSupport.h"

#include "database/UDBConvertApp.h"
#include "database/UDBLogon.h"
#include "database/UDBObjectFactory.h"
#include "shell/logon/UDBToDBLogonForm.h"
#include "shell/logon/UDBLogonForm.h"
#include "shell/main/UMDIPager.h"
#include "shell/main/UDBConvertFormManager.h"
#include "shell/main/UMainForm.h"
#include "shell/product/UPlintfordSessionObjectFactory.h"
#include "shell/main/UTabRenameDlg.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

namespace {

TScreenshotScene mainWindow("MainWindow", [](TScreenshotContext &ctx) {
    // Declared first and so destroyed last: both sides stay published for the whole life of the
    // factory and the form.
    TSceneSides sides;
    auto factory = TPlintfordSessionObjectFactory::Create();
    TMainForm form;
    form.resize(1100, 720);
    LogOnToSamples(form, ctx);
    form.findChild<QAction *>(QStringLiteral("actQuerySource"))->trigger();
    form.findChild<QAction *>(QStringLiteral("actQueryTarget"))->trigger();
    auto *tree = form.findChild<QTreeWidget *>(QStringLiteral("tvSourceDB"));
    // Each level is checked before it is entered, so an empty tree just keeps its selection.
    // Otherwise the first item on the third level becomes current.
    if (tree->topLevelItemCount() > 0 && tree->topLevelItem(0)->childCount() > 0 &&
        tree->topLevelItem(0)->child(0)->childCount() > 0)
        tree->setCurrentItem(tree->topLevelItem(0)->child(0)->child(0));
    // Shown logged on, the window offers its start dialog once; the picture
    // is of the window, so the offer is declined.
    auto *decline = new QTimer(&form);
    decline->setInterval(5);
    // The start dialog opens while Save is showing the window and would hold it there. Timers
    // still fire inside a modal loop, so this one can close the dialog and let Save go on.
    QObject::connect(decline, &QTimer::timeout, decline, [decline] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            // Stopped before the dialog is rejected, so that just one dialog is declined.
            decline->stop();
            dialog->reject();
        }
    });
    // Started before Save, which is the first to show the form.
    decline->start();
    ctx.Save(&form, QStringLiteral("MainForm"));
});

// The dialog is shown by Save and not run modally, so its fields can be filled in directly. Only
// the source side is connected; the target side has its file name entered but is left unconnected,
// so the two pictures show both states.
TScreenshotScene logonDialog("LogonDialog", [](TScreenshotContext &ctx) {
    TSceneSides sides;
    TDBToDBLogonForm dialog;
    dialog.SourceLogonForm()->findChild<QLineEdit *>(QStringLiteral("edtAccessFile"))->setText(ctx.SourceDatabase());
    dialog.SourceLogonForm()->findChild<QPushButton *>(QStringLiteral("btnConnect"))->click();
    dialog.TargetLogonForm()->findChild<QLineEdit *>(QStringLiteral("edtAccessFile"))->setText(ctx.TargetDatabase());
    auto *tabs = dialog.findChild<QTabWidget *>(QStringLiteral("pgcDB"));
    tabs->setCurrentIndex(0);
    ctx.Save(&dialog, QStringLiteral("DBToDBLogonForm_Source"));
    tabs->setCurrentIndex(1);
    ctx.Save(&dialog, QStringLiteral("DBToDBLogonForm_Target"));
});

TScreenshotScene tabRename("TabRenameDlg", [](TScreenshotContext &ctx) {
    TTabRenameDlg dialog;
    dialog.SetCurrentName(QStringLiteral("Source Access: Query"));
    ctx.Save(&dialog, QStringLiteral("TabRenameDlg"));
});

} // namespace
