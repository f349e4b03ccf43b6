// Scenes of the table windows: the create-table dialog empty and filled from
// a source table, both object trees, the data view and the database
// information dialog, over the sample databases.
#include "app/screenshots/Screenshots.h"

#include "platform/dac/AccessUniProvider.h"
#include "shell/tables/UCreateTableDlg.h"
#include "database/UDBConvertApp.h"
#include "database/UDBDictionary.h"
#include "shell/objects/UDBInfoDlg.h"
#include "database/UDBObjectFactory.h"
#include "shell/objects/UDBObjectView.h"
#include "database/UTableCreator.h"
#include "database/UTableInfo.h"
#include "database/UTableInfoMapper.h"
#include "shell/objects/UViewDataForm.h"
#include "platform/dac/Uni.h"

#include <QAction>
#include <QComboBox>
#include <QToolButton>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Opens a connected side on one database file; each scene owns the sides it opens and drops them
// when it ends.
std::unique_ptr<TDBObjectFactory> OpenSide(const QString &file)
{
    // Being static, the provider is created once on the first call and lives until the program
    // exits, longer than the sides that the scenes hold as locals.
    static TAccessUniProvider provider;  // makes the provider "Access" available
    auto side = std::make_unique<TDBObjectFactory>(QStringLiteral("Access"));
    // A login prompt would wait for a person, and the tool runs without one.
    side->GetConnection()->SetLoginPrompt(false);
    side->GetConnection()->SetDatabase(file);
    side->GetConnection()->Connect();
    return side;
}

// Bundles the create-table dialog with the connection and the table creator it works on.
struct TDialogOnSide
{
    explicit TDialogOnSide(const QString &file)
        : Side(OpenSide(file))
        , Creator(TDBObjectFactory::CreateTableCreator(QStringLiteral("Access")))
    {
        // The creator runs its SQL through the side's executor, and the dialog gets the creator
        // and the dictionary as plain pointers. Nothing here hands over ownership.
        Creator->SetSqlExecutor(Side->GetSqlExecutor());
        Dialog.SetTableCreator(Creator.get());
        Dialog.SetDictionary(Side->GetDictionary());
    }
    // The order of the members is a rule to keep: they are destroyed from the bottom up, so the
    // dialog goes first, then the creator, and the connection last.
    std::unique_ptr<TDBObjectFactory> Side;
    std::unique_ptr<TTableCreator> Creator;
    TCreateTableDlg Dialog;
};

TScreenshotScene createEmpty("CreateTableEmpty", [](TScreenshotContext &ctx) {
    TDialogOnSide d(ctx.TargetDatabase());
    // One press of the insert button, with no table loaded, gives the picture of a table about to
    // be typed in.
    d.Dialog.findChild<QToolButton *>(QStringLiteral("btnInsertColumn"))->click();
    ctx.Save(&d.Dialog, QStringLiteral("CreateTableDlg-empty"));
});

TScreenshotScene createFromSource("CreateTableFromSource", [](TScreenshotContext &ctx) {
    // Two databases are open at once: the mapper reads the Customers table from the source's
    // dictionary, while the dialog works on the target.
    std::unique_ptr<TDBObjectFactory> source = OpenSide(ctx.SourceDatabase());
    TDialogOnSide d(ctx.TargetDatabase());
    TTableInfoMapper mapper(source->GetDictionary());
    const std::unique_ptr<TTableInfo> info =
        mapper.Map(QStringLiteral("Access"), QString(), QStringLiteral("Customers"), QStringLiteral("Access"),
                   QString(), QStringLiteral("Customers"));
    d.Dialog.FillFromTableInfo(*info);
    ctx.Save(&d.Dialog, QStringLiteral("CreateTableDlg-from-source"));
    // The action is looked up in the dialog's view menu and triggered as a click would do. The
    // second picture thus shows the same table as SQL, so the table has to be filled in before.
    d.Dialog.ChangeViewMenu().findChild<QAction *>(QStringLiteral("pmiViewSQL"))->trigger();
    ctx.Save(&d.Dialog, QStringLiteral("CreateTableDlg-sql"));
});

TScreenshotScene trees("ObjectTrees", [](TScreenshotContext &ctx) {
    std::unique_ptr<TDBObjectFactory> source = OpenSide(ctx.SourceDatabase());
    std::unique_ptr<TDBObjectFactory> target = OpenSide(ctx.TargetDatabase());
    // Adds a view to the scene's copy of the source before the trees are attached, so that the
    // source tree has one to list.
    source->GetConnection()->ExecSQL(QStringLiteral("create view [Active Customers] as select [Name] from "
                                                    "[Customers] where [Active]"));
    QWidget host;
    host.setWindowTitle(QStringLiteral("Object trees"));
    auto *row = new QHBoxLayout(&host);
    std::vector<std::unique_ptr<TDBObjectView>> views;
    for (TDBObjectFactory *side : {source.get(), target.get()}) {
        // The widgets are made without a parent. The layouts hand them to the box and the box to
        // the host, which deletes them all at the end; the menu is given the host directly.
        auto *box = new QGroupBox(side == source.get() ? QStringLiteral("Source") : QStringLiteral("Target"));
        auto *column = new QVBoxLayout(box);
        auto *label = new QLabel(QStringLiteral("Schema"));
        auto *combo = new QComboBox;
        auto *tree = new QTreeWidget;
        column->addWidget(label);
        column->addWidget(combo);
        column->addWidget(tree);
        row->addWidget(box);
        // The view objects are kept apart from the widgets they drive and are owned by this list.
        views.push_back(std::make_unique<TDBObjectView>(tree, label, combo, new QMenu(&host)));
        views.back()->SetDBObject(side);
    }
    host.resize(640, 360);
    ctx.Save(&host, QStringLiteral("DBObjectView-trees"));
    // Releases the views while their widgets and both connections still exist.
    views.clear();
});

TScreenshotScene dataView("ViewData", [](TScreenshotContext &ctx) {
    std::unique_ptr<TDBObjectFactory> source = OpenSide(ctx.SourceDatabase());
    // Declared after the source side, whose pointer it is given, so the form is destroyed before
    // the connection.
    TViewDataForm form;
    form.SetDBObject(source.get());
    // The select statement comes from the source's own dictionary.
    form.OpenData(source->GetDictionary()->GetSelectAllSql(QString(), QStringLiteral("Customers")));
    ctx.Save(&form, QStringLiteral("ViewDataForm"));
    // Closes the data while the form and the connection are both still there.
    form.CloseData();
});

TScreenshotScene info("DBInfo", [](TScreenshotContext &ctx) {
    std::unique_ptr<TDBObjectFactory> source = OpenSide(ctx.SourceDatabase());
    std::unique_ptr<TDBObjectFactory> target = OpenSide(ctx.TargetDatabase());
    TDBInfoDlg dialog;
    // Both functions hold references to the locals above and may be called as long as the dialog
    // lives. The dialog is declared last, so it is gone before the two sides are.
    dialog.SetInfoSources([&] { return DBSideInfoText(QStringLiteral("Access"), source.get()); },
                          [&] { return DBSideInfoText(QStringLiteral("Access"), target.get()); });
    ctx.Save(&dialog, QStringLiteral("DBInfoDlg"));
});

} // namespace
