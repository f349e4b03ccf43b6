// The Summary page's preview grid: the sample rows under the destination
// names of the field map, unmapped columns narrowed to nothing, a stored map
// without columns that no longer fails the page, and the column selection.
#include "tests/support/wizards/SidesFixture.h"

#include "tests/support/ExceptionText.h"
#include "convert/UDestOptions.h"
#include "wizards/preview/UGridPreviewController.h"
#include "wizards/preview/UGridPreviewUIPackage.h"
#include "wizards/preview/UNullPreviewController.h"
#include "wizards/tablesource/USourceDataGridMapper.h"
#include "convert/USourceOptions.h"
#include "convert/USourceSetOptions.h"
#include "convert/UDestSetOptions.h"

#include <QItemSelectionModel>
#include <QTableWidget>

using namespace sidestest;

// Checks the preview grid through its real controller, with options taken from a table-to-table
// session. SetUp wires options, package and controller once; a test then changes the samples or
// the map, tells the controller by SourceChanged, FieldMapChanged or LoadSessionOptions, and reads
// the widget. In the grid, row 0 stands for the header and column 0 for the row numbers, so source
// row j and column c are found at j + 1 and c + 1.
class GridPreview : public SidesTest
{
protected:
    void SetUp() override
    {
        SidesTest::SetUp();
        Session = SidesFactory->NewSession(TConvertTypeOptions::CreateFromConvertType(QStringLiteral("TableToTable")));
        SourceOptions = Session->SourceSetOptions()->ItemSourceOptions();
        DestOptions = Session->DestSetOptions()->ItemDestOptions();
        Grid = new QTableWidget(&Form);
        // Bind looks the grid up by this object name below the form, so the name and the parent
        // must be set before Package.Bind.
        Grid->setObjectName(QStringLiteral("grdPreview"));
        // The width test expects exact pixels, such as 800 for 100 characters, and those figures
        // go with an 8 point font.
        QFont font = Grid->font();
        font.setPointSize(8);
        Grid->setFont(font);
        Package.Bind(&Form);
        Controller.SetSourceOptions(SourceOptions);
        Controller.SetDestOptions(DestOptions);
        Controller.BindUIPackage(&Package);
    }

    // Three source columns with the given number of sample rows.
    void Sample(int Rows)
    {
        // Columns and rows are replaced, not added to, so a test can call this repeatedly. The row
        // for j = 1 is "2", "n2", "1.5": the price counts from 0, the other two from 1.
        SourceOptions->OriginColumns = QStringList{QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("price")};
        SourceOptions->SampleRows.clear();
        for (int j = 0; j < Rows; ++j)
            SourceOptions->SampleRows << QStringList{QString::number(j + 1), QStringLiteral("n%1").arg(j + 1),
                                                     QStringLiteral("%1.5").arg(j)};
    }

    void Map(int Column, const QString &Target)
    {
        // The selected column and the destination item are appended together because they belong
        // together by position. Column counts from 0 in OriginColumns, one less than in the grid.
        SourceOptions->AddSelectedColumn(Column, SourceOptions->OriginColumns.value(Column));
        TDestItemInfo item;
        item.Name = Target;
        DestOptions->AddItem(item);
    }

    // Members are destroyed in reverse order, so the controller and the package go before the form
    // with its grid, and before the session that handed out the two options pointers.
    std::unique_ptr<TConvertSession> Session;
    TSourceOptions *SourceOptions = nullptr;
    TDestOptions *DestOptions = nullptr;
    QWidget Form;
    QTableWidget *Grid = nullptr;
    TGridPreviewUIPackage Package;
    TGridPreviewController Controller;
};

TEST_F(GridPreview, RowsOfTheSourceWithTheirNumbers)
{
    struct TCase
    {
        int Rows;
        int GridRows;
    };
    // One row more than the samples, but at least two: without samples an empty data row remains.
    // Going from 10 to 0 to 3 on one grid also shows that a refill shrinks it.
    for (const TCase c : {TCase{10, 11}, TCase{0, 2}, TCase{3, 4}}) {
        SCOPED_TRACE(c.Rows);
        Sample(c.Rows);
        Controller.SourceChanged();
        EXPECT_EQ(Grid->columnCount(), 4);
        EXPECT_EQ(GridRowCount(Grid), c.GridRows);
        for (int j = 0; j < c.Rows; ++j) {
            EXPECT_EQ(GridCell(Grid, j + 1, 0), QString::number(j + 1));
            EXPECT_EQ(GridCell(Grid, j + 1, 2), QStringLiteral("n%1").arg(j + 1));
        }
        // The case before left "1" in this cell, so the refill has to blank it.
        if (c.Rows == 0)
            EXPECT_EQ(GridCell(Grid, 1, 1), QString());
    }
    SourceOptions->OriginColumns.clear();
    SourceOptions->SampleRows.clear();
    Controller.SourceChanged();
    EXPECT_EQ(Grid->columnCount(), 2);
    EXPECT_EQ(GridRowCount(Grid), 2);
}

