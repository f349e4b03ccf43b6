// One side's object tree over a real file: what it lists after logon, after
// a table is created and after one is dropped, the popup's enabling, the
// refused and the failing drop, the structure view and logoff.
#include "tests/support/TestSupport.h"
#include "tests/shell/tables/TablesFixture.h"
#include "shell/tables/UCreateTableDlg.h"
#include "shell/objects/UDBObjectView.h"
#include "shell/tables/USqlMessageForm.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using tablestest::FactorySide;
using tablestest::ModalScript;

// Binds a TDBObjectView to plain widgets over a real database file and checks that tree, popup and
// dialogs follow what the file holds. Tests select a node, trigger a popup action or call its
// click method, then compare the tree with the table list read from the connection. Message boxes
// are answered by the recording dialogs and modal windows by a ModalScript, both of which have to
// be prepared before the action that opens them. Children reads one level of the tree and gives an
// empty list for a null node.
QStringList Children(const QTreeWidgetItem *node)
{
    QStringList names;
    for (int i = 0; node && i < node->childCount(); ++i)
        names << node->child(i)->text(0);
    return names;
}

// Records, with each message, the tables the tree listed when it was shown.
class TreeRecordingDialogs : public TRecordingDialogServices
{
public:
    // Not owned. While it is null, messages are recorded with an empty table list.
    const TDBObjectView *View = nullptr;
    QList<QStringList> TreeAtMessage;
    // The tree is read before the base class handles the message, so entry n of TreeAtMessage
    // belongs to message n and shows the state the user would see behind the box.
    int Message(QWidget *parent, const TMessageRequest &request) override
    {
        TreeAtMessage << (View ? Children(View->TablesNode()) : QStringList());
        return TRecordingDialogServices::Message(parent, request);
    }
};

class DBObjectViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tablestest::RegisterDialogs();
        Db = std::make_unique<FactorySide>();
        Db->Exec(QStringLiteral("create table [Orders] ([ID] integer not null primary key, [Name] text(50))"));
        Db->Exec(QStringLiteral("create table [R&D] ([ID] integer)"));
        Db->Exec(QStringLiteral("create view [Order Names] as select [Name] from [Orders]"));
        // One arg() fills both markers, so i = 2 inserts (2, 'n2'). The rows also give the
        // failing-drop test something to keep a reader open on.
        for (int i = 1; i <= 3; ++i)
            Db->Exec(QStringLiteral("insert into [Orders] values (%1, 'n%1')").arg(i));
        auto *layout = new QVBoxLayout(&Host);
        Label = new QLabel(QStringLiteral("Schema"));
        Combo = new QComboBox;
        Tree = new QTreeWidget;
        layout->addWidget(Label);
        layout->addWidget(Combo);
        layout->addWidget(Tree);
        Popup = new QMenu(&Host);
        // Added before the view exists, so that the tests can see the view put its own items ahead
        // of those already in the menu.
        Popup->addAction(QStringLiteral("Window's own item"));
        View = std::make_unique<TDBObjectView>(Tree, Label, Combo, Popup);
        View->SetViewTableDataEvent([this] { ++DataViews; });
        // Set before SetDBObject, so that a message shown while the tree is first filled would
        // already be recorded with its tables.
        Dialogs.View = View.get();
        View->SetDBObject(Db->Side.get());
    }
    void TearDown() override
    {
        // The view was handed a raw pointer to the side that Db owns, so it goes first.
        View.reset();
        Db.reset();
    }

    // Searches all levels and insists on a single match, so headings such as "Tables" can be
    // selected too. A failed ASSERT leaves only this helper, and the calling test runs on with the
    // old selection.
    void Select(const QString &name)
    {
        const auto found = Tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        Tree->setCurrentItem(found.first());
    }

    std::unique_ptr<FactorySide> Db;
    QWidget Host;
    QLabel *Label;
    QComboBox *Combo;
    QTreeWidget *Tree;
    QMenu *Popup;
    std::unique_ptr<TDBObjectView> View;
    TreeRecordingDialogs Dialogs;
    // Counts the requests to show table data; the callback stands in for opening a data window.
    int DataViews = 0;
};

