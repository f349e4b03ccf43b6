/*
 * Translates column types from one database kind to another in two hops: the source's native base
 * name to a generic name, then the generic name to the destination's native type. The size in
 * parentheses travels alongside and is dropped or adjusted where the destination needs it.
 * SetSourceDBType and SetDestDBType choose the two tables and must run before ConvertType, which
 * answers empty text otherwise. ConvertTypes handles a whole name=type list, and skips the mapping
 * when both sides were given the same kind. For an mssql destination the server version also
 * affects the outcome.
 */
#include "database/UDBFieldTypeMap.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "database/UDBHelper.h"
#include "database/UDBUtil.h"
#include "foundation/ULog.h"
#include "foundation/URttiUtil.h"

namespace {

// Kinds in table order; the generic-to-native rows below have one column each.
const char *const Kinds[] = {"access", "mssql", "oracle", "mysql", "db2", "postgres", "sqlite", "dbf"};
// Bounds the search in KindIndex and sets the width of GenericRows. A new kind needs its name in
// Kinds, a cell in each generic row and a native table at the same position in the constructor; a
// row left one cell short still compiles and gives an empty native type.
constexpr int KindCount = 8;

// One row of a native table. Names are matched without their size, apart from the "(MAX)"
// spellings, which ConvertType keeps as part of the name.
struct NativeRow
{
    const char *native;
    const char *generic;
};

// Types such as guid become a generic varchar without a length; AdjustTargetType then supplies
// one, so a guid ends as varchar(255) on MySQL.
const NativeRow AccessNative[] = {
    {"varchar", "nvarchar"}, {"longchar", "nclob"}, {"byte", "int"},
    {"integer", "bigint"},   {"counter", "bigint"}, {"real", "real"},
    {"double", "double"},    {"numeric", "numeric"}, {"currency", "money"},
    {"guid", "varchar"},     {"datetime", "datetime"}, {"date", "date"},
    {"time", "time"},        {"timestamp", "timestamp"}, {"bit", "bit"},
    {"longbinary", "blob"},  {"binary", "raw"},
};

// The "(MAX)" rows are separate because these types go to the large-object generics: varchar(50)
// stays varchar, while varchar(MAX) becomes clob. The timestamp type here is a row version and not
// a point in time, so it does not map to the generic timestamp.
const NativeRow MsSqlNative[] = {
    {"bigint", "bigint"}, {"binary", "raw"}, {"bit", "bit"}, {"char", "char"},
    {"date", "date"}, {"datetime", "datetime"}, {"decimal", "decimal"}, {"float", "float"},
    {"image", "blob"}, {"int", "int"}, {"money", "money"}, {"nchar", "nchar"},
    {"ntext", "nclob"}, {"numeric", "numeric"}, {"nvarchar", "nvarchar"},
    {"nvarchar(MAX)", "nclob"}, {"real", "real"}, {"smalldatetime", "datetime"},
    {"smallint", "int"}, {"smallmoney", "money"}, {"sql_variant", "other"}, {"text", "clob"},
    {"timestamp", "varchar"}, {"tinyint", "int"}, {"uniqueidentifier", "varchar"},
    {"varbinary", "blob"}, {"varbinary(MAX)", "blob"}, {"varchar", "varchar"},
    {"varchar(MAX)", "clob"}, {"xml", "xml"},
};

// Oracle's date also holds a time of day, hence datetime. The decimal given for number is the
// general case; GenericTypeOf turns whole-number columns into bigint before this row is used.
const NativeRow OracleNative[] = {
    {"binary_double", "double"}, {"binary_float", "float"}, {"long", "blob"},
    {"long raw", "clob"}, {"blob", "blob"}, {"clob", "clob"}, {"nclob", "nclob"},
    {"char", "char"}, {"nchar", "nchar"}, {"varchar2", "varchar"}, {"nvarchar2", "nvarchar"},
    {"date", "datetime"}, {"timestamp", "timestamp"}, {"number", "decimal"}, {"raw", "raw"},
};

// Character types map to the national generics (nchar, nvarchar, nclob), so a destination that has
// separate Unicode types receives those.
const NativeRow MySqlNative[] = {
    {"bigint", "bigint"}, {"binary", "raw"}, {"bit", "bit"}, {"blob", "blob"},
    {"bool", "bit"}, {"boolean", "bit"}, {"char", "nchar"}, {"date", "date"},
    {"datetime", "datetime"}, {"decimal", "decimal"}, {"double", "double"},
    {"enum", "nvarchar"}, {"float", "float"}, {"int", "int"}, {"longblob", "blob"},
    {"longtext", "nclob"}, {"mediumblob", "blob"}, {"mediumint", "int"},
    {"mediumtext", "nclob"}, {"numeric", "numeric"}, {"real", "real"}, {"set", "int"},
    {"smallint", "int"}, {"text", "nclob"}, {"time", "time"}, {"timestamp", "timestamp"},
    {"tinyblob", "blob"}, {"tinyint", "int"}, {"tinytext", "nclob"}, {"varbinary", "raw"},
    {"varchar", "nvarchar"}, {"year", "int"},
};

// The graphic types hold double-byte text and therefore go to nvarchar, as dbclob goes to nclob.
const NativeRow Db2Native[] = {
    {"smallint", "int"}, {"integer", "int"}, {"bigint", "bigint"}, {"decimal", "decimal"},
    {"real", "real"}, {"double", "double"}, {"character", "char"}, {"varchar", "varchar"},
    {"graphic", "nvarchar"}, {"vargraphic", "nvarchar"}, {"date", "date"}, {"time", "time"},
    {"timestamp", "timestamp"}, {"blob", "blob"}, {"clob", "clob"}, {"dbclob", "nclob"},
    {"long varchar", "nclob"}, {"long vargraphic", "nclob"},
};

// PostgreSQL's bit is a string of bits, so it maps to raw, and boolean is the one that maps to the
// generic bit. The serial types map to plain integers, so their automatic numbering is not carried
// over.
const NativeRow PostgresNative[] = {
    {"smallint", "int"}, {"integer", "int"}, {"bigint", "bigint"}, {"serial", "int"},
    {"bigserial", "bigint"}, {"decimal", "decimal"}, {"numeric", "numeric"}, {"real", "real"},
    {"double", "double"}, {"char", "nchar"}, {"varchar", "nvarchar"},
    {"character varying", "nvarchar"}, {"interval", "varchar"}, {"date", "date"},
    {"time", "time"}, {"timestamp", "timestamp"}, {"timestamp without time zone", "timestamp"},
    {"timestamp with time zone", "timestamp"}, {"boolean", "bit"}, {"bit", "raw"},
    {"bit varying", "raw"}, {"xml", "xml"}, {"text", "clob"}, {"bytea", "blob"},
    {"cidr", "varchar"}, {"inet", "varchar"}, {"macaddr", "varchar"},
};

// SQLite and DBF share their rows.
const NativeRow SqliteNative[] = {
    {"integer", "bigint"}, {"int", "bigint"}, {"tinyint", "int"}, {"numeric", "numeric"},
    {"real", "real"}, {"float", "float"}, {"decimal", "decimal"}, {"nvarchar", "nvarchar"},
    {"nchar", "nchar"}, {"varchar", "varchar"}, {"char", "char"}, {"date", "date"},
    {"datetime", "datetime"}, {"text", "clob"}, {"ntext", "nclob"}, {"clob", "clob"},
    {"blob", "blob"}, {"boolean", "bit"}, {"bit", "bit"},
};

// generic, then the native type of each kind in Kinds order.
const char *const GenericRows[][1 + KindCount] = {
    {"char", "varchar", "char", "char", "char", "character", "char", "char", "char"},
    {"nchar", "varchar", "nchar", "nchar", "char", "character", "char", "nchar", "char"},
    {"varchar", "varchar", "varchar", "varchar2", "varchar", "varchar", "varchar", "varchar", "varchar"},
    {"nvarchar", "varchar", "nvarchar", "nvarchar2", "nvarchar", "vargraphic", "varchar", "nvarchar", "varchar"},
    {"blob", "longbinary", "varbinary(MAX)", "blob", "longblob", "blob", "bytea", "blob", "blob"},
    {"clob", "longchar", "varchar(MAX)", "clob", "longtext", "clob", "text", "clob", "memo"},
    {"nclob", "longchar", "nvarchar(MAX)", "nclob", "longtext", "dbclob", "text", "ntext", "memo"},
    {"raw", "binary", "binary", "raw", "binary", "blob", "bytea", "bit varying", "blob"},
    {"bigint", "integer", "bigint", "number", "bigint", "bigint", "bigint", "integer", "integer"},
    {"int", "integer", "int", "number", "int", "integer", "bigint", "integer", "integer"},
    {"bit", "bit", "bit", "number(1)", "boolean", "smallint", "boolean", "boolean", "logical"},
    {"xml", "longchar", "xml", "nclob", "longtext", "clob", "xml", "xml", "memo"},
    {"date", "date", "datetime", "date", "date", "date", "date", "date", "date"},
    {"time", "time", "datetime", "date", "time", "time", "time", "datetime", "datetime"},
    {"datetime", "datetime", "datetime", "date", "datetime", "timestamp", "timestamp", "datetime", "datetime"},
    {"timestamp", "timestamp", "datetime", "timestamp", "timestamp", "timestamp", "timestamp", "datetime", "datetime"},
    {"real", "real", "real", "number", "real", "real", "real", "real", "double"},
    {"double", "double", "real", "number", "double", "double", "decimal", "real", "double"},
    {"decimal", "numeric", "decimal", "number", "decimal", "decimal", "decimal", "numeric", "numeric"},
    {"float", "numeric", "float", "number", "float", "real", "real", "real", "float"},
    {"numeric", "numeric", "numeric", "number", "numeric", "decimal", "numeric", "numeric", "numeric"},
    {"money", "currency", "money", "number", "decimal", "decimal", "decimal", "numeric", "currency"},
    {"other", "varchar", "varchar", "varchar2", "varchar", "varchar", "varchar", "varchar", "varchar"},
};

// The array length is deduced, so a native table can grow without a count to maintain. Row order
// is kept, and lookups take the first match, so a repeated name would hide the later row.
template <size_t N>
TTypeTable MakeTable(const NativeRow (&rows)[N])
{
    TTypeTable table;
    for (const NativeRow &row : rows)
        table.Add(QString::fromLatin1(row.native), QString::fromLatin1(row.generic));
    return table;
}

// Expects an already lower-cased kind. The index returned serves both table lists, and -1 stands
// for an unknown kind.
int KindIndex(const QString &lowerKind)
{
    for (int i = 0; i < KindCount; ++i)
        if (lowerKind == QLatin1String(Kinds[i]))
            return i;
    return -1;
}

// The text between the first "(" and the next ")", "" when there is none.
QString TextInParentheses(const QString &text)
{
    const qsizetype open = text.indexOf(QLatin1Char('('));
    if (open < 0)
        return QString();
    // The search starts after the opening parenthesis, so the end cannot lie before the start:
    // "numeric(10,2)" gives "10,2".
    const qsizetype close = text.indexOf(QLatin1Char(')'), open + 1);
    if (close < 0)
        return QString();
    return text.mid(open + 1, close - open - 1);
}

bool IsWholeNumber(const QString &text, qint64 &value)
{
    if (text.isEmpty())
        return false;
    // Checking the digits first rejects signs and spaces, which toLongLong would accept. A number
    // too large for qint64 still fails through ok.
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    bool ok = false;
    value = text.toLongLong(&ok);
    return ok;
}

} // namespace

