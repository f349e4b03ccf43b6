// Scenes of the query, similar-tables and many-tables wizards as a user meets
// them: the main window logged on to the sample databases, each wizard opened
// on its sample session, every page in the wizard's window; then the Map
// Fields dialog of a many-tables row, the session-save dialog and the
// batch-file dialog it leads to.
#include "app/screenshots/SceneSupport.h"

#include "database/UDBConvertApp.h"
#include "database/UDBConvertObjectFactory.h"
#include "shell/logon/UDBLogonForm.h"
#include "database/UDBObjectFactory.h"
#include "shell/logon/UDBToDBLogonForm.h"
#include "wizards/frame/UConvertSessionViewConfiguration.h"
#include "wizards/sessions/ULogonBatchFileCreateDlg.h"
#include "shell/main/UMainForm.h"
#include "wizards/mapfields/UMapFieldsDlg.h"
#include "shell/product/UPlintfordSessionObjectFactory.h"
#include "wizards/sessions/USessionSaveDlg.h"
#include "wizards/forms/UWizardDlg.h"
#include "wizards/variants/UWizardHostDlg.h"
#include "wizards/variants/UWizardVariants.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

struct TWizardScene
{
    const char *ConvertType;
    const char *Session;
};

const TWizardScene Scenes[] = {
    {"QueryToTable", "customer-totals.ulq"},
    {"TableSetToTable", "all-orders.uls"},
    {"TableSetToTableSet", "everything.ula"},
};

void SavePages(TConvertWizard &wizard, TScreenshotContext &ctx, const QString &prefix)
{
    for (size_t i = 0; i < wizard.Pages().size(); ++i) {
        TWizardDlg *page = wizard.Pages()[i];
        wizard.Host()->ShowPage(page);
        // The query page shows the rows of its statement once asked.
        if (auto *show = page->findChild<QPushButton *>(QStringLiteral("btnGetFields")))
            show->click();
        ctx.Save(wizard.Host(), prefix + QString::number(i + 1) + QLatin1Char('_') + page->objectName());
    }
}

TScreenshotScene otherWizards("OtherWizards", [](TScreenshotContext &ctx) {
    TSceneSides sides;
    auto factory = TPlintfordSessionObjectFactory::Create();
    TMainForm form;
    LogOnToSamples(form, ctx);
    for (const TWizardScene &scene : Scenes) {
        const QString type = QLatin1String(scene.ConvertType);
        std::unique_ptr<TConvertWizard> wizard = NewConvertWizard(type);
        wizard->ViewConfiguration()->LoadSessionFile(ctx.SampleDir() + QLatin1Char('/') + QLatin1String(scene.Session));
        SavePages(*wizard, ctx, QStringLiteral("Sample_") + type + QLatin1Char('_'));
        if (type != QLatin1String("TableSetToTableSet"))
            continue;

        // Map Fields of the row whose target table exists.
        for (TWizardDlg *page : wizard->Pages())
            if (auto *grid = page->findChild<QTableWidget *>(QStringLiteral("grdTables"))) {
                wizard->Host()->ShowPage(page);
                for (int row = 0; row < grid->rowCount(); ++row)
                    if (grid->item(row, 1) && grid->item(row, 1)->text() == QLatin1String("Customers")) {
                        WhenModal<TMapFieldsDlg>([&ctx](TMapFieldsDlg *dialog) {
                            ctx.Save(dialog, QStringLiteral("MapFieldsDlg"));
                            dialog->reject();
                        });
                        emit grid->cellClicked(row, 3);
                    }
            }

        // Save Session, then "Save && Make Batch File" into the batch dialog.
        WhenModal<TSessionSaveDlg>([&ctx](TSessionSaveDlg *dialog) {
            ctx.Save(dialog, QStringLiteral("SessionSaveDlg"));
            WhenModal<TLogonBatchFileCreateDlg>([&ctx](TLogonBatchFileCreateDlg *batch) {
                ctx.Save(batch, QStringLiteral("LogonBatchFileCreateDlg"));
                batch->reject();
            });
            dialog->findChild<QPushButton *>(QStringLiteral("btnBatch"))->click();
        });
        wizard->ViewConfiguration()->SaveSession();
    }
});

} // namespace
