/*
 * Turns a table description into one create-table statement and its index statements, and runs
 * them through an executor the caller supplies. BuildSql sets the order: names are checked, key
 * columns are marked not null, final column names are chosen, and then the two builders use them.
 * A column's type, flags and default are looked up under its original name, while the statements
 * carry its final name. The built statements stay in the object, so the table and its indexes can
 * be run together or in two steps. Type lists and the dialect helper are fetched by Init on first
 * use.
 */
#include "database/UTableCreator.h"

#include "foundation/UStringUtil.h"
#include "foundation/ULog.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "database/UDBHelper.h"
#include "database/UDBImportSettings.h"
#include "database/UDBUtil.h"
#include "foundation/URttiUtil.h"
#include "database/UFieldInfo.h"
#include "foundation/ULog.h"
#include "database/USqlExecutor.h"
#include "database/UTableInfo.h"

#include <QRandomGenerator>

namespace {

// Unicode category Cc: U+0000 to U+001F and U+007F to U+009F, so tabs and line breaks count too.
bool IsControlChar(QChar c)
{
    return c.category() == QChar::Other_Control;
}

// A character no statement may carry in a name: Access cannot escape a
// bracket inside a bracketed name, and control characters have no place in one.
bool IsUnsafeNameChar(QChar c)
{
    return c == QLatin1Char('[') || c == QLatin1Char(']') || IsControlChar(c);
}

// How a control character is shown in a check message ("#13").
QString ControlCharText(QChar c)
{
    return QLatin1Char('#') + QString::number(c.unicode());
}

} // namespace

TTableCreator::TTableCreator()
    : FField(std::make_unique<TFieldInfo>())
{
    // CleanName removes the characters of the first two lists and turns the entries of the other
    // two into "_". FoundCharsText reads the refused characters and the separators, so a change to
    // those two lists alters both the cleaning and the check.
    FQuoteChars << QStringLiteral("\"") << QStringLiteral("[") << QStringLiteral("]");
    FRefusedChars << QStringLiteral("(") << QStringLiteral(")") << QStringLiteral("'")
                   << QStringLiteral("#") << QStringLiteral("$");
    FSeparators << QStringLiteral(" ") << QStringLiteral("\t") << QStringLiteral("|")
                 << QStringLiteral("/") << QStringLiteral(".") << QStringLiteral(",")
                 << QStringLiteral(";") << QStringLiteral(":") << QStringLiteral("-")
                 << QStringLiteral("+") << QStringLiteral("<br/>") << QStringLiteral("<br>");
    FFullWidthParentheses << QString(QChar(0xFF08)) << QString(QChar(0xFF09));
}

TTableCreator::~TTableCreator() = default;

void TTableCreator::Init()
{
    // The accessors below call Init themselves. The second flag lets a step of the set-up use them
    // without starting the set-up again; such a nested call sees only what has been filled so far.
    if (FInitialised || FInitialising)
        return;
    FInitialising = true;
    FillTypeList();
    FillNonKeyTypes();
    FDbHelper = CreateDBHelper();
    FFieldTypeModes.clear();
    // Has to come after FillTypeList and CreateDBHelper, and before the configured type overwrites
    // FDefaultFieldType below.
    FFieldTypeModes << LowerCase(FDefaultFieldType) << LowerCase(FDbHelper->GetClobTypeName());
    // The modes keep the kind's own default; only new columns take the setting.
    const QString configured = TDBImportSettings::DefaultFieldType();
    if (!configured.isEmpty())
        FDefaultFieldType = configured;
    FInitialising = false;
    FInitialised = true;
}

void TTableCreator::BeforeExecute() {}

void TTableCreator::AfterExecute() {}

QString TTableCreator::GetFullTableName()
{
    if (!FTableInfo)
        return QString();
    return DBHelper().GetFullTableName(FTableInfo->Schema, FTableInfo->TableName);
}

QString TTableCreator::GetSqlTypeName(const QString &type)
{
    return type;
}

QString TTableCreator::GetTableSuffix()
{
    return QString();
}

bool TTableCreator::KeepIndexName()
{
    return true;
}

void TTableCreator::SetSqlExecutor(TSqlExecutor *executor)
{
    FSqlExecutor = executor;
}

int TTableCreator::MaxTableNameLength()
{
    return 255;
}

int TTableCreator::MaxFieldNameLength()
{
    return 255;
}

QString TTableCreator::RefusedTableName(const QString &)
{
    return QString();
}

