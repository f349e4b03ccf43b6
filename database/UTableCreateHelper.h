// What a new table is proposed with when only a list of fields is known (a
// query's result): the table name, and the fields typed for the target kind.
// The create-table dialog, the destination-table creator and the many-tables
// copy share it.
#pragma once

#include "platform/rtl/Classes.h"
#include "platform/rtl/RtlObject.h"

#include <QString>
#include <memory>

class TFieldKindTypeMap;

class TTableCreateHelper : public TObject
{
public:
    TTableCreateHelper();
    ~TTableCreateHelper() override;

    // fields: name=field type name lines ("Amount=ftFloat"). The mapped
    // fields become name=native type lines of the target kind, adjusted by
    // the kind's dialect helper; both lists are logged at debug level.
    void MapFieldTypes(const TStringList &fields, const QString &destDBType);

    // The name proposed to the dialog.
    QString TableName;
    const TStringList &MappedFields() const { return FMappedFields; }
    TFieldKindTypeMap &FieldTypeMap() { return *FFieldTypeMap; }

private:
    TStringList FMappedFields;
    std::unique_ptr<TFieldKindTypeMap> FFieldTypeMap;
};
