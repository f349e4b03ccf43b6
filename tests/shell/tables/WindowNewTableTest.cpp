// The destination page's "Create New Table" through the program's window:
// log on to two real Access files, start the table copy from the main
// window, choose the source table and ask for a new target table; the
// create-table dialog comes filled from the source table, its answer makes
// the table, and the page then offers and shows it.
#include "tests/shell/main/MainWindowLogon.h"
#include "TablesFixture.h"

#include "tests/support/RecordingDialogs.h"
#include "shell/tables/UCreateTableDlg.h"
#include "shell/tables/USqlMessageForm.h"
#include "shell/main/UMainForm.h"
#include "shell/product/UPlintfordSessionObjectFactory.h"
#include "wizards/forms/UWizardDlg.h"
#include "wizards/variants/UWizardHostDlg.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

using namespace shelltest;
using tablestest::WhenModalOf;

namespace {

// Runs the table-copy wizard in the main window, from the choice of a source table to the creation
// of a new target table, and checks the result in the target file. Each modal window blocks the
// click that opens it, so the handler for a window is set up before that click, and the handlers
// nest as the windows do. They only collect values into locals; most checks follow once the wizard
// has closed.
class WindowNewTable : public TMainWindowTest
{
protected:
    void SetUp() override
    {
        // Installs the create-table hook before the wizard can need it.
        tablestest::RegisterDialogs();
        // The first list fills the source file and the second the target. Orders has a column name
        // with a blank, so the dialog has a name to clean.
        LogOnToNewFiles(QStringLiteral("window-new-table"),
                        {QStringLiteral("create table Orders (ID long primary key, [Customer Name] "
                                        "text(50) not null, Price currency, Notes memo)"),
                         QStringLiteral("insert into Orders values (1, 'Ada', 2.5, 'first')")},
                        {QStringLiteral("create table Existing (ID long)")});
    }
};

TEST_F(WindowNewTable, TheDialogComesFilledFromTheSourceTableAndThePageShowsTheNewTable)
{
    ASSERT_TRUE(Sides->Target->GetDBLogon()->IsConnected());
    Dialogs.AnswerMessage(mrNo);  // the offer to save the session on Cancel
    QString page;
    QString dialogName;
    QStringList dialogColumns;
    QStringList offered;
    QString shown;
    WhenModal([&](QDialog *host) {
        auto *sourceTable = Find<QComboBox>(Page(host), "cbbSourceTable");
        sourceTable->setCurrentIndex(sourceTable->findText(QStringLiteral("Orders")));
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal is
        // sent by hand.
        emit sourceTable->activated(sourceTable->currentIndex());
        Find<QPushButton>(Page(host), "btnNext")->click();
        page = Page(host)->objectName();
        bool statementShown = false;
        // Set up before the click on btnNewTable below, which does not return until the dialog has
        // closed.
        WhenModalOf<TCreateTableDlg>([&](TCreateTableDlg &dialog) {
            tablestest::CreateTableControls controls(dialog);
            dialogName = controls.edtTableName->text();
            for (int r = 0; r < controls.grdColumns->rowCount(); ++r)
                dialogColumns << GridCellText(*controls.grdColumns, r, TCreateTableDlg::clmFieldName);
            controls.edtTableName->setText(QStringLiteral("Order_Copy"));
            // The statement that made the table is shown next.
            WhenModalOf<TSqlMessageForm>([&](TSqlMessageForm &form) {
                statementShown = true;
                tablestest::CloseButton(form)->click();
            });
            controls.OKBtn->click();
            // Still visible means the answer was refused. Rejecting the dialog ends its modal run,
            // so the test fails with the messages instead of hanging.
            if (dialog.isVisible()) {
                ADD_FAILURE() << "the dialog refused its answer: "
                              << Dialogs.Messages().join(QLatin1Char('|')).toStdString();
                dialog.reject();
            }
        });
        Find<QToolButton>(Page(host), "btnNewTable")->click();
        EXPECT_TRUE(statementShown);
        auto *destTable = Find<QComboBox>(Page(host), "cbbDestTable");
        for (int i = 0; i < destTable->count(); ++i)
            offered << destTable->itemText(i);
        shown = destTable->currentText();
        Find<QPushButton>(Page(host), "btnCancel")->click();
    });
    // Starts the modal run that the handler above works in; the checks below need it finished.
    Find<QAction>(Main.get(), "actWizardTable")->trigger();

    EXPECT_EQ(page, QStringLiteral("SetTableDlg"));
    EXPECT_EQ(dialogName, QStringLiteral("Orders"));
    // The blank in "Customer Name" became an underscore, and the new table below carries the same
    // name.
    EXPECT_EQ(dialogColumns, QStringList({"ID", "Customer_Name", "Price", "Notes"}));
    EXPECT_EQ(offered, QStringList({"Existing", "Order_Copy"}));
    EXPECT_EQ(shown, QStringLiteral("Order_Copy"));
    for (const auto &message : Dialogs.Shown())
        EXPECT_NE(message.Type, TMsgDlgType::mtError) << message.Text.toStdString();
    // The flag picks the constructor that opens an existing file instead of creating one. A
    // connection of its own shows that the table is in the file and not just in the page's list.
    tablestest::FactorySide target(TargetFile, true);
    EXPECT_EQ(target.Tables(), QStringList({"Existing", "Order_Copy"}));
    EXPECT_EQ(target.Info(QStringLiteral("Order_Copy"))->Columns.ToStringList(),
              QStringList({"ID", "Customer_Name", "Price", "Notes"}));
}

} // namespace