QString TTableCreator::AdjustName(const QString &name)
{
    return name;
}

bool TTableCreator::SupportsAutoInc()
{
    return false;
}

bool TTableCreator::SupportsDefaultValue()
{
    return true;
}

bool TTableCreator::SupportsNotNull()
{
    return true;
}

bool TTableCreator::SupportsIndexes()
{
    return true;
}

QString TTableCreator::DefaultFieldType()
{
    Init();
    return FDefaultFieldType;
}

const QStringList &TTableCreator::TypeList()
{
    Init();
    return FTypeList;
}

const QStringList &TTableCreator::FieldTypeModes()
{
    Init();
    return FFieldTypeModes;
}

const QStringList &TTableCreator::NonKeyTypes()
{
    Init();
    return FNonKeyTypes;
}

TDBHelper &TTableCreator::DBHelper()
{
    Init();
    return *FDbHelper;
}

// A supplied generator replaces the built-in one, so a fixed sequence gives repeatable index
// names.
void TTableCreator::SetRandomGenerator(std::function<int()> generator)
{
    FRandom = std::move(generator);
}

int TTableCreator::NextRandom()
{
    if (FRandom)
        return FRandom();
    // The upper bound is exclusive: the result lies between 0 and 99.
    return int(QRandomGenerator::global()->bounded(100));
}

void TTableCreator::SetTableInfo(TTableInfo *tableInfo)
{
    // The pointer is kept, not a copy: PrepareKeys later changes the caller's NotNull list through
    // it, so the object has to outlive the build.
    FTableInfo = tableInfo;
}

// ---------------------------------------------------------------------------
// Names

QString TTableCreator::CleanName(const QString &name, int limit)
{
    // The steps run in this order: " Price (EUR) " is trimmed, loses its parentheses to become
    // "Price EUR", and ends as "Price_EUR".
    QString result = Trim(name);
    for (const QString &c : std::as_const(FQuoteChars))
        result.remove(c);
    for (const QString &c : std::as_const(FRefusedChars))
        result.remove(c);
    for (const QString &sep : std::as_const(FSeparators))
        result.replace(sep, QStringLiteral("_"));
    for (const QString &p : std::as_const(FFullWidthParentheses))
        result.replace(p, QStringLiteral("_"));
    // A cleaned name must pass the statement check, so control characters
    // inside it go the way of the separators.
    for (QChar &c : result)
        if (IsControlChar(c))
            c = QLatin1Char('_');
    // The cut comes after the replacements, and AdjustName then gets a name of at most limit
    // characters. What AdjustName returns is not cut again.
    if (result.size() > limit)
        result = result.left(limit);
    return AdjustName(result);
}

QString TTableCreator::CleanTableName(const QString &name)
{
    return CleanName(name, MaxTableNameLength());
}

QString TTableCreator::CleanFieldName(const QString &name)
{
    return CleanName(name, MaxFieldNameLength());
}

QString TTableCreator::FoundCharsText(const QString &name, bool allRules) const
{
    // The result lists what was found, each entry followed by a space; empty means nothing was
    // found. Without allRules only brackets and control characters are looked for, which are the
    // ones RefuseUnsafeName throws on.
    QString found;
    if (allRules) {
        for (const QString &c : FRefusedChars)
            if (name.contains(c))
                found += c + QLatin1Char(' ');
        for (const QString &sep : FSeparators)
            if (name.contains(sep))
                found += sep + QLatin1Char(' ');
    }
    for (const QString &bracket : {QStringLiteral("["), QStringLiteral("]")})
        if (name.contains(bracket))
            found += bracket + QLatin1Char(' ');
    QString controls;
    for (QChar c : name) {
        // A tab is already reported among the separators.
        if (!IsControlChar(c) || (allRules && c == QLatin1Char('\t')))
            continue;
        const QString text = ControlCharText(c);
        // The space belongs to the search text: "#1 " is not found in "#13 ", while a plain "#1"
        // would be and would go unreported.
        if (!controls.contains(text + QLatin1Char(' ')))
            controls += text + QLatin1Char(' ');
    }
    return found + controls;
}

QString TTableCreator::CheckName(const QString &label, const QString &name, int limit)
{
    // An empty result means the name is acceptable. The length is tested first, so a name that is
    // too long gets only the length message, whatever characters it holds.
    if (name.size() > limit)
        return label + QStringLiteral(" length can not > ") + QString::number(limit) + QLatin1Char('.');
    const QString found = FoundCharsText(name, true);
    if (found.isEmpty())
        return QString();
    return label + QStringLiteral(" can not contain char \" ") + found + QStringLiteral(" \".");
}

