// "New Table" on the query wizard's target page, through the program's
// window: log on to two real Access files, type a query with a join, ask for
// a new target table; the create-table dialog comes with the query's result
// columns typed for Access, its answer makes the table, the page selects it
// and the copy fills it with the query's rows.
#include "tests/shell/main/MainWindowLogon.h"
#include "TablesFixture.h"

#include "tests/support/DacRows.h"
#include "tests/support/RecordingDialogs.h"
#include "shell/tables/UCreateTableDlg.h"
#include "shell/tables/USqlMessageForm.h"
#include "shell/main/UMainForm.h"
#include "shell/product/UPlintfordSessionObjectFactory.h"
#include "wizards/forms/UWizardDlg.h"
#include "wizards/variants/UWizardHostDlg.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using namespace shelltest;
using tablestest::WhenModalOf;

namespace {

// Runs the query wizard in the main window up to its target page and asks there for a new table.
// One test follows the path to the end, from the result columns in the dialog to the copied rows
// in the target file; the other makes the query fail first and expects an error and an unchanged
// page. Handlers for modal windows are set up before the click that opens them, and the files are
// read back over separate connections.
const QString JoinQuery = QStringLiteral("select o.ID, c.Name, o.Amount, o.Shipped\n"
                                         "from Orders o inner join Customers c on c.ID = o.CustomerID\n"
                                         "where o.Amount > 10");

// Logs on to a source with two joinable tables and a target with one unrelated table, and holds
// the steps that the tests share.
class WindowQueryNewTable : public TMainWindowTest
{
protected:
    void SetUp() override
    {
        tablestest::RegisterDialogs();
        QStringList source = {
            QStringLiteral("create table Customers (ID long primary key, Name text(50))"),
            QStringLiteral("create table Orders (ID long primary key, CustomerID long, Amount double, "
                           "Shipped yesno)"),
            QStringLiteral("insert into Customers values (1, 'Ada')"),
            QStringLiteral("insert into Customers values (2, 'Grace')"),
        };
        // Amounts are 10, 20, 5, 40, 50 and 5 for IDs 1 to 6, so "Amount > 10" keeps 2, 4 and 5;
        // ID 1 sits exactly on the limit and drops out. Odd IDs belong to customer 2 and are
        // shipped (-1 is true in Access), even ones belong to customer 1.
        for (int i = 1; i <= 6; ++i)
            source << QStringLiteral("insert into Orders values (%1, %2, %3, %4)")
                          .arg(i)
                          .arg(i % 2 + 1)
                          .arg(i % 3 == 0 ? 5 : i * 10)
                          .arg(i % 2 ? -1 : 0);
        LogOnToNewFiles(QStringLiteral("window-query-new-table"), source,
                        {QStringLiteral("create table Existing (ID long)")});
    }
    static void Click(QDialog *host, const char *button) { Find<QPushButton>(Page(host), button)->click(); }
    static void Pick(QComboBox *combo, const QString &text)
    {
        const int index = combo->findText(text);
        // A failed assertion leaves only this function; the caller goes on with the combo as it
        // was.
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
        // Sent by hand, because setCurrentIndex alone does not emit activated.
        emit combo->activated(index);
    }

    // The query typed on the first page, then Next to the target page.
    static void TypeQueryAndGoOn(QDialog *host, const QString &sql)
    {
        Find<QPlainTextEdit>(Page(host), "edtSql")->setPlainText(sql);
        Click(host, "btnGetFields");
        Click(host, "btnNext");
    }

