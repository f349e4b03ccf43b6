// The field type map: what a copy into Access needs of it, the same-kind
// copy, and the conversion path between kinds with its length rules.
#include "database/UDBFieldTypeMap.h"

#include "platform/rtl/Classes.h"
#include "tests/support/DacRows.h"
#include "StructureFixture.h"

#include <gtest/gtest.h>

namespace {

// ---------------------------------------------------------------------------
// What a copy needs of the map: every Access column type, taken through the
// conversion path into Access, gives a type an Access table takes and that
// keeps the values of the source column.

struct CopyCase
{
    // Suffix of the generated test, so it must be unique in the list and consist of letters and
    // digits.
    const char *name;
    const char *type;   // the source column's type
    const char *value;  // a value of it, as an SQL literal
};

class TypeThroughACopy : public testing::TestWithParam<CopyCase>
{
};

// Checks the converted type by using it: the database must accept it in a create statement, take
// the value from a source column and give it back unchanged.
TEST_P(TypeThroughACopy, KeepsTheValue)
{
    const CopyCase &c = GetParam();
    TDBFieldTypeMap map;
    map.SetSourceDBType(QStringLiteral("Access"));
    map.SetDestDBType(QStringLiteral("access"));  // spelled otherwise: the conversion path
    const QString target = map.ConvertType(QLatin1String(c.type));
    // Has to stop the test, because the type is pasted into the create statement for Target below.
    ASSERT_FALSE(target.isEmpty()) << c.type;

    // Each case works in a database of its own, so the fixed table names Source and Target never
    // collide.
    structuretest::DatabaseFile db;
    db.Exec(QStringLiteral("create table [Source] ([V] %1)").arg(QLatin1String(c.type)));
    // The value is inserted as it stands, so each case brings its own delimiters: apostrophes for
    // text, number signs for dates.
    db.Exec(QStringLiteral("insert into [Source] ([V]) values (%1)").arg(QLatin1String(c.value)));
    db.Exec(QStringLiteral("create table [Target] ([V] %1)").arg(target));
    // The copy runs inside the database, which has to convert each value from the source type to
    // the target type by itself.
    db.Exec(QStringLiteral("insert into [Target] ([V]) select [V] from [Source]"));
    const QStringList source = testsupport::RowsOf(*db.connection, QStringLiteral("select [V] from [Source]"));
    // Without this check two empty results would compare as equal and the case would pass with
    // nothing copied.
    ASSERT_EQ(source.size(), 1);
    EXPECT_EQ(testsupport::RowsOf(*db.connection, QStringLiteral("select [V] from [Target]")), source)
        << c.type << " -> " << target.toStdString();
}

// The values sit where a type that is too small would show. -2147483648 is the lowest 32-bit
// integer, 200 does not fit a signed byte, 1.25e300 is far outside single precision, 12.3456 uses
// four decimals, and the date is a leap day with a time down to the second. The doubled apostrophe
// is SQL escaping, so the stored text holds one.
INSTANTIATE_TEST_SUITE_P(
    AccessTypes, TypeThroughACopy,
    testing::Values(CopyCase{"Counter", "counter", "7"}, CopyCase{"Text", "varchar(50)", "'Ann O''Neil'"},
                    CopyCase{"LongText", "varchar(255)", "'a text of some length'"},
                    CopyCase{"Memo", "longchar", "'a memo'"}, CopyCase{"Byte", "byte", "200"},
                    CopyCase{"Integer", "integer", "-2147483648"}, CopyCase{"Real", "real", "2.5"},
                    CopyCase{"Double", "double", "1.25e300"}, CopyCase{"Currency", "currency", "12.3456"},
                    CopyCase{"Guid", "guid", "'{6F9619FF-8B86-D011-B42D-00C04FC964FF}'"},
                    CopyCase{"DateTime", "datetime", "#2024-02-29 13:45:10#"}, CopyCase{"YesNo", "bit", "True"}),
    [](const testing::TestParamInfo<CopyCase> &info) { return std::string(info.param.name); });

// A conversion takes two lookups, from the native type of the source to a generic type and from
// there to the native type of the target. Every kind can stand on either side, so it needs a table
// for each direction.
TEST(FieldTypeMapTables, EveryKindHasBothTables)
{
    TDBFieldTypeMap map;
    for (const QString &kind : TDBFieldTypeMap::KindNames()) {
        EXPECT_NE(map.NativeToGenericTable(kind), nullptr) << kind.toStdString();
        EXPECT_NE(map.GenericToNativeTable(kind), nullptr) << kind.toStdString();
    }
    // Names compare ignoring case.
    EXPECT_EQ(map.NativeToGenericTable(QStringLiteral("mssql"))->Value(QStringLiteral("NVARCHAR(max)")),
              QStringLiteral("nclob"));
}

// ---------------------------------------------------------------------------
// Conversions

struct ConvertCase
{
    // Suffix of the generated test; the other fields are the two kinds, the type to convert and
    // the exact text expected.
    const char *name;
    const char *source;
    const char *dest;
    const char *type;
    const char *expected;
};

class ConvertType : public testing::TestWithParam<ConvertCase>
{
};

// Each case starts with a new map, since the map keeps its two kinds between calls.
TEST_P(ConvertType, Result)
{
    const ConvertCase &c = GetParam();
    TDBFieldTypeMap map;
    map.SetSourceDBType(QLatin1String(c.source));
    map.SetDestDBType(QLatin1String(c.dest));
    EXPECT_EQ(map.ConvertType(QLatin1String(c.type)), QLatin1String(c.expected));
}

// A text length is kept while the target allows it and otherwise gives way to the large text type.
// For Access varchar(255) stays and varchar(300) becomes longchar; 5000 is too long for SQL
// Server, 3000 for Oracle and 30000 for MySQL. An empty or zero length counts as none and becomes
// 255. A type missing from the tables, such as hyperlink, ends as varchar(255). A scale of zero
// makes a whole number, so decimal(18,0) and number(10,0) both give integer.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ConvertType,
    testing::Values(
        // Access to access spelled differently takes the conversion path.
        ConvertCase{"CounterLosesNumbering", "Access", "access", "counter", "integer"},
        ConvertCase{"VarcharKeepsLength", "Access", "access", "varchar(50)", "varchar(50)"},
        ConvertCase{"Longchar", "Access", "access", "longchar", "longchar"},
        ConvertCase{"LongVarcharBecomesMemo", "Access", "access", "varchar(300)", "longchar"},
        ConvertCase{"Varchar255Stays", "Access", "access", "varchar(255)", "varchar(255)"},
        ConvertCase{"NumericDropsScale", "Access", "access", "numeric(10,2)", "numeric"},
        ConvertCase{"DecimalThroughOther", "Access", "access", "decimal(10,2)", "varchar(255)"},
        ConvertCase{"UnknownWithoutLength", "Access", "access", "hyperlink", "varchar(255)"},
        ConvertCase{"EmptyParentheses", "Access", "access", "varchar()", "varchar(255)"},
        ConvertCase{"ZeroLength", "Access", "access", "varchar(0)", "varchar(255)"},
        ConvertCase{"CapitalsLoseLength", "Access", "access", "VARCHAR(50)", "varchar(255)"},
        ConvertCase{"Currency", "Access", "access", "currency", "currency"},
        ConvertCase{"Guid", "Access", "access", "guid", "varchar(255)"},
        ConvertCase{"Byte", "Access", "access", "byte", "integer"},
        // Access to SQL Server.
        ConvertCase{"MsSqlVarchar", "Access", "MsSql", "varchar(50)", "nvarchar(50)"},
        ConvertCase{"MsSqlLongchar", "Access", "MsSql", "longchar", "nvarchar(MAX)"},
        ConvertCase{"MsSqlCounter", "Access", "MsSql", "counter", "bigint"},
        ConvertCase{"MsSqlCurrency", "Access", "MsSql", "currency", "money"},
        ConvertCase{"MsSqlLongVarchar", "Access", "MsSql", "varchar(5000)", "nvarchar(MAX)"},
        ConvertCase{"MsSqlUnknown", "Access", "MsSql", "hyperlink", "varchar(255)"},
        // Other sources into Access.
        ConvertCase{"SqliteLongVarchar", "Sqlite", "Access", "varchar(300)", "longchar"},
        ConvertCase{"SqliteShortVarchar", "Sqlite", "Access", "varchar(30)", "varchar(30)"},
        ConvertCase{"MsSqlDecimal180", "SQL Server", "Access", "decimal(18,0)", "integer"},
        ConvertCase{"MsSqlNvarcharMax", "SQL Server", "Access", "nvarchar(MAX)", "longchar"},
        ConvertCase{"OracleNumberInteger", "Oracle", "Access", "number(10,0)", "integer"},
        ConvertCase{"OracleTimestamp", "Oracle", "Access", "timestamp(6)", "timestamp"},
        ConvertCase{"PostgresNumericEmpty", "PostgreSQL", "Access", "numeric(,)", "numeric"},
        ConvertCase{"MySqlText", "MySQL", "Access", "text", "longchar"},
        // Into other kinds.
        ConvertCase{"OracleLongVarchar", "Access", "Oracle", "varchar(3000)", "nclob"},
        ConvertCase{"Db2LongVarchar", "Access", "DB2", "longchar", "dbclob"},
        ConvertCase{"PostgresBlob", "Access", "PostgreSQL", "longbinary", "bytea"},
        ConvertCase{"MySqlVarchar", "Access", "MySQL", "varchar(30000)", "text"}),
    [](const testing::TestParamInfo<ConvertCase> &info) { return std::string(info.param.name); });

