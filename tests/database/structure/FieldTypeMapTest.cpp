// The field type map: its tables as data, the same-kind copy, and the
// conversion path between kinds with its length rules.
#include "UDBFieldTypeMap.h"

#include "Classes.h"

#include <gtest/gtest.h>

namespace {

// ---------------------------------------------------------------------------
// The Access columns of both tables, row by row.

struct RowCase
{
    const char *from;
    const char *to;
};

class AccessGenericToNative : public testing::TestWithParam<RowCase>
{
};

TEST_P(AccessGenericToNative, Row)
{
    TDBFieldTypeMap map;
    const TTypeTable *table = map.GenericToNativeTable(QStringLiteral("access"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Value(QLatin1String(GetParam().from)), QLatin1String(GetParam().to));
}

INSTANTIATE_TEST_SUITE_P(
    Table, AccessGenericToNative,
    testing::Values(RowCase{"char", "varchar"}, RowCase{"nchar", "varchar"}, RowCase{"varchar", "varchar"},
                    RowCase{"nvarchar", "varchar"}, RowCase{"blob", "longbinary"}, RowCase{"clob", "longchar"},
                    RowCase{"nclob", "longchar"}, RowCase{"raw", "binary"}, RowCase{"bigint", "integer"},
                    RowCase{"int", "integer"}, RowCase{"bit", "bit"}, RowCase{"xml", "longchar"},
                    RowCase{"date", "date"}, RowCase{"time", "time"}, RowCase{"datetime", "datetime"},
                    RowCase{"timestamp", "timestamp"}, RowCase{"real", "real"}, RowCase{"double", "double"},
                    RowCase{"decimal", "numeric"}, RowCase{"float", "numeric"}, RowCase{"numeric", "numeric"},
                    RowCase{"money", "currency"}, RowCase{"other", "varchar"}),
    [](const testing::TestParamInfo<RowCase> &info) { return std::string(info.param.from); });

class AccessNativeToGeneric : public testing::TestWithParam<RowCase>
{
};

TEST_P(AccessNativeToGeneric, Row)
{
    TDBFieldTypeMap map;
    const TTypeTable *table = map.NativeToGenericTable(QStringLiteral("access"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Value(QLatin1String(GetParam().from)), QLatin1String(GetParam().to));
}

INSTANTIATE_TEST_SUITE_P(
    Table, AccessNativeToGeneric,
    testing::Values(RowCase{"varchar", "nvarchar"}, RowCase{"longchar", "nclob"}, RowCase{"byte", "int"},
                    RowCase{"integer", "bigint"}, RowCase{"counter", "bigint"}, RowCase{"real", "real"},
                    RowCase{"double", "double"}, RowCase{"numeric", "numeric"}, RowCase{"currency", "money"},
                    RowCase{"guid", "varchar"}, RowCase{"datetime", "datetime"}, RowCase{"date", "date"},
                    RowCase{"time", "time"}, RowCase{"timestamp", "timestamp"}, RowCase{"bit", "bit"},
                    RowCase{"longbinary", "blob"}, RowCase{"binary", "raw"}),
    [](const testing::TestParamInfo<RowCase> &info) { return std::string(info.param.from); });

TEST(FieldTypeMapTables, SizesOfEveryKind)
{
    TDBFieldTypeMap map;
    const QList<int> nativeRows = {17, 30, 15, 32, 18, 27, 19, 19};
    const QStringList kinds = TDBFieldTypeMap::KindNames();
    ASSERT_EQ(kinds, QStringList({"access", "mssql", "oracle", "mysql", "db2", "postgres", "sqlite", "dbf"}));
    for (int i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(map.NativeToGenericTable(kinds[i])->Count(), nativeRows[i]) << kinds[i].toStdString();
        EXPECT_EQ(map.GenericToNativeTable(kinds[i])->Count(), 23) << kinds[i].toStdString();
    }
    // Names compare ignoring case.
    EXPECT_EQ(map.NativeToGenericTable(QStringLiteral("mssql"))->Value(QStringLiteral("NVARCHAR(max)")),
              QStringLiteral("nclob"));
}

// ---------------------------------------------------------------------------
// Conversions

struct ConvertCase
{
    const char *name;
    const char *source;
    const char *dest;
    const char *type;
    const char *expected;
};

class ConvertType : public testing::TestWithParam<ConvertCase>
{
};

TEST_P(ConvertType, Result)
{
    const ConvertCase &c = GetParam();
    TDBFieldTypeMap map;
    map.SetSourceDBType(QLatin1String(c.source));
    map.SetDestDBType(QLatin1String(c.dest));
    EXPECT_EQ(map.ConvertType(QLatin1String(c.type)), QLatin1String(c.expected));
}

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

TEST(FieldTypeMap, NothingSetGivesEmpty)
{
    TDBFieldTypeMap map;
    EXPECT_EQ(map.ConvertType(QStringLiteral("varchar(50)")), QString());
    map.SetSourceDBType(QStringLiteral("Access"));
    EXPECT_EQ(map.ConvertType(QStringLiteral("varchar(50)")), QString());
}

TEST(FieldTypeMap, UnknownKindKeepsThePreviousTable)
{
    TDBFieldTypeMap map;
    map.SetSourceDBType(QStringLiteral("Access"));
    map.SetDestDBType(QStringLiteral("MsSql"));
    map.SetDestDBType(QStringLiteral("Informix"));
    EXPECT_EQ(map.ConvertType(QStringLiteral("varchar(50)")), QStringLiteral("nvarchar(50)"));
}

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

TEST(FieldTypeMap, ConversionPathListKeepsNames)
{
    TDBFieldTypeMap map;
    map.SetSourceDBType(QStringLiteral("Access"));
    map.SetDestDBType(QStringLiteral("access"));
    TStringList types(QStringList({"ID=counter", "Name=varchar(50)", "Price=numeric(10,2)"}));
    EXPECT_EQ(map.ConvertTypes(types)->ToStringList(),
              QStringList({"ID=integer", "Name=varchar(50)", "Price=numeric"}));
}

TEST(FieldTypeMap, SameKindCorrections)
{
    TDBFieldTypeMap map;
    map.SetSourceDBType(QStringLiteral("PostgreSQL"));
    map.SetDestDBType(QStringLiteral("PostgreSQL"));
    TStringList types(QStringList({"a=numeric(,)", "b=character varying()", "c=character", "d=numeric(10,2)"}));
    EXPECT_EQ(map.ConvertTypes(types)->ToStringList(),
              QStringList({"a=numeric", "b=character varying(255)", "c=character(255)", "d=numeric(10,2)"}));

    map.SetSourceDBType(QStringLiteral("MySQL"));
    map.SetDestDBType(QStringLiteral("MySQL"));
    TStringList enums(QStringList({"e=enum('a','b')"}));
    EXPECT_EQ(map.ConvertTypes(enums)->ToStringList(), QStringList({"e=varchar('a','b')"}));
}

TEST(FieldTypeMap, OldSqlServerGetsOldLargeTypes)
{
    TDBFieldTypeMap map;
    map.SetSourceDBType(QStringLiteral("Access"));
    map.SetDestDBType(QStringLiteral("MsSql"));
    map.SetDestServerVersion(QStringLiteral("Microsoft SQL Server 8.00.2039"));
    EXPECT_EQ(map.DestServerMajorVersion(), 8);
    EXPECT_EQ(map.ConvertType(QStringLiteral("longchar")), QStringLiteral("NTEXT"));
    EXPECT_EQ(map.ConvertType(QStringLiteral("longbinary")), QStringLiteral("IMAGE"));
    map.SetDestServerVersion(QStringLiteral("Microsoft SQL Server 15.0.2000"));
    EXPECT_EQ(map.ConvertType(QStringLiteral("longchar")), QStringLiteral("nvarchar(MAX)"));
    map.SetDestServerVersion(QString());
    EXPECT_EQ(map.DestServerMajorVersion(), 12);
}

} // namespace