QString TTableCreator::CheckTableName(const QString &name)
{
    return CheckName(QStringLiteral("Table Name"), name, MaxTableNameLength());
}

QString TTableCreator::CheckFieldName(const QString &name)
{
    return CheckName(QStringLiteral("Field Name"), name, MaxFieldNameLength());
}

QString TTableCreator::CheckIndexName(const QString &name)
{
    return CheckName(QStringLiteral("Index Name"), name, MaxFieldNameLength());
}

void TTableCreator::RefuseUnsafeName(const QString &label, const QString &name) const
{
    // The first unsafe character is enough to throw, but the message lists all of them, since
    // FoundCharsText goes through the whole name again.
    for (QChar c : name) {
        if (IsUnsafeNameChar(c))
            throw Exception(label + QStringLiteral(" can not contain char \" ")
                            + FoundCharsText(name, false) + QStringLiteral(" \"."));
    }
}

// Narrower than the Check methods: a name with a space or a dash passes here, because the builders
// quote names. Only brackets and control characters stop the build.
void TTableCreator::CheckNamesForStatements()
{
    RefuseUnsafeName(QStringLiteral("Table Name"), FTableInfo->TableName);
    RefuseUnsafeName(QStringLiteral("Schema Name"), FTableInfo->Schema);
    for (const QString &column : FTableInfo->Columns)
        RefuseUnsafeName(QStringLiteral("Field Name"), column);
    // Each line reads index name=column list. The column list is checked as one text, commas
    // included.
    for (int i = 0; i < FTableInfo->IndexColumns.Count(); ++i) {
        RefuseUnsafeName(QStringLiteral("Index Name"), FTableInfo->IndexColumns.Names(i));
        RefuseUnsafeName(QStringLiteral("Field Name"), FTableInfo->IndexColumns.ValueFromIndex(i));
    }
}

// ---------------------------------------------------------------------------
// Per-column lookups. The lists are keyed by the column's name as written in
// Columns; two columns that differ only in letter case ("ID", "id") each find
// their own line, in order, instead of both finding the first.

int TTableCreator::LineOfColumn(const TStringList &list, int column) const
{
    const TStringList &columns = FTableInfo->Columns;
    const QString &name = columns[column];
    // Counts the earlier columns of the same spelling: the second of two columns named "A" has
    // occurrence 1 and takes the second "A" line.
    int occurrence = 0;
    bool hasCaseVariant = false;
    for (int i = 0; i < columns.Count(); ++i) {
        if (i < column && columns[i] == name)
            ++occurrence;
        if (columns[i] != name && SameText(columns[i], name))
            hasCaseVariant = true;
    }
    int exactSeen = 0;
    int firstSame = -1;
    for (int j = 0; j < list.Count(); ++j) {
        const QString lineName = list.Names(j);
        if (lineName == name) {
            if (exactSeen == occurrence)
                return j;
            ++exactSeen;
        } else if (firstSame < 0 && SameText(lineName, name)) {
            firstSame = j;
        }
    }
    // A line that differs in letter case is used only when no line has the exact spelling and no
    // other column is a case variant of this one. Otherwise the column would borrow a line that
    // belongs to another.
    if (exactSeen > 0 || hasCaseVariant)
        return -1;
    return firstSame;
}

QString TTableCreator::ColumnValue(const TStringList &list, int column) const
{
    const int line = LineOfColumn(list, column);
    // A missing line and a line with an empty value look the same to the caller; BuildCreateSql
    // replaces either one with the default type.
    return line < 0 ? QString() : list.ValueFromIndex(line);
}

// The column an index names: the exact spelling first, else letter case ignored.
int TTableCreator::ColumnIndexOf(const QString &name) const
{
    // Two passes are needed: with the columns "ID" and "id", a single pass that ignores case would
    // return column 0 for "id".
    const TStringList &columns = FTableInfo->Columns;
    for (int i = 0; i < columns.Count(); ++i)
        if (columns[i] == name)
            return i;
    for (int i = 0; i < columns.Count(); ++i)
        if (SameText(columns[i], name))
            return i;
    return -1;
}

// ---------------------------------------------------------------------------
// Statements