void TTypeTable::Add(const QString &name, const QString &value)
{
    FRows.append({name, value});
}

bool TTypeTable::Contains(const QString &name) const
{
    for (const auto &row : FRows)
        if (SameText(row.first, name))
            return true;
    return false;
}

// A missing name gives an empty string, just as an empty value would, so callers that must tell
// them apart ask Contains first.
QString TTypeTable::Value(const QString &name) const
{
    for (const auto &row : FRows)
        if (SameText(row.first, name))
            return row.second;
    return QString();
}

TDBFieldTypeMap::TDBFieldTypeMap()
{
    // The order must match Kinds, since KindIndex picks a table by position. SqliteNative appears
    // twice, for sqlite and for dbf.
    FNativeToGeneric << MakeTable(AccessNative) << MakeTable(MsSqlNative)
                      << MakeTable(OracleNative) << MakeTable(MySqlNative)
                      << MakeTable(Db2Native) << MakeTable(PostgresNative)
                      << MakeTable(SqliteNative) << MakeTable(SqliteNative);
    for (int k = 0; k < KindCount; ++k) {
        TTypeTable table;
        for (const auto &row : GenericRows)
            table.Add(QString::fromLatin1(row[0]), QString::fromLatin1(row[1 + k]));
        FGenericToNative << table;
    }
}

