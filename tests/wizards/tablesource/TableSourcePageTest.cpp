// The source page of the table-to-table wizard on a real Access file: the
// schema and table choice, the grid of the first ten rows, the session keys,
// names with a blank and with letters outside ASCII, and the locked choice of
// the many-item wizards.
#include "tests/support/wizards/SidesFixture.h"

#include "tests/support/ExceptionText.h"
#include "wizards/frame/UConvertSessionViewConfiguration.h"
#include "wizards/variants/UConvertWizard.h"
#include "wizards/preview/UShowDataSourceController.h"
#include "wizards/models/USourceSchemaOptions.h"
#include "wizards/models/USourceTableOptions.h"
#include "convert/USourceSetOptions.h"
#include "wizards/tablesource/USourceTableUIPackage.h"
#include "wizards/tablesource/USourceSchemaUIPackage.h"
#include "wizards/tablesource/UTableSourceController.h"
#include "wizards/models/UTableSourceOptions.h"
#include "wizards/tablesource/UTableSourceUIPackage.h"
#include "wizards/tablesource/USourceDataGridMapper.h"
#include "wizards/forms/UWizardDlg.h"
#include "wizards/variants/UWizardHostDlg.h"
#include "wizards/variants/UWizardVariants.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

using namespace sidestest;

namespace {

// Drives the wizard's source page through its widgets, on a source database that the fixture fills
// anew. The tests build a wizard with Wizard(), find controls by object name with Control, which
// raises when one is missing, and choose tables with Pick. They then compare the widgets with the
// session's options, and with the dialogs and trace entries recorded on the way. Page, control and
// options pointers are borrowed from the wizard and must not outlive it.
template <class T>
T *Control(QObject *Page, const char *Name)
{
    return FindComponentOrRaise<T>(Page, QLatin1String(Name));
}

// What a user does to pick an entry of a drop-down list.
void Pick(QComboBox *Combo, const QString &Text)
{
    const int index = Combo->findText(Text);
    // A missing entry gives -1. The assertion leaves only Pick, so the calling test still runs on
    // with the old choice.
    ASSERT_GE(index, 0) << Text.toStdString();
    Combo->setCurrentIndex(index);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so it is
    // emitted by hand for slots that listen to it.
    emit Combo->activated(index);
}

} // namespace

class TableSourcePage : public SidesTest
{
protected:
    void SetUp() override
    {
        // The base class comes first, since the statements below already use its Source
        // connection.
        SidesTest::SetUp();
        Source->Exec(QStringLiteral("create table Orders (id integer primary key, name text(20), [Unit Price] double)"));
        // Twelve rows, two more than the grid shows, make the limit of ten visible. arg replaces
        // each %1, so i = 10 inserts (10, 'order 10', 10.5).
        for (int i = 1; i <= 12; ++i)
            Source->Exec(QStringLiteral("insert into Orders values (%1, 'order %1', %1.5)").arg(i));
        Source->Exec(QStringLiteral("create table [Order Details] (line integer, note text(30))"));
        Source->Exec(QStringLiteral("insert into [Order Details] values (7, 'seven')"));
        Source->Exec(QString::fromUtf8("create table [Übung Größe] (wert text(10))"));
        Source->Exec(QString::fromUtf8("insert into [Übung Größe] values ('Maß')"));
        Source->Exec(QString::fromUtf8("insert into [Übung Größe] values ('Öl')"));
        // The view is there for the ShowViews test; it must stay out of the table list until views
        // are asked for.
        Source->Exec(QStringLiteral("create view BigOrders as select id from Orders where id > 10"));
    }

    std::unique_ptr<TConvertWizard> Wizard()
    {
        auto wizard = NewConvertWizard(QStringLiteral("TableToTable"));
        // isVisible is true only when the parents are shown too, so the visibility checks need the
        // host on screen.
        wizard->Host()->show();
        return wizard;
    }

    static TTableSourceOptions *Options(TConvertWizard &W)
    {
        // The cast gives null for options of another class, and callers use the result unchecked,
        // so this suits only wizards with a table as source.
        return dynamic_cast<TTableSourceOptions *>(W.Session()->SourceSetOptions()->ItemSourceOptions());
    }

