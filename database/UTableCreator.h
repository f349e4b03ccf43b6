// Turns a TTableInfo into one "create table" statement and one statement per
// index, runs them through an SQL executor, and owns the naming rules of new
// tables, columns and indexes: cleaning typed-in names, their length limits,
// the characters refused with which message, unique column and index names and
// the primary-key constraint name. It also tells the create-table dialog what a
// kind offers: column types, default type, field-type modes, types that cannot
// be a key, and whether auto-increment, defaults, not-null and indexes exist.
//
// Construction runs overridable steps, so a creator is usable only after
// Init(); every operation below calls it on first use, so a creator made by the
// class registry needs no extra call.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TDBHelper;
class TFieldInfo;
class TSqlExecutor;
class TStringList;
class TTableInfo;

class TTableCreator : public TObject
{
public:
    TTableCreator();
    ~TTableCreator() override;

    // Fills the type lists, makes the dialect helper, the field-type modes and
    // applies the settings file's default type. Runs once; later calls do nothing.
    void Init();

    virtual void BeforeExecute();
    virtual void AfterExecute();
    virtual QString GetFullTableName();
    virtual QString GetSqlTypeName(const QString &type);
    virtual QString GetTableSuffix();
    virtual bool KeepIndexName();
    virtual void SetSqlExecutor(TSqlExecutor *executor);
    virtual int MaxTableNameLength();
    virtual int MaxFieldNameLength();
    virtual QString AdjustName(const QString &name);
    // Why the kind refuses a new table of this name, exactly as given (the
    // statement's quoting trims it, so a refused name would otherwise make
    // another table); empty when it takes the name. Base: any name.
    virtual QString RefusedTableName(const QString &name);
    virtual bool SupportsAutoInc();
    virtual bool SupportsDefaultValue();
    virtual bool SupportsNotNull();
    virtual bool SupportsIndexes();

    void SetTableInfo(TTableInfo *tableInfo);
    TTableInfo *GetTableInfo() const { return FTableInfo; }
    // Key preparation, create statement and index statements from the table
    // information set last. A table, column or index name that holds "[", "]"
    // or a control character raises the name check's message before anything
    // is built.
    void BuildSql();
    bool CreateTable(TTableInfo *tableInfo);
    bool Execute();
    bool CreateTableOnly(TTableInfo *tableInfo);
    void ExecuteIndexSql();
    QString GetSqlText() const;

    QString CleanTableName(const QString &name);
    QString CleanFieldName(const QString &name);
    QString CheckTableName(const QString &name);
    QString CheckFieldName(const QString &name);
    QString CheckIndexName(const QString &name);

    const QString &CreateSql() const { return FCreateSql; }
    const QStringList &IndexSqls() const { return FIndexSqls; }
    const QStringList &ColumnNames() const { return FColumnNames; }
    QString DefaultFieldType();
    const QStringList &TypeList();
    const QStringList &FieldTypeModes();
    const QStringList &NonKeyTypes();
    TDBHelper &DBHelper();
    TSqlExecutor *SqlExecutor() const { return FSqlExecutor; }

    // The source of the pseudo-random suffixes (0..99) of duplicate index
    // names; nullptr restores the default generator.
    void SetRandomGenerator(std::function<int()> generator);

protected:
    virtual std::unique_ptr<TDBHelper> CreateDBHelper() = 0;
    // Text after a column's type for its default value (reads CurrentField()).
    virtual QString GetDefaultClause() = 0;
    // Text for an auto-increment column (reads CurrentField()).
    virtual QString GetAutoIncrementClause() = 0;
    virtual void FillTypeList() = 0;
    virtual void FillNonKeyTypes() = 0;

    const TFieldInfo &CurrentField() const { return *FField; }

    QStringList FTypeList;
    QStringList FNonKeyTypes;
    QString FDefaultFieldType;

private:
    QString CleanName(const QString &name, int limit);
    QString CheckName(const QString &label, const QString &name, int limit);
    // The "can not contain char" text of the characters found in the name;
    // allRules false looks only for those no statement may carry.
    QString FoundCharsText(const QString &name, bool allRules) const;
    void RefuseUnsafeName(const QString &label, const QString &name) const;
    void CheckNamesForStatements();
    void PrepareKeys();
    void BuildColumnNames();
    void BuildCreateSql();
    void BuildIndexSqls();
    int LineOfColumn(const TStringList &list, int column) const;
    QString ColumnValue(const TStringList &list, int column) const;
    int ColumnIndexOf(const QString &name) const;
    QString UniqueIndexName(const QString &name, QStringList &used);
    int NextRandom();

    QString FCreateSql;
    QStringList FIndexSqls;
    QStringList FQuoteChars;
    QStringList FRefusedChars;
    QStringList FSeparators;
    QStringList FFullWidthParentheses;
    TTableInfo *FTableInfo = nullptr;
    std::unique_ptr<TFieldInfo> FField;
    TSqlExecutor *FSqlExecutor = nullptr;
    std::unique_ptr<TDBHelper> FDbHelper;
    QStringList FColumnNames;
    QStringList FFieldTypeModes;
    std::function<int()> FRandom;
    bool FInitialised = false;
    bool FInitialising = false;
};

// The table creator of a kind or provider name ("Access"), made through the
// class registry under the kind's qualified class name.
std::unique_ptr<TTableCreator> CreateTableCreatorForKind(const QString &kind);
