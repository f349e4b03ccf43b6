// The schema choice of the table source page. A database kind without
// schemas (Access) hides the choice and keeps only the show-views box, moved
// to where the choice was.
#pragma once

#include "wizards/frame/UDataConvertView.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class TDBDictionary;
class TSourceSchemaUIPackage;

class TSourceSchemaView : public TDataConvertView
{
public:
    explicit TSourceSchemaView(TSourceSchemaUIPackage *package);
    ~TSourceSchemaView() override;

    // The dictionary's schemas, then the preset (else the default) schema selected.
    void FillSchemas();
    // Nothing for an empty name; a name not in the list is reported.
    void SelectSchema(const QString &name);
    QString GetSchemaName() const;
    bool GetShowViews() const;
    void SetShowViews(bool value);
    bool Validate() override;

private:
    void PlaceShowViewsForKindWithoutSchemas();

    QLabel *FLabel;
    QComboBox *FSchemaCombo;
    QCheckBox *FShowViewsCheck;
    TDBDictionary *FDictionary;
};