TEST_F(GridPreview, TwoOfThreeMappedShowTheirTargetNamesAndHideTheThird)
{
    Sample(2);
    // Source columns 0 and 2 become grid columns 1 and 3, which leaves grid column 2 unmapped.
    Map(0, QStringLiteral("OrderId"));
    Map(2, QStringLiteral("Amount"));
    // No SourceChanged came before, so this one call must both fill the samples and apply the map.
    Controller.LoadSessionOptions();
    EXPECT_EQ(GridCell(Grid, 0, 1), QStringLiteral("OrderId"));
    EXPECT_EQ(GridCell(Grid, 0, 2), QString());
    EXPECT_EQ(GridCell(Grid, 0, 3), QStringLiteral("Amount"));
    EXPECT_EQ(GridCell(Grid, 1, 3), QStringLiteral("0.5"));
    EXPECT_EQ(Grid->columnWidth(2), 0);
    EXPECT_GT(Grid->columnWidth(1), 0);

    // A new source keeps the header the map wrote; the map's change hides again.
    Controller.SourceChanged();
    EXPECT_EQ(GridCell(Grid, 0, 1), QStringLiteral("OrderId"));
    Controller.FieldMapChanged();
    EXPECT_EQ(Grid->columnWidth(2), 0);
}

TEST_F(GridPreview, StoredItemsWithoutColumnsLeaveTheHeaderAlone)
{
    // A session written for the command line: three items, no column selection.
    Sample(1);
    for (const char *name : {"a", "b", "c"}) {
        TDestItemInfo item;
        item.Name = QLatin1String(name);
        DestOptions->AddItem(item);
    }
    Controller.SourceChanged();
    // A known header text makes a write by FieldMapChanged visible: three items without a selected
    // column give no pair to take a name from.
    SetGridCell(Grid, 0, 1, QStringLiteral("id"));
    Controller.FieldMapChanged();
    EXPECT_EQ(GridCell(Grid, 0, 1), QStringLiteral("id"));
    EXPECT_EQ(Grid->columnCount(), 4);
}

TEST_F(GridPreview, WidthsFollowTheTextsUpToTwoHundred)
{
    Sample(1);
    // Field 1 of the sample is grid column 2; 100 characters at 8 pixels make the 800 below.
    SourceOptions->SampleRows[0][1] = QString(100, QLatin1Char('x'));
    Controller.SourceChanged();
    EXPECT_EQ(Grid->columnWidth(2), 800);
    // The limit of 200 acts on the width the column already has, not on a new long text: 800 was
    // accepted above and is cut only by this next fitting.
    FitGridColumnWidth(Grid, 2, QStringLiteral("y"));
    EXPECT_EQ(Grid->columnWidth(2), 200);
    EXPECT_EQ(Grid->columnWidth(0), 20);
}

TEST_F(GridPreview, SelectColumnInsideTheGridOnly)
{
    Sample(3);
    Controller.SourceChanged();
    // The count is one past the last column, here 4 with columns 0 to 3, and must select nothing.
    Controller.SelectColumn(Grid->columnCount());
    EXPECT_TRUE(Grid->selectedItems().isEmpty());
    Controller.SelectColumn(2);
    EXPECT_TRUE(Grid->selectionModel()->isColumnSelected(2, QModelIndex()));
    for (QTableWidgetItem *item : Grid->selectedItems())
        EXPECT_EQ(item->column(), 2);

    // Nothing is bound to this controller; the calls pass by returning.
    TNullPreviewController null;
    null.SelectColumn(1);
    null.SourceChanged();
    null.FieldMapChanged();
}

TEST_F(GridPreview, APackageWithoutThePreviewGridIsRefused)
{
    TGridPreviewController controller;
    TPartUIPackage plain;
    EXPECT_EQ(testsupport::MessageOf([&] { controller.BindUIPackage(&plain); }),
              QStringLiteral("Cast Error: TPartUIPackage to TGridPreviewUIPackage, Real type: TPartUIPackage"));
    QWidget empty;
    empty.setObjectName(QStringLiteral("SimpleSummaryDlg"));
    TGridPreviewUIPackage package;
    EXPECT_EQ(testsupport::MessageOf([&] { package.Bind(&empty); }),
              QStringLiteral("Can not find 'grdPreview' in 'SimpleSummaryDlg'"));
}
