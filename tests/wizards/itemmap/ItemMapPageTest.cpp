// The "Map Items" page of a many-tables copy on real Access files: rows
// matched to target tables by name, a table to be created, a table mapped by
// hand to another target table through "Map Fields", a table left out of the
// chosen ones; what the page keeps, how it validates, and the copy it drives.
#include "tests/support/wizards/ItemMapFixture.h"

#include "platform/rtl/IniFiles.h"
#include "convert/UDestSetOptions.h"
#include "convert/USourceSetOptions.h"
#include "wizards/itemmap/UItemMapColumnConfig.h"
#include "wizards/fieldmap/UFieldMapView.h"
#include "wizards/mapfields/UFieldsMapper.h"
#include "wizards/mapfields/UMapFieldsDlg.h"
#include "wizards/mapfields/UTableItemMapFiledsConfigColumnController.h"
#include "wizards/itemmap/UTableItemMapDestColumnView.h"

#include <QPushButton>

using namespace itemmaptest;

namespace {

class ManyTablesPage : public ItemMapPageTest
{
protected:
    void SetUp() override
    {
        ItemMapPageTest::SetUp();
        Source->Exec("create table Customers (id integer primary key, name text(50))");
        Source->Exec("create table Orders (id integer primary key, amount integer)");
        Source->Exec("create table Products (id integer primary key, title text(50))");
        Source->Exec("create table Notes (id integer primary key, body text(50))");
        Source->Exec("insert into Customers values (1, 'Ada'), (2, 'Grace')");
        Source->Exec("insert into Orders values (10, 250), (11, 75)");
        Source->Exec("insert into Products values (5, 'lamp'), (6, 'desk')");
        Source->Exec("insert into Notes values (1, 'left behind')");
        Target->Exec("create table CUSTOMERS (id integer primary key, name text(50))");
        Target->Exec("create table Goods (code integer primary key, label text(50), stock integer)");
    }

    // Notes is not among the chosen tables: it is left out of the copy.
    QString ChosenThree()
    {
        return WriteSession("many.ula", {"SelectedItems=Customers,Orders,Products", "LoadType=Append"});
    }

    TTableItemMapFiledsConfigColumnController *FieldsColumn() const
    {
        return TRttiUtil::Cast<TTableItemMapFiledsConfigColumnController>(Controller->FieldsColumn());
    }