TEST_F(DBObjectViewTest, AfterLogonTheTreeListsTheFileTablesAndViews)
{
    ASSERT_EQ(Tree->topLevelItemCount(), 1);
    QTreeWidgetItem *root = Tree->topLevelItem(0);
    EXPECT_EQ(root->text(0), Db->FileName);
    EXPECT_EQ(Children(root), (QStringList{"Tables", "Views"}));
    EXPECT_EQ(Children(View->TablesNode()), Db->Tables());
    EXPECT_EQ(Children(View->TablesNode()), (QStringList{"Orders", "R&D"}));
    EXPECT_EQ(Children(View->ViewsNode()), QStringList{"Order Names"});
    // The picture of a node is kept as a plain number under Qt::UserRole, separate from its text.
    EXPECT_EQ(root->data(0, Qt::UserRole).toInt(), int(TDBObjectView::imgDatabase));
    EXPECT_EQ(View->TablesNode()->child(0)->data(0, Qt::UserRole).toInt(), int(TDBObjectView::imgTable));
    EXPECT_EQ(View->ViewsNode()->child(0)->data(0, Qt::UserRole).toInt(), int(TDBObjectView::imgView));
    EXPECT_TRUE(View->TablesNode()->isExpanded());
    // Host is never shown, so isVisible() would be false in any case; isVisibleTo tells whether
    // the widget itself was hidden.
    EXPECT_FALSE(Label->isVisibleTo(&Host));
    EXPECT_FALSE(Combo->isVisibleTo(&Host));
    EXPECT_EQ(View->GetSchema(), QString());

    QStringList items;
    for (QAction *a : Popup->actions())
        items << testsupport::shownText(a->text());
    EXPECT_EQ(items, (QStringList{"Refresh", "Create Table", "Drop Table", "View Table Struct", "View Table Data",
                                  "Window's own item"}));
    EXPECT_EQ(View->RefreshItem()->toolTip(), QStringLiteral("Refresh Object Tree"));
    EXPECT_EQ(View->CreateTableItem()->toolTip(), QStringLiteral("Create New Table"));
    // A second logon with the same popup must reuse its items: five from the view and one of the
    // window's own make six.
    View->SetDBObject(Db->Side.get());
    EXPECT_EQ(Popup->actions().size(), 6) << "the items are made once";
}

TEST_F(DBObjectViewTest, SelectionDecidesWhatCanBeDroppedOrShown)
{
    Select(QStringLiteral("Order Names"));
    // A view counts as a selected table but not as a base table, and dropping and showing the
    // structure are offered for base tables only.
    EXPECT_EQ(View->GetSelectedTable(), QStringLiteral("Order Names"));
    EXPECT_EQ(View->GetSelectedBaseTable(), QString());
    EXPECT_FALSE(View->DropTableItem()->isEnabled());
    EXPECT_FALSE(View->ViewTableStructItem()->isEnabled());
    Select(QStringLiteral("Orders"));
    EXPECT_EQ(View->GetSelectedBaseTable(), QStringLiteral("Orders"));
    EXPECT_TRUE(View->DropTableItem()->isEnabled());
    EXPECT_TRUE(View->ViewTableStructItem()->isEnabled());
    Select(QStringLiteral("Tables"));
    EXPECT_EQ(View->GetSelectedTable(), QString());
    // The handlers are called directly, so their own check for a selected table is tested whatever
    // the state of the popup items.
    View->DropTableClick();
    EXPECT_EQ(Dialogs.LastMessage(), QStringLiteral("Please select a table."));
    View->ViewTableStructClick();
    EXPECT_EQ(Dialogs.LastMessage(), QStringLiteral("Please select a table."));
    // One count comes from the double click and one from the popup item, which makes two. Neither
    // is held back by the heading being selected.
    emit Tree->itemDoubleClicked(View->TablesNode(), 0);
    View->ViewTableDataItem()->trigger();
    EXPECT_EQ(DataViews, 2);
}

TEST_F(DBObjectViewTest, CreateTableAddsTheNewTableToTheTree)
{
    ModalScript script;
    script.Then([](QWidget *w) {
        auto &dialog = dynamic_cast<TCreateTableDlg &>(*w);
        tablestest::CreateTableControls(dialog).edtTableName->setText(QStringLiteral("Neue_Tabelle"));
        // The click adds row 0. Without it the grid has no items there and the next lines would
        // use a null pointer.
        tablestest::CreateTableControls(dialog).btnInsertColumn->click();
        tablestest::CreateTableControls(dialog).grdColumns->item(0, TCreateTableDlg::clmFieldName)->setText(QStringLiteral("Größe"));
        tablestest::CreateTableControls(dialog).grdColumns->item(0, TCreateTableDlg::clmDataType)->setText(QStringLiteral("Integer"));
        tablestest::CreateTableControls(dialog).OKBtn->click();
    });
    // A second window opens after OK and has to be closed by its own step, or trigger() would not
    // return.
    script.Then([](QWidget *w) { tablestest::CloseButton(*w)->click(); });
    View->CreateTableItem()->trigger();
    EXPECT_EQ(Children(View->TablesNode()), (QStringList{"Neue_Tabelle", "Orders", "R&D"}));
    EXPECT_EQ(Children(View->TablesNode()), Db->Tables());
}

TEST_F(DBObjectViewTest, DropTableAsksRunsOneStatementAndRefreshes)
{
    Select(QStringLiteral("R&D"));
    // The first round is cancelled and must leave the table in the file. The selection survives
    // it, so the second trigger acts on R&D again without a new Select.
    Dialogs.AnswerMessage(mrCancel);
    View->DropTableItem()->trigger();
    EXPECT_EQ(Dialogs.LastMessage(), QStringLiteral("Drop table R&D?"));
    EXPECT_EQ(Db->Tables(), (QStringList{"Orders", "R&D"}));
    Dialogs.AnswerMessage(mrOk);
    View->DropTableItem()->trigger();
    EXPECT_EQ(Db->Tables(), QStringList{"Orders"});
    EXPECT_EQ(Children(View->TablesNode()), QStringList{"Orders"});
}

