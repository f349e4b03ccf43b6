// The create-table dialog on an Access side: its set-up for the kind, every
// validation message with the place it focuses, the fills, the field-type
// modes, the statements view and the Created flag across runs.
#include "TablesFixture.h"
#include "shell/tables/UCreateTableDlg.h"
#include "shell/tables/USqlMessageForm.h"
#include "database/UTableCreator.h"

#include <QAction>
#include <QMenu>
#include <QTest>

namespace {

using tablestest::FactorySide;
using tablestest::ModalScript;
using tablestest::Dlg;

// Drives the create-table dialog through its own widgets against a real Access file and judges it
// by cell texts, recorded messages and the tables found in the database. The fixture builds the
// side, the creator and the dialog for each test, and its helpers fill grid rows through the
// insert buttons as a user would. Validation runs as a parameterised suite over a list of cases,
// where each case fills the form, clicks OK and expects one message and one focused place. Tests
// that call exec need their answers queued beforehand, because the call returns only when the
// dialog closes.
class CreateTableDlgTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        // The side comes first because the creator takes its executor and the dialog its
        // dictionary from it.
        Db = std::make_unique<FactorySide>();
        Creator = TDBObjectFactory::CreateTableCreator(QStringLiteral("Access"));
        Creator->SetSqlExecutor(Db->Side->GetSqlExecutor());
        Dialog = std::make_unique<TCreateTableDlg>();
        Dialog->SetTableCreator(Creator.get());
        Dialog->SetDictionary(&Db->Dictionary());
    }
    void TearDown() override
    {
        // The dialog holds raw pointers to the creator and the dictionary, and the creator holds
        // the side's executor, so each user goes before what it uses. Resetting here also ends the
        // dialog while Dialogs still exists; plain member destruction would take Dialogs first, as
        // it is declared last.
        Dialog.reset();
        Creator.reset();
        Db.reset();
    }

    // Looks the whole set of controls up again on each call, and throws if one of them is absent.
    tablestest::CreateTableControls ui() { return tablestest::CreateTableControls(*Dialog); }
    QTableWidget *Columns() { return ui().grdColumns; }
    QTableWidget *Indexes() { return ui().grdIndexes; }

    // A new column row through the insert button, filled in.
    void AddColumn(const QString &name, const QString &type, bool pk = false, bool notNull = false)
    {
        // A new row goes in after the current one, so making the last row current turns the insert
        // into an append. On an empty grid this is row -1, which means no current cell, and the
        // new row becomes row 0.
        Columns()->setCurrentCell(Columns()->rowCount() - 1, 0);
        ui().btnInsertColumn->click();
        // The insert button makes its new row current, so the row to fill is read back from the
        // grid.
        const int row = Columns()->currentRow();
        Columns()->item(row, Dlg::clmFieldName)->setText(name);
        Columns()->item(row, Dlg::clmDataType)->setText(type);
        // Not Null is set before the key because clearing Not Null clears the key. The other order
        // could lose the key when a case asks for pk without notNull, as KeyOnMemo does.
        Columns()->item(row, Dlg::clmNotNull)->setCheckState(notNull ? Qt::Checked : Qt::Unchecked);
        Columns()->item(row, Dlg::clmPK)->setCheckState(pk ? Qt::Checked : Qt::Unchecked);
    }
    void AddIndex(const QString &name, const QString &columns, const QString &kind = QStringLiteral("UNIQUE"))
    {
        // Appends in the same way as AddColumn: the last row is made current, and -1 stands for an
        // empty grid.
        Indexes()->setCurrentCell(Indexes()->rowCount() - 1, 0);
        ui().btnInsertIndex->click();
        const int row = Indexes()->currentRow();
        Indexes()->item(row, Dlg::clmIndexName)->setText(name);
        Indexes()->item(row, Dlg::clmColumns)->setText(columns);
        Indexes()->item(row, Dlg::clmIndexType)->setText(kind);
    }

    std::unique_ptr<FactorySide> Db;
    // Owned here; the dialog only gets the plain pointer.
    std::unique_ptr<TTableCreator> Creator;
    std::unique_ptr<TCreateTableDlg> Dialog;
    // Collects the messages shown during a test, so that clicks which raise one can be checked
    // afterwards.
    TRecordingDialogServices Dialogs;
};

