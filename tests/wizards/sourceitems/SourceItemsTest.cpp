// The chosen-items list on the source set page of the many-tables wizards:
// filling, Select All and Select None (which tell nobody), ticking the stored
// names, saving the ticks, the refusal of an empty choice, and the lookups
// and casts of its part package.
#include "tests/support/ExceptionText.h"
#include "tests/support/RecordingDialogs.h"
#include "wizards/schema/UDestBatchDBUIPackage.h"
#include "wizards/forms/USelectSourceDBSchemaDlg.h"
#include "wizards/sourceitems/USourceItemsController.h"
#include "wizards/models/USourceItemsOptions.h"
#include "wizards/sourceitems/USourceItemsUIPackage.h"
#include "wizards/sourceitems/USourceItemsView.h"
#include "wizards/models/USourceQueryOptions.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives the chosen-items list through its real controller, package and view, checking the grid,
// the stored options and the count of changes. Names go through FillRows into grid rows, the ticks
// live in the grid, and the tree walks connect them to the options: load sets the ticks, save
// reads them and validate refuses when there are none. ItemsPage sets this up for most tests; the
// last two use a bare form and a bare controller. The shared names hold a space, an umlaut and
// quotes, and tests pick them by index, so their order matters.
const QStringList Names = {QStringLiteral("Customers"), QStringLiteral("Order Details"), QStringLiteral("Bücher"),
                           QStringLiteral("say \"hi\"")};

QTableWidget *GridOf(QWidget &Page)
{
    return Page.findChild<QTableWidget *>(QStringLiteral("grdTableList"));
}

QPushButton *ButtonOf(QWidget &Page, const char *Name)
{
    return Page.findChild<QPushButton *>(QLatin1String(Name));
}

// The real source set page with the list part bound to it.
struct ItemsPage
{
    // The order of these members matters: they are destroyed from the last to the first, so the
    // controller goes before the options, the package and the page it was given.
    TSelectSourceDBSchemaDlg Page;
    TSourceItemsUIPackage Package;
    TSourceItemsOptions Options;
    TSourceItemsController Controller;
    int Changes = 0;

    ItemsPage()
    {
        Package.Bind(&Page);
        Controller.SetModel(&Options);
        // Set before the bind and the fill, so a notice from either would be counted too and break
        // the tests that expect no change at all.
        Controller.OnChange = [this](QObject *) { ++Changes; };
        Controller.BindUIPackage(&Package);
        Controller.FillRows(Names);
    }

    QTableWidget *Grid() { return GridOf(Page); }
    // Column 0 holds the tick and column 1 the name.
    bool Checked(int Row) { return Grid()->item(Row, 0)->checkState() == Qt::Checked; }
    QStringList RowNames()
    {
        QStringList names;
        for (int row = 0; row < Grid()->rowCount(); ++row)
            names << Grid()->item(row, 1)->text();
        return names;
    }
};

TEST(SourceItems, FillsOneTickedRowPerNameInOrder)
{
    ItemsPage p;
    EXPECT_EQ(p.RowNames(), Names);
    for (int row = 0; row < Names.size(); ++row)
        EXPECT_TRUE(p.Checked(row)) << row;
    EXPECT_EQ(p.Controller.ItemsView()->GetChecked(), Names);

    // A later fill leaves nothing of the first.
    p.Controller.FillRows({QStringLiteral("only")});
    EXPECT_EQ(p.RowNames(), QStringList{QStringLiteral("only")});
}

TEST(SourceItems, SelectNoneAndSelectAllTickEveryRowAndTellNobody)
{
    ItemsPage p;
    QTest::mouseClick(ButtonOf(p.Page, "btnSelectNone"), Qt::LeftButton);
    EXPECT_TRUE(p.Controller.ItemsView()->GetChecked().isEmpty());
    // Ticks one row by code between the two buttons, to show that Select None leaves rows that can
    // still be ticked one by one: only row 2, "Bücher", comes back.
    p.Grid()->item(2, 0)->setCheckState(Qt::Checked);
    EXPECT_EQ(p.Controller.ItemsView()->GetChecked(), QStringList{Names[2]});
    QTest::mouseClick(ButtonOf(p.Page, "btnSelectAll"), Qt::LeftButton);
    EXPECT_EQ(p.Controller.ItemsView()->GetChecked(), Names);
    // Covers the fill, both buttons and the single tick.
    EXPECT_EQ(p.Changes, 0);
    // Nor did the model hear of it: the ticks are read when the page is saved.
    EXPECT_TRUE(p.Options.Items.isEmpty());
}