TEST_F(DBObjectViewTest, ANameThatCannotBeQuotedIsNotDropped)
{
    // A name such as another tool or file may list: quoting it for Access
    // would end the name early and run the rest as a second statement.
    auto *odd = new QTreeWidgetItem(View->TablesNode());  // owned by the tree
    // Put in brackets this reads [x]; drop table [Orders], where the first ] ends the name and
    // what follows is a statement of its own.
    odd->setText(0, QStringLiteral("x]; drop table [Orders"));
    Tree->setCurrentItem(odd);
    // OK is prepared so that, if a question were asked after all, the drop would go ahead and the
    // checks below would fail.
    Dialogs.AnswerMessage(mrOk);
    View->DropTableClick();
    ASSERT_EQ(Dialogs.Messages().size(), 1) << "refused before any question";
    EXPECT_TRUE(Dialogs.LastMessage().startsWith(QStringLiteral("Can not drop table x]; drop table [Orders")));
    EXPECT_EQ(Dialogs.Shown().last().Type, TMsgDlgType::mtError);
    EXPECT_EQ(Db->Tables(), (QStringList{"Orders", "R&D"}));
    // An opening bracket or a line break is refused as well, while a blank inside the name is
    // fine.
    EXPECT_FALSE(CanQuoteTableName(QStringLiteral("a[b")));
    EXPECT_FALSE(CanQuoteTableName(QStringLiteral("a\nb")));
    EXPECT_TRUE(CanQuoteTableName(QStringLiteral("Fruit Salad")));
}

TEST_F(DBObjectViewTest, AFailingDropRefreshesTheTreeThenShowsTheError)
{
    // A reader still open on the table keeps it locked.
    TUniQuery reader(Db->Connection());
    reader.SetSQL(QStringLiteral("select * from [Orders]"));
    reader.Open();
    // Three rows were inserted, so the reader stands on a row and its statement is still running
    // when the drop is tried.
    ASSERT_FALSE(reader.Eof());
    // A table the tree has not seen yet: listed only once the tree refreshes.
    Db->Exec(QStringLiteral("create table [Later] ([ID] integer)"));
    Select(QStringLiteral("Orders"));
    Dialogs.AnswerMessage(mrOk);
    View->DropTableClick();
    // The question comes first and the error second.
    ASSERT_EQ(Dialogs.Messages().size(), 2) << Dialogs.Messages().join(" | ").toStdString();
    EXPECT_EQ(Dialogs.Shown().last().Type, TMsgDlgType::mtError);
    EXPECT_FALSE(Dialogs.LastMessage().isEmpty());
    EXPECT_EQ(Dialogs.TreeAtMessage.last(), (QStringList{"Later", "Orders", "R&D"}))
        << "refreshed before the error was shown";
    reader.Close();
    EXPECT_TRUE(Db->Tables().contains(QStringLiteral("Orders")));
}

TEST_F(DBObjectViewTest, ViewTableStructShowsTheStructureReadOnly)
{
    Select(QStringLiteral("Orders"));
    ModalScript script;
    QStringList rows;
    // The rows are collected inside the step, while the dialog is still open. A star marks a
    // primary key column, so ID gives "ID*" and Name stays "Name".
    script.Then([&rows](QWidget *w) {
        auto &dialog = dynamic_cast<TCreateTableDlg &>(*w);
        EXPECT_TRUE(dialog.ViewOnly());
        EXPECT_TRUE(tablestest::CreateTableControls(dialog).btnInsertColumn->isHidden());
        EXPECT_EQ(tablestest::CreateTableControls(dialog).edtTableName->text(), QStringLiteral("Orders"));
        QTableWidget *grid = tablestest::CreateTableControls(dialog).grdColumns;
        for (int r = 0; r < grid->rowCount(); ++r)
            rows << GridCellText(*grid, r, 0) + (GridCellChecked(*grid, r, TCreateTableDlg::clmPK) ? "*" : "");
        tablestest::CreateTableControls(dialog).OKBtn->click();
    });
    View->ViewTableStructItem()->trigger();
    EXPECT_EQ(rows, (QStringList{"ID*", "Name"}));
    EXPECT_EQ(Db->Tables(), (QStringList{"Orders", "R&D"})) << "nothing created";
}

TEST_F(DBObjectViewTest, LogoffEmptiesTheTreeAndDisablesThePopup)
{
    View->Clear();
    EXPECT_EQ(Tree->topLevelItemCount(), 0);
    for (QAction *item : {View->RefreshItem(), View->CreateTableItem(), View->DropTableItem(),
                          View->ViewTableStructItem(), View->ViewTableDataItem()})
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    // Logoff leaves the view usable: handing it the same side again fills the tree and enables the
    // items.
    View->SetDBObject(Db->Side.get());
    EXPECT_TRUE(View->RefreshItem()->isEnabled());
    EXPECT_EQ(Children(View->TablesNode()), (QStringList{"Orders", "R&D"}));
}

} // namespace
