/*
 * Keeps a database's object tree in step with what the dictionary reports and turns popup commands
 * into work on the selected node. SetDBObject must run first: it stores the side and its
 * dictionary, fills the schema list, builds the fixed top nodes and then calls Refresh, which puts
 * the names below them. The tree's shape carries meaning, since the lookups find "Tables" and
 * "Views" by position and tell a table from a view by its parent node. FBinding silences the
 * schema list's handler while code, not the user, changes that list. Commands that alter the
 * database end in Refresh.
 */
#include "shell/objects/UDBObjectView.h"

#include "platform/rtl/Classes.h"
#include "platform/gui/UAppWaitCursor.h"
#include "platform/gui/DialogServices.h"
#include "platform/rtl/Exception.h"
#include "shell/tables/UCreateTableDlg.h"
#include "database/UDBDictionary.h"
#include "database/UDBObjectFactory.h"
#include "shell/tables/UNewTableCreator.h"
#include "shell/tables/UShellGuard.h"
#include "database/UTableCreator.h"
#include "database/UTableInfo.h"
#include "platform/dac/Uni.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>

namespace {

const QString TablesText = QStringLiteral("Tables");
const QString ViewsText = QStringLiteral("Views");
const QString SelectTableText = QStringLiteral("Please select a table.");


} // namespace