TDBFieldTypeMap::~TDBFieldTypeMap() = default;

QStringList TDBFieldTypeMap::KindNames()
{
    QStringList names;
    for (const char *kind : Kinds)
        names << QString::fromLatin1(kind);
    return names;
}

// Takes the plain kind word in any case, but does not normalise it as the setters do. The pointer
// refers to a table inside this object and is valid only as long as the map is; an unknown kind
// gives null.
const TTypeTable *TDBFieldTypeMap::NativeToGenericTable(const QString &kind) const
{
    const int i = KindIndex(LowerCase(kind));
    return i < 0 ? nullptr : &FNativeToGeneric[i];
}

const TTypeTable *TDBFieldTypeMap::GenericToNativeTable(const QString &kind) const
{
    const int i = KindIndex(LowerCase(kind));
    return i < 0 ? nullptr : &FGenericToNative[i];
}

void TDBFieldTypeMap::SetSourceDBType(const QString &kind)
{
    // The text as given is kept for the log and for the same-kind test in ConvertTypes; the
    // normalised lower-case form selects the table and the special rules.
    FSourceDBType = kind;
    FSourceKind = LowerCase(NormalizeDBType(kind));
    const int i = KindIndex(FSourceKind);
    if (i >= 0)
        FSourceTable = &FNativeToGeneric[i];
}