    static QStringList Items(QComboBox *Combo)
    {
        QStringList items;
        for (int i = 0; i < Combo->count(); ++i)
            items << Combo->itemText(i);
        return items;
    }
};

TEST_F(TableSourcePage, AccessHasNoSchemaChoiceAndListsTablesThenViewsOnRequest)
{
    auto wizard = Wizard();
    TWizardDlg *page = wizard->Pages().front().get();
    ASSERT_EQ(page->objectName(), QStringLiteral("OpenTableDlg"));
    auto *schemaLabel = Control<QLabel>(page, "lblSourceSchema");
    auto *schema = Control<QComboBox>(page, "cbbSourceSchema");
    auto *views = Control<QCheckBox>(page, "chkShowViews");
    auto *table = Control<QComboBox>(page, "cbbSourceTable");
    EXPECT_FALSE(schemaLabel->isVisible());
    EXPECT_FALSE(schema->isVisible());
    EXPECT_TRUE(views->isVisible());
    // The box takes the place of the hidden combo box.
    auto *grid = qobject_cast<QGridLayout *>(views->parentWidget()->layout());
    ASSERT_NE(grid, nullptr);
    // The start values differ on purpose: if a widget were not in the layout, its position would
    // stay unset, and -1 against -2 would fail the comparison.
    int row = -1, column = -1, comboRow = -2, comboColumn = -2, span = 0;
    grid->getItemPosition(grid->indexOf(views), &row, &column, &span, &span);
    grid->getItemPosition(grid->indexOf(schema), &comboRow, &comboColumn, &span, &span);
    EXPECT_EQ(row, comboRow);
    EXPECT_EQ(column, comboColumn);
    // No table is chosen beforehand, which is also what the refusal of Next relies on.
    EXPECT_EQ(table->currentIndex(), -1);
    const QStringList tables{QStringLiteral("Order Details"), QStringLiteral("Orders"),
                             QString::fromUtf8("Übung Größe")};
    QStringList shown = Items(table);
    // Sorting makes the comparison independent of the order in which the database lists its
    // tables.
    shown.sort();
    EXPECT_EQ(shown, tables);

    views->setChecked(true);
    // Views follow the tables, so the view is the last of 3 + 1 entries.
    EXPECT_EQ(Items(table).last(), QStringLiteral("BigOrders"));
    EXPECT_EQ(Items(table).size(), 4);
    EXPECT_TRUE(Options(*wizard)->SchemaOptions()->ShowViews);
    views->setChecked(false);
    EXPECT_FALSE(Items(table).contains(QStringLiteral("BigOrders")));
    EXPECT_EQ(Dialogs.Messages(), QStringList());
}

TEST_F(TableSourcePage, ChosenTableFillsTheGridWithTenRowsAndNamesTheItem)
{
    auto wizard = Wizard();
    TWizardDlg *page = wizard->Pages().front().get();
    auto *table = Control<QComboBox>(page, "cbbSourceTable");
    auto *grid = Control<QTableWidget>(page, "grdData");
    // Building the wizard may leave entries of its own; after clearing, those found below come
    // from the pick.
    Trace().clear();
    Pick(table, QStringLiteral("Orders"));

    EXPECT_EQ(grid->columnCount(), 4);
    // The header and ten of the twelve rows; the four columns are the row numbers and three
    // fields.
    EXPECT_EQ(GridRowCount(grid), 11);
    EXPECT_EQ(GridCell(grid, 0, 1), QStringLiteral("id"));
    EXPECT_EQ(GridCell(grid, 0, 3), QStringLiteral("Unit Price"));
    EXPECT_EQ(GridCell(grid, 1, 0), QStringLiteral("1"));
    EXPECT_EQ(GridCell(grid, 10, 0), QStringLiteral("10"));
    EXPECT_EQ(GridCell(grid, 10, 2), QStringLiteral("order 10"));
    TTableSourceOptions *options = Options(*wizard);
    EXPECT_EQ(options->GetTableName(), QStringLiteral("Orders"));
    EXPECT_EQ(options->ItemNameText, QStringLiteral("Orders"));
    // Picking a table sets both item names, not just the table name.
    EXPECT_EQ(options->SecondItemNameText, QStringLiteral("Orders"));
    // The change went on to the destination side, the field map and the preview.
    EXPECT_TRUE(Trace().contains(QStringLiteral("DestItem.SourceChanged TTableSourceOptions")));
    EXPECT_TRUE(Trace().contains(QStringLiteral("FieldMap.SourceChanged")));
    EXPECT_TRUE(Trace().contains(QStringLiteral("GridPreview.SourceChanged")));
}

