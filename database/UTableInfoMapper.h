// Turns a source table's structure into the structure of a target table of
// the target kind: types through the field type map, default values, the
// indexes the target can hold and auto-increment keys.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QString>
#include <memory>

class TDBDictionary;
class TDBFieldTypeMap;
class TTableInfo;

class TTableInfoMapper : public TObject
{
public:
    // The source structure is read through the source side's dictionary (not owned).
    explicit TTableInfoMapper(TDBDictionary *sourceDictionary);
    ~TTableInfoMapper() override;

    std::unique_ptr<TTableInfo> Map(const QString &sourceDBType, const QString &sourceSchema,
                                    const QString &sourceTable, const QString &destDBType,
                                    const QString &destSchema, const QString &destTable);

    TDBFieldTypeMap &FieldTypeMap() { return *FFieldTypeMap; }

    // A default value without its wrapping: enclosing parentheses, casts
    // ("::type"), the national-literal "N" and the quotes of a string literal.
    // A function call keeps its parentheses ("Now()") and a text keeps what is
    // inside its quotes ("'a (b)'" gives "a (b)").
    static QString SimplifyDefaultValue(const QString &value);

private:
    void ConvertDefaultValuesBySourceDBType(TTableInfo &info);
    void ConvertTypesByDestDBType(TTableInfo &info);
    void ConvertDefaultValuesByDestDBType(TTableInfo &info);
    void DropIndexesAndMarkAutoIncKeys(TTableInfo &info);
    bool KindsDiffer() const { return FSourceKind != FDestKind; }

    TDBDictionary *FSourceDictionary;
    QString FSourceDBType;
    QString FDestDBType;
    QString FSourceKind;  // normalised, lower case
    QString FDestKind;
    std::unique_ptr<TDBFieldTypeMap> FFieldTypeMap;
};
