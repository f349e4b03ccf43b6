/*
 * Fills a tree widget with one database side's tables and views and reports which of them is
 * selected. SetDBObject rebuilds the tree from the side's dictionary, and GetSelectedTable later
 * relies on the depth this gives the nodes: database, group, name. Both signal connections capture
 * this object, so it has to live as long as the tree can emit them.
 */
#include "UObjectTreeStandIn.h"

#include "Classes.h"
#include "UDBDictionary.h"
#include "UDBObjectFactory.h"
#include "UShellUtil.h"

#include <QComboBox>
#include <QMenu>
#include <QTreeWidget>

TObjectTreeStandIn::TObjectTreeStandIn(QTreeWidget *tree, QLabel *, QComboBox *schemaCombo, QMenu *popup)
    : FTree(tree), FSchemaCombo(schemaCombo)
{
    FTree->setHeaderHidden(true);
    if (popup) {
        FTree->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(FTree, &QWidget::customContextMenuRequested, FTree,
                         [this, popup](const QPoint &pos) { popup->popup(FTree->viewport()->mapToGlobal(pos)); });
    }
    // Fires for group nodes and the root too, so the handler has to cope with an empty
    // GetSelectedTable.
    QObject::connect(FTree, &QTreeWidget::itemDoubleClicked, FTree, [this] {
        if (FViewTableData)
            CallGuarded(FViewTableData);
    });
}

void TObjectTreeStandIn::SetDBObject(TDBObjectFactory *side)
{
    // Has to come before the assignment, since Clear also resets FSide. A side without a
    // dictionary leaves the tree empty.
    Clear();
    FSide = side;
    if (!side || !side->GetDictionary())
        return;
    TDBDictionary *dictionary = side->GetDictionary();
    const QString schema = dictionary->GetDefaultSchemaName();
    // Each node is made with its parent, which inserts it and takes ownership.
    auto *root = new QTreeWidgetItem(FTree, {dictionary->GetDatabase()});
    auto *tables = new QTreeWidgetItem(root, {QStringLiteral("Tables")});
    auto *views = new QTreeWidgetItem(root, {QStringLiteral("Views")});
    const std::unique_ptr<TStringList> tableNames = dictionary->GetTableNames(schema);
    for (int i = 0; i < tableNames->Count(); ++i)
        new QTreeWidgetItem(tables, {tableNames->Strings(i)});
    const std::unique_ptr<TStringList> viewNames = dictionary->GetViewNames(schema);
    for (int i = 0; i < viewNames->Count(); ++i)
        new QTreeWidgetItem(views, {viewNames->Strings(i)});
    root->setExpanded(true);
    tables->setExpanded(true);
    views->setExpanded(true);
}

void TObjectTreeStandIn::Clear()
{
    FTree->clear();
    if (FSchemaCombo)
        FSchemaCombo->clear();
    FSide = nullptr;
}

QString TObjectTreeStandIn::GetSchema() const
{
    return FSchemaCombo ? FSchemaCombo->currentText() : QString();
}

QString TObjectTreeStandIn::GetSelectedTable() const
{
    // "Tables" has a parent but no grandparent, so it gives "".
    QTreeWidgetItem *item = FTree->currentItem();
    // Level 2: a table under "Tables" or a view under "Views".
    if (!item || !item->parent() || !item->parent()->parent())
        return QString();
    return item->text(0);
}