void TDBFieldTypeMap::SetDestDBType(const QString &kind)
{
    FDestDBType = kind;
    FDestKind = LowerCase(NormalizeDBType(kind));
    const int i = KindIndex(FDestKind);
    if (i >= 0)
        FDestTable = &FGenericToNative[i];
    // The helper is made when first needed: kinds this program has no dialect
    // for must still map (their helper would only adjust the converted list).
    FDestHelper.reset();
}

// Made on first use and then kept until SetDestDBType discards it, so the returned reference must
// not outlive a change of destination.
TDBHelper &TDBFieldTypeMap::DestHelper()
{
    if (!FDestHelper) {
        // A kind this program has no dialect for still maps; its list simply
        // gets no last adjustment.
        if (TRttiUtil::IsRegistered(GetDBClassName(FDestDBType, QStringLiteral("DBHelper"))))
            FDestHelper = CreateDBHelperForKind(FDestDBType);
        else
            FDestHelper = std::make_unique<TDBHelper>();
    }
    return *FDestHelper;
}

void TDBFieldTypeMap::SetDestServerVersion(const QString &versionText)
{
    FDestServerVersion = versionText;
}

int TDBFieldTypeMap::DestServerMajorVersion() const
{
    // An unset version counts as 12, which is above the limit of 8 and so keeps the "(MAX)" types.
    if (FDestServerVersion.isEmpty())
        return 12;
    QString text = FDestServerVersion;
    const QString marker = QStringLiteral("Microsoft SQL Server");
    // Cuts out the major number: "Microsoft SQL Server 10.50" becomes "10.50", then "10". Without
    // the marker, the text up to the first dot must itself be a number.
    const qsizetype at = text.indexOf(marker);
    if (at >= 0)
        text = text.mid(at + marker.size());
    text = Trim(text);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        text = text.left(dot);
    return StrToInt(text);
}

std::unique_ptr<TStringList> TDBFieldTypeMap::ConvertTypes(const TStringList &fieldTypes)
{
    auto result = std::make_unique<TStringList>();
    // Compares the kinds as they were given, not their normalised forms, so two spellings of one
    // kind take the mapping route.
    if (FSourceDBType != FDestDBType) {
        for (int i = 0; i < fieldTypes.Count(); ++i)
            result->Add(fieldTypes.Names(i) + QLatin1Char('=')
                        + ConvertType(fieldTypes.ValueFromIndex(i)));
        // Runs once over the finished list, so the destination's helper can change entries after
        // each has been converted on its own.
        DestHelper().AdjustFieldTypes(*result);
    } else {
        // Within one kind the native types are already right, and a trip through the generic names
        // could alter them, so they are copied and only the odd spellings are corrected.
        result->Assign(fieldTypes);
        SameKindCorrections(*result);
    }
    return result;
}