TEST_F(TableSourcePage, SmallerTablesLeaveNothingOfTheEarlierOneInTheGrid)
{
    auto wizard = Wizard();
    TWizardDlg *page = wizard->Pages().front().get();
    auto *table = Control<QComboBox>(page, "cbbSourceTable");
    auto *grid = Control<QTableWidget>(page, "grdData");
    Pick(table, QStringLiteral("Orders"));
    // The grid has to shrink from 4 columns and 11 rows to 3 and 2: numbers plus two fields,
    // header plus one row.
    Pick(table, QStringLiteral("Order Details"));
    EXPECT_EQ(grid->columnCount(), 3);
    EXPECT_EQ(GridRowCount(grid), 2);
    EXPECT_EQ(GridCell(grid, 0, 1), QStringLiteral("line"));
    EXPECT_EQ(GridCell(grid, 1, 2), QStringLiteral("seven"));

    Pick(table, QString::fromUtf8("Übung Größe"));
    EXPECT_EQ(grid->columnCount(), 2);
    EXPECT_EQ(GridRowCount(grid), 3);
    EXPECT_EQ(GridCell(grid, 0, 1), QStringLiteral("wert"));
    EXPECT_EQ(GridCell(grid, 1, 1), QString::fromUtf8("Maß"));
    EXPECT_EQ(GridCell(grid, 2, 1), QString::fromUtf8("Öl"));
    // The statement lists the selected columns, so they are selected first. Brackets around the
    // names let blanks and letters outside ASCII through.
    Options(*wizard)->SelectAllColumns();
    EXPECT_EQ(Options(*wizard)->GetSelectSql(),
              QString::fromUtf8("select [wert] from [Übung Größe]"));
}

TEST_F(TableSourcePage, NextWithoutATableIsRefused)
{
    auto wizard = Wizard();
    TWizardDlg *page = wizard->Pages().front().get();
    // With no table chosen the page must stay and say why; the same click after a pick moves on.
    Control<QPushButton>(page, "btnNext")->click();
    EXPECT_EQ(wizard->CurrentPage(), page);
    EXPECT_EQ(Dialogs.LastMessage(), QStringLiteral("choice or input table name"));

    Pick(Control<QComboBox>(page, "cbbSourceTable"), QStringLiteral("Order Details"));
    Control<QPushButton>(page, "btnNext")->click();
    EXPECT_NE(wizard->CurrentPage(), page);
}

TEST_F(TableSourcePage, TheChoiceIsSavedAndLoadedUnderItsKeys)
{
    const QString file = Path(QStringLiteral("copy.uld"));
    {
        // The block ends the first wizard before the second one loads, so the choice can reach it
        // only through the file.
        auto wizard = Wizard();
        Pick(Control<QComboBox>(wizard->Pages().front().get(), "cbbSourceTable"), QString::fromUtf8("Übung Größe"));
        // The pages save first and the session is written to the file afterwards, so that the file
        // can hold what the pages show.
        wizard->ViewConfiguration()->SaveAll();
        wizard->Session()->SaveToFile(file);
    }
    const QString saved = QString::fromUtf8(ReadBytes(file));
    EXPECT_TRUE(saved.contains(QString::fromUtf8("SourceTable=Übung Größe"))) << saved.toStdString();
    // The box was never touched, yet its key is written, with 0 for unchecked.
    EXPECT_TRUE(saved.contains(QStringLiteral("ShowViews=0")));

    auto wizard = Wizard();
    wizard->ViewConfiguration()->LoadSessionFile(file);
    auto *table = Control<QComboBox>(wizard->Pages().front().get(), "cbbSourceTable");
    EXPECT_EQ(table->currentText(), QString::fromUtf8("Übung Größe"));
    // Loading must reach both the combo box and the options, which are checked separately.
    EXPECT_EQ(Options(*wizard)->GetTableName(), QString::fromUtf8("Übung Größe"));
    EXPECT_EQ(Dialogs.Messages(), QStringList());
}

