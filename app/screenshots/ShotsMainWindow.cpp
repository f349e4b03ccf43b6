// The main window logged on to the sample databases with two query windows,
// the logon dialog on both tabs, and the tab-rename dialog.
#include "Screenshots.h"

#include "UDBConvertApp.h"
#include "UDBLogon.h"
#include "UDBObjectFactory.h"
#include "UDBToDBLogonForm.h"
#include "UDBLogonForm.h"
#include "UMDIPager.h"
#include "UDBConvertFormManager.h"
#include "UMainForm.h"
#include "UPlintfordSessionObjectFactory.h"
#include "UTabRenameDlg.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

namespace {

// Two sides published for the scene's lifetime.
struct TSceneSides
{
    std::unique_ptr<TDBObjectFactory> Source = std::make_unique<TDBObjectFactory>(QStringLiteral("Access"));
    std::unique_ptr<TDBObjectFactory> Target = std::make_unique<TDBObjectFactory>(QStringLiteral("Access"));
    TSceneSides() { PublishDBSides(Source.get(), Target.get(), nullptr, nullptr); }
    ~TSceneSides() { PublishDBSides(nullptr, nullptr, nullptr, nullptr); }
};

void Connect(TDBLogonForm *form, const QString &file)
{
    form->findChild<QLineEdit *>(QStringLiteral("edtAccessFile"))->setText(file);
    form->findChild<QPushButton *>(QStringLiteral("btnConnect"))->click();
}

// Presses the logon dialog's Ok once its loop runs.
void AcceptLogonWhenShown()
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        auto *dialog = qobject_cast<TDBToDBLogonForm *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer->stop();
        timer->deleteLater();
        dialog->findChild<QPushButton *>(QStringLiteral("btConnect"))->click();
    });
    timer->start();
}

TScreenshotScene mainWindow("MainWindow", [](TScreenshotContext &ctx) {
    TSceneSides sides;
    auto factory = TPlintfordSessionObjectFactory::Create();
    TMainForm form;
    form.resize(1100, 720);
    Connect(form.LogonForm()->SourceLogonForm(), ctx.SourceDatabase());
    Connect(form.LogonForm()->TargetLogonForm(), ctx.TargetDatabase());
    AcceptLogonWhenShown();
    form.actLogonExecute();
    form.findChild<QAction *>(QStringLiteral("actQuerySource"))->trigger();
    form.findChild<QAction *>(QStringLiteral("actQueryTarget"))->trigger();
    auto *tree = form.findChild<QTreeWidget *>(QStringLiteral("tvSourceDB"));
    if (tree->topLevelItemCount() > 0 && tree->topLevelItem(0)->childCount() > 0 &&
        tree->topLevelItem(0)->child(0)->childCount() > 0)
        tree->setCurrentItem(tree->topLevelItem(0)->child(0)->child(0));
    ctx.Save(&form, QStringLiteral("MainForm"));
});

TScreenshotScene logonDialog("LogonDialog", [](TScreenshotContext &ctx) {
    TSceneSides sides;
    TDBToDBLogonForm dialog;
    Connect(dialog.SourceLogonForm(), ctx.SourceDatabase());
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
