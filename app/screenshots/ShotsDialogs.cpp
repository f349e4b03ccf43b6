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

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

namespace {

TScreenshotScene reportScene("ExceptionReportDlg", [](TScreenshotContext &ctx) {
    TLog::Global()->Debug(QStringLiteral("Logon source /data/orders.mdb"));
    TLog::Global()->Error(QStringLiteral("Cannot open /data/orders.mdb: file is not a database"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tarnwick"));
    window.setCentralWidget(new QLabel(QStringLiteral("Source Access: orders.mdb")));
    window.statusBar()->showMessage(QStringLiteral("Not Logged On"));
    window.resize(640, 400);
    window.show();
    QApplication::processEvents();
    const QString shot = AppDataSubFolder(QStringLiteral("Tarnwick")) + QStringLiteral("screenshot.jpg");
    CaptureWindowToJpeg(&window, shot);
    window.hide();

    TExceptionReportDlg dlg;
    // An Access program on record, so that the advice line shows.
    dlg.SetOfficeFacts({QStringLiteral("x64"), QStringLiteral("x86"), QStringLiteral("v16.0.1 build 2")});
    dlg.SetMessage(QStringLiteral("Cannot open /data/orders.mdb: file is not a database"));
    dlg.SetScreenshot(shot);
    dlg.PrepareReport();
    ctx.Save(&dlg, QStringLiteral("ExceptionReportDlg"));
});

TScreenshotScene updateScene("NotifyUpdateDlg", [](TScreenshotContext &ctx) {
    TNotifyUpdateDlg dlg;
    dlg.SetUpdate(QStringLiteral("1.1"));
    ctx.Save(&dlg, QStringLiteral("NotifyUpdateDlg"));
    TNotifyUpdateDlg latest;
    latest.setWindowTitle(QStringLiteral("Check Update"));
    latest.SetLatest(TNotifyUpdateDlg::CurrentVersion());
    ctx.Save(&latest, QStringLiteral("NotifyUpdateDlgLatest"));
});

TScreenshotScene startScene("StartTaskDlg", [](TScreenshotContext &ctx) {
    TRecentFileList(TStartTaskDlg::SessionsKey(0)).Add(ctx.SampleDir() + QStringLiteral("/orders.uld"));
    TRecentFileList(TStartTaskDlg::SessionsKey(0)).Add(ctx.SampleDir() + QStringLiteral("/R&D.uld"));
    TStartTaskDlg dlg{TStartTaskActions()};
    ctx.Save(&dlg, QStringLiteral("StartTaskDlg"));
});

TScreenshotScene aboutScene("AboutBox", [](TScreenshotContext &ctx) {
    TAboutBoxDialog about;
    about.ProductName = QStringLiteral("Tarnwick");
    about.Copyright = AboutCopyright();
    std::unique_ptr<TAboutBox> box = about.CreateBox();
    ctx.Save(box.get(), QStringLiteral("AboutBox"));
});

} // namespace