    QStringList Rows(const QString &file, const QString &sql) const
    {
        // A connection for this one read, closed on return, so the rows come from the file and not
        // from the program's own session.
        std::unique_ptr<TUniConnection> c = testsupport::ConnectAccess(file);
        return testsupport::RowsOf(*c, sql);
    }
};

TEST_F(WindowQueryNewTable, TheDialogDescribesTheQueryColumnsAndTheCopyFillsTheNewTable)
{
    ASSERT_TRUE(Sides->Target->GetDBLogon()->IsConnected());
    Dialogs.AnswerMessage(mrNo);  // the offer to save the session on Close
    QStringList pages;
    QString dialogName;
    QStringList dialogColumns;
    QString selected;
    QString output;
    WhenModal([&](QDialog *host) {
        TypeQueryAndGoOn(host, JoinQuery);
        pages << Page(host)->objectName();
        WhenModalOf<TCreateTableDlg>([&](TCreateTableDlg &dialog) {
            tablestest::CreateTableControls controls(dialog);
            dialogName = controls.edtTableName->text();
            // Name and type are joined into one text per row, with the type in lower case so that
            // its spelling in the grid does not matter.
            for (int r = 0; r < controls.grdColumns->rowCount(); ++r)
                dialogColumns << GridCellText(*controls.grdColumns, r, TCreateTableDlg::clmFieldName) +
                                     QLatin1Char(':') +
                                     GridCellText(*controls.grdColumns, r, TCreateTableDlg::clmDataType).toLower();
            controls.edtTableName->setText(QStringLiteral("BigOrders"));
            // Must be waiting before OK is clicked, as the message form opens during that click.
            WhenModalOf<TSqlMessageForm>([](TSqlMessageForm &form) { tablestest::CloseButton(form)->click(); });
            controls.OKBtn->click();
            if (dialog.isVisible()) {
                // A refused answer is turned into a failure, and the dialog is rejected so that
                // its modal run ends.
                ADD_FAILURE() << "the dialog refused its answer: "
                              << Dialogs.Messages().join(QLatin1Char('|')).toStdString();
                dialog.reject();
            }
        });
        Find<QToolButton>(Page(host), "btnNewTable")->click();
        // Read after the click has returned, when the dialog is closed and the page has made its
        // selection.
        selected = Find<QComboBox>(Page(host), "cbbDestTable")->currentText();
        Pick(Find<QComboBox>(Page(host), "cbbLoadType"), QStringLiteral("Append"));
        Click(host, "btnNext");
        pages << Page(host)->objectName();
        Click(host, "btnNext");  // Summary's Next runs the copy
        pages << Page(host)->objectName();
        // The output control exists only if the copy got that far. Without it the text stays
        // empty, and the checks below report the page that was reached.
        if (auto *memo = Page(host)->findChild<QPlainTextEdit *>(QStringLiteral("memOutput")))
            output = memo->toPlainText();
        // The button depends on the page reached, so the wizard also closes after a failed step
        // and the trigger below can return.
        Click(host, pages.last() == QLatin1String("OutputDlg") ? "btnClose" : "btnCancel");
    });
    Find<QAction>(Main.get(), "actWizardQuery")->trigger();

    EXPECT_EQ(pages, QStringList({"SetTableDlg", "PreviewSummaryDlg", "OutputDlg"}))
        << Dialogs.Messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialogName, QStringLiteral("Data"));
    // The types are those of the target's list, not the source's: Name was declared text(50) and
    // arrives as text(255), and the double Amount as number.
    EXPECT_EQ(dialogColumns, QStringList({"ID:integer", "Name:text(255)", "Amount:number", "Shipped:yesno"}));
    EXPECT_EQ(selected, QStringLiteral("BigOrders"));
    EXPECT_TRUE(output.contains(QStringLiteral("Total Convert Records:"))) << output.toStdString();
    for (const auto &message : Dialogs.Shown())
        EXPECT_NE(message.Type, TMsgDlgType::mtError) << message.Text.toStdString();

    // The source runs the same join for the expected rows. Both sides are sorted by ID because a
    // query without an order promises none.
    const QStringList expected = Rows(SourceFile, QStringLiteral("select o.ID, c.Name, o.Amount, o.Shipped from Orders o "
                                                                 "inner join Customers c on c.ID = o.CustomerID "
                                                                 "where o.Amount > 10 order by o.ID"));
    // Guards the comparison below, since two empty lists would be equal as well.
    EXPECT_EQ(expected.size(), 3);
    EXPECT_EQ(Rows(TargetFile, QStringLiteral("select ID, Name, Amount, Shipped from BigOrders order by ID")), expected);
}

// A query the source refuses cannot describe its columns: the click says so
// and leaves the page as it was.
TEST_F(WindowQueryNewTable, AQueryThatCannotRunShowsWhyInsteadOfNothing)
{
    Dialogs.AnswerMessage(mrNo);
    QString page;
    bool dialogOpened = false;
    QStringList offered;
    WhenModal([&](QDialog *host) {
        TypeQueryAndGoOn(host, JoinQuery);
        page = Page(host)->objectName();
        // The query's table goes away behind the wizard's back.
        {
            // The inner block closes this connection before the page is used again. The wizard has
            // already read the fields, so the query fails only when the new table is asked for.
            std::unique_ptr<TUniConnection> c = testsupport::ConnectAccess(SourceFile);
            c->ExecSQL(QStringLiteral("drop table Customers"));
        }
        // Leaves only messages from the click below, so that the first one shown is the one to
        // check.
        Dialogs.Clear();
        WhenModalOf<TCreateTableDlg>([&](TCreateTableDlg &dialog) {
            // Reached only if the dialog opens despite the failed query. Rejecting it lets the
            // test end and report that.
            dialogOpened = true;
            dialog.reject();
        });
        Find<QToolButton>(Page(host), "btnNewTable")->click();
        auto *destTable = Find<QComboBox>(Page(host), "cbbDestTable");
        for (int i = 0; i < destTable->count(); ++i)
            offered << destTable->itemText(i);
        // Cancel brings the offer to save the session, so its answer is put in place first.
        Dialogs.AnswerMessage(mrNo);
        Click(host, "btnCancel");
    });
    Find<QAction>(Main.get(), "actWizardQuery")->trigger();

    ASSERT_EQ(page, QStringLiteral("SetTableDlg"));
    EXPECT_FALSE(dialogOpened);
    // Stops here if nothing was shown, as the next line takes the first message.
    ASSERT_FALSE(Dialogs.Shown().isEmpty());
    const auto &shown = Dialogs.Shown().first();
    EXPECT_EQ(shown.Type, TMsgDlgType::mtError);
    // Only the name of the dropped table is required; the rest of the wording is left open.
    EXPECT_TRUE(shown.Text.contains(QStringLiteral("Customers"))) << shown.Text.toStdString();
    EXPECT_EQ(offered, QStringList({"Existing"}));
}

} // namespace