// Both kinds are needed. With none or only the source set, the result is an empty text and not the
// type handed in, so callers have to check for it.
TEST(FieldTypeMap, NothingSetGivesEmpty)
{
    TDBFieldTypeMap map;
    EXPECT_EQ(map.ConvertType(QStringLiteral("varchar(50)")), QString());
    map.SetSourceDBType(QStringLiteral("Access"));
    EXPECT_EQ(map.ConvertType(QStringLiteral("varchar(50)")), QString());
}

// A name without tables changes nothing: after Informix the map still converts for SQL Server. The
// setter gives no sign of this by throwing.
TEST(FieldTypeMap, UnknownKindKeepsThePreviousTable)
{
    TDBFieldTypeMap map;
    map.SetSourceDBType(QStringLiteral("Access"));
    map.SetDestDBType(QStringLiteral("MsSql"));
    map.SetDestDBType(QStringLiteral("Informix"));
    EXPECT_EQ(map.ConvertType(QStringLiteral("varchar(50)")), QStringLiteral("nvarchar(50)"));
}

// With both kinds spelled alike the list is copied as it is. Even decimal(10,2) and varchar(300)
// stay, which the conversion path would turn into varchar(255) and longchar.
TEST(FieldTypeMap, SameKindCopiesEveryType)
{
    TDBFieldTypeMap map;
    map.SetSourceDBType(QStringLiteral("Access"));
    map.SetDestDBType(QStringLiteral("Access"));
    TStringList types(QStringList({"ID=counter", "Name=varchar(50)", "Notes=longchar", "Price=numeric(10,2)",
                                   "Odd=decimal(10,2)", "Big=varchar(300)"}));
    std::unique_ptr<TStringList> result = map.ConvertTypes(types);
    EXPECT_EQ(result->ToStringList(), types.ToStringList());
}