void TTableCreator::BuildSql()
{
    // The order matters. The name check comes before PrepareKeys, so a refused name leaves the
    // table information unchanged. PrepareKeys comes before BuildCreateSql, which reads the
    // NotNull list it completes. Both statement builders index FColumnNames by column number and
    // so need BuildColumnNames first.
    Init();
    if (!FTableInfo)
        throw Exception(QStringLiteral("TTableCreator.BuildSql: no table information set."));
    CheckNamesForStatements();
    PrepareKeys();
    BuildColumnNames();
    BuildCreateSql();
    BuildIndexSqls();
}

void TTableCreator::PrepareKeys()
{
    TTableInfo &info = *FTableInfo;
    // Primary key columns and columns with a unique index of their own are collected first and
    // written to NotNull afterwards, so a column that is both is handled once.
    QList<bool> mark(info.Columns.Count(), false);
    for (int i = 0; i < info.Columns.Count(); ++i)
        mark[i] = TTableInfo::IsTrueFlag(ColumnValue(info.PrimaryKey, i));
    for (int j = 0; j < info.IndexColumns.Count(); ++j) {
        const QString columns = info.IndexColumns.ValueFromIndex(j);
        // A comma means an index over several columns; it does not make its columns not null.
        if (columns.contains(QLatin1Char(',')))
            continue;
        if (info.IndexKinds.Values(info.IndexColumns.Names(j)) != QLatin1String("UNIQUE"))
            continue;
        const int column = ColumnIndexOf(columns);
        if (column >= 0)
            mark[column] = true;
    }
    for (int i = 0; i < info.Columns.Count(); ++i) {
        if (!mark[i])
            continue;
        // An existing line is overwritten even if it said the column may be null. Building again
        // finds the line added here and does not add another.
        const int line = LineOfColumn(info.NotNull, i);
        if (line >= 0)
            info.NotNull.SetValueFromIndex(line, TTableInfo::FlagText(true));
        else
            info.NotNull.Add(info.Columns[i] + QLatin1Char('=') + TTableInfo::FlagText(true));
    }
}

void TTableCreator::BuildColumnNames()
{
    const int limit = MaxFieldNameLength();
    FColumnNames.clear();
    for (const QString &column : FTableInfo->Columns) {
        QString name = column.left(limit);
        // Letter case is ignored, so the columns "ID" and "id" become "ID" and "id_2".
        const auto used = [this](const QString &candidate) {
            for (const QString &existing : std::as_const(FColumnNames))
                if (SameText(existing, candidate))
                    return true;
            return false;
        };
        if (used(name)) {
            // Cut only as far as "_" and the number need, so the numbered name
            // stays within the limit whatever the name's length.
            for (int n = 2;; ++n) {
                // With a limit of 10, "customer_name" is cut to "customer_n". "customer_number" is
                // cut to the same text, so it is shortened to 8 characters and becomes
                // "customer_2".
                const QString suffix = QLatin1Char('_') + QString::number(n);
                const QString candidate = name.left(limit - suffix.size()) + suffix;
                if (!used(candidate)) {
                    name = candidate;
                    break;
                }
            }
        }
        if (name != column)
            // The copy writes into the column under its new name: say so,
            // with both names, so that the shortened column can be found.
            TLog::GetLogger(QStringLiteral("cmdline"))
                ->Info(QStringLiteral("The column \"") + column + QStringLiteral("\" of the table \"") +
                       FTableInfo->TableName + QStringLiteral("\" is created as \"") + name +
                       (column.size() > limit ? QStringLiteral("\": a column name holds at most ") +
                                                    QString::number(limit) + QStringLiteral(" characters.")
                                              : QStringLiteral("\": another column has that name.")));
        // One name is added per column, in column order, and the builders rely on the matching
        // positions.
        FColumnNames << name;
    }
}

