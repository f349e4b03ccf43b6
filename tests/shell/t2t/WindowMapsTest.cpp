// The columns map of the wizard's Set Target page edited by hand, and table
// names that need quoting or hold letters beyond ASCII, through the main
// window's table-to-table wizard; the target is read back row by row.
#include "TableToTableWindow.h"

#include "wizards/fieldmap/UFieldMapView.h"

#include <QApplication>
#include <QTableWidget>
#include <QTest>

using namespace shelltest;

namespace {

class WindowMaps : public TableToTableWindow
{
protected:
    static int RowOf(QTableWidget *grid, const QString &source)
    {
        for (int row = 0; row < grid->rowCount(); ++row)
            if (grid->item(row, TFieldMapView::ColSourceField)->text() == source)
                return row;
        return -1;
    }

    // The editor the grid opens on a cell, found by its name.
    template <class Editor>
    static Editor *Edit(QTableWidget *grid, int row, int column, const char *name)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        grid->setCurrentCell(row, column);
        grid->editItem(grid->item(row, column));
        return grid->viewport()->findChild<Editor *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    }
};

} // namespace

TEST_F(WindowMaps, AColumnLeftOutADateFormatChosenAndTheNullIfText)
{
    MakeFiles({QStringLiteral("create table People (ID long primary key, Name text(50), Born text(20), "
                              "Note text(50))"),
               QStringLiteral("insert into People values (1, 'Ann', '01-05-2001', 'one')"),
               QStringLiteral("insert into People values (2, 'NULL', '03-11-1999', 'two')"),
               QStringLiteral("insert into People values (3, 'Cleo', '03-02-2000', 'three')")},
              {QStringLiteral("create table People (ID long primary key, Name text(50), Born datetime, "
                              "Note text(50))")});
    LogOn();
    QString nullIf;
    QString autoFormat;
    TTableCopy copy{QStringLiteral("People"), QStringLiteral("People")};
    copy.OnTarget = [&](QWidget *page) {
        auto *grid = Find<QTableWidget>(page, "grdFields");
        ASSERT_EQ(grid->rowCount(), 4);
        // The map the page made by name, with the text that stands for null.
        nullIf = grid->item(RowOf(grid, QStringLiteral("Name")), TFieldMapView::ColNullIf)->text();

        grid->setCurrentCell(RowOf(grid, QStringLiteral("Note")), TFieldMapView::ColInclude);
        QTest::keyClick(grid, Qt::Key_Space);

        const int born = RowOf(grid, QStringLiteral("Born"));
        auto *format = Edit<QComboBox>(grid, born, TFieldMapView::ColFormat, "cbbFormatEditor");
        ASSERT_NE(format, nullptr);
        // Every date could be read day first; the user knows the month is.
        autoFormat = grid->item(born, TFieldMapView::ColFormat)->text();
        Pick(format, QStringLiteral("mm-dd-yyyy"));
        QTest::keyClick(format, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(grid->item(born, TFieldMapView::ColFormat)->text(), QStringLiteral("mm-dd-yyyy"));
    };
    const TWalked walked = Walk(copy);
    ASSERT_TRUE(walked.LeftTargetPage) << Seen(walked);
    ExpectNoError();
    EXPECT_EQ(nullIf, QStringLiteral("NULL"));
    EXPECT_NE(autoFormat, QStringLiteral("mm-dd-yyyy"));
    EXPECT_EQ(TargetRows(QStringLiteral("select ID, Name, Born, Note from People order by ID")),
              QStringList({"1|Ann|2001-01-05 00:00:00|<null>", "2|<null>|1999-03-11 00:00:00|<null>",
                           "3|Cleo|2000-03-02 00:00:00|<null>"}))
        << Seen(walked);
}

// Names the SQL must quote, and letters beyond ASCII, on both sides: the
// source table, the target table and their columns.
struct TNameCase
{
    const char *Name;
    const char *SourceTable;
    const char *TargetTable;
    const char *Column;
};

class WindowNames : public TableToTableWindow, public ::testing::WithParamInterface<TNameCase>
{
};

TEST_P(WindowNames, CopyEveryRowBetweenTablesOfSuchNames)
{
    const TNameCase &c = GetParam();
    const QString source = QString::fromUtf8(c.SourceTable);
    const QString target = QString::fromUtf8(c.TargetTable);
    const QString column = QString::fromUtf8(c.Column);
    const QString create = QStringLiteral("create table [%1] (ID long primary key, [%2] text(50))");
    MakeFiles({create.arg(source, column),
               QStringLiteral("insert into [%1] values (1, 'Crème brûlée')").arg(source),
               QStringLiteral("insert into [%1] values (2, 'Łosoś wędzony')").arg(source),
               QStringLiteral("insert into [%1] values (3, '山田 太郎')").arg(source)},
              {create.arg(target, column)});
    LogOn();
    const TWalked walked = Walk({source, target});
    ASSERT_EQ(walked.Pages.size(), 4) << Seen(walked);
    ExpectNoError();
    EXPECT_TRUE(walked.Log.contains(QStringLiteral("Total Convert Records: 3"))) << Seen(walked);
    EXPECT_EQ(TargetRows(QStringLiteral("select ID, [%1] from [%2] order by ID").arg(column, target)),
              QStringList({QStringLiteral("1|Crème brûlée"), QStringLiteral("2|Łosoś wędzony"),
                           QStringLiteral("3|山田 太郎")}))
        << Seen(walked);
}

const TNameCase NameCases[] = {
    {"Blank", "Order Lines", "Order Lines Copy", "Product Name"},
    {"NonAscii", "Bestellübersicht", "Zamówienia Łódź", "Größe"},
};

INSTANTIATE_TEST_SUITE_P(SetTarget, WindowNames, ::testing::ValuesIn(NameCases),
                         [](const ::testing::TestParamInfo<TNameCase> &info) { return std::string(info.param.Name); });
