// The destination column of the many-tables item map: each row's target table
// ("TableMaps"), one field map per source table ("FieldsMaps"), and the
// creation of target tables marked "To Be Created" when the copy reaches them.
//
// A table this copy creates gets every source column into the field at the
// same position (the table is made from those columns). An existing table
// whose field map is not stored gets every column into the field of its name;
// a column without such a field fails the item.
// The indexes of a created table are made once, after its rows are in.
#pragma once

#include "convert/USessionKeys.h"
#include "platform/rtl/Classes.h"
#include "wizards/models/UItemMapDestColumnOptions.h"

#include <memory>

class TCreateDestTableCommand;
class TFieldsMapStringTranslator;
class TSchemaContainOptions;
class TTableCreateHelper;

class TTableItemMapDestColumnOptions : public TItemMapDestColumnOptions
{
public:
    TTableItemMapDestColumnOptions();
    ~TTableItemMapDestColumnOptions() override;

    // The keys, declared once: "TableMaps", then "FieldsMaps". An empty
    // "TableMaps" keeps the rows the source column built; otherwise the rows
    // are rebuilt from it, excluded rows dropped; rows compare in order.
    // "FieldsMaps" is read as it is written: entries split at the
    // commas outside double quotes, so an unquoted "Order Details=..." stays
    // one entry; an entry without "table=" or naming a table a second time
    // (ignoring case) is refused, naming the entry. Names holding "[" or "]"
    // are refused. Two maps are the same with the same entries in order.
    static const TSessionKeys<TTableItemMapDestColumnOptions> &Keys();
    void SaveToFile(const QString &fileName, const QString &sectionName) const override;
    void LoadFromFile(const QString &fileName, const QString &sectionName) override;
    bool IsEqual(const TDataConvertModel *other) const override;

    void ApplyItemFieldMap(const QString &sourceItemName) override;
    // Creates the target table when the container does not hold it yet and
    // returns the name it was created under.
    QString PrepareDestItem(const QString &destName) override;
    // Runs the index statements of a table the last item created.
    void AfterConvertOne() override;
    // The row's destination; a row without one is to be created.
    QString GetDestNameOfRow(int row) const override;

    // source table=field-map text, one entry per source table.
    TStringList &FieldsMaps() { return FFieldsMaps; }
    const TStringList &FieldsMaps() const { return FFieldsMaps; }
    bool Created() const { return FCreated; }

    // The "FieldsMaps" text: the entries in the comma-delimited list form.
    QString FieldsMapsText() const;

private:
    void ApplyCreatedFieldMap(const QString &sourceItemName);
    void ApplyStoredFieldMap(const QString &sourceItemName);
    // The field-map text of an existing target table for which none is stored.
    QString MapByName(const QString &sourceItemName) const;
    TSchemaContainOptions *Container() const;
    TCreateDestTableCommand &Command();
    TStringList FFieldsMaps;
    bool FCreated = false;
    bool FIndexesPending = false;
    std::unique_ptr<TCreateDestTableCommand> FCommand;
    std::unique_ptr<TFieldsMapStringTranslator> FTranslator;
    std::unique_ptr<TTableCreateHelper> FCreateHelper;
};
