// The grids that show a source's rows before a copy, through the program's
// window: the source page's data grid of the table and of the query wizard
// and the Summary page's preview show the column names as the grid's own
// header, so a screen reader announces them as the columns' headers and a
// selection takes only data.
#include "TableToTableWindow.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QHeaderView>
#include <QTableWidget>

using namespace shelltest;

namespace {

class WindowGridHeaders : public TableToTableWindow
{
protected:
    void SetUp() override
    {
        TableToTableWindow::SetUp();
        MakeFiles({QStringLiteral("create table Orders (ID long primary key, Name text(50), Qty double)"),
                   QStringLiteral("insert into Orders values (1, 'first', 1.5)"),
                   QStringLiteral("insert into Orders values (2, 'second', 2.5)")},
                  {QStringLiteral("create table Sales (Code long primary key, Label text(50), Amount double)")});
    }

    // The grid's header holds the names over the row numbers' column; its
    // rows hold the samples and nothing else.
    static void ExpectNamesAreTheHeader(QTableWidget *grid, const QStringList &names, const QStringList &rows)
    {
        ASSERT_NE(grid, nullptr);
        SCOPED_TRACE(grid->objectName().toStdString() + " of " + grid->window()->objectName().toStdString());
        EXPECT_TRUE(grid->horizontalHeader()->isVisibleTo(grid));
        QAbstractItemModel *model = grid->model();
        ASSERT_EQ(model->columnCount(), names.size() + 1);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(grid);
        ASSERT_TRUE(accessible && accessible->tableInterface());
        EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QString()) << "the row numbers' column";
        for (int k = 0; k < names.size(); ++k) {
            EXPECT_EQ(model->headerData(k + 1, Qt::Horizontal).toString(), names[k]);
            EXPECT_EQ(accessible->tableInterface()->columnDescription(k + 1), names[k]);
        }
        QStringList shown;
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < model->columnCount(); ++c)
                cells << model->index(r, c).data().toString();
            shown << cells.join(QLatin1Char('|'));
        }
        EXPECT_EQ(shown, rows);
        grid->selectAll();
        const QModelIndexList selected = grid->selectionModel()->selectedIndexes();
        EXPECT_EQ(selected.size(), model->rowCount() * model->columnCount()) << "a selection takes data only";
        for (const QModelIndex &index : selected)
            EXPECT_FALSE(names.contains(index.data().toString())) << index.data().toString().toStdString();
    }
};

} // namespace

TEST_F(WindowGridHeaders, TheSourceGridAndThePreviewOfTheTableWizard)
{
    LogOn();
    bool sourceSeen = false;
    bool previewSeen = false;
    TTableCopy copy{QStringLiteral("Orders"), QStringLiteral("Sales")};
    copy.OnSource = [&](QWidget *page) {
        sourceSeen = true;
        ExpectNamesAreTheHeader(Find<QTableWidget>(page, "grdData"),
                                {QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Qty")},
                                {QStringLiteral("1|1|first|1.5"), QStringLiteral("2|2|second|2.5")});
    };
    copy.OnSummary = [&](QWidget *page) {
        previewSeen = true;
        // The target's names, mapped by position.
        ExpectNamesAreTheHeader(Find<QTableWidget>(page, "grdPreview"),
                                {QStringLiteral("Code"), QStringLiteral("Label"), QStringLiteral("Amount")},
                                {QStringLiteral("1|1|first|1.5"), QStringLiteral("2|2|second|2.5")});
    };
    const TWalked walked = Walk(copy);
    EXPECT_TRUE(sourceSeen && previewSeen) << Seen(walked);
    ExpectNoError();
    EXPECT_EQ(TargetRows(QStringLiteral("select Code, Label, Amount from Sales order by Code")),
              (QStringList{QStringLiteral("1|first|1.5"), QStringLiteral("2|second|2.5")}));
}

TEST_F(WindowGridHeaders, TheSourceGridOfTheQueryWizard)
{
    LogOn();
    bool seen = false;
    Dialogs.AnswerMessage(mrNo);  // the offer to save the session on closing
    WhenModal([&](QDialog *host) {
        QWidget *page = Page(host);
        Find<QPlainTextEdit>(page, "edtSql")->setPlainText(QStringLiteral("select Name, Qty from Orders order by ID"));
        Find<QPushButton>(page, "btnGetFields")->click();
        seen = true;
        ExpectNamesAreTheHeader(Find<QTableWidget>(page, "grdData"), {QStringLiteral("Name"), QStringLiteral("Qty")},
                                {QStringLiteral("1|first|1.5"), QStringLiteral("2|second|2.5")});
        Find<QPushButton>(page, "btnCancel")->click();
    });
    Find<QAction>(Main.get(), "actWizardQuery")->trigger();
    EXPECT_TRUE(seen);
    ExpectNoError();
}
