// The source page's data grid: the counts of columns and rows for a source
// with and without samples, the widths, and a second fill over a smaller
// source leaving nothing of the first behind.
#include "wizards/tablesource/USourceDataGridMapper.h"
#include "convert/USourceOptions.h"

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

QString Cell(const QTableWidget &Grid, int Row, int Column)
{
    const QTableWidgetItem *item = Grid.item(Row, Column);
    return item ? item->text() : QString();
}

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
    EXPECT_EQ(f.Grid.rowCount(), 11);
    EXPECT_EQ(Cell(f.Grid, 0, 2), QStringLiteral("Name"));
    for (int j = 1; j <= 10; ++j)
        EXPECT_EQ(Cell(f.Grid, j, 0), QString::number(j));
    EXPECT_EQ(Cell(f.Grid, 10, 2), QStringLiteral("n9"));
}

TEST(SourceDataGrid, NoSamplesGiveTwoRowsAndNoColumnsTwoColumns)
{
    TGridFixture f;
    f.Source.OriginColumns = {QStringLiteral("Id")};
    f.Mapper.Fill();
    EXPECT_EQ(f.Grid.rowCount(), 2);
    EXPECT_EQ(Cell(f.Grid, 1, 1), QString());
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
    EXPECT_EQ(Cell(f.Grid, 0, 1), QStringLiteral("X"));
    EXPECT_EQ(Cell(f.Grid, 1, 1), QString()) << "the second row is empty";
    EXPECT_EQ(Cell(f.Grid, 1, 0), QString());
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
