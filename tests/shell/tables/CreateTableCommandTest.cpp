// Tables made through the create-table dialog and read back through the
// dictionary: from scratch on an object tree's side, from a source table's
// mapped structure and from a query's typed fields on the target side.
#include "TablesFixture.h"
#include "shell/tables/UCreateTableDlg.h"
#include "database/UDestTableCreator.h"
#include "shell/tables/UNewTableCreator.h"
#include "wizards/models/UQuerySourceOptions.h"
#include "shell/tables/USqlMessageForm.h"
#include "database/UTableCreateHelper.h"
#include "database/UTableCreator.h"
#include "wizards/models/UTableSourceOptions.h"

#include <QAction>
#include <QMenu>

namespace {

using tablestest::Dlg;
using tablestest::FactorySide;
using tablestest::ModalScript;

// The script hands each step a bare QWidget, so the cast is checked here: a different modal window
// ends in an exception with a plain message, and callers can use the reference without a null
// test.
TCreateTableDlg &AsDialog(QWidget *w)
{
    auto *dialog = dynamic_cast<TCreateTableDlg *>(w);
    if (!dialog)
        throw std::runtime_error("the modal window is not the create-table dialog");
    return *dialog;
}

// Step for the message form that follows a pressed OK. Execute does not return while a modal
// window is open, so each test that presses OK queues this as its second step.
void CloseMessageForm(QWidget *w)
{
    tablestest::CloseButton(*w)->click();
}

// Adds a column the way a user does, through the insert button, and then writes the cells of the
// new row. The pk flag ticks both the not-null and the key box; false clears both.
void AddRow(TCreateTableDlg &dialog, const QString &name, const QString &type, bool pk)
{
    QTableWidget *grid = tablestest::CreateTableControls(dialog).grdColumns;
    // Moving to the last row first makes successive calls append, so columns come out in call
    // order. On an empty grid the row is 0 - 1 = -1, which simply means no current cell.
    grid->setCurrentCell(grid->rowCount() - 1, 0);
    tablestest::CreateTableControls(dialog).btnInsertColumn->click();
    // Read after the click, because the button makes the inserted row current; before it this
    // would still be the old last row.
    const int row = grid->currentRow();
    grid->item(row, Dlg::clmFieldName)->setText(name);
    grid->item(row, Dlg::clmDataType)->setText(type);
    grid->item(row, Dlg::clmNotNull)->setCheckState(pk ? Qt::Checked : Qt::Unchecked);
    grid->item(row, Dlg::clmPK)->setCheckState(pk ? Qt::Checked : Qt::Unchecked);
}

// Writes each grid row as name:type with optional marks, so a whole structure can be compared as a
// string list. A key column of type integer reads "ID:integer:NN:PK"; the PK mark comes last,
// which lets a test check for it with endsWith.
QStringList Rows(const TCreateTableDlg &dialog)
{
    QStringList rows;
    const QTableWidget &grid = *tablestest::CreateTableControls(dialog).grdColumns;
    for (int r = 0; r < grid.rowCount(); ++r)
        rows << GridCellText(grid, r, Dlg::clmFieldName) + QLatin1Char(':') +
                    GridCellText(grid, r, Dlg::clmDataType) +
                    (GridCellChecked(grid, r, Dlg::clmNotNull) ? QStringLiteral(":NN") : QString()) +
                    (GridCellChecked(grid, r, Dlg::clmPK) ? QStringLiteral(":PK") : QString());
    return rows;
}

// Base for tests that need just one database side. The recorder collects the messages the program
// would show, so a test can also check that none came up.
class NewTableTest : public ::testing::Test
{
protected:
    void SetUp() override { tablestest::RegisterDialogs(); }
    TRecordingDialogServices Dialogs;
};

// Goes the whole way once: the script fills the dialog, Execute makes the table, and the
// dictionary is then asked for columns, key, type and index. The non-ASCII letters have to survive
// in the table, column and index names alike.
TEST_F(NewTableTest, AnEmptyDialogMakesATableWithNonAsciiNames)
{
    FactorySide db;
    ModalScript script;
    // The steps are queued before Execute is called, since Execute blocks in the dialog and the
    // test body gets no turn until the dialog has closed.
    script.Then([](QWidget *w) {
        TCreateTableDlg &dialog = AsDialog(w);
        EXPECT_EQ(tablestest::CreateTableControls(dialog).edtTableName->text(), QString());
        EXPECT_EQ(tablestest::CreateTableControls(dialog).grdColumns->rowCount(), 0);
        tablestest::CreateTableControls(dialog).edtTableName->setText(QStringLiteral("Bestellte_Stücke"));
        AddRow(dialog, QStringLiteral("ID"), QStringLiteral("Integer"), true);
        AddRow(dialog, QStringLiteral("Straße"), QStringLiteral("Text(255)"), false);
        AddRow(dialog, QStringLiteral("Unit_Price"), QStringLiteral("Currency"), false);
        // The cells below are written in row 0, so the inserted index has to land there; the
        // column it covers is given by name, as typed in the column grid.
        tablestest::CreateTableControls(dialog).btnInsertIndex->click();
        QTableWidget *indexes = tablestest::CreateTableControls(dialog).grdIndexes;
        indexes->item(0, Dlg::clmIndexName)->setText(QStringLiteral("ixStraße"));
        indexes->item(0, Dlg::clmColumns)->setText(QStringLiteral("Straße"));
        indexes->item(0, Dlg::clmIndexType)->setText(QStringLiteral("NON_UNIQUE"));
        tablestest::CreateTableControls(dialog).OKBtn->click();
    });
    script.Then(CloseMessageForm);
    TNewTableCreator creator(db.Side.get());
    EXPECT_TRUE(creator.Execute());
    EXPECT_EQ(creator.NewTableName, QStringLiteral("Bestellte_Stücke"));
    ASSERT_EQ(db.Tables(), QStringList{"Bestellte_Stücke"});
    const auto info = db.Info(QStringLiteral("Bestellte_Stücke"));
    EXPECT_EQ(info->Columns.ToStringList(), (QStringList{"ID", "Straße", "Unit_Price"}));
    EXPECT_TRUE(info->IsPrimaryKey(QStringLiteral("ID")));
    EXPECT_TRUE(info->IsNotNull(QStringLiteral("ID")));
    EXPECT_FALSE(info->IsPrimaryKey(QStringLiteral("Straße")));
    EXPECT_TRUE(info->Types.Values(QStringLiteral("Unit_Price")).contains(QLatin1String("currency"), Qt::CaseInsensitive))
        << info->Types.Text().toStdString();
    // An index missing from the list gives -1. Stopping here prints the list that was found
    // instead of comparing empty values below.
    ASSERT_NE(info->IndexColumns.IndexOfName(QStringLiteral("ixStraße")), -1) << info->IndexColumns.Text().toStdString();
    EXPECT_EQ(info->IndexColumns.Values(QStringLiteral("ixStraße")), QStringLiteral("Straße"));
    EXPECT_EQ(info->IndexKinds.Values(QStringLiteral("ixStraße")), QStringLiteral("NON_UNIQUE"));
}

// A column inserted by hand and only named: the statements View SQL shows
// are the ones OK runs, and the cell shows the type they carry.
TEST_F(NewTableTest, ANamedNewColumnIsCreatedWithTheTypeViewSqlShows)
{
    FactorySide db;
    ModalScript script;
    // Filled inside the dialog step and compared after Execute, because the dialog's controls can
    // be read only while it is open.
    QString shownType;
    QString shownSql;
    script.Then([&](QWidget *w) {
        TCreateTableDlg &dialog = AsDialog(w);
        const tablestest::CreateTableControls ui(dialog);
        ui.edtTableName->setText(QStringLiteral("Parts"));
        ui.btnInsertColumn->click();
        ui.grdColumns->item(0, Dlg::clmFieldName)->setText(QStringLiteral("pcol"));
        // Read before the view is switched, so this is the type the form itself shows for a column
        // whose type cell nobody touched.
        shownType = GridCellText(*ui.grdColumns, 0, Dlg::clmDataType);
        // The menu entry is found by its object name and triggered directly, without opening the
        // menu, which would be one more popup to steer.
        dialog.ChangeViewMenu().findChild<QAction *>(QStringLiteral("pmiViewSQL"))->trigger();
        shownSql = ui.synSql->toPlainText();
        dialog.ChangeViewMenu().findChild<QAction *>(QStringLiteral("pmiViewForm"))->trigger();
        ui.OKBtn->click();
        // A refused OK leaves the dialog open: end it so the test can report.
        if (dialog.isVisible())
            ui.CancelBtn->click();
    });
    script.Then(CloseMessageForm);
    TNewTableCreator creator(db.Side.get());
    // Kept in a variable and asserted only after the next three checks, so a refused OK still
    // reports the type, the SQL and the message shown.
    const bool created = creator.Execute();
    EXPECT_EQ(shownType, QStringLiteral("Text(255)"));
    EXPECT_TRUE(shownSql.contains(QStringLiteral("[pcol] Text(255)"))) << shownSql.toStdString();
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.LastMessage().toStdString();
    ASSERT_TRUE(created);
    ASSERT_EQ(db.Tables(), QStringList{"Parts"});
    const auto info = db.Info(QStringLiteral("Parts"));
    EXPECT_EQ(info->Columns.ToStringList(), QStringList{"pcol"});
    // Only the length is compared, since the dictionary may give the type another name than the
    // dialog's Text.
    EXPECT_TRUE(info->Types.Values(QStringLiteral("pcol")).endsWith(QStringLiteral("(255)")))
        << info->Types.Text().toStdString();
}

// The name typed into the dialog reaches NewTableName even on Cancel, so a caller has to go by the
// result of Execute and not by the name being filled.
TEST_F(NewTableTest, CancelReturnsFalseAndKeepsWhatTheEditShowed)
{
    FactorySide db;
    ModalScript script;
    // One step is enough here: Cancel runs no statement, so no message form follows.
    script.Then([](QWidget *w) {
        tablestest::CreateTableControls(AsDialog(w)).edtTableName->setText(QStringLiteral("Draft"));
        tablestest::CreateTableControls(AsDialog(w)).CancelBtn->click();
    });
    TNewTableCreator creator(db.Side.get());
    EXPECT_FALSE(creator.Execute());
    EXPECT_EQ(creator.NewTableName, QStringLiteral("Draft"));
    EXPECT_TRUE(db.Tables().isEmpty());
}

// The one-table copy's target page: the source and target files published
// as the wizards' sides, the creator bound to their parts.
class DestTableTest : public modelstest::ModelsTest
{
protected:
    // The base set-up has to run before the lines below, which use the source and target sides.
    // The source table has a column with a blank in its name and an index on it, so a rename shows
    // up in both places.
    void SetUp() override
    {
        tablestest::RegisterDialogs();
        ModelsTest::SetUp();
        Source->Exec(QStringLiteral("create table [Orders] ([ID] integer not null, [Customer Name] text(50) not null, "
                                    "[Price] currency, [Notes] memo, [Shipped] yesno, constraint [pk_Orders] "
                                    "primary key ([ID]))"));
        Source->Exec(QStringLiteral("create index [ixCustomer] on [Orders] ([Customer Name])"));
        // The dictionary and executor of the target serve the new table, the source dictionary the
        // structure to copy. All are borrowed through get(); the sides keep ownership.
        Creator = std::make_unique<TDestTableCreator>(Target->Dictionary.get(), QStringLiteral("Access"),
                                                      Target->Executor.get(), Source->Dictionary.get());
    }
    void TearDown() override
    {
        // The creator holds plain pointers into both sides, so it goes before the base class takes
        // them down.
        Creator.reset();
        ModelsTest::TearDown();
    }
    std::unique_ptr<TDestTableCreator> Creator;
    TRecordingDialogServices Dialogs;
};

TEST_F(DestTableTest, ATableSourceFillsTheDialogWithTheMappedStructure)
{
    // The test owns the options and the creator gets only a pointer, so they must stay alive until
    // Execute has returned.
    std::unique_ptr<TSourceOptions> options = Factory->NewSourceOptions(QStringLiteral("Table"));
    options->SetItemName(QStringLiteral("Orders"));
    Creator->SetSourceOptions(options.get());
    // Taken straight from the source dictionary as the yardstick for the comparison of types, keys
    // and not-null marks at the end.
    const auto source = Source->Dictionary->GetTableInfo(QString(), QStringLiteral("Orders"));
    ModalScript script;
    QStringList shown;
    script.Then([&shown](QWidget *w) {
        TCreateTableDlg &dialog = AsDialog(w);
        shown = Rows(dialog);
        EXPECT_EQ(tablestest::CreateTableControls(dialog).edtTableName->text(), QStringLiteral("Orders"));
        QTableWidget *indexes = tablestest::CreateTableControls(dialog).grdIndexes;
        QStringList names;
        // Gives entries such as "ixCustomer=Customer_Name", which shows that the new name is
        // already in the dialog before OK. The check asks only that this entry is present, so
        // further indexes do not matter.
        for (int r = 0; r < indexes->rowCount(); ++r)
            names << GridCellText(*indexes, r, Dlg::clmIndexName) + QLatin1Char('=') +
                         GridCellText(*indexes, r, Dlg::clmColumns);
        EXPECT_TRUE(names.contains(QStringLiteral("ixCustomer=Customer_Name"))) << names.join(' ').toStdString();
        tablestest::CreateTableControls(dialog).OKBtn->click();
    });
    script.Then(CloseMessageForm);
    EXPECT_TRUE(Creator->Execute());
    EXPECT_EQ(Creator->GetTableName(), QStringLiteral("Orders"));
    // Stops the test before shown[0] is read from a list that could be empty.
    ASSERT_EQ(shown.size(), 5);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("ID:"))) << shown.join(' ').toStdString();
    EXPECT_TRUE(shown[0].endsWith(QStringLiteral(":PK"))) << shown[0].toStdString();

    // New names follow the creator's rules: the blank becomes "_", and the
    // index follows its column's new name.
    ASSERT_EQ(Target->Tables(), QStringList{"Orders"});
    const auto made = Target->Dictionary->GetTableInfo(QString(), QStringLiteral("Orders"));
    const QStringList expected{"ID", "Customer_Name", "Price", "Notes", "Shipped"};
    ASSERT_EQ(made->Columns.ToStringList(), expected);
    for (int i = 0; i < expected.size(); ++i) {
        // Old and new columns are paired by position: at i = 1 the source has "Customer Name" and
        // the new table "Customer_Name". That holds because the column list was asserted first,
        // order included.
        const QString was = source->Columns[i];
        const QString now = expected[i];
        EXPECT_EQ(made->Types.Values(now).toLower(), source->Types.Values(was).toLower()) << now.toStdString();
        EXPECT_EQ(made->IsPrimaryKey(now), source->IsPrimaryKey(was)) << now.toStdString();
        EXPECT_EQ(made->IsNotNull(now), source->IsNotNull(was)) << now.toStdString();
    }
    EXPECT_EQ(made->IndexColumns.Values(QStringLiteral("ixCustomer")), QStringLiteral("Customer_Name"))
        << made->IndexColumns.Text().toStdString();
}