TEST_F(CreateTableDlgTest, AccessOffersItsTypesAndModesAndNoDefaultsSchemasOrAutoIncrement)
{
    EXPECT_EQ(Dialog->windowTitle(), QStringLiteral("Create Table"));
    EXPECT_TRUE(Columns()->isColumnHidden(Dlg::clmDefaultValue));
    EXPECT_TRUE(Columns()->isColumnHidden(Dlg::clmAutoInc));
    EXPECT_FALSE(Columns()->isColumnHidden(Dlg::clmNotNull));
    // The dialog is never shown in this test, so isVisible would be false for every control.
    // isVisibleTo asks whether the control would appear if the dialog did.
    EXPECT_FALSE(ui().cbbSchema->isVisibleTo(Dialog.get()));
    EXPECT_FALSE(ui().lblSchema->isVisibleTo(Dialog.get()));
    EXPECT_TRUE(ui().pcTable->isTabVisible(ui().pcTable->indexOf(ui().tsIndexes)));
    QStringList modes;
    for (int i = 0; i < ui().cbbFieldTypeMode->count(); ++i)
        modes << ui().cbbFieldTypeMode->itemText(i);
    EXPECT_EQ(modes, (QStringList{"Auto Detect", "text(255)", "memo"}));
    // The first entry matters beyond its place in the list: a new column row starts with it, and a
    // listed field without a type falls back to it.
    EXPECT_EQ(Creator->TypeList().first(), QStringLiteral("Text(255)"));
    QStringList headers;
    for (int c = 0; c < Columns()->columnCount(); ++c)
        headers << Columns()->horizontalHeaderItem(c)->text();
    EXPECT_EQ(headers, (QStringList{"Field Name", "Data Type", "Default ", "Not Null", "Primary Key",
                                    "Auto Increament"}));
    // The caption names the view now showing, not the one a click would bring; after a switch to
    // the statements it reads "View SQL".
    EXPECT_EQ(testsupport::shownText(ui().btnChangeView->text()), QStringLiteral("View Form"));
    EXPECT_EQ(ui().btnChangeView->popupMode(), QToolButton::MenuButtonPopup);
}

TEST_F(CreateTableDlgTest, ANewRowStartsWithTheFirstTypeAndAnIndexRowStartsUnique)
{
    ui().btnInsertColumn->click();
    ui().btnInsertIndex->click();
    EXPECT_EQ(GridCellText(*Columns(), 0, Dlg::clmDataType), QStringLiteral("Text(255)"));
    EXPECT_EQ(GridCellText(*Indexes(), 0, Dlg::clmIndexType), QStringLiteral("UNIQUE"));
}

// One wrong way to fill the form, with the message and the focus that OK must answer it with.
struct ValidationCase
{
    const char *Name;
    // Takes the fixture as an argument because the cases are built outside any running test, when
    // no fixture object exists yet.
    std::function<void(CreateTableDlgTest &)> Fill;
    QString Message;  // empty: the creator's own message for the name in Fill
    const char *FocusedWidget;
    // Counted from 0, while the messages count rows from 1. With -1 the current cell is not
    // checked.
    int Row;
    int Column;
};

// The parameter is an index into ValidationCases, not the case itself. The list is rebuilt for
// each use, so it must come out in the same order every time.
class ValidationTest : public CreateTableDlgTest, public ::testing::WithParamInterface<int>
{
};

