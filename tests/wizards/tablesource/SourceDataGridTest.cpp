// The source page's data grid: the counts of columns and rows for a source
// with and without samples, the widths, and a second fill over a smaller
// source leaving nothing of the first behind.
#include "wizards/tablesource/USourceDataGridMapper.h"
#include "convert/USourceOptions.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// Columns and samples as the options hold them after reading a table.
class TSampledSource : public TSourceOptions
{
public:
    std::unique_ptr<TDataReader> CreateDataReader() override { return nullptr; }
    void ConfigDataReader() override {}
    QString GetSourceText() const override { return QString(); }
    QString GetItemName() const override { return QString(); }
    void SetItemName(const QString &) override {}
    void SetParam(const QString &, const QString &) override {}
    QString GetParam(const QString &) const override { return QString(); }
};

struct TGridFixture
{
    QTableWidget Grid;
    TSampledSource Source;
    TSourceDataGridMapper Mapper;
    TGridFixture()
    {
        QFont font = Grid.font();
        font.setPointSizeF(8);
        Grid.setFont(font);
        Mapper.Grid = &Grid;
        Mapper.SourceOptions = &Source;
    }
};

TEST(SourceDataGrid, ThreeColumnsAndTenRows)
{
    TGridFixture f;
    f.Source.OriginColumns = {QStringLiteral("Id"), QStringLiteral("Name"), QStringLiteral("City")};
    for (int j = 0; j < 10; ++j)
        f.Source.SampleRows << QStringList{QString::number(j), QStringLiteral("n%1").arg(j), QStringLiteral("c")};
    f.Mapper.Fill();
    EXPECT_EQ(f.Grid.columnCount(), 4);
    EXPECT_EQ(GridRowCount(&f.Grid), 11);
    EXPECT_EQ(GridCell(&f.Grid, 0, 2), QStringLiteral("Name"));
    for (int j = 1; j <= 10; ++j)
        EXPECT_EQ(GridCell(&f.Grid, j, 0), QString::number(j));
    EXPECT_EQ(GridCell(&f.Grid, 10, 2), QStringLiteral("n9"));
}

// The names row is the widget's header: a screen reader announces the names
// as the columns' headers, the data rows hold only data, and no column shows
// its number as its name.
TEST(SourceDataGrid, TheNamesRowIsTheWidgetsHeaderNotADataRow)
{
    TGridFixture f;
    f.Source.OriginColumns = {QStringLiteral("Id"), QStringLiteral("Name")};
    f.Source.SampleRows = {{QStringLiteral("1"), QStringLiteral("Ada")}, {QStringLiteral("2"), QStringLiteral("Grace")}};
    f.Mapper.Fill();
    QAbstractItemModel *model = f.Grid.model();
    ASSERT_EQ(model->rowCount(), 2) << "only the samples are rows";
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QString());
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Id"));
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Name"));
    EXPECT_EQ(model->index(0, 2).data().toString(), QStringLiteral("Ada"));
    EXPECT_EQ(model->index(1, 0).data().toString(), QStringLiteral("2"));
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&f.Grid);
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->tableInterface(), nullptr);
    EXPECT_EQ(accessible->tableInterface()->rowCount(), 2);
    EXPECT_EQ(accessible->tableInterface()->columnDescription(2), QStringLiteral("Name"));

    // A source without columns: the two columns are nameless, not "1" and "2".
    f.Source.OriginColumns.clear();
    f.Source.SampleRows.clear();
    f.Mapper.Fill();
    ASSERT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QString());
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QString());
    EXPECT_EQ(model->rowCount(), 1);
}

TEST(SourceDataGrid, NoSamplesGiveTwoRowsAndNoColumnsTwoColumns)
{
    TGridFixture f;
    f.Source.OriginColumns = {QStringLiteral("Id")};
    f.Mapper.Fill();
    EXPECT_EQ(GridRowCount(&f.Grid), 2);
    EXPECT_EQ(GridCell(&f.Grid, 1, 1), QString());
    f.Source.OriginColumns.clear();
    f.Mapper.Fill();
    EXPECT_EQ(f.Grid.columnCount(), 2);
}

TEST(SourceDataGrid, SecondFillLeavesNothingOfTheFirst)
{
    TGridFixture f;
    f.Source.OriginColumns = {QStringLiteral("A"), QStringLiteral("B")};
    f.Source.SampleRows = {{QStringLiteral("a1"), QStringLiteral("b1")}, {QStringLiteral("a2"), QStringLiteral("b2")}};
    f.Mapper.Fill();
    f.Source.OriginColumns = {QStringLiteral("X")};
    f.Source.SampleRows.clear();
    f.Mapper.Fill();
    EXPECT_EQ(GridCell(&f.Grid, 0, 1), QStringLiteral("X"));
    EXPECT_EQ(GridCell(&f.Grid, 1, 1), QString()) << "the second row is empty";
    EXPECT_EQ(GridCell(&f.Grid, 1, 0), QString());
}

TEST(SourceDataGrid, LongValueWidensAndTheNextFittingCapsAt200)
{
    TGridFixture f;
    f.Grid.setColumnCount(2);
    f.Grid.setColumnWidth(1, 64);
    FitGridColumnWidth(&f.Grid, 1, QString(100, QLatin1Char('x')));
    EXPECT_EQ(f.Grid.columnWidth(1), 800);
    FitGridColumnWidth(&f.Grid, 1, QStringLiteral("y"));
    EXPECT_EQ(f.Grid.columnWidth(1), 200);
    FitGridColumnWidth(&f.Grid, 2, QStringLiteral("beyond the grid"));
}

} // namespace
