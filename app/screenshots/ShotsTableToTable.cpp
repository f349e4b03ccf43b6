// The table-to-table wizard as a user walks it from the main window, logged
// on to the sample databases: the source table with its first rows, the
// target table with load type, update key and columns map, the Summary page,
// and the Convert page after the copy has run.
#include "app/screenshots/SceneSupport.h"

#include "platform/gui/DialogServices.h"
#include "database/UDBConvertApp.h"
#include "database/UDBConvertObjectFactory.h"
#include "database/UDBObjectFactory.h"
#include "shell/logon/UDBToDBLogonForm.h"
#include "shell/logon/UDBLogonForm.h"
#include "shell/main/UMainForm.h"
#include "shell/product/UPlintfordSessionObjectFactory.h"
#include "wizards/forms/UWizardDlg.h"
#include "wizards/variants/UWizardHostDlg.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Questions are answered No (the offer to save the session on closing) and
// every message is printed, so that the scene never waits for a person.
class TSceneDialogs : public TDialogServices
{
public:
    TSceneDialogs() { SetDialogServices(this); }
    ~TSceneDialogs() override { SetDialogServices(nullptr); }
    int Message(QWidget *, const TMessageRequest &request) override
    {
        std::fprintf(stderr, "TableToTable scene message: %s\n", qPrintable(request.Text));
        return mrNo;
    }
};

template <class T>
T *Find(QWidget *page, const char *name)
{
    return page->findChild<T *>(QLatin1String(name));
}

void Pick(QWidget *page, const char *combo, const QString &text)
{
    auto *box = Find<QComboBox>(page, combo);
    const int index = box ? box->findText(text) : -1;
    if (index < 0) {
        std::fprintf(stderr, "TableToTable scene: no %s in %s\n", qPrintable(text), combo);
        return;
    }
    box->setCurrentIndex(index);
    emit box->activated(index);
}

TScreenshotScene tableToTable("TableToTable", [](TScreenshotContext &ctx) {
    TSceneSides sides;
    TSceneDialogs dialogs;
    auto factory = TPlintfordSessionObjectFactory::Create();
    TMainForm form;
    LogOnToSamples(form, ctx);

    WhenModal<QDialog>([&ctx](QDialog *dialog) {
        auto *host = static_cast<TWizardHostDlg *>(dialog);
        const auto shoot = [&](int step) {
            ctx.Save(host, QStringLiteral("TableToTable_%1_").arg(step) + host->CurrentPage()->objectName());
        };
        const auto next = [&] { Find<QPushButton>(host->CurrentPage(), "btnNext")->click(); };
        Pick(host->CurrentPage(), "cbbSourceTable", QStringLiteral("Customers"));
        shoot(1);
        next();
        Pick(host->CurrentPage(), "cbbDestTable", QStringLiteral("Customers"));
        Pick(host->CurrentPage(), "cbbLoadType", QStringLiteral("Upsert"));
        Pick(host->CurrentPage(), "cbbUpdateKey", QStringLiteral("ID"));
        shoot(2);
        next();
        shoot(3);
        next();  // runs the copy
        shoot(4);
        Find<QPushButton>(host->CurrentPage(), "btnClose")->click();
    });
    form.findChild<QAction *>(QStringLiteral("actWizardTable"))->trigger();
});

} // namespace