// Builds the list afresh on each call. Since OK must give exactly one message, a case with several
// gaps also fixes the order of the checks: EmptyTableName has no column either, yet only the table
// name is reported.
std::vector<ValidationCase> ValidationCases()
{
    using T = CreateTableDlgTest;
    // Valid table name for the cases that test something further on. The lambdas below capture it
    // by value because they outlive this call.
    const auto named = [](T &t) { t.ui().edtTableName->setText(QStringLiteral("Orders")); };
    return {
        {"EmptyTableName", [](T &) {}, QStringLiteral("Please input Table Name"), "edtTableName", -1, -1},
        {"BlankTableName", [](T &t) { t.ui().edtTableName->setText(QStringLiteral("   ")); },
         QStringLiteral("Please input Table Name"), "edtTableName", -1, -1},
        {"RefusedTableName", [](T &t) { t.ui().edtTableName->setText(QStringLiteral("a]b")); }, QString(),
         "edtTableName", -1, -1},
        {"TableNameWithABlank", [](T &t) { t.ui().edtTableName->setText(QStringLiteral("Order Items")); },
         QString(), "edtTableName", -1, -1},
        {"NoColumn", named, QStringLiteral("No Field, Please add"), "grdColumns", -1, -1},
        {"EmptyFieldName",
         [named](T &t) {
             named(t);
             t.AddColumn(QStringLiteral("ID"), QStringLiteral("Integer"));
             // Two blanks count as no name. This is grid row 1, which the message calls row 2.
             t.AddColumn(QStringLiteral("  "), QStringLiteral("Integer"));
         },
         QStringLiteral("Please input Field Name, Row: 2"), "grdColumns", 1, Dlg::clmFieldName},
        {"RefusedFieldName",
         [named](T &t) {
             named(t);
             t.AddColumn(QStringLiteral("a[b"), QStringLiteral("Integer"));
         },
         QString(), "grdColumns", 0, Dlg::clmFieldName},
        {"NoDataType",
         [named](T &t) {
             named(t);
             // The empty text replaces the type that a new row starts with; without this the row
             // would already have a valid one.
             t.AddColumn(QStringLiteral("ID"), QString());
         },
         QStringLiteral("Please select Data Type, Row: 1"), "grdColumns", 0, Dlg::clmDataType},
        {"KeyOnMemo",
         [named](T &t) {
             named(t);
             t.AddColumn(QStringLiteral("Notes"), QStringLiteral("memo"), true);
         },
         QStringLiteral("can not set primary key to data type memo"), "grdColumns", 0, Dlg::clmPK},
        {"KeyOnOleObject",
         [named](T &t) {
             named(t);
             t.AddColumn(QStringLiteral("Picture"), QStringLiteral("OLE Object"), true);
         },
         QStringLiteral("can not set primary key to data type OLE Object"), "grdColumns", 0, Dlg::clmPK},
        {"DuplicateNameIgnoringCase",
         [named](T &t) {
             named(t);
             t.AddColumn(QStringLiteral("ID"), QStringLiteral("Integer"));
             t.AddColumn(QStringLiteral("Name"), QStringLiteral("Text(255)"));
             // The name is trimmed and compared without regard to case, so " id " meets "ID" and
             // is reported as "id". Grid rows 0 and 2 appear as rows 1 and 3, and the focus goes
             // to the later one. The row between them shows that more than neighbours are
             // compared.
             t.AddColumn(QStringLiteral(" id "), QStringLiteral("Text(255)"));
         },
         QStringLiteral("Duplicate column name \"id\" at row 1 and row 3"), "grdColumns", 2, Dlg::clmFieldName},
        {"EmptyIndexName",
         [named](T &t) {
             named(t);
             t.AddColumn(QStringLiteral("ID"), QStringLiteral("Integer"));
             t.AddIndex(QString(), QStringLiteral("ID"));
         },
         QStringLiteral("Please input Index Name, Row: 1"), "grdIndexes", 0, Dlg::clmIndexName},
        {"RefusedIndexName",
         [named](T &t) {
             named(t);
             t.AddColumn(QStringLiteral("ID"), QStringLiteral("Integer"));
             t.AddIndex(QStringLiteral("ix]"), QStringLiteral("ID"));
         },
         QString(), "grdIndexes", 0, Dlg::clmIndexName},
        {"EmptyIndexColumns",
         [named](T &t) {
             named(t);
             t.AddColumn(QStringLiteral("ID"), QStringLiteral("Integer"));
             // A blank column list counts as empty, so the valid index name before it does not
             // help.
             t.AddIndex(QStringLiteral("ixID"), QStringLiteral(" "));
         },
         QStringLiteral("Please input Columns, Row: 1"), "grdIndexes", 0, Dlg::clmColumns},
        {"DuplicateIndexName",
         [named](T &t) {
             named(t);
             t.AddColumn(QStringLiteral("ID"), QStringLiteral("Integer"));
             t.AddIndex(QStringLiteral("ixID"), QStringLiteral("ID"));
             t.AddIndex(QStringLiteral("ixID"), QStringLiteral("ID"));
         },
         QStringLiteral("Duplicate index name \"ixID\" at row 1 and row 2"), "grdIndexes", 1, Dlg::clmIndexName},
    };
}