void TTableCreator::BuildCreateSql()
{
    TTableInfo &info = *FTableInfo;
    TDBHelper &helper = DBHelper();
    QString sql = QStringLiteral("create table ") + GetFullTableName() + QStringLiteral(" (") + CRLF;
    QString keyList;
    bool keyDeclared = false;
    for (int i = 0; i < info.Columns.Count(); ++i) {
        // Type, flags and default belong to the column as the table information
        // names it, also when its name had to change.
        TFieldInfo &field = *FField;
        // One field object serves every column. GetDefaultClause and GetAutoIncrementClause take
        // no argument, so it is filled completely before they are called, and each value is set
        // again so that nothing carries over from the column before.
        field.Name = FColumnNames[i];
        field.Type = ColumnValue(info.Types, i);
        if (field.Type.isEmpty())
            field.Type = FDefaultFieldType;
        field.NotNull = TTableInfo::IsTrueFlag(ColumnValue(info.NotNull, i));
        field.PrimaryKey = TTableInfo::IsTrueFlag(ColumnValue(info.PrimaryKey, i));
        field.AutoIncrement = TTableInfo::IsTrueFlag(ColumnValue(info.AutoIncrement, i));
        field.DefaultValue = Trim(ColumnValue(info.Defaults, i));

        QString line = helper.QuoteName(field.Name) + QLatin1Char(' ') + GetSqlTypeName(field.Type);
        if (!field.DefaultValue.isEmpty())
            line += GetDefaultClause();
        if (field.NotNull)
            line += QStringLiteral(" not null ");
        if (field.AutoIncrement) {
            const QString clause = GetAutoIncrementClause();
            // A kind whose auto-increment clause declares the key itself needs
            // no constraint; the column names cannot fool this test.
            if (UpperCase(clause).contains(QStringLiteral("PRIMARY KEY")))
                keyDeclared = true;
            line += clause;
        }
        // Every column line ends in a comma. Either the key constraint follows the last one, or
        // the comma is taken off again below.
        sql += line + QLatin1Char(',') + CRLF;
        if (field.PrimaryKey)
            keyList += helper.QuoteName(field.Name) + QLatin1Char(',');
    }
    // The constraint is written once for all key columns, after the loop, so a key of several
    // columns becomes a single list.
    if (!keyList.isEmpty() && !keyDeclared) {
        keyList.chop(1);
        QString constraintName = info.TableName;
        constraintName.remove(QLatin1Char(' '));
        constraintName.replace(QLatin1Char('-'), QLatin1Char('_'));
        constraintName = (QStringLiteral("pk_") + constraintName).left(MaxFieldNameLength());
        sql += QStringLiteral("CONSTRAINT ") + helper.QuoteName(constraintName)
               + QStringLiteral(" PRIMARY KEY(") + keyList + QLatin1Char(')');
    } else {
        // Trim removes the line break after the last column, which would otherwise hide the comma
        // from the test.
        sql = Trim(sql);
        if (sql.endsWith(QLatin1Char(',')))
            sql.chop(1);
    }
    sql += CRLF + QLatin1Char(')') + GetTableSuffix();
    FCreateSql = sql;
}

QString TTableCreator::UniqueIndexName(const QString &name, QStringList &used)
{
    // Only the names given out during this build are known here; the database is not asked.
    const auto taken = [&used](const QString &candidate) {
        for (const QString &existing : std::as_const(used))
            if (SameText(existing, candidate))
                return true;
        return false;
    };
    QString result = name;
    // Random suffixes as the dialog shows them; a generator that keeps giving
    // taken numbers ends in plain counting rather than looping for ever.
    for (int attempt = 0; attempt < 100 && taken(result); ++attempt) {
        // The last three characters make room for the number: "idx_name" with 42 becomes
        // "idx_n_42". If that is taken too, the next try with 7 starts from it and gives
        // "idx_n_7". A name of three characters or fewer is kept whole.
        const QString suffix = QLatin1Char('_') + QString::number(NextRandom());
        result = (result.size() > 3 ? result.left(result.size() - 3) : result) + suffix;
        result = result.left(MaxFieldNameLength());
    }
    // Counting starts again from the original name and cuts it before the suffix is added, so the
    // number is not cut off and each round gives a new candidate.
    for (int n = 1; taken(result); ++n) {
        const QString suffix = QLatin1Char('_') + QString::number(n);
        result = name.left(MaxFieldNameLength() - suffix.size()) + suffix;
    }
    used << result;
    return result;
}