    // The source and target pages' changes, as the wizard passes them on.
    void SidesChosen()
    {
        Session->SourceSetOptions()->AfterLoad();
        Session->DestSetOptions()->AfterLoad();
        Controller->SourceSetChanged();
        Controller->DestSetChanged();
    }
};

TEST_F(ManyTablesPage, MatchesByNameOffersTheTargetTablesAndMakesAutomaticMaps)
{
    OpenPage(ChosenThree());
    SidesChosen();
    EXPECT_EQ(GridRows(), QStringList({"Customers|CUSTOMERS", "Orders|To Be Created", "Products|To Be Created"}));
    auto *view = TRttiUtil::Cast<TTableItemMapDestColumnView>(Controller->DestColumn()->GetView());
    EXPECT_EQ(view->DestChoices(), QStringList({"CUSTOMERS", "Goods", "To Be Created"}));
    // Every chosen table takes part: the include column and buttons are hidden.
    EXPECT_TRUE(Grid()->isColumnHidden(0));
    EXPECT_FALSE(Package->btnSelectAll->isVisible());
    // A row with an existing table has its automatic map; one to be created has none.
    EXPECT_EQ(DestColumn()->FieldsMaps().Values("Customers"), "-1;id;id;;0|-1;name;name;;0");
    EXPECT_EQ(DestColumn()->FieldsMaps().IndexOfName("Orders"), -1);
    EXPECT_TRUE(ValidateControllerTree(Controller.get())) << Dialogs.LastMessage().toStdString();
}

TEST_F(ManyTablesPage, CopiesFourTablesWithOneCreatedOneMappedByHandAndOneLeftOut)
{
    const QString file = ChosenThree();
    OpenPage(file);
    SidesChosen();
    const int products = RowOf("Products");
    ASSERT_TRUE(ChooseInCell(Grid(), products, 2, "Goods"));

    // A table still to be created has no fields to map.
    ClickCell(Grid(), RowOf("Orders"), 3);
    EXPECT_EQ(Dialogs.LastMessage(), "You need choice a destination item before config fields.");

    // Products into Goods: no field of Goods has a source column's name and
    // the counts differ, so the user maps both by hand.
    QStringList shownFields;
    QStringList formatChoices;
    bool formatShown = false;
    WhenShown<TMapFieldsDlg>([&](TMapFieldsDlg *dialog) {
        QTableWidget *fields = dialog->grdFields();
        for (int row = 0; row < fields->rowCount(); ++row)
            shownFields << fields->item(row, 1)->text() + QLatin1Char('|') + fields->item(row, 2)->text();
        formatChoices = FieldsColumn()->Mapper()->FieldMapView()->FormatChoices();
        formatShown = !fields->isColumnHidden(TMapFieldsDlg::FormatColumn);
        ChooseInCell(fields, 0, TMapFieldsDlg::DestColumn, "code");
        ChooseInCell(fields, 1, TMapFieldsDlg::DestColumn, "label");
        QTest::mouseClick(dialog->OKBtn(), Qt::LeftButton);
    });
    ClickCell(Grid(), products, 3);
    ASSERT_TRUE(WaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
    EXPECT_EQ(shownFields, QStringList({"id|", "title|"}));
    EXPECT_TRUE(formatShown);
    EXPECT_FALSE(formatChoices.isEmpty());
    EXPECT_EQ(DestColumn()->FieldsMaps().Values("Products"), "-1;id;code;;0|-1;title;label;;0");

    ASSERT_TRUE(ValidateControllerTree(Controller.get())) << Dialogs.LastMessage().toStdString();
    SaveControllerTree(Controller.get());
    Session->SaveToFile(file);
    EXPECT_EQ(TIniFile(file).ReadRawString("Load", "TableMaps", QString()),
              "-1;Customers;CUSTOMERS|-1;Orders;To Be Created|-1;Products;Goods");

    ASSERT_TRUE(Run(file)) << Log().toStdString();
    EXPECT_EQ(Target->Rows("select id, name from CUSTOMERS order by id"), Source->Rows("select id, name from Customers order by id"));
    EXPECT_EQ(Target->Rows("select id, amount from Orders order by id"), Source->Rows("select id, amount from Orders order by id"));
    EXPECT_EQ(Target->Rows("select code, label, stock from Goods order by code"),
              QStringList({"5|lamp|<null>", "6|desk|<null>"}));
    EXPECT_FALSE(Target->Tables().contains("Notes", Qt::CaseInsensitive));

    // After the run the created table's row names it.
    Controller->UpdateNewItemNames();
    EXPECT_EQ(GridRows(), QStringList({"Customers|CUSTOMERS", "Orders|Orders", "Products|Goods"}));
}

TEST_F(ManyTablesPage, CancelKeepsTheStoredMapAndAReloadKeepsTheUsersMap)
{
    const QString file = WriteSession("kept.ula", {"SelectedItems=Customers,Products",
                                                   "TableMaps=-1;Customers;CUSTOMERS|-1;Products;Goods",
                                                   "FieldsMaps=Products=-1;id;code;;0|-1;title;label;;0",
                                                   "LoadType=Append"});
    OpenPage(file);
    // Only the row without a map got the automatic one.
    EXPECT_EQ(DestColumn()->FieldsMaps().Values("Products"), "-1;id;code;;0|-1;title;label;;0");
    EXPECT_EQ(DestColumn()->FieldsMaps().Values("Customers"), "-1;id;id;;0|-1;name;name;;0");
    EXPECT_EQ(GridRows(), QStringList({"Customers|CUSTOMERS", "Products|Goods"}));

    QStringList shown;
    WhenShown<TMapFieldsDlg>([&](TMapFieldsDlg *dialog) {
        for (int row = 0; row < dialog->grdFields()->rowCount(); ++row)
            shown << dialog->grdFields()->item(row, 2)->text();
        ChooseInCell(dialog->grdFields(), 0, TMapFieldsDlg::DestColumn, "stock");
        QTest::mouseClick(dialog->CancelBtn(), Qt::LeftButton);
    });
    ClickCell(Grid(), RowOf("Products"), 3);
    ASSERT_TRUE(WaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
    EXPECT_EQ(shown, QStringList({"code", "label"}));
    EXPECT_EQ(DestColumn()->FieldsMaps().Values("Products"), "-1;id;code;;0|-1;title;label;;0");
}

struct ValidationCase
{
    const char *Name;
    const char *FieldsMaps;
    const char *Message;
};

class PageValidation : public ManyTablesPage, public ::testing::WithParamInterface<ValidationCase>
{
};

TEST_P(PageValidation, NamesTheTableAndTheField)
{
    const ValidationCase &c = GetParam();
    OpenPage(WriteSession("v.ula", {"SelectedItems=Customers,Products",
                                    "TableMaps=-1;Customers;CUSTOMERS|-1;Products;Goods",
                                    QStringLiteral("FieldsMaps=") + QLatin1String(c.FieldsMaps), "LoadType=Append"}));
    // The load made the missing maps; the case's map is the user's.
    DestColumn()->FieldsMaps().SetValues("Products", QString());
    if (QByteArray(c.FieldsMaps).contains("Products="))
        DestColumn()->FieldsMaps().SetCommaText(QLatin1String(c.FieldsMaps));
    EXPECT_FALSE(ValidateControllerTree(Controller.get()));
    EXPECT_EQ(Dialogs.LastMessage(), QLatin1String(c.Message));
    EXPECT_EQ(Grid()->currentRow(), RowOf(QByteArray(c.Message).contains("#2") ? "Products" : "Customers"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PageValidation,
    ::testing::Values(ValidationCase{"NoMap", "", "please config table #2 Products fields"},
                      ValidationCase{"FieldWithoutDestination",
                                     "Customers=-1;id;id;;0|-1;name;name;;0,Products=-1;id;code;;0|-1;title;;;0",
                                     "please config table #2 Products field #2 title"}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST_F(ManyTablesPage, ARowWithoutATargetTableDoesNotPass)
{
    OpenPage(ChosenThree());
    SidesChosen();
    auto *view = TRttiUtil::Cast<TTableItemMapDestColumnView>(Controller->DestColumn()->GetView());
    view->SetDestChoices({"CUSTOMERS"});
    // The cells keep their indexes; the rows pointing past the new choices
    // have none until they are matched again.
    EXPECT_FALSE(view->Validate());
    EXPECT_EQ(Dialogs.LastMessage(), "please config dest table #2");
    view->MatchDestItems();
    EXPECT_TRUE(view->Validate());
}

TEST_F(ManyTablesPage, ALoadedRowToBeCreatedTakesATableOfItsNameThatNowExists)
{
    Target->Exec("create table Orders (id integer primary key, amount integer)");
    OpenPage(WriteSession("later.ula", {"SelectedItems=Orders", "TableMaps=-1;Orders;To Be Created",
                                        "LoadType=Append"}));
    EXPECT_EQ(GridRows(), QStringList({"Orders|Orders"}));
    EXPECT_EQ(DestColumn()->FieldsMaps().Values("Orders"), "-1;id;id;;0|-1;amount;amount;;0");
}

TEST_F(ManyTablesPage, TheColumnConfigurationNamesTheGridsColumns)
{
    OpenPage(ChosenThree());
    const TItemMapColumnConfig *config = Package->ColumnConfig();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->SourceItemColumn, 1);
    EXPECT_EQ(config->ResultColumn, 4);
    EXPECT_EQ(config->RowsColumn, 5);
    EXPECT_EQ(config->DestItemColumn, 2);
}

} // namespace

namespace {

TEST_F(ManyTablesPage, ANewTargetReplacesTheMapsOfRowsWithATableByTheAutomaticOnes)
{
    OpenPage(WriteSession("swap.ula", {"SelectedItems=Customers", "TableMaps=-1;Customers;CUSTOMERS",
                                       "FieldsMaps=Customers=-1;id;id;;0|0;name;;;0", "LoadType=Append"}));
    // The session's own map is kept when it loads ...
    EXPECT_EQ(DestColumn()->FieldsMaps().Values("Customers"), "-1;id;id;;0|0;name;;;0");
    // ... and made again when the target changes.
    Session->DestSetOptions()->AfterLoad();
    Controller->DestSetChanged();
    EXPECT_EQ(DestColumn()->FieldsMaps().Values("Customers"), "-1;id;id;;0|-1;name;name;;0");
}

} // namespace
