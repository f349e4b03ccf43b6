// The data-view buttons of the "Map Items" grid: the button of a source
// cell shows that source table's rows, the button of a rows cell the rows
// of the row's target table; a table still to be created has none to show.
#include "tests/support/wizards/ItemMapFixture.h"

#include "convert/UDestSetOptions.h"
#include "convert/USourceSetOptions.h"
#include "tests/support/ExceptionText.h"
#include "wizards/itemmap/UGridCells.h"
#include "wizards/itemmap/UTableItemMapDestColumnView.h"
#include "wizards/itemmap/UTableItemMapSourceColumnView.h"
#include "wizards/sides/UTableDataViewer.h"

using namespace itemmaptest;

namespace {

// The shell's windows, recording what the page asked them to show.
class RecordingViewer : public TTableDataViewer
{
public:
    void ViewSourceTableData(const QString &Sql) override { Calls << "query window: " + Sql; }
    void ViewTargetTableData(const QString &Sql) override { Calls << "query window: " + Sql; }
    void ShowDataView(TDBObjectFactory *, const QString &Sql) override { Calls << "data view: " + Sql; }
    QStringList Calls;
};

class DataViewButtons : public ItemMapPageTest
{
protected:
    void SetUp() override
    {
        ItemMapPageTest::SetUp();
        Source->Exec("create table Customers (id integer primary key, name text(50))");
        Source->Exec("create table [Order Lines] (id integer primary key)");
        Target->Exec("create table CUSTOMERS (id integer primary key, name text(50))");
        OpenPage(WriteSession("many.ula", {"SelectedItems=Customers,\"Order Lines\"", "LoadType=Append"}));
        Session->SourceSetOptions()->AfterLoad();
        Session->DestSetOptions()->AfterLoad();
        Controller->SourceSetChanged();
        Controller->DestSetChanged();
        // The page shows the rows column once a copy has filled it.
        Grid()->setColumnHidden(RowsColumn, false);
        SetTableDataViewer(&Viewer);
    }
    void TearDown() override
    {
        SetTableDataViewer(nullptr);
        ItemMapPageTest::TearDown();
    }

    // Presses the small button at the right of the cell.
    void PressButton(int Row, int Column)
    {
        const QModelIndex index = Grid()->model()->index(Row, Column);
        Grid()->scrollTo(index);
        const QRect button = TGridButtonDelegate::ButtonRect(Grid()->visualRect(index));
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, button.center());
    }
    void ClickText(int Row, int Column)
    {
        const QRect cell = Grid()->visualRect(Grid()->model()->index(Row, Column));
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, cell.topLeft() + QPoint(4, cell.height() / 2));
    }

    static constexpr int SourceColumn = 1;
    static constexpr int RowsColumn = 5;
    RecordingViewer Viewer;
};

TEST_F(DataViewButtons, ShowTheRowsOfTheCellsTableAndNothingForOneToBeCreated)
{
    ASSERT_EQ(GridRows(), QStringList({"Customers|CUSTOMERS", "Order Lines|To Be Created"}));
    ClickText(1, SourceColumn);  // a click on the name only selects the row
    EXPECT_TRUE(Viewer.Calls.isEmpty());
    PressButton(1, SourceColumn);
    PressButton(0, SourceColumn);
    PressButton(0, RowsColumn);
    PressButton(1, RowsColumn);  // "To Be Created": no table yet
    EXPECT_EQ(Viewer.Calls, QStringList({"data view: select * from [Order Lines]",
                                         "data view: select * from [Customers]",
                                         "data view: select * from [CUSTOMERS]"}));

    // Enter on a source cell does what its button does.
    Grid()->setCurrentCell(0, SourceColumn);
    QTest::keyClick(Grid(), Qt::Key_Return);
    EXPECT_EQ(Viewer.Calls.size(), 4);
    EXPECT_EQ(Viewer.Calls.last(), "data view: select * from [Customers]");
}

TEST_F(DataViewButtons, WithoutADataViewBothColumnsRaise)
{
    SetTableDataViewer(nullptr);
    auto *source = TRttiUtil::Cast<TTableItemMapSourceColumnView>(Controller->SourceColumn()->GetView());
    auto *dest = TRttiUtil::Cast<TTableItemMapDestColumnView>(Controller->DestColumn()->GetView());
    EXPECT_EQ(testsupport::MessageOf([&] { source->ShowSourceTableData(0); }), "The data view is not available.");
    EXPECT_EQ(testsupport::MessageOf([&] { dest->ShowDestTableData(0); }), "The data view is not available.");
}

} // namespace