void TDBFieldTypeMap::SameKindCorrections(TStringList &list) const
{
    for (int i = 0; i < list.Count(); ++i) {
        const QString type = list.ValueFromIndex(i);
        QString fixed = type;
        if (FDestKind == QLatin1String("mysql")) {
            if (fixed.contains(QStringLiteral("enum")))
                fixed.replace(QStringLiteral("enum"), QStringLiteral("varchar"));
        } else if (FDestKind == QLatin1String("mssql")) {
            // Servers up to major version 8 do not have the "(MAX)" types.
            if (DestServerMajorVersion() <= 8)
                fixed = OldMsSqlType(fixed);
        } else if (FDestKind == QLatin1String("oracle")) {
            // Empty parentheses come from columns for which no precision, scale or length was
            // reported. They are not valid in a create statement, so the type is written bare or
            // with a default length.
            if (fixed == QLatin1String("number(,)"))
                fixed = QStringLiteral("number");
        } else if (FDestKind == QLatin1String("postgres")) {
            if (fixed == QLatin1String("numeric(,)"))
                fixed = QStringLiteral("numeric");
            else if (fixed == QLatin1String("character varying()"))
                fixed = QStringLiteral("character varying(255)");
            else if (fixed == QLatin1String("character"))
                fixed = QStringLiteral("character(255)");
        }
        // Only the value is replaced, so names and line order stay as they were.
        if (fixed != type)
            list.SetValueFromIndex(i, fixed);
    }
}

// The comparison ignores case, so both "varchar(MAX)" and "varchar(max)" become TEXT. Types
// without "(MAX)" come back unchanged.
QString TDBFieldTypeMap::OldMsSqlType(const QString &type) const
{
    const QString upper = UpperCase(type);
    if (upper == QLatin1String("VARCHAR(MAX)"))
        return QStringLiteral("TEXT");
    if (upper == QLatin1String("NVARCHAR(MAX)"))
        return QStringLiteral("NTEXT");
    if (upper == QLatin1String("VARBINARY(MAX)"))
        return QStringLiteral("IMAGE");
    return type;
}

// The suffix goes in as the source's size text and is cleared when that size makes no sense for
// the generic type chosen. The type is the full source text, which some rules compare exactly.
QString TDBFieldTypeMap::GenericTypeOf(const QString &type, const QString &baseName,
                                       QString &suffix) const
{
    // An unlisted type is carried as text: a PostgreSQL uuid becomes "other", which is varchar on
    // MySQL and ends as varchar(255).
    if (!FSourceTable->Contains(baseName))
        return QStringLiteral("other");
    if (FSourceKind == QLatin1String("postgres") && type == QLatin1String("numeric(,)")) {
        suffix.clear();
        return QStringLiteral("numeric");
    }
    // A decimal with 18 digits and no fraction is treated as a whole number and fits a bigint,
    // which takes no size, so "(18,0)" is dropped.
    if (FSourceKind == QLatin1String("mssql") && type == QLatin1String("decimal(18,0)")) {
        suffix.clear();
        return QStringLiteral("bigint");
    }
    if (FSourceKind == QLatin1String("sqlite") && type.contains(QStringLiteral("varchar"))) {
        // Missing or unreadable lengths count as 0 and keep the listed type. So varchar(100) stays
        // varchar with its size, while varchar(300) becomes clob without one; nvarchar is caught
        // by the same test.
        const qint64 length = TextInParentheses(suffix).toLongLong();
        if (length >= 256) {
            suffix.clear();
            return QStringLiteral("clob");
        }
        return FSourceTable->Value(baseName);
    }
    // A scale of 0, or none reported, means a whole number: number(10,0) becomes bigint, while
    // number(10,2) falls through to decimal and keeps "(10,2)".
    if (FSourceKind == QLatin1String("oracle") && baseName == QLatin1String("number")
        && (suffix.contains(QStringLiteral(",0")) || suffix == QLatin1String("(,)"))) {
        suffix.clear();
        return QStringLiteral("bigint");
    }
    // The fractional-seconds precision is dropped, so timestamp(6) arrives as a plain timestamp.
    if (FSourceKind == QLatin1String("oracle") && baseName == QLatin1String("timestamp")) {
        suffix.clear();
        return FSourceTable->Value(baseName);
    }
    return FSourceTable->Value(baseName);
}