// Only the part behind the equals sign is converted; the column name and the order of the lines
// stay. Numeric(10,2) becomes plain numeric here, while the same-kind copy keeps it whole.
TEST(FieldTypeMap, ConversionPathListKeepsNames)
{
    TDBFieldTypeMap map;
    map.SetSourceDBType(QStringLiteral("Access"));
    map.SetDestDBType(QStringLiteral("access"));
    TStringList types(QStringList({"ID=counter", "Name=varchar(50)", "Price=numeric(10,2)"}));
    EXPECT_EQ(map.ConvertTypes(types)->ToStringList(),
              QStringList({"ID=integer", "Name=varchar(50)", "Price=numeric"}));
}

// A same-kind copy still repairs types that a create statement could not take. Empty parentheses
// are dropped from numeric and filled with 255 for character types, and numeric(10,2) passes
// unchanged because it is complete.
TEST(FieldTypeMap, SameKindCorrections)
{
    TDBFieldTypeMap map;
    map.SetSourceDBType(QStringLiteral("PostgreSQL"));
    map.SetDestDBType(QStringLiteral("PostgreSQL"));
    TStringList types(QStringList({"a=numeric(,)", "b=character varying()", "c=character", "d=numeric(10,2)"}));
    EXPECT_EQ(map.ConvertTypes(types)->ToStringList(),
              QStringList({"a=numeric", "b=character varying(255)", "c=character(255)", "d=numeric(10,2)"}));

    // The same map is used again for another pair of kinds, so both setters must replace what the
    // first half of the test left behind.
    map.SetSourceDBType(QStringLiteral("MySQL"));
    map.SetDestDBType(QStringLiteral("MySQL"));
    TStringList enums(QStringList({"e=enum('a','b')"}));
    EXPECT_EQ(map.ConvertTypes(enums)->ToStringList(), QStringList({"e=varchar('a','b')"}));
}

// The major version is the number before the first dot of the version part, 8 in 8.00.2039. It
// decides which large types SQL Server gets: NTEXT and IMAGE for version 8, and the MAX form for
// 15.
TEST(FieldTypeMap, OldSqlServerGetsOldLargeTypes)
{
    TDBFieldTypeMap map;
    map.SetSourceDBType(QStringLiteral("Access"));
    map.SetDestDBType(QStringLiteral("MsSql"));
    map.SetDestServerVersion(QStringLiteral("Microsoft SQL Server 8.00.2039"));
    EXPECT_EQ(map.DestServerMajorVersion(), 8);
    EXPECT_EQ(map.ConvertType(QStringLiteral("longchar")), QStringLiteral("NTEXT"));
    EXPECT_EQ(map.ConvertType(QStringLiteral("longbinary")), QStringLiteral("IMAGE"));
    // The version is read again for each conversion, so changing it on a map already in use takes
    // effect at once.
    map.SetDestServerVersion(QStringLiteral("Microsoft SQL Server 15.0.2000"));
    EXPECT_EQ(map.ConvertType(QStringLiteral("longchar")), QStringLiteral("nvarchar(MAX)"));
    // An empty version text, as before any server has answered, counts as version 12 rather than
    // 0, so it does not fall among the old servers.
    map.SetDestServerVersion(QString());
    EXPECT_EQ(map.DestServerMajorVersion(), 12);
}

} // namespace
