// The column description of one side of a copy item: which columns take part,
// their field types and database types, their date formats ("auto detect" =
// find it in the sample rows) and NULLIF texts, the table and the load type,
// with the date format parser of the side's database kind. It also holds the
// sample-based detection of date formats, number columns and field types.
#pragma once

#include "platform/rtl/Classes.h"
#include "platform/dac/DB.h"
#include "platform/rtl/RtlObject.h"
#include "convert/UDataReader.h"
#include "formats/UDateFormatMatcher.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

class TDateFormatParser;

class TTableStruct : public TObject, public IDateFormatSource
{
public:
    TTableStruct();
    ~TTableStruct() override;
    TTableStruct(const TTableStruct &) = delete;
    TTableStruct &operator=(const TTableStruct &) = delete;

    // The database kind whose date rules apply ("" for none).
    const QString &DBType() const { return FDBType; }
    // Replaces the parser with the kind's ("U" + kind + "DateFormatParser.T"
    // + kind + "DateFormatParser" from the class registry), or a plain one
    // for the empty kind. Nothing happens when the kind is the same; an
    // unknown kind raises and leaves kind and parser as they were.
    void SetDBType(const QString &kind);

    // Schema, table and update key emptied, load type "Replace", every list
    // and the field types emptied; the kind and the parser stay.
    virtual void Clear();

    void SetFieldNames(const QStringList &names);
    // One line per FieldNames entry: name=the field type's identifier.
    TStringList GetFieldTypes() const;

    // Field types by column name; names compare ignoring case, as the
    // databases compare them.
    void SetFieldType(const QString &name, TFieldType type);
    TFieldType FieldType(const QString &name) const;  // ftUnknown when absent
    bool HasFieldType(const QString &name) const;
    int FieldTypeCount() const { return int(FFieldTypes.size()); }
    void ClearFieldTypes();

    // IDateFormatSource
    TDateFormatParser *GetDateFormatParser() const override;
    bool IsDateTimeField(const QString &fieldName) const override;

    // Some column's format is "auto detect" (compared in lower case).
    bool HasAutoDetectDateFormat() const;

    // The "auto detect" formats found in the samples (database writers).
    void ReadSourceSample(const TSampleRows &rows);
    // Date formats and number columns of every column (file targets).
    void ReadSourceSampleForToFile(const TSampleRows &rows);
    // The field type of every column (file sources).
    void ReadSourceSampleForFieldTypes(const TSampleRows &rows);

    // name=format per column.
    TStringList DateFormats;
    // name=text per column; a value equal to it (ignoring case) is written as null.
    TStringList NullIfTexts;
    // Columns whose sample values all read as numbers.
    TStringList NumberColumns;
    // Every column of the table.
    TStringList AllFieldNames;
    // name=database type text.
    TStringList FieldDBTypes;
    // The columns that take part, in order.
    TStringList FieldNames;
    QString SchemaName;
    QString TableName;
    // "Append", "Replace", "Update" or "Upsert".
    QString LoadType;
    // One column name.
    QString UpdateKey;

private:
    // The position of a column in FieldNames, checked against the sample's
    // column count n (the values of the first row).
    int CheckedFieldIndex(const QString &operation, const QString &name, int n) const;

    QString FDBType;
    QHash<QString, TFieldType> FFieldTypes;  // by case-folded name
    std::unique_ptr<TDateFormatParser> FDateFormatParser;
};

// Column tests over sample rows (column position c; a row too short for c
// counts as an empty value there).
// The text reads completely as a number: leading blanks, a sign, digits, a
// decimal point, an exponent.
bool IsNumberText(const QString &text);
// At least one value of the column is neither empty nor "N/A" (any case) and
// every such value passes the test; false when c is beyond the first row.
bool AllSamplesNumbers(const TSampleRows &rows, int c);
bool AllSamplesIntegers(const TSampleRows &rows, int c);
bool AllSamplesFloats(const TSampleRows &rows, int c);
// Some value of the column (empty and "N/A" included) is longer than 255 characters.
bool AnySampleLongerThan255(const TSampleRows &rows, int c);
