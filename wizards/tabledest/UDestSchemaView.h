// The target schema as the user chooses it: the combo box of the target
// database's schemas (hidden with its label for a kind without schemas) and,
// on the many-tables target page, the grid of the chosen schema's tables.
#pragma once

#include "wizards/frame/UDataConvertView.h"

class QComboBox;
class QLabel;
class QTableWidget;
class TDBDictionary;
class TDestSchemaUIPackage;

class TDestSchemaView : public TDataConvertView
{
public:
    explicit TDestSchemaView(TDestSchemaUIPackage *uiPart);
    ~TDestSchemaView() override;

    void FillSchemas();
    // A given name that is not in a non-empty list selects the first schema.
    void SelectSchema(const QString &name);
    QString GetSchemaName() const;
    void FillTableGrid();

private:
    void SchemaChange(QObject *sender);

    QLabel *FLabel;
    QComboBox *FSchemaCombo;
    QTableWidget *FTableGrid;
    TDBDictionary *FDictionary;
};
