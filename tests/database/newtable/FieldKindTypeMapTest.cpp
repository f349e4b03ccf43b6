// The native types a query's fields get per target kind, the settings
// file's default type for strings, and the helper that maps a field list.
#include "platform/rtl/Classes.h"
#include "tests/support/TestSupport.h"
#include "database/UAccessDBClassInit.h"
#include "database/UDBImportSettings.h"
#include "database/UFieldKindTypeMap.h"
#include "database/UTableCreateHelper.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Checks which native column type a field type gets for a chosen database kind. A test selects a
// kind on Map and asks MapType, optionally after UseDefaultFieldType has loaded a settings file
// that overrides the string type. Those settings are shared by the whole process, so they are
// cleared before and after each test. The last test sends a whole field list through
// TTableCreateHelper instead.
class FieldKindTypeMapTest : public ::testing::Test
{
protected:
    void SetUp() override { TDBImportSettings::Clear(); }
    void TearDown() override { TDBImportSettings::Clear(); }

    static void UseDefaultFieldType(const QString &type)
    {
        const QString file = testsupport::freshDir(QStringLiteral("settings")) + QStringLiteral("/config.ini");
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(("[DBImport]\r\nDefaultFieldType=" + type + "\r\n").toUtf8());
        // Closing flushes the buffered text; LoadFromFile opens the file by name and could
        // otherwise find it empty.
        out.close();
        TDBImportSettings::LoadFromFile(file);
    }
    TFieldKindTypeMap Map;
};

TEST_F(FieldKindTypeMapTest, AccessTypesOfTheFieldTypes)
{
    Map.SelectDBType(QStringLiteral("Access"));
    // Several types, ftSmallint and ftCurrency among them, are expected as text(255) just like
    // ftString, so giving one of them its own type shows up here.
    const std::pair<const char *, const char *> cases[] = {
        {"ftString", "text(255)"},   {"ftInteger", "integer"}, {"ftLargeint", "number"},
        {"ftFloat", "number"},       {"ftBoolean", "yesno"},   {"ftDateTime", "datetime"},
        {"ftMemo", "memo"},          {"ftBlob", "longbinary"}, {"ftSmallint", "text(255)"},
        {"ftCurrency", "text(255)"}, {"ftWideMemo", "text(255)"}, {"ftAutoInc", "text(255)"},
        {"ftGuid", "text(255)"},     {"widestring", "text(255)"},
    };
    for (const auto &[field, native] : cases)
        EXPECT_EQ(Map.MapType(QString::fromLatin1(field)), QString::fromLatin1(native)) << field;
}

TEST_F(FieldKindTypeMapTest, EveryKindHasItsTableAndAnUnknownKindKeepsTheChoice)
{
    EXPECT_EQ(Map.MapType(QStringLiteral("ftString")), QString()) << "no kind chosen";
    Map.SelectDBType(QStringLiteral("sql server"));
    EXPECT_EQ(Map.MapType(QStringLiteral("ftGuid")), QStringLiteral("uniqueidentifier"));
    EXPECT_EQ(Map.MapType(QStringLiteral("ftBlob")), QStringLiteral("varbinary(MAX)"));
    Map.SelectDBType(QStringLiteral("Informix"));
    // The unknown kind keeps the SQL Server table chosen before it, while DBType already reports
    // the new name.
    EXPECT_EQ(Map.MapType(QStringLiteral("ftBlob")), QStringLiteral("varbinary(MAX)"));
    EXPECT_EQ(Map.DBType(), QStringLiteral("Informix"));
    Map.SelectDBType(QStringLiteral("PostgreSQL"));
    EXPECT_EQ(Map.MapType(QStringLiteral("ftGuid")), QStringLiteral("varchar(255)"));
    EXPECT_EQ(Map.MapType(QStringLiteral("ftMemo")), QStringLiteral("text"));
    // Pins the size of each table, so an added or dropped entry fails here: 15 for mssql, 14 for
    // the others.
    for (const QString &kind : TFieldKindTypeMap::KindNames())
        EXPECT_EQ(Map.Table(kind)->Count(), kind == QLatin1String("mssql") ? 15 : 14) << kind.toStdString();
}

TEST_F(FieldKindTypeMapTest, TheSettingsDefaultTypeServesStringsOnly)
{
    UseDefaultFieldType(QStringLiteral("Text(80)"));
    for (const QString &kind : TFieldKindTypeMap::KindNames()) {
        Map.SelectDBType(kind);
        EXPECT_EQ(Map.MapType(QStringLiteral("ftString")), QStringLiteral("Text(80)")) << kind.toStdString();
    }
    Map.SelectDBType(QStringLiteral("mysql"));
    // ftWideString does not follow the setting: it stays varchar(255) while ftString becomes
    // Text(80).
    EXPECT_EQ(Map.MapType(QStringLiteral("ftWideString")), QStringLiteral("varchar(255)"));
}

TEST_F(FieldKindTypeMapTest, TheHelperMapsAFieldListAndAnEmptyOneStaysEmpty)
{
    AccessDBClassInit();
    TTableCreateHelper helper;
    // Only the part after the equals sign is mapped, so Name=ftWideString becomes Name=text(255)
    // and the order stays.
    helper.MapFieldTypes(TStringList(QStringList{"ID=ftInteger", "Name=ftWideString", "Body=ftMemo"}),
                         QStringLiteral("Access"));
    EXPECT_EQ(helper.MappedFields().ToStringList(),
              (QStringList{"ID=integer", "Name=text(255)", "Body=memo"}));
    // The same helper is used again, so the three fields of the first call must be gone, not
    // merely left unextended.
    helper.MapFieldTypes(TStringList(), QStringLiteral("Access"));
    EXPECT_TRUE(helper.MappedFields().IsEmpty());
}

} // namespace
