// The table choice of the table source page: the tables of the chosen
// schema, followed by its views when they are asked for.
#pragma once

#include "wizards/frame/UDataConvertView.h"

#include <QString>

class QAbstractButton;
class QComboBox;
class QLabel;
class TDBDictionary;
class TSourceTableUIPackage;

class TSourceTableView : public TDataConvertView
{
public:
    explicit TSourceTableView(TSourceTableUIPackage *package);
    ~TSourceTableView() override;

    // Lists the schema's tables (and views), keeping the chosen table when
    // it is still there.
    void RefreshTables();
    // Both refresh the list only when the value changes.
    void SetSchema(const QString &name);
    void SetShowViews(bool value);
    QString GetTableName() const;
    // A name not in the list (an empty one too) is reported and leaves no
    // table selected.
    void SelectTable(const QString &name);
    // Opens the table's rows in a query window of the source connection.
    void ShowTableData();
    bool Validate() override;

    const QString &SchemaName() const { return FSchemaName; }
    bool ShowViews() const { return FShowViews; }

private:
    QLabel *FLabel;
    QComboBox *FTableCombo;
    QAbstractButton *FShowDataButton;
    QString FSchemaName;
    bool FShowViews = false;
    TDBDictionary *FDictionary;
};