TEST_F(TableSourcePage, OlderKeysAndMissingTables)
{
    struct TCase
    {
        const char *Line;
        const char *Selected;
        const char *Message;
    };
    // The first line must select the table through the older key. The second names a table the
    // source does not have: loading still succeeds, the box stays without a choice and a dialog
    // names "Gone".
    const TCase cases[] = {
        {"Table=Order Details", "Order Details", nullptr},
        {"SourceTable=Gone", "", "Source DB Table: \"Gone\" not exists."},
    };
    // Older files name the table of both sides under "Table".
    Target->Exec(QStringLiteral("create table [Order Details] (line integer, note text(30))"));
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Line);
        // Messages add up over the loop, so those of one case must not count for the next.
        Dialogs.Clear();
        const QString file = WriteSession(QStringLiteral("old.uld"), {QStringLiteral("[Load]"), QLatin1String(c.Line)});
        auto wizard = Wizard();
        try {
            wizard->ViewConfiguration()->LoadSessionFile(file);
        } catch (const std::exception &e) {
            // The bare throw raises the exception being handled once more, so that MessageOf can
            // read its text; it works only inside this handler. The failure is recorded and the
            // loop goes on.
            ADD_FAILURE() << testsupport::MessageOf([&] { throw; }).toStdString();
        }
        auto *table = Control<QComboBox>(wizard->Pages().front().get(), "cbbSourceTable");
        EXPECT_EQ(table->currentText(), QLatin1String(c.Selected));
        EXPECT_EQ(Dialogs.Messages().contains(QLatin1String(c.Message ? c.Message : "")), c.Message != nullptr);
    }
}

TEST_F(TableSourcePage, ManyItemWizardsLockTheChoice)
{
    // A second package is bound to the first page of an ordinary wizard. SetType is given before
    // Bind, because binding is what locks the controls.
    TTableSourceUIPackage package;
    package.SetType = QStringLiteral("SetTypeNToN");
    auto wizard = Wizard();
    package.Bind(wizard->Pages().front().get());
    EXPECT_FALSE(package.SchemaPart()->cbbSourceSchema->isEnabled());
    // The wizard is on screen, so false here means that the box itself was hidden.
    EXPECT_FALSE(package.SchemaPart()->chkShowViews->isVisible());
    EXPECT_FALSE(package.TablePart()->cbbSourceTable->isEnabled());
    // The button pointer is null for this set type, so code using the package must test it first.
    EXPECT_EQ(package.TablePart()->btnShowSourceTableData, nullptr);
}

TEST_F(TableSourcePage, PartsOfAnotherClassAreRefused)
{
    TTableSourceController controller;
    // The temporary wizard lives until the end of the full expression, so its schema options are
    // still valid during SetModel. The message gives the declared class, the wanted one and the
    // real one.
    EXPECT_EQ(testsupport::MessageOf([&] { controller.SetModel(Options(*Wizard())->SchemaOptions()); }),
              QStringLiteral("Cast Error: TDataConvertModel to TTableSourceOptions, Real type: TSourceSchemaOptions"));
    TPartUIPackage plain;
    EXPECT_EQ(testsupport::MessageOf([&] { controller.BindUIPackage(&plain); }),
              QStringLiteral("Cast Error: TPartUIPackage to TTableSourceUIPackage, Real type: TPartUIPackage"));
}

TEST_F(TableSourcePage, TheItemMapSelectsATableByName)
{
    auto wizard = Wizard();
    // value(0) yields null for an empty list, and the cast then gives null as well, so the
    // assertion below covers both a missing and a different controller.
    auto *wrapper = dynamic_cast<TShowDataSourceController *>(
        wizard->ViewConfiguration()->SourceSetController()->SubControllers().value(0));
    ASSERT_NE(wrapper, nullptr);
    // The table is selected by name without touching the combo box, and both the box and the item
    // name must follow.
    wrapper->SelectItem(QStringLiteral("Order Details"));
    EXPECT_EQ(Control<QComboBox>(wizard->Pages().front().get(), "cbbSourceTable")->currentText(),
              QStringLiteral("Order Details"));
    EXPECT_EQ(Options(*wizard)->ItemNameText, QStringLiteral("Order Details"));
}