TEST_P(ValidationTest, ShowsItsMessageAndFocusesTheOffendingPlace)
{
    // Copied, because the vector it comes from is a temporary that is gone after this statement.
    const ValidationCase c = ValidationCases()[GetParam()];
    // Shown without exec, so the click on OK returns here, and isVisible can later tell that the
    // dialog stayed open.
    Dialog->show();
    // Start on the other page, so that the page switch is seen.
    ui().pcTable->setCurrentWidget(QString::fromLatin1(c.FocusedWidget) == QLatin1String("grdColumns")
                                       ? ui().tsIndexes
                                       : ui().tsColumns);
    c.Fill(*this);
    QString expected = c.Message;
    // For refused names the wording is the creator's own, so it is asked for here instead of being
    // fixed in the list. The dialog adds the row for names from a grid but not for the table name.
    if (expected.isEmpty()) {
        const QString name = QString::fromLatin1(c.Name);
        if (name == QLatin1String("RefusedTableName"))
            expected = Creator->CheckTableName(QStringLiteral("a]b"));
        else if (name == QLatin1String("TableNameWithABlank"))
            expected = Creator->CheckTableName(QStringLiteral("Order Items"));
        else if (name == QLatin1String("RefusedFieldName"))
            expected = Creator->CheckFieldName(QStringLiteral("a[b")) + QStringLiteral(" Row: 1");
        else
            expected = Creator->CheckIndexName(QStringLiteral("ix]")) + QStringLiteral(" Row: 1");
        // If the creator gave no text for a field or index name, only " Row: 1" would be left,
        // which trims to something starting with "Row". The test then stops here instead of
        // comparing a message without a reason.
        ASSERT_FALSE(expected.trimmed().startsWith(QLatin1String("Row"))) << "the creator refuses the name";
    }
    // Drops whatever was recorded while filling, as the next check compares the whole list.
    Dialogs.Clear();
    ui().OKBtn->click();
    ASSERT_EQ(Dialogs.Messages(), QStringList{expected});
    EXPECT_TRUE(Dialog->isVisible()) << "the dialog stays open";
    EXPECT_FALSE(Dialog->Created());
    const QString focused = QString::fromLatin1(c.FocusedWidget);
    // For a window this is the child that last took the focus inside it, so the check does not
    // depend on the window being active on the desktop.
    ASSERT_NE(Dialog->focusWidget(), nullptr);
    EXPECT_EQ(Dialog->focusWidget()->objectName(), focused);
    if (focused == QLatin1String("grdColumns") || focused == QLatin1String("grdIndexes")) {
        QTableWidget *grid = focused == QLatin1String("grdColumns") ? Columns() : Indexes();
        // The grid's parent is its tab page. The test started on the other page, so this holds
        // only if the dialog switched.
        EXPECT_EQ(ui().pcTable->currentWidget(), grid->parentWidget());
        if (c.Row >= 0) {
            EXPECT_EQ(grid->currentRow(), c.Row);
            EXPECT_EQ(grid->currentColumn(), c.Column);
        }
    }
    EXPECT_TRUE(Db->Tables().isEmpty()) << "nothing was created";
}

// The range excludes its end, so the indexes run from 0 to size - 1 and a case added to the list
// is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Messages, ValidationTest, ::testing::Range(0, int(ValidationCases().size())),
                         [](const ::testing::TestParamInfo<int> &info) {
                             // The name becomes part of the test's name, so it must be unique and
                             // made of letters, digits and underscores.
                             return std::string(ValidationCases()[info.param].Name);
                         });

TEST_F(CreateTableDlgTest, ClearingNotNullClearsKeyAndAutoIncrementButKeyAloneLeavesNotNull)
{
    AddColumn(QStringLiteral("ID"), QStringLiteral("Integer"), true, true);
    Columns()->item(0, Dlg::clmAutoInc)->setCheckState(Qt::Checked);
    // This one change has to clear both marks set above. The auto-increment column is hidden on
    // Access, but its items still exist and follow.
    Columns()->item(0, Dlg::clmNotNull)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(GridCellChecked(*Columns(), 0, Dlg::clmPK));
    EXPECT_FALSE(GridCellChecked(*Columns(), 0, Dlg::clmAutoInc));
    // The link runs one way only: setting the key again does not bring Not Null back.
    Columns()->item(0, Dlg::clmPK)->setCheckState(Qt::Checked);
    EXPECT_FALSE(GridCellChecked(*Columns(), 0, Dlg::clmNotNull));
}

