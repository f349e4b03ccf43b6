// Lists one side's tables and views in the main window's tree after logon:
// the database as root, "Tables" and "Views" below it. The object trees'
// full behaviour (schemas, popup commands, refresh) replaces this class; its
// interface is the part of theirs the main window uses.
#pragma once

#include "RtlObject.h"

#include <QString>

#include <functional>

class QComboBox;
class QLabel;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class TDBObjectFactory;

class TObjectTreeStandIn : public TObject
{
public:
    TObjectTreeStandIn(QTreeWidget *tree, QLabel *schemaLabel, QComboBox *schemaCombo, QMenu *popup);

    // Runs on a double click on a node.
    void SetViewTableDataEvent(std::function<void()> event) { FViewTableData = std::move(event); }
    void SetDBObject(TDBObjectFactory *side);
    void Clear();
    QString GetSchema() const;
    // The selected table's or view's name; "" for any other node.
    QString GetSelectedTable() const;

private:
    QTreeWidget *FTree;
    QComboBox *FSchemaCombo;
    TDBObjectFactory *FSide = nullptr;
    std::function<void()> FViewTableData;
};