QString TDBFieldTypeMap::ConvertType(const QString &sourceType)
{
    if (!FSourceTable || !FDestTable)
        return QString();
    QString baseName = LowerCase(Trim(sourceType));
    // Cuts the size off the name, except for "(max)", which the mssql table lists as part of the
    // name.
    if (baseName.contains(QLatin1Char('(')) && !baseName.contains(QStringLiteral("(max)")))
        baseName = baseName.left(baseName.indexOf(QLatin1Char('(')));
    // Whatever follows the name is the suffix: "numeric(10,2)" splits into "numeric" and "(10,2)".
    // The search is case-sensitive and expects a lower-case type name, as ColumnTypeText produces.
    const qsizetype at = sourceType.indexOf(baseName);
    QString suffix = at < 0 ? QString() : sourceType.mid(at + baseName.size());

    const QString generic = GenericTypeOf(sourceType, baseName, suffix);
    QString target = FDestTable->Contains(generic) ? FDestTable->Value(generic)
                                                    : FDestTable->Value(QStringLiteral("other"));
    // "(,)" carries no information and is removed, while a length of 0 stands for no usable length
    // and becomes 255.
    if (suffix == QLatin1String("(,)"))
        suffix.clear();
    else if (suffix == QLatin1String("(0)"))
        suffix = QStringLiteral("(255)");
    target = Trim(target + suffix);
    // Must follow the joining of name and suffix, because the limits are checked against the
    // complete text.
    target = AdjustTargetType(target);

    TLog::Global()->Info(QStringLiteral("TDBFieldTypeMap.ConvertType: ") + FSourceDBType
                         + QLatin1Char(' ') + sourceType + QStringLiteral(" => ") + FDestDBType
                         + QLatin1Char(' ') + target);
    if (FDestKind == QLatin1String("mssql")) {
        const int version = DestServerMajorVersion();
        // Applied after AdjustTargetType because that step can itself produce "(MAX)": for version
        // 8, varchar(5000) first becomes varchar(MAX) and then TEXT.
        if (version <= 8) {
            target = OldMsSqlType(target);
            TLog::Global()->Info(QStringLiteral("For SQL Server version : ") + QString::number(version)
                                 + QStringLiteral(" => ") + target);
        }
    }
    return target;
}

QString TDBFieldTypeMap::AdjustTargetType(const QString &type) const
{
    static const QStringList Unsized = {QStringLiteral("varchar"), QStringLiteral("varchar2"),
                                        QStringLiteral("nvarchar"), QStringLiteral("nvarchar2"),
                                        QStringLiteral("char"), QStringLiteral("nchar")};
    // Matches only when the whole text is the bare name, so a type that already has a size passes
    // on to the checks below.
    if (Unsized.contains(type))
        return type + QStringLiteral("(255)");

    const bool sized = ContainsSizedVarchar(type);
    qint64 length = 0;
    if (sized) {
        const QString lengthText = TextInParentheses(type);
        if (!IsWholeNumber(lengthText, length)) {
            // MAX is a valid length and counts as 0, which keeps it under every limit below. Other
            // text that is not a whole number, such as "10,2", is replaced by 255.
            if (!SameText(lengthText, QStringLiteral("MAX")))
                return type.left(type.indexOf(QLatin1Char('('))) + QStringLiteral("(255)");
            length = 0;
        }
    }

    if (FDestKind == QLatin1String("access")) {
        // Access receives numeric without precision and scale, so "numeric(10,2)" is shortened to
        // "numeric".
        if (type.contains(QStringLiteral("numeric")))
            return QStringLiteral("numeric");
        // Text of up to 255 characters keeps its type; from 256 it becomes longchar.
        if (sized && length >= 256)
            return QStringLiteral("longchar");
    } else if (FDestKind == QLatin1String("db2")) {
        // A length of exactly 4000 is still kept; 4001 becomes clob.
        if (sized && length > 4000)
            return QStringLiteral("clob");
    } else if (FDestKind == QLatin1String("mssql")) {
        if (sized && length > 4000) {
            // The base name survives, so nvarchar(5000) becomes nvarchar(MAX) and stays a Unicode
            // type.
            QString base = LowerCase(Trim(type));
            base = base.left(base.indexOf(QLatin1Char('(')));
            return base + QStringLiteral("(MAX)");
        }
    } else if (FDestKind == QLatin1String("mysql")) {
        if (sized && length > 21845)
            return QStringLiteral("text");
    } else if (FDestKind == QLatin1String("oracle")) {
        // Above 2000 the national type goes to nclob and the others to clob, so Unicode text keeps
        // a Unicode type.
        if (sized && length > 2000)
            return type.contains(QStringLiteral("nvarchar2")) ? QStringLiteral("nclob")
                                                              : QStringLiteral("clob");
    } else if (FDestKind == QLatin1String("postgres")) {
        // bytea takes no length, yet the source's size may have been appended: varbinary(16)
        // arrives here as "bytea(16)" and leaves as "bytea".
        if (type.contains(QStringLiteral("bytea")))
            return QStringLiteral("bytea");
    }
    return type;
}