TEST_F(CreateTableDlgTest, InsertGoesAfterTheSelectedRowAndDeleteNeedsASelection)
{
    AddColumn(QStringLiteral("A"), QStringLiteral("Integer"));
    AddColumn(QStringLiteral("C"), QStringLiteral("Integer"));
    // With A in row 0 and C in row 1, selecting A puts the new row at 1 and moves C to 2.
    Columns()->setCurrentCell(0, 0);
    ui().btnInsertColumn->click();
    EXPECT_EQ(Columns()->rowCount(), 3);
    EXPECT_EQ(Columns()->currentRow(), 1);
    EXPECT_EQ(GridCellText(*Columns(), 2, Dlg::clmFieldName), QStringLiteral("C"));
    // The new row is still the current one, so it is removed and A and C remain.
    ui().btnDeleteColumn->click();
    EXPECT_EQ(Columns()->rowCount(), 2);
    // Row and column -1 leave the grid without a current cell, while its two rows stay.
    Columns()->setCurrentCell(-1, -1);
    ui().btnDeleteColumn->click();
    EXPECT_EQ(Dialogs.LastMessage(), QStringLiteral("Please select the COLUMN you want to delete."));
    EXPECT_EQ(Columns()->rowCount(), 2);
    ui().btnDeleteIndex->click();
    // The one message is still the column message from above, so the click on the empty index grid
    // added none.
    EXPECT_TRUE(Dialogs.Messages().size() == 1) << "an empty index grid deletes nothing and says nothing";
    AddIndex(QStringLiteral("ix"), QStringLiteral("A"));
    Indexes()->setCurrentCell(-1, -1);
    ui().btnDeleteIndex->click();
    EXPECT_EQ(Dialogs.LastMessage(), QStringLiteral("Please select the INDEX you want to delete."));
}

TEST_F(CreateTableDlgTest, FieldListFillNumbersNamesThatCleanToOneAndModesSwitchTypes)
{
    // "Name" and "name" differ only in case, which makes them clash as column names, and "Remark"
    // has no type. These two entries drive the checks on rows 2 and 3.
    TStringList fields(QStringList{"ID=integer", "Name=text(255)", "name=memo", "Remark="});
    Dialog->SetFieldList(&fields);
    Dialog->FillFromFieldList();
    ASSERT_EQ(Columns()->rowCount(), 4);
    EXPECT_EQ(GridCellText(*Columns(), 1, Dlg::clmFieldName), QStringLiteral("Name"));
    // The first of the clashing names stays as it is; the later one keeps its own spelling and
    // gets a number, so "name" becomes "name_001".
    EXPECT_EQ(GridCellText(*Columns(), 2, Dlg::clmFieldName), QStringLiteral("name_001"));
    EXPECT_EQ(GridCellText(*Columns(), 3, Dlg::clmDataType), QStringLiteral("Text(255)"));
    EXPECT_EQ(ui().cbbFieldTypeMode->currentText(), QStringLiteral("Auto Detect"));
    EXPECT_EQ(ui().pcTable->currentWidget(), ui().tsColumns);

    // A fixed mode overrides the type of every row, including those whose type came from the list.
    ui().cbbFieldTypeMode->setCurrentIndex(ui().cbbFieldTypeMode->findText(QStringLiteral("memo")));
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(GridCellText(*Columns(), r, Dlg::clmDataType), QStringLiteral("memo")) << r;
    // Index 0 is "Auto Detect". It brings back the types of the field list, so row 0 returns to
    // "integer" while row 2 is "memo" by its own entry.
    ui().cbbFieldTypeMode->setCurrentIndex(0);
    EXPECT_EQ(GridCellText(*Columns(), 0, Dlg::clmDataType), QStringLiteral("integer"));
    EXPECT_EQ(GridCellText(*Columns(), 2, Dlg::clmDataType), QStringLiteral("memo"));
}