void TTableCreator::BuildIndexSqls()
{
    TTableInfo &info = *FTableInfo;
    TDBHelper &helper = DBHelper();
    // Cleared so that building again does not repeat the indexes of an earlier build; usedNames
    // starts empty for the same reason.
    FIndexSqls.clear();
    QStringList usedNames;
    for (int j = 0; j < info.IndexColumns.Count(); ++j) {
        const QString indexName = info.IndexColumns.Names(j);
        const QString columnText = info.IndexColumns.ValueFromIndex(j);
        const QStringList pieces = Trim(columnText).split(QLatin1Char(','));

        // Set when one of the index's columns is in the primary key; the index is then left out.
        bool coveredByKey = false;
        QStringList quoted;
        for (const QString &piece : pieces) {
            const int column = ColumnIndexOf(piece);
            if (column >= 0 && TTableInfo::IsTrueFlag(ColumnValue(info.PrimaryKey, column)))
                coveredByKey = true;
            // The index names the column under its final name.
            quoted << helper.QuoteName(column >= 0 ? FColumnNames[column] : piece);
        }
        if (coveredByKey)
            continue;

        // Looked up under the name the table information uses, before the steps below change it.
        const QString kind = info.IndexKinds.Values(indexName);
        QString name = indexName;
        // Where index names are not kept, "ix_date" on the table "orders" becomes
        // "ix_date_orders"; a name that already ends in the table name, in any letter case, stays
        // as it is.
        if (!KeepIndexName() && !name.endsWith(info.TableName, Qt::CaseInsensitive))
            name += QLatin1Char('_') + info.TableName;
        name.remove(QLatin1Char(' '));
        name = name.left(MaxFieldNameLength());
        name.replace(QLatin1Char('.'), QLatin1Char('_'));
        // Uniqueness comes last because the steps before can make different names equal: "ix a"
        // and "ixa" are the same once spaces are removed, and a cut can drop the part that
        // differed.
        name = UniqueIndexName(name, usedNames);

        QString sql = QStringLiteral("create ");
        if (kind == QLatin1String("UNIQUE"))
            sql += QStringLiteral("unique ");
        sql += QStringLiteral("index ") + helper.QuoteName(name) + QStringLiteral(" on ")
               + GetFullTableName() + QStringLiteral(" (") + quoted.join(QLatin1Char(',')) + QLatin1Char(')');
        FIndexSqls << sql;
    }
}

// ---------------------------------------------------------------------------
// Running

bool TTableCreator::CreateTable(TTableInfo *tableInfo)
{
    // Null keeps the table information set earlier; BuildSql throws if there is none.
    if (tableInfo)
        SetTableInfo(tableInfo);
    BuildSql();
    return Execute();
}

bool TTableCreator::Execute()
{
    // Runs the statements as last built and builds nothing itself, so BuildSql has to come first;
    // CreateTable does both.
    if (!FSqlExecutor)
        throw Exception(QStringLiteral("TTableCreator.Execute: no SQL executor set."));
    BeforeExecute();
    const bool created = FSqlExecutor->ExecSql(FCreateSql);
    // Indexes are tried only once the table exists. Their return values are not read, so the
    // result tells only whether the table was created.
    if (created)
        for (const QString &sql : std::as_const(FIndexSqls))
            FSqlExecutor->ExecSql(sql);
    AfterExecute();
    return created;
}

bool TTableCreator::CreateTableOnly(TTableInfo *tableInfo)
{
    if (tableInfo)
        SetTableInfo(tableInfo);
    // The index statements are built here as well but not run. ExecuteIndexSql can run them later,
    // for example after the rows are written, with the column names this table was created with.
    BuildSql();
    if (!FSqlExecutor)
        throw Exception(QStringLiteral("TTableCreator.CreateTableOnly: no SQL executor set."));
    BeforeExecute();
    const bool created = FSqlExecutor->ExecSql(FCreateSql);
    AfterExecute();
    return created;
}

void TTableCreator::ExecuteIndexSql()
{
    if (!FSqlExecutor)
        throw Exception(QStringLiteral("TTableCreator.ExecuteIndexSql: no SQL executor set."));
    // Uses the statements of the last build and calls neither BeforeExecute nor AfterExecute.
    for (const QString &sql : std::as_const(FIndexSqls))
        FSqlExecutor->ExecSql(sql);
}

QString TTableCreator::GetSqlText() const
{
    // Each statement ends with a line break and no terminator is added. Before the first build the
    // text is a line break alone.
    QString text = FCreateSql + CRLF;
    for (const QString &sql : FIndexSqls)
        text += sql + CRLF;
    return text;
}

std::unique_ptr<TTableCreator> CreateTableCreatorForKind(const QString &kind)
{
    // The concrete class is chosen at run time by a name made from the kind, so nothing here
    // refers to it directly; renaming such a class has to go together with what GetDBClassName
    // returns.
    return TRttiUtil::CreateObjectAs<TTableCreator>(GetDBClassName(kind, QStringLiteral("TableCreator")));
}
