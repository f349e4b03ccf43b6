// Fills and serves one side's object tree in the main window: the database
// as root, "Tables" and "Views" below it with their names, a schema list for
// kinds that have schemas, and the popup commands Refresh, Create Table, Drop
// Table, View Table Struct and View Table Data.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QIcon>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class TCreateTableDlg;
class TDBDictionary;
class TDBObjectFactory;

class TDBObjectView : public TObject
{
public:
    // The image indexes of the nodes (kept in each node's Qt::UserRole).
    enum TImage { imgDatabase, imgTables, imgViews, imgTable, imgView };

    // The controls belong to the main window (not owned). schemaLabel and
    // schemaCombo may be null for a window without schema controls; popup may
    // be null, and the view then makes and owns its own menu.
    TDBObjectView(QTreeWidget *tree, QLabel *schemaLabel, QComboBox *schemaCombo, QMenu *popup);
    ~TDBObjectView() override;

    // Runs on "View Table Data" and on a double click on a node.
    void SetViewTableDataEvent(std::function<void()> event) { FViewTableData = std::move(event); }

    // Binds the view to the side (not owned) and fills it.
    void SetDBObject(TDBObjectFactory *side);
    // Empties the schema list and the tree and disables the popup items.
    void Clear();
    // Refills "Tables" and "Views".
    void Refresh();

    QString GetSchema() const;
    // The selected table's or view's name; "" otherwise.
    QString GetSelectedTable() const;
    // The selected table's name, only for a node under "Tables".
    QString GetSelectedBaseTable() const;

    // The popup commands.
    void RefreshClick();
    void CreateTableClick();
    void DropTableClick();
    void ViewTableStructClick();
    void ViewTableDataClick();

    QAction *RefreshItem() const { return FItems[0]; }
    QAction *CreateTableItem() const { return FItems[1]; }
    QAction *DropTableItem() const { return FItems[2]; }
    QAction *ViewTableStructItem() const { return FItems[3]; }
    QAction *ViewTableDataItem() const { return FItems[4]; }
    TCreateTableDlg &StructDialog();
    TDBObjectFactory *DBObject() const { return FSide; }
    QTreeWidgetItem *TablesNode() const;
    QTreeWidgetItem *ViewsNode() const;

private:
    void MakePopupItems();
    void SetItemsEnabled(bool enabled);
    void SchemaChanged();
    void SelectionChanged();
    void FillNode(QTreeWidgetItem *node, const QStringList &names, TImage image);
    QTreeWidgetItem *NewNode(QTreeWidgetItem *parent, const QString &text, TImage image);
    void ShowPopup(const QPoint &pos);

    QTreeWidget *FTree;
    QLabel *FSchemaLabel;
    QComboBox *FSchemaCombo;
    QMenu *FPopup;
    std::unique_ptr<QMenu> FOwnPopup;
    QList<QIcon> FImages;
    std::function<void()> FViewTableData;
    TDBObjectFactory *FSide = nullptr;
    TDBDictionary *FDictionary = nullptr;
    std::unique_ptr<TCreateTableDlg> FDialog;
    QAction *FItems[5] = {};
    bool FBinding = false;
    bool FHasSchemas = false;
};

// Whether a table name can be written as one quoted name of a statement:
// no "[", "]" or control character.
bool CanQuoteTableName(const QString &name);
