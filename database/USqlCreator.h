// Builds, for one target table described by a TTableStruct, every statement a
// copy writes (truncate, delete, insert with placeholders, update, upsert) and
// the SQL literal of each value when a statement is sent as text.
//
// Literals go into statements structurally: a template is split at its
// placeholders once (TSqlTemplate) and a row is assembled from the pieces, so
// no value can rewrite another column's placeholder or the statement. Number
// literals are checked against the number grammar before they go in unquoted.
//
// Prepare resolves one TColumnConverter per column, the one way a source text
// becomes a column's value on every write path; the literal path only spells
// the converted value as SQL.
#pragma once

#include "platform/dac/DB.h"
#include "database/UColumnConverter.h"
#include "platform/rtl/RtlObject.h"
#include "convert/UDataReader.h"
#include "formats/UNumberFormatParser.h"
#include "database/USqlTemplate.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TDBHelper;
class TDateFormatParser;
class TTableStruct;

class TSqlCreator : public TObject
{
public:
    TSqlCreator();
    ~TSqlCreator() override;
    TSqlCreator(const TSqlCreator &) = delete;
    TSqlCreator &operator=(const TSqlCreator &) = delete;

    void SetTableStruct(TTableStruct *tableStruct);
    TTableStruct *GetTableStruct() const { return FTableStruct; }
    // The columns of the source structure whose field type is numeric, in
    // its column order (file targets: which columns are written unquoted).
    void SetNumberFields(const TTableStruct *sourceStruct);
    void SetNumberFieldNames(const QStringList &names) { FNumberFields = names; }
    void ReadSourceSample(const TSampleRows &rows);

    // Decimal separator of the "DB" number texts; the machine's by default.
    void SetNumberFormatParser(std::unique_ptr<TNumberFormatParser> parser);
    const TNumberFormatParser &NumberFormatParser() const { return *FNumberFormatParser; }

    // Runs before the statements of a run are used.
    void Prepare();

    QString GetTruncateSql() const;
    QString GetDeleteSql() const;
    QString GetInsertSql() const;
    QString GetParamInsertSql();
    // Raises before any row is written when the statement could not name the
    // rows to update: no update key, a key that is not written, or only the
    // key written (nothing to set).
    QString GetUpdateSql() const;
    QString GetUpsertSql() const;
    QString GetWriteSql();
    QString GetFullTableName() const;

    // The statement with column i's placeholder replaced by the value's
    // literal. Works on a template or a partly filled statement: literals
    // already in it are never scanned for placeholders.
    virtual QString ReplaceParam(const QString &statement, int column, const QString &value);
    // The SQL literal of a value of column i (the core of ReplaceParam): the
    // converted value, spelled. Raises the conversion's row error.
    virtual TSqlLiteral GetValueLiteral(int column, const QString &value);
    // The value of a source text for column i, as every write path stores it.
    void ConvertValue(int column, const QString &text, TColumnValue &out) { FConverter.Convert(column, text, out); }
    // The value as a statement with literals takes it: ConvertValue, and a
    // floating-point value whose text is no SQL number is refused, as its
    // literal could not be written. The update-then-insert executor binds
    // these values, so its rows are the ones its literal statements stored.
    void ConvertForStatement(int column, const QString &text, TColumnValue &out);
    TColumnConverter &Converter() { return FConverter; }

    // The number text of a value; target "DB" (the parser's decimal
    // separator) or "SQL" (a literal, "."). The column's first value fixes
    // its number form; a later value that this form would read as another
    // number than its own form gives is refused.
    QString ParseNumber(int column, const QString &text, const QString &target);
    // ParseNumber (.., "DB") with "." as decimal point, for exact binding.
    QString ParseNumberDot(int column, const QString &text);
    TDateTime ParseDateTime(int column, const QString &text);
    QString FormatDate(const QString &columnName, const QString &text);

    bool IsNullIfValue(const QString &columnName, const QString &text) const;
    bool HasLobColumns() const { return !FLobColumns.isEmpty(); }
    TFieldType GetFieldType(int column) const;
    QString GetParamName(int column) const;

    // Read-through accessors of the table structure.
    QString GetKindName() const;
    QString GetSchemaName() const;
    QString GetTableName() const;
    QStringList GetFieldNames() const;
    QString GetFieldDBType(int column) const;
    QString GetLoadType() const;
    QString GetUpdateKey() const;
    TDateFormatParser *GetDateFormatParser() const;

    const QStringList &ParamNames() const { return FParamNames; }
    const QStringList &ValueExprs() const { return FValueExprs; }
    const QStringList &DateColumns() const { return FDateColumns; }
    const QStringList &NumberColumns() const { return FNumberColumns; }
    const QStringList &LobColumns() const { return FLobColumns; }
    TDBHelper *DBHelper() const { return FDBHelper.get(); }

protected:
    void BuildParamNames();
    void ClassifyColumns();
    QString GetValueExpr(int column) const;
    QString GetDateValueExpr(int column) const;

private:
    void CheckColumn(int column) const;
    QString NumberFormName(int column) const;

    QStringList FParamNames;
    QStringList FDateColumns;
    QStringList FNumberColumns;
    QStringList FLobColumns;
    QStringList FValueExprs;
    std::unique_ptr<TNumberFormatParser> FNumberFormatParser;
    std::vector<TNumberFormat> FNumberFormats;
    QStringList FNumberFields;
    TTableStruct *FTableStruct = nullptr;
    std::unique_ptr<TDBHelper> FDBHelper;
    TColumnConverter FConverter;
    bool FPostgres = false;
};

// True when text is a plain decimal number: [+-]digits[.digits][E[+-]digits].
bool IsSqlNumberLiteral(const QString &text);