// An empty name is refused as well. For example, "Order Details" passes because a space may stand
// inside brackets, while "a]b" fails because its bracket would close the quoted name after "a".
bool CanQuoteTableName(const QString &name)
{
    for (const QChar c : name)
        if (c == QLatin1Char('[') || c == QLatin1Char(']') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    return !name.isEmpty();
}

TDBObjectView::TDBObjectView(QTreeWidget *tree, QLabel *schemaLabel, QComboBox *schemaCombo, QMenu *popup)
    : FTree(tree)
    , FSchemaLabel(schemaLabel)
    , FSchemaCombo(schemaCombo)
    , FPopup(popup)
{
    if (!FPopup) {
        FOwnPopup = std::make_unique<QMenu>();
        FPopup = FOwnPopup.get();
    }
    QStyle *style = QApplication::style();
    // The order must match TImage, because NewNode uses the enum value as the index into this
    // list.
    FImages = {style->standardIcon(QStyle::SP_DriveHDIcon), style->standardIcon(QStyle::SP_DirIcon),
                style->standardIcon(QStyle::SP_DirLinkIcon), style->standardIcon(QStyle::SP_FileIcon),
                style->standardIcon(QStyle::SP_FileLinkIcon)};
    FTree->setHeaderHidden(true);
    FTree->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(FTree, &QTreeWidget::currentItemChanged, FTree,
                     [this] { RunGuarded([this] { SelectionChanged(); }); });
    QObject::connect(FTree, &QTreeWidget::itemDoubleClicked, FTree,
                     [this] { RunGuarded([this] { ViewTableDataClick(); }); });
    QObject::connect(FTree, &QTreeWidget::customContextMenuRequested, FTree,
                     [this](const QPoint &pos) { ShowPopup(pos); });
    if (FSchemaCombo)
        QObject::connect(FSchemaCombo, &QComboBox::currentIndexChanged, FTree, [this] {
            // SetDBObject and Clear change the list themselves; without this test each such change
            // would refill a half-built tree.
            if (!FBinding)
                RunGuarded([this] { SchemaChanged(); });
        });
}

TDBObjectView::~TDBObjectView()
{
    // The tree outlives the view in the main window: its handlers must not
    // reach a freed view.
    if (FTree)
        QObject::disconnect(FTree, nullptr, FTree, nullptr);
    if (FSchemaCombo)
        QObject::disconnect(FSchemaCombo, nullptr, FTree, nullptr);
}

void TDBObjectView::MakePopupItems()
{
    // SetDBObject comes here on each binding, but the actions are made once. A filled first slot
    // means that they exist, and a second pass would double the entries in the menu.
    if (FItems[0])
        return;
    const struct
    {
        const char *Caption;
        const char *Hint;
        const char *Name;
        void (TDBObjectView::*Click)();
    } items[] = {
        {"&Refresh", "Refresh Object Tree", "pmiRefresh", &TDBObjectView::RefreshClick},
        {"&Create Table", "Create New Table", "pmiCreateTable", &TDBObjectView::CreateTableClick},
        {"&Drop Table", "Drop Table", "pmiDropTable", &TDBObjectView::DropTableClick},
        {"View Table Str&uct", "View Table Struct", "pmiViewTableStruct", &TDBObjectView::ViewTableStructClick},
        {"&View Table Data", "View Table Data", "pmiViewTableData", &TDBObjectView::ViewTableDataClick},
    };
    const QList<QAction *> existing = FPopup->actions();
    // Each action goes in before the same old first entry, so the five keep the array's order
    // above whatever the menu already held. In an empty menu the null position appends them
    // instead.
    QAction *before = existing.isEmpty() ? nullptr : existing.first();
    for (int i = 0; i < 5; ++i) {
        auto *action = new QAction(QString::fromLatin1(items[i].Caption), FPopup);  // owned by the menu
        action->setObjectName(QString::fromLatin1(items[i].Name));
        action->setToolTip(QString::fromLatin1(items[i].Hint));
        action->setStatusTip(QString::fromLatin1(items[i].Hint));
        // The lambda needs its own copy of the member pointer, as the items array is gone once
        // this method returns.
        const auto click = items[i].Click;
        QObject::connect(action, &QAction::triggered, FPopup, [this, click] { RunGuarded([this, click] { (this->*click)(); }); });
        FPopup->insertAction(before, action);
        FItems[i] = action;
    }
}

void TDBObjectView::SetItemsEnabled(bool enabled)
{
    // The slots are null until the first SetDBObject, and Clear may be called before that.
    for (QAction *item : FItems)
        if (item)
            item->setEnabled(enabled);
}

// The order matters: the schema must be chosen and the two group nodes must exist before Refresh,
// which reads the schema through GetSchema and fills only nodes that it finds. A null side, or one
// without a dictionary, raises before the controls are touched, though FSide and FDictionary are
// already replaced by then.
void TDBObjectView::SetDBObject(TDBObjectFactory *side)
{
    FSide = side;
    FDictionary = side ? side->GetDictionary() : nullptr;
    if (!FDictionary)
        throw Exception(QStringLiteral("TDBObjectView.SetDBObject: the side has no dictionary."));
    FBinding = true;
    try {
        if (FSchemaCombo) {
            FSchemaCombo->clear();
            const bool schemas = FDictionary->SupportsSchema();
            // Remembered for GetSchema, which then gives an empty schema for a database without
            // schemas.
            FHasSchemas = schemas;
            FSchemaCombo->setVisible(schemas);
            if (FSchemaLabel)
                FSchemaLabel->setVisible(schemas);
            if (schemas) {
                FSchemaCombo->addItems(FDictionary->GetSchemaNames()->ToStringList());
                // When the default schema is not in the list, findText gives -1 and no entry is
                // selected.
                FSchemaCombo->setCurrentIndex(FSchemaCombo->findText(FDictionary->GetDefaultSchemaName()));
                FSchemaCombo->setEnabled(true);
                // Set by hand because the list's change handler, which otherwise does this, is
                // held off by FBinding.
                FDictionary->CurrentSchema = FSchemaCombo->currentText();
            }
        }
        MakePopupItems();
        FTree->clear();
        QTreeWidgetItem *root = NewNode(nullptr, FDictionary->GetDatabase(), imgDatabase);
        // TablesNode expects "Tables" as the root's first child and ViewsNode expects "Views" as
        // the second, so keep this order. The indicator policy shows the expander even when a
        // group has no names.
        NewNode(root, TablesText, imgTables)->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        NewNode(root, ViewsText, imgViews)->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    } catch (...) {
        // Without this reset a failed binding would leave the schema list deaf to the user's
        // choices.
        FBinding = false;
        throw;
    }
    FBinding = false;
    Refresh();
    SetItemsEnabled(true);
    // Must follow SetItemsEnabled, which enables all the items; this then disables Drop Table and
    // View Table Struct again unless a table is selected.
    SelectionChanged();
}

void TDBObjectView::Clear()
{
    FBinding = true;
    if (FSchemaCombo)
        FSchemaCombo->clear();
    FBinding = false;
    FTree->clear();
    SetItemsEnabled(false);
}

QTreeWidgetItem *TDBObjectView::NewNode(QTreeWidgetItem *parent, const QString &text, TImage image)
{
    // Owned by the tree (through its parent node, or as a top-level node).
    auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(FTree);
    node->setText(0, text);
    node->setIcon(0, FImages.value(image));
    // The image index doubles as the node's kind, readable later without looking at the icon.
    node->setData(0, Qt::UserRole, int(image));
    return node;
}

QTreeWidgetItem *TDBObjectView::TablesNode() const
{
    QTreeWidgetItem *root = FTree->topLevelItem(0);
    return root && root->childCount() > 0 ? root->child(0) : nullptr;
}

QTreeWidgetItem *TDBObjectView::ViewsNode() const
{
    QTreeWidgetItem *root = FTree->topLevelItem(0);
    return root && root->childCount() > 1 ? root->child(1) : nullptr;
}

void TDBObjectView::FillNode(QTreeWidgetItem *node, const QStringList &names, TImage image)
{
    // takeChildren only detaches the nodes and hands them to the caller, so they have to be
    // deleted here.
    qDeleteAll(node->takeChildren());
    for (const QString &name : names)
        NewNode(node, name, image);
}

void TDBObjectView::Refresh()
{
    if (!FDictionary)
        return;
    TAppWaitCursor wait;
    const QString schema = GetSchema();
    if (QTreeWidgetItem *tables = TablesNode()) {
        // The names are read before FillNode removes the old ones, so if the read fails the
        // previous list stays in the tree.
        FillNode(tables, FDictionary->GetTableNames(schema)->ToStringList(), imgTable);
        FTree->expandAll();
    }
    if (QTreeWidgetItem *views = ViewsNode()) {
        FillNode(views, FDictionary->GetViewNames(schema)->ToStringList(), imgView);
        FTree->expandAll();
    }
    FTree->scrollToTop();
}

QString TDBObjectView::GetSchema() const
{
    return FSchemaCombo && FHasSchemas ? FSchemaCombo->currentText() : QString();
}

QString TDBObjectView::GetSelectedTable() const
{
    const QTreeWidgetItem *node = FTree->currentItem();
    // Depth decides: the root has no parent and the group nodes have no grandparent, so only a
    // name below "Tables" or "Views" gets past this test.
    if (!node || !node->parent() || !node->parent()->parent())
        return QString();
    return node->text(0);
}

QString TDBObjectView::GetSelectedBaseTable() const
{
    const QTreeWidgetItem *node = FTree->currentItem();
    // Comparing with the "Tables" node is what keeps views out, so Drop Table and View Table
    // Struct cannot act on a view.
    if (!node || !node->parent() || node->parent() != TablesNode())
        return QString();
    return node->text(0);
}

void TDBObjectView::SchemaChanged()
{
    // The root first shows the database name; after a change of schema it shows the schema's name
    // instead.
    if (QTreeWidgetItem *root = FTree->topLevelItem(0))
        root->setText(0, FSchemaCombo->currentText());
    // Refresh passes the schema from the list to the dictionary itself, so it does not depend on
    // CurrentSchema, which is set afterwards.
    Refresh();
    if (FDictionary)
        FDictionary->CurrentSchema = FSchemaCombo->currentText();
}

void TDBObjectView::SelectionChanged()
{
    // A view, a group node or no selection gives an empty name, which disables both items. The
    // other three do not depend on the selection.
    const bool table = !GetSelectedBaseTable().isEmpty();
    if (DropTableItem())
        DropTableItem()->setEnabled(table && FDictionary);
    if (ViewTableStructItem())
        ViewTableStructItem()->setEnabled(table && FDictionary);
}

void TDBObjectView::ShowPopup(const QPoint &pos)
{
    // The signal gives the position in the viewport's coordinates, so it is mapped from the
    // viewport and not from the tree widget.
    if (FPopup)
        FPopup->popup(FTree->viewport()->mapToGlobal(pos));
}

void TDBObjectView::RefreshClick()
{
    Refresh();
}

void TDBObjectView::CreateTableClick()
{
    TNewTableCreator creator(FSide);
    try {
        creator.Execute();
    } catch (...) {
        // The creator may have changed the database before it failed, so the tree is read again
        // before the error goes on to the caller.
        Refresh();
        throw;
    }
    Refresh();
}

TCreateTableDlg &TDBObjectView::StructDialog()
{
    // Made on first use: a window that never shows a structure holds no
    // hidden top-level dialog. Owned here, so no Qt parent.
    if (!FDialog) {
        FDialog = std::make_unique<TCreateTableDlg>();
        FDialog->SetViewOnly();
    }
    return *FDialog;
}

void TDBObjectView::DropTableClick()
{
    // The name is read once, before any dialog, and the same text is checked, shown in the
    // question and put into the statement.
    const QString table = GetSelectedBaseTable();
    if (table.isEmpty()) {
        ShowMessage(SelectTableText, FTree->window());
        return;
    }
    // One statement with the name quoted as one name: a name the quotes
    // cannot hold could otherwise end the statement and start another.
    if (!CanQuoteTableName(table)) {
        ShowError(QStringLiteral("Can not drop table ") + table +
                      QStringLiteral(": its name holds \"[\", \"]\" or a control character, which a quoted "
                                     "name cannot hold."),
                  FTree->window());
        return;
    }
    if (MessageDlg(QStringLiteral("Drop table ") + table + QStringLiteral("?"), TMsgDlgType::mtConfirmation,
                   mbOK | mbCancel, FTree->window()) != mrOk)
        return;
    // The error text is held back until after Refresh, so the message appears over a tree that is
    // already up to date.
    QString failure;
    try {
        FSide->GetConnection()->ExecSQL(FDictionary->GetDropTableSql(GetSchema(), table));
    } catch (const std::exception &e) {
        failure = ExceptionMessage(e);
    }
    // The tree shows what the database holds now, whether the drop ran or not.
    Refresh();
    if (!failure.isEmpty())
        ShowError(failure, FTree->window());
}

void TDBObjectView::ViewTableStructClick()
{
    const QString table = GetSelectedBaseTable();
    if (table.isEmpty()) {
        ShowMessage(SelectTableText, FTree->window());
        return;
    }
    // Read before the dialog is touched: if the table's description cannot be had, the dialog is
    // neither made nor changed.
    std::unique_ptr<TTableInfo> info = FDictionary->GetTableInfo(GetSchema(), table);
    std::unique_ptr<TTableCreator> creator = TDBObjectFactory::CreateTableCreator(FSide->GetDBType());
    TCreateTableDlg &dialog = StructDialog();
    // The dialog is kept between calls and outlives this local creator. It holds a plain pointer,
    // so both the normal and the failing way out must set it back to null.
    dialog.SetTableCreator(creator.get());
    try {
        dialog.SetDictionary(FDictionary);
        dialog.FillFromTableInfo(*info);
        dialog.exec();
    } catch (...) {
        dialog.SetTableCreator(nullptr);
        throw;
    }
    // The creator is freed here: the dialog must not keep it.
    dialog.SetTableCreator(nullptr);
}

void TDBObjectView::ViewTableDataClick()
{
    // The handler is optional, and calling an empty std::function would throw.
    if (FViewTableData)
        FViewTableData();
}
