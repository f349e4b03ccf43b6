// Scenes of the report, update, start and About dialogs.
#include "app/screenshots/Screenshots.h"

#include "shell/dialogs/UAboutBoxDialog.h"
#include "shell/reports/UCaptureScreen.h"
#include "shell/reports/UDebugHelper.h"
#include "shell/reports/UExceptionReportDlg.h"
#include "foundation/ULog.h"
#include "shell/update/UNotifyUpdateDlg.h"
#include "convert/URecentFileList.h"
#include "shell/dialogs/UStartTaskDlg.h"
#include "foundation/USystemUtil.h"
#include "wizards/sessions/UCronTable.h"
#include "wizards/sessions/UNewTaskDlg.h"
#include "wizards/sessions/UTaskListForm.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

namespace {

TScreenshotScene reportScene("ExceptionReportDlg", [](TScreenshotContext &ctx) {
    // The log entries and the window picture are made before the dialog exists, so they are in
    // place when its report is prepared.
    TLog::Global()->Debug(QStringLiteral("Logon source /data/orders.mdb"));
    TLog::Global()->Error(QStringLiteral("Cannot open /data/orders.mdb: file is not a database"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tarnwick"));
    window.setCentralWidget(new QLabel(QStringLiteral("Source Access: orders.mdb")));
    window.statusBar()->showMessage(QStringLiteral("Not Logged On"));
    window.resize(640, 400);
    window.show();
    // The window has to be shown and its events handled before the capture, and it is hidden again
    // afterwards so that it does not stand beside the dialog.
    QApplication::processEvents();
    const QString shot = AppDataSubFolder(QStringLiteral("Tarnwick")) + QStringLiteral("screenshot.jpg");
    CaptureWindowToJpeg(&window, shot);
    window.hide();

    TExceptionReportDlg dlg;
    // An Access program on record, so that the advice line shows.
    dlg.SetOfficeFacts({QStringLiteral("x64"), QStringLiteral("x86"), QStringLiteral("v16.0.1 build 2")});
    dlg.SetMessage(QStringLiteral("Cannot open /data/orders.mdb: file is not a database"));
    dlg.SetScreenshot(shot);
    // Called after the facts, the message and the screenshot path are set, and before the picture
    // is taken.
    dlg.PrepareReport();
    ctx.Save(&dlg, QStringLiteral("ExceptionReportDlg"));
});

// Two separate dialogs, so that nothing set for the newer version carries over into the picture
// where the latest version is the running one.
TScreenshotScene updateScene("NotifyUpdateDlg", [](TScreenshotContext &ctx) {
    TNotifyUpdateDlg dlg;
    dlg.SetUpdate(QStringLiteral("1.1"));
    ctx.Save(&dlg, QStringLiteral("NotifyUpdateDlg"));
    TNotifyUpdateDlg latest;
    latest.setWindowTitle(QStringLiteral("Check Update"));
    latest.SetLatest(TNotifyUpdateDlg::CurrentVersion());
    ctx.Save(&latest, QStringLiteral("NotifyUpdateDlgLatest"));
});

// The task list over a crontab of three tasks (a script stands in for
// crontab, so the user's own table is never read), and a new task.
TScreenshotScene tasksScene("TaskListForm", [](TScreenshotContext &ctx) {
    // Both the table and the script that prints it live in the scene's sample folder, inside the
    // temporary home.
    const QString table = ctx.SampleDir() + QStringLiteral("/crontab.txt");
    const QString program = ctx.SampleDir() + QStringLiteral("/crontab");
    QFile tableFile(table);
    // In cron's notation the first task runs daily at 02:30, the second on Mondays at 06:00 and
    // the third at system start.
    if (tableFile.open(QIODevice::WriteOnly))
        tableFile.write("MAILTO=\"\"\n"
                        "# Tarnwick task: orders nightly\n"
                        "30 2 * * * '/home/ann/sessions/orders.sh'\n"
                        "# Tarnwick task: weekly customers\n"
                        "0 6 * * 1 '/home/ann/sessions/customers weekly.sh'\n"
                        "# Tarnwick task: after start\n"
                        "@reboot '/home/ann/sessions/everything.sh'\n");
    // Closing flushes the buffered text, so that the script's cat finds the whole table.
    tableFile.close();
    QFile script(program);
    if (script.open(QIODevice::WriteOnly))
        script.write(("#!/bin/sh\ncat '" + table + "'\n").toUtf8());
    script.close();
    // The script can be run only with the execute permission, and only after it is closed: Linux
    // refuses to execute a file that is still open for writing.
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The setting reaches beyond this scene, so it is made before the form and the table read
    // their tasks and changed back at the end.
    SetCrontabProgram(program);
    {
        TTaskListForm form;
        form.Refresh();
        ctx.Save(&form, QStringLiteral("TaskListForm"));
        TCronTable cron;
        cron.Load();
        // The dialog gets a pointer to the table, which is declared first and so outlives it.
        TNewTaskDlg task(&cron);
        task.SetBatchFile(QStringLiteral("/home/ann/sessions/everything.sh"));
        ctx.Save(&task, QStringLiteral("NewTaskDlg"));
    }
    // Runs after the block has destroyed the form, the table and the dialog, so none of them is
    // alive when the program path changes.
    SetCrontabProgram(QString());
});

TScreenshotScene startScene("StartTaskDlg", [](TScreenshotContext &ctx) {
    TRecentFileList(TStartTaskDlg::SessionsKey(0)).Add(ctx.SampleDir() + QStringLiteral("/orders.uld"));
    // Qt takes an ampersand in button and menu texts as a shortcut marker, which makes this name a
    // special case for display.
    TRecentFileList(TStartTaskDlg::SessionsKey(0)).Add(ctx.SampleDir() + QStringLiteral("/R&D.uld"));
    // The braces matter: with parentheses this line would declare a function instead of a dialog.
    TStartTaskDlg dlg{TStartTaskActions()};
    ctx.Save(&dlg, QStringLiteral("StartTaskDlg"));
});

TScreenshotScene aboutScene("AboutBox", [](TScreenshotContext &ctx) {
    TAboutBoxDialog about;
    about.ProductName = QStringLiteral("Tarnwick");
    about.Copyright = AboutCopyright();
    // The properties are set before the box is created. The box belongs to this scope and is
    // destroyed before the object that made it.
    std::unique_ptr<TAboutBox> box = about.CreateBox();
    ctx.Save(box.get(), QStringLiteral("AboutBox"));
});

} // namespace
