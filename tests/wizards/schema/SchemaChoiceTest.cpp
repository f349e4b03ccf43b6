// The source set page of the many-tables copies on real Access files: it
// lists every table of the source, ticked; showing views refills the list;
// the ticks are saved into the session file and a reopened session ticks its
// own tables again.
#include "tests/support/wizards/ModelsFixture.h"

#include "tests/support/ExceptionText.h"
#include "platform/rtl/IniFiles.h"
#include "tests/support/RecordingDialogs.h"
#include "wizards/schema/USchemaChoiceController.h"
#include "wizards/models/USchemaChoiceOptions.h"
#include "wizards/schema/USchemaChoiceUIPackage.h"
#include "wizards/schema/USchemaContainUIPackage.h"
#include "wizards/forms/USelectSourceDBSchemaDlg.h"
#include "wizards/sourceitems/USourceItemsController.h"
#include "wizards/models/USourceItemsOptions.h"
#include "wizards/sourceitems/USourceItemsView.h"
#include "wizards/models/USourceSchemaOptions.h"

#include <QCheckBox>
#include <QTableWidget>
#include <QTest>

using namespace modelstest;

namespace {

// Compares the table grid of a source page with the choice options and with a session file written
// from them. Column 0 of the grid holds the ticks and column 1 the names; a cell without an item
// reads as an empty text, so names and rows stay in step. Binding a page that has its model
// already fills the grid, SaveControllerTree takes the ticks into the options, and
// LoadControllerTree sets them again after the options were read from a file.
QStringList RowNames(QTableWidget *Grid, int Column)
{
    QStringList names;
    for (int row = 0; row < Grid->rowCount(); ++row)
        names << (Grid->item(row, Column) ? Grid->item(row, Column)->text() : QString());
    return names;
}

class SchemaChoice : public ModelsTest
{
protected:
    void SetUp() override
    {
        // The base class has to run first, since Source and Target are used right after it.
        ModelsTest::SetUp();
        Source->Exec("create table Customers (id integer, name text(20))");
        Source->Exec("create table [Order Details] (id integer, qty integer)");
        Source->Exec(QStringLiteral("create table [Bücher] (id integer)"));
        // The view is the fourth name of the source: the list has three rows without views and
        // four with them.
        Source->Exec("create view BigOrders as select id from [Order Details] where qty > 10");
        Target->Exec("create table customers (id integer, name text(20))");
    }
};

// The source set page with the schema choice bound to it.
struct ChoicePage
{
    TSelectSourceDBSchemaDlg Page;
    TSchemaChoiceUIPackage Package;
    TSchemaChoiceOptions Options;
    TSchemaChoiceController Controller;
    int Changes = 0;

    ChoicePage()
    {
        Package.Bind(&Page);
        // The model is set before the package is bound; the tests read the filled grid straight
        // after construction, with no load of their own.
        Controller.SetModel(&Options);
        Controller.OnChange = [this](QObject *) { ++Changes; };
        Controller.BindUIPackage(&Package);
    }
    QTableWidget *Grid() { return Page.findChild<QTableWidget *>(QStringLiteral("grdTableList")); }
    QStringList Checked() { return Controller.ItemsController()->ItemsView()->GetChecked(); }
};

TEST_F(SchemaChoice, TheSourceSetPageListsEveryTableTicked)
{
    ChoicePage p;
    const QStringList tables = p.Options.SchemaOptions()->TableList;
    // Three means that neither the view nor the target's own customers table is in the list.
    EXPECT_EQ(tables.size(), 3);
    for (const char *name : {"Customers", "Order Details", "Bücher"})
        EXPECT_TRUE(tables.contains(QString::fromUtf8(name))) << name;
    EXPECT_EQ(RowNames(p.Grid(), 1), tables);
    EXPECT_EQ(p.Checked(), tables);
}

TEST_F(SchemaChoice, ShowingViewsRefillsTheListWithTheViewsTicked)
{
    ChoicePage p;
    p.Page.show();
    // One tick is taken away first, so four ticks at the end show that the refill ticks everything
    // anew and does not keep the old state.
    p.Grid()->item(0, 0)->setCheckState(Qt::Unchecked);
    p.Page.findChild<QCheckBox *>(QStringLiteral("chkShowViews"))->click();
    EXPECT_TRUE(p.Options.SchemaOptions()->ShowViews);
    EXPECT_TRUE(RowNames(p.Grid(), 1).contains(QStringLiteral("BigOrders")));
    EXPECT_EQ(p.Grid()->rowCount(), 4);
    EXPECT_EQ(p.Checked().size(), 4);
}

TEST_F(SchemaChoice, TicksAreSavedAndAReopenedSessionTicksThemAgain)
{
    const QString file = Path("choice.ula");
    {
        ChoicePage p;
        const QStringList rows = RowNames(p.Grid(), 1);
        // The row is looked up by name, so the test does not depend on the order of the tables.
        const int customers = rows.indexOf(QStringLiteral("Customers"));
        p.Grid()->item(customers, 0)->setCheckState(Qt::Unchecked);
        SaveControllerTree(&p.Controller);
        QStringList expected = rows;
        expected.removeAt(customers);
        EXPECT_EQ(p.Options.GetItems(), expected);
        p.Options.SaveToFile(file, QStringLiteral("Load"));
    }
    // The raw text still has its quotes, which shows that a name with a blank is stored in double
    // quotes.
    const QString stored = TIniFile(file).ReadRawString("Load", "SelectedItems", QString());
    EXPECT_TRUE(stored.contains(QStringLiteral("\"Order Details\""))) << stored.toStdString();

    // A new page starts with all tables ticked, so the missing tick on Customers can only come
    // from the file.
    ChoicePage reopened;
    reopened.Options.LoadFromFile(file, QStringLiteral("Load"));
    LoadControllerTree(&reopened.Controller);
    EXPECT_EQ(reopened.Grid()->rowCount(), 3);
    EXPECT_EQ(reopened.Checked(), reopened.Options.GetItems());
    EXPECT_FALSE(reopened.Checked().contains(QStringLiteral("Customers")));
    EXPECT_EQ(reopened.Changes, 0);
}

TEST_F(SchemaChoice, WithoutSchemasTheSourceSetIsNamedByItsDatabase)
{
    TSchemaChoiceOptions choice;
    EXPECT_EQ(choice.GetSetText(), Source->FileName);
}

TEST_F(SchemaChoice, TheChoiceControllerRefusesAnotherPackage)
{
    TSchemaChoiceController choice;
    TSchemaContainUIPackage containPackage;
    EXPECT_EQ(testsupport::MessageOf([&] { choice.BindUIPackage(&containPackage); }),
              QStringLiteral("Cast Error: TPartUIPackage to TSchemaChoiceUIPackage, Real type: TSchemaContainUIPackage"));
}

} // namespace