TEST_F(CreateTableDlgTest, ViewSqlOfAnEmptyGridShowsTheBareStatement)
{
    ui().edtTableName->setText(QStringLiteral("T1"));
    // The actions are found by name and triggered directly, so the popup menu never has to open.
    QAction *viewSql = Dialog->ChangeViewMenu().findChild<QAction *>(QStringLiteral("pmiViewSQL"));
    QAction *viewForm = Dialog->ChangeViewMenu().findChild<QAction *>(QStringLiteral("pmiViewForm"));
    ASSERT_TRUE(viewSql && viewForm);
    viewSql->trigger();
    EXPECT_EQ(testsupport::shownText(ui().btnChangeView->text()), QStringLiteral("View SQL"));
    // The dialog is not shown here, so isVisible could not tell the panels apart; isHidden reports
    // the panel's own state.
    EXPECT_TRUE(ui().pnlDesign->isHidden());
    EXPECT_FALSE(ui().pnlSql->isHidden());
    // With no columns only the frame is left: the opening line with the bracketed name, and a
    // closing parenthesis on a line of its own.
    EXPECT_TRUE(ui().synSql->toPlainText().startsWith(QStringLiteral("create table [T1] (")))
        << ui().synSql->toPlainText().toStdString();
    EXPECT_TRUE(ui().synSql->toPlainText().contains(QStringLiteral("\n)")));
    viewForm->trigger();
    EXPECT_EQ(testsupport::shownText(ui().btnChangeView->text()), QStringLiteral("View Form"));
    EXPECT_FALSE(ui().pnlDesign->isHidden());
    EXPECT_TRUE(ui().pnlSql->isHidden());
}

TEST_F(CreateTableDlgTest, CreatedIsClearedEachRunWhateverClosesTheDialog)
{
    ui().edtTableName->setText(QStringLiteral("First"));
    AddColumn(QStringLiteral("ID"), QStringLiteral("Integer"), true, true);
    ModalScript script;
    // OK creates the table and opens the message form as a second modal window inside the first
    // run. The next step answers that form, after which both close and exec returns.
    script.Then([this](QWidget *) { ui().OKBtn->click(); });
    script.Then([](QWidget *form) {
        EXPECT_EQ(form->objectName(), QStringLiteral("SqlMessageForm"));
        tablestest::CloseButton(*form)->click();
    });
    Dialog->exec();
    EXPECT_TRUE(Dialog->Created());
    EXPECT_EQ(Dialog->MessageForm().Message(), QStringLiteral("Table created."));
    EXPECT_FALSE(Dialog->MessageForm().MessageIsError());
    EXPECT_TRUE(Dialog->MessageForm().Sql().startsWith(QStringLiteral("create table [First]")));
    EXPECT_EQ(Db->Tables(), QStringList{"First"});

    // The ways out without creating: the Cancel button, the Escape key and closing the window.
    const std::vector<std::function<void(QWidget *)>> closers = {
        [this](QWidget *) { ui().CancelBtn->click(); },
        [](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); },
        [](QWidget *w) { w->close(); },
    };
    // Created is still true from the run above when the first closer starts, so a false afterwards
    // means that the new run reset it. The script can answer the same dialog again because it
    // forgets a window once it is hidden.
    for (const auto &closer : closers) {
        script.Then(closer);
        Dialog->exec();
        EXPECT_FALSE(Dialog->Created());
    }
    // No step is left over, so every exec really met its answer.
    EXPECT_EQ(script.Pending(), 0);
}

TEST_F(CreateTableDlgTest, AFailedCreationKeepsTheDialogOpen)
{
    // The name is taken in the database itself, so the input passes the dialog's validation and
    // the failure comes from running the statement.
    Db->Exec(QStringLiteral("create table [Taken] ([ID] integer)"));
    ui().edtTableName->setText(QStringLiteral("Taken"));
    AddColumn(QStringLiteral("ID"), QStringLiteral("Integer"));
    Dialog->show();
    ui().OKBtn->click();  // the database refuses: the error goes to the program's handler
    EXPECT_TRUE(Dialog->isVisible());
    EXPECT_FALSE(Dialog->Created());
    EXPECT_EQ(Creator->GetTableInfo(), nullptr) << "the creator keeps no freed structure";
}

TEST_F(CreateTableDlgTest, ViewOnlyHidesTheRowButtonsAndOkOnlyCloses)
{
    Dialog->SetViewOnly();
    EXPECT_TRUE(ui().btnInsertColumn->isHidden());
    EXPECT_TRUE(ui().btnDeleteColumn->isHidden());
    EXPECT_TRUE(ui().btnInsertIndex->isHidden());
    EXPECT_TRUE(ui().btnDeleteIndex->isHidden());
    Dialog->show();
    // The table name and the grid are empty, which would normally bring "Please input Table Name".
    // No message and a closed dialog show that OK skips validation and creation.
    ui().OKBtn->click();
    EXPECT_FALSE(Dialog->isVisible());
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << "nothing validated";
    EXPECT_TRUE(Db->Tables().isEmpty());
}

} // namespace
