// Edits the field map of one table of the many-tables item map in the "Map
// Fields" dialog: the rows are the source table's columns, the choices of a
// row's destination field the target table's fields; a table without a
// stored map starts from the automatic one (by name, by the name with ".",
// ":" and "\" made "_", or by position when the counts agree). What the user
// confirms is the table's field-map text.
#pragma once

#include "RtlObject.h"

#include <QString>

#include <memory>

class TDestOptions;
class TMapFieldsDlg;
class TSourceOptions;
class TStringList;
class TTableDestOptions;

class TFieldsMapper : public TObject
{
public:
    TFieldsMapper();
    ~TFieldsMapper() override;

    void SetSourceOptions(TSourceOptions *Options) { FSourceOptions = Options; }
    // The format choices follow the destination options as they arrive,
    // not only the first time the dialog is shown.
    void SetDestOptions(TDestOptions *Options);
    // The table map's list (source table=field-map text); borrowed.
    void SetFieldsMaps(TStringList *FieldsMaps) { FFieldsMaps = FieldsMaps; }

    // Fills the dialog for the table and shows it; true when OK was pressed.
    bool Execute(const QString &SourceTableName);
    // The stored map of the current table when it has one, else the automatic map.
    void PrepareMap();
    void LoadStoredMap();
    void LoadDefaultMap();
    // The grid's field-map text.
    QString GetMapText() const;
    void SetMapText(const QString &Text);
    void FillFormatChoices();

    void SetSourceTableName(const QString &Name) { FSourceTableName = Name; }
    const QString &SourceTableName() const { return FSourceTableName; }
    TMapFieldsDlg *Dialog() const { return FDialog.get(); }
    TSourceOptions *SourceOptions() const { return FSourceOptions; }
    TDestOptions *DestOptions() const { return FDestOptions; }

private:
    void FillSourceFields();
    void FillDestFields();
    void AutoMap();
    void SetDestField(int Row, const QString &Name);
    QString GetDestField(int Row) const;
    void ApplyMatchedFormat(const QString &FieldName, int Row);
    void SetAllIncluded(bool Included);
    TTableDestOptions *TableDest() const;

    TSourceOptions *FSourceOptions = nullptr;
    TDestOptions *FDestOptions = nullptr;
    TStringList *FFieldsMaps = nullptr;
    QString FSourceTableName;
    std::unique_ptr<TMapFieldsDlg> FDialog;
};
