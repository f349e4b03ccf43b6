// Edits the field map of one table of the many-tables item map in the "Map
// Fields" dialog, through the table field map of a destination page bound to
// the dialog's grid: the rows are the source table's columns, the choices of
// a row's destination field the target table's fields. A table without a
// stored map starts from the automatic one. What the user confirms is the
// table's field-map text.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QString>

#include <memory>

class TDestOptions;
class TFieldMapUIPackage;
class TFieldMapView;
class TMapFieldsDlg;
class TSourceOptions;
class TStringList;
class TTableFieldMapController;

class TFieldsMapper : public TObject
{
public:
    TFieldsMapper();
    ~TFieldsMapper() override;

    // Keeps the controller (borrowed) and binds it to the dialog's controls.
    void BindController(TTableFieldMapController *controller);

    void SetSourceOptions(TSourceOptions *options) { FSourceOptions = options; }
    // The format choices follow the destination options as they arrive, not
    // only when the dialog's controls were bound (before any destination).
    void SetDestOptions(TDestOptions *options);
    // The table map's list (source table=field-map text); borrowed.
    void SetFieldsMaps(TStringList *fieldsMaps) { FFieldsMaps = fieldsMaps; }

    // Fills the dialog for the table and shows it; true when OK was pressed.
    bool Execute(const QString &sourceTableName);
    // The stored map of the current table when it has one, else the automatic map.
    void PrepareMap();
    void LoadStoredMap();
    void LoadDefaultMap();
    // The grid's field-map text.
    QString GetMapText() const;

    void SetSourceTableName(const QString &name) { FSourceTableName = name; }
    const QString &SourceTableName() const { return FSourceTableName; }
    TMapFieldsDlg *Dialog() const { return FDialog.get(); }
    TTableFieldMapController *Controller() const { return FController; }
    TFieldMapView *FieldMapView() const;

private:
    void GiveOptions();

    TSourceOptions *FSourceOptions = nullptr;
    TDestOptions *FDestOptions = nullptr;
    TStringList *FFieldsMaps = nullptr;
    QString FSourceTableName;
    std::unique_ptr<TMapFieldsDlg> FDialog;
    std::unique_ptr<TFieldMapUIPackage> FPackage;
    TTableFieldMapController *FController = nullptr;
};