// The query returns ID and id, names that differ only in case and would clash in one Access table,
// so the second is expected as id_1. The blank in the item name turns into "_" as well.
TEST_F(DestTableTest, AQuerySourceFillsTheDialogWithTypedFieldsAndKeepsIdApartFromID)
{
    std::unique_ptr<TSourceOptions> options = Factory->NewSourceOptions(QStringLiteral("Query"));
    // The factory returns the base type, while the SQL text is set on the query type. This pointer
    // is only a second view of the object; options still owns it.
    auto *query = dynamic_cast<TQuerySourceOptions *>(options.get());
    ASSERT_NE(query, nullptr);
    query->SetSql(QStringLiteral("select [ID], [ID] as [id], [Price], [Notes], [Shipped] from [Orders]"));
    query->SetItemName(QStringLiteral("Order Copy"));
    Creator->SetSourceOptions(options.get());
    ModalScript script;
    QStringList shown;
    script.Then([&shown](QWidget *w) {
        TCreateTableDlg &dialog = AsDialog(w);
        shown = Rows(dialog);
        EXPECT_EQ(tablestest::CreateTableControls(dialog).edtTableName->text(), QStringLiteral("Order_Copy")) << "cleaned";
        tablestest::CreateTableControls(dialog).OKBtn->click();
    });
    script.Then(CloseMessageForm);
    EXPECT_TRUE(Creator->Execute());
    // Unlike a table source, the query's fields arrive without not-null or key marks, even for ID,
    // and Price comes as text(255) although the source column is currency.
    EXPECT_EQ(shown, (QStringList{"ID:integer", "id_1:integer", "Price:text(255)", "Notes:memo",
                                  "Shipped:yesno"}))
        << shown.join(' ').toStdString();
    ASSERT_EQ(Target->Tables(), QStringList{"Order_Copy"});
    const auto made = Target->Dictionary->GetTableInfo(QString(), QStringLiteral("Order_Copy"));
    EXPECT_EQ(made->Columns.ToStringList(), (QStringList{"ID", "id_1", "Price", "Notes", "Shipped"}));
}

// Needs no database: it covers only the hook through which the database code gets its dialog from
// the shell.
TEST(DestTableHook, WithoutARegisteredDialogTheCreatorRefusesClearly)
{
    // An empty maker stands for a program in which no dialog was registered.
    SetCreateTableCommandMaker({});
    try {
        CreateCreateTableCommand();
        FAIL() << "no dialog registered";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("The create-table dialog is not available."));
    }
    // The maker is shared by the whole process, so it is registered again here, both for the
    // checks below and for tests that run later.
    ShellTablesInit();
    EXPECT_TRUE(HasCreateTableCommandMaker());
    EXPECT_NE(CreateCreateTableCommand(), nullptr);
}

} // namespace