TEST(SourceItems, SavesTheTickedNamesInRowOrder)
{
    ItemsPage p;
    p.Grid()->item(0, 0)->setCheckState(Qt::Unchecked);
    p.Grid()->item(2, 0)->setCheckState(Qt::Unchecked);
    SaveControllerTree(&p.Controller);
    // All four rows start ticked. With rows 0 and 2 cleared, rows 1 and 3 are left, saved in the
    // order of the grid.
    EXPECT_EQ(p.Options.Items, QStringList({Names[1], Names[3]}));
}

TEST(SourceItems, LoadingTicksExactlyTheStoredNamesAndAddsNoRow)
{
    ItemsPage p;
    // "customers" differs in case from the row's name: exact comparison.
    p.Options.Items = {QStringLiteral("customers"), Names[1], QStringLiteral("Not There")};
    // The fill had ticked every row, so loading must clear ticks as well as set them: of the three
    // stored names only "Order Details" has a row that matches.
    LoadControllerTree(&p.Controller);
    EXPECT_EQ(p.RowNames(), Names);
    EXPECT_EQ(p.Controller.ItemsView()->GetChecked(), QStringList{Names[1]});
    EXPECT_EQ(p.Changes, 0);
}

TEST(SourceItems, LeavingThePageWithNothingTickedIsRefused)
{
    TRecordingDialogServices dialogs;
    ItemsPage p;
    p.Page.show();
    // The refusal below moves the focus to the grid, and a widget has the focus only in the active
    // window.
    QApplication::setActiveWindow(&p.Page);
    EXPECT_TRUE(ValidateControllerTree(&p.Controller));
    EXPECT_TRUE(dialogs.Messages().isEmpty());

    QTest::mouseClick(ButtonOf(p.Page, "btnSelectNone"), Qt::LeftButton);
    EXPECT_FALSE(ValidateControllerTree(&p.Controller));
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Please select items.")});
    // Waits for the focus instead of asking once, since the window system may grant it later.
    QTRY_VERIFY(p.Grid()->hasFocus());

    // An empty list cannot be left either.
    p.Controller.FillRows({});
    EXPECT_FALSE(ValidateControllerTree(&p.Controller));
}

TEST(SourceItems, PackageFindsTheCollectionGridWhenThereIsNoTableGrid)
{
    QWidget form;
    form.setObjectName(QStringLiteral("CollectionsForm"));
    auto *grid = new QTableWidget(&form);
    grid->setObjectName(QStringLiteral("grdCollectionList"));
    auto *all = new QPushButton(&form);
    all->setObjectName(QStringLiteral("btnSelectAll"));
    TSourceItemsUIPackage package;
    // The grid and the first button are there, so the bind gets as far as the missing second
    // button. The message names that control and the form's object name.
    EXPECT_EQ(testsupport::MessageOf([&] { package.Bind(&form); }),
              QStringLiteral("Can not find 'btnSelectNone' in 'CollectionsForm'"));
    auto *none = new QPushButton(&form);
    none->setObjectName(QStringLiteral("btnSelectNone"));
    package.Bind(&form);
    EXPECT_EQ(package.grdTableList, grid);
    EXPECT_EQ(package.btnSelectAll, all);
    EXPECT_EQ(package.btnSelectNone, none);

    // Deleting the grid also takes it out of the form's children. With neither grid left, the
    // message names the collection grid, the fallback.
    delete grid;
    EXPECT_EQ(testsupport::MessageOf([&] { package.Bind(&form); }),
              QStringLiteral("Can not find 'grdCollectionList' in 'CollectionsForm'"));
}

TEST(SourceItems, ControllerRefusesAnotherModelOrPackage)
{
    TSourceItemsController controller;
    TSourceQueryOptions query;
    EXPECT_EQ(testsupport::MessageOf([&] { controller.SetModel(&query); }),
              QStringLiteral("Cast Error: TDataConvertModel to TSourceItemsOptions, Real type: TSourceQueryOptions"));
    // A package of another page part: being a TPartUIPackage is not enough, the controller wants
    // its own class.
    TDestBatchDBUIPackage other;
    EXPECT_EQ(testsupport::MessageOf([&] { controller.BindUIPackage(&other); }),
              QStringLiteral("Cast Error: TPartUIPackage to TSourceItemsUIPackage, Real type: TDestBatchDBUIPackage"));
}

} // namespace
