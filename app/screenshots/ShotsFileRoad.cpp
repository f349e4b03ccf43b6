// Scenes of the file road: the web-address page after a finished download,
// the file and folder destination pages as a format's destination shows them
// (the data file proposed from the source item, the default folder), and the
// file viewer on a written file.
#include "app/screenshots/Screenshots.h"

#include "wizards/frame/UDataConvertController.h"
#include "wizards/filedest/UFileDestOptions.h"
#include "wizards/filedest/UFileDestParts.h"
#include "wizards/filedest/UFileViewerForm.h"
#include "wizards/filedest/UFolderContainOptions.h"
#include "wizards/filedest/UFolderDestParts.h"
#include "wizards/progress/UGUIProgressMonitor.h"
#include "wizards/variants/UOpenUrlDlg.h"
#include "wizards/filedest/USetFileDlg.h"
#include "wizards/variants/UWizardHostDlg.h"

#include <QFile>

namespace {

// The steps of the web-address page, which stands at index 0. The destination pages below bring
// lists of their own and stand at index 1, the Target entry.
const QStringList UrlSteps = {QStringLiteral("Url=Open Url"), QStringLiteral("Source=Config Source"),
                              QStringLiteral("Target=Set Target"), QStringLiteral("Summary=Summary"),
                              QStringLiteral("Convert=Convert Data")};

// Shows a single page inside a wizard window and saves the picture of the whole window.
void SaveInHost(TScreenshotContext &ctx, TWizardDlg *page, const QString &name)
{
    TWizardHostDlg host;
    host.AddPage(page);
    host.ShowPage(page);
    ctx.Save(&host, name);
    // The page is a local object of the calling scene, while a Qt parent deletes its children. It
    // must therefore leave the host before the host is destroyed at the end of this function.
    host.RemovePage(page);
}

TScreenshotScene urlPage("FileRoad.UrlPage", [](TScreenshotContext &ctx) {
    TOpenUrlDlg page;
    page.ItemSourceType = QStringLiteral("Csv");
    page.SetSteps(UrlSteps, 0);
    page.HideBack();
    page.SetUrl(QStringLiteral("https://data.example.org/exports/orders.csv?day=2024-02-11"));
    // Nothing is downloaded here; the page's monitor is fed by hand. The start is set to the
    // current time, then the total, then a progress equal to it: 48213 of 48213 is the finished
    // state.
    page.Monitor()->StartTick = page.Monitor()->Now();
    page.Monitor()->SetTotal(48213);
    page.Monitor()->Progress(48213);
    page.Monitor()->SetMessage(QStringLiteral("Download Complete."));
    SaveInHost(ctx, &page, QStringLiteral("FileRoad_UrlPage"));
});

TScreenshotScene fileDestPage("FileRoad.FileDestPage", [](TScreenshotContext &ctx) {
    TSetFileDlg page;
    page.SetSteps({QStringLiteral("Source=Open Source"), QStringLiteral("Target=Set Target"),
                   QStringLiteral("Summary=Summary"), QStringLiteral("Convert=Convert Data")},
                  1);
    // The page, options and package are declared before the controller that is given pointers to
    // them, so the controller is destroyed first, while they are all still alive.
    TDestFileOptions options;
    TDestFileUIPackage package;
    package.Bind(&page);
    TDestFileController controller;
    controller.SetModel(&options);
    controller.BindUIPackage(&package);
    controller.SetFileType(QStringLiteral("csv"));
    // The proposal needs the model and the page bound already, and the file type is set before it.
    // The result is read back from the file view below.
    controller.SetFileNameFromItem(QStringLiteral("Order Details"));
    // As a loaded session: the proposal above saved the page's first encoding.
    options.DestFile = controller.FileView()->GetFileName();
    options.Encoding = QStringLiteral("UTF-8");
    // Comes once the options hold their final file name and encoding, and before the page is
    // pictured.
    LoadControllerTree(&controller);
    SaveInHost(ctx, &page, QStringLiteral("FileRoad_FileDestPage"));
});

TScreenshotScene folderDestPage("FileRoad.FolderDestPage", [](TScreenshotContext &ctx) {
    TSetFolderDlg page;
    page.SetSteps({QStringLiteral("Open Source=Open Source Set"), QStringLiteral("Target=Set Target Set"),
                   QStringLiteral("Map=Map Items"), QStringLiteral("Summary=Summary"),
                   QStringLiteral("Convert=Convert Data")},
                  1);
    // Only the encoding is set; no folder is given, so the page shows the default one. The order
    // of declaration keeps these objects alive longer than the controller, as in the scene above.
    TDestFolderOptions options;
    options.Encoding = QStringLiteral("Unicode");
    TDestFolderUIPackage package;
    package.Bind(&page);
    TDestFolderController controller;
    controller.SetModel(&options);
    controller.BindUIPackage(&package);
    LoadControllerTree(&controller);
    SaveInHost(ctx, &page, QStringLiteral("FileRoad_FolderDestPage"));
});

// Writes a small XML file with two orders, a comment and Windows line ends into the sample folder
// and opens it in the viewer.
TScreenshotScene fileViewer("FileRoad.FileViewer", [](TScreenshotContext &ctx) {
    const QString file = ctx.SampleDir() + QStringLiteral("/orders.xml");
    QFile out(file);
    if (out.open(QIODevice::WriteOnly))
        out.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Orders>\r\n"
                  "  <Order id=\"1\"><name>Ann</name><price>12.50</price></Order>\r\n"
                  "  <Order id=\"2\"><name>Bob</name><price>7.25</price></Order>\r\n"
                  "  <!-- 2 rows -->\r\n</Orders>\r\n");
    // The viewer reads the file by its path, so the buffered text has to be on disk first.
    out.close();
    TFileViewerForm form;
    form.LoadFile(file);
    ctx.Save(&form, QStringLiteral("FileRoad_FileViewer"));
});

} // namespace
