// Metadata in the Access vocabulary and the field types of result columns,
// read back from tables made through the layer's own DDL.
#include "DacTestSupport.h"

#include <gtest/gtest.h>

using namespace dactest;

namespace {

// Builds one sample database on first use and shares its connection among the tests, which
// therefore only read from it; a test that needs other tables makes its own database. Most tests
// go through metaRows, which runs a metadata query and flattens its rows to text for comparison
// with literal lists. The result-type tests take the file path from here and open a second
// connection with their own options.
TUniConnection &db(QString *file = nullptr)
{
    static QString path;
    static std::unique_ptr<TUniConnection> c;
    if (!c) {
        c = newDatabase(&path);
        exec(*c, QStringLiteral(
                     "create table [Orders] (\r\n[ID] Counter not null ,\r\n[Name] Text(50) not null,\r\n"
                     "[Amount] Currency default 0,\r\n[Price] Numeric(10,2),\r\n[Notes] Memo,\r\n[When] DateTime default Now(),\r\n"
                     "[Paid] YesNo,\r\n[Pic] LongBinary,\r\n[Code] Binary(8),\r\n[G] Guid,\r\n[Qty] Short,\r\n[Tiny] Byte,\r\n"
                     "[Big] Long,\r\n[R] Single,\r\n[Dbl] Double,\r\n[Status] Text(10) default \"new\",\r\n"
                     "CONSTRAINT pk_Orders PRIMARY KEY([ID])\r\n)"));
        // Two columns, so that IndexColumns has positions 1 and 2 to report.
        exec(*c, QStringLiteral("create index ix_Name on [Orders] ([Name],[Qty])"));
        exec(*c, QStringLiteral("create unique index uq_Code on [Orders] ([Code])"));
        exec(*c, QStringLiteral("create table [Order Details] ([OrderID] Long, [ProductID] Long, [Qty] Long, "
                                "constraint [pk_OD] primary key ([OrderID], [ProductID]))"));
        // The lower-case name tells the sort orders apart: by character code it would come after
        // Orders, ignoring case it comes first. The table also has no primary key, which the
        // SpecialColumns test uses.
        exec(*c, QStringLiteral("create table [a_lower] ([x] Text(5))"));
        exec(*c, QStringLiteral("create view [V] as select [ID], [Name] from [Orders]"));
    }
    // The path is kept in a static, so a caller can ask for it on later calls too, when the
    // database already exists.
    if (file)
        *file = path;
    return *c;
}

// Returns one string per metadata row, with the requested columns joined by bars in the order
// given. Restrictions are NAME=value texts and must be added before Open. The default argument is
// evaluated at each call that omits it, so the shared database is built when first needed.
QStringList metaRows(const QString &kind, const QStringList &restrictions, const QStringList &columns,
                     TUniConnection &connection = db())
{
    TUniMetaData m(&connection);
    m.SetMetaDataKind(kind);
    for (const QString &r : restrictions)
        m.Restrictions().Add(r);
    m.Open();
    QStringList out;
    while (!m.Eof()) {
        QStringList values;
        for (const QString &c : columns)
            values << m.FieldByName(c)->AsString();
        out << values.join(QLatin1Char('|'));
        m.Next();
    }
    return out;
}

}  // namespace

TEST(DacMetaData, ColumnsInTheAccessVocabulary)
{
    // The table is asked for as orders and found as Orders. Lengths appear for text and binary
    // columns, precision and scale for Numeric(10,2). Paid is reported as not nullable with
    // default 0 although its DDL states neither, and the default written as "new" reads back in
    // single quotes.
    EXPECT_EQ(metaRows(QStringLiteral("Columns"), {QStringLiteral("TABLE_SCHEMA="), QStringLiteral("TABLE_NAME=orders")},
                       {QStringLiteral("COLUMN_NAME"), QStringLiteral("COLUMN_POSITION"), QStringLiteral("DATA_TYPE"),
                        QStringLiteral("DATA_LENGTH"), QStringLiteral("DATA_PRECISION"), QStringLiteral("DATA_SCALE"),
                        QStringLiteral("NULLABLE"), QStringLiteral("DEFAULT_VALUE")}),
              (QStringList{"ID|1|COUNTER||||0|", "Name|2|VARCHAR|50|||0|", "Amount|3|CURRENCY||||1|0",
                           "Price|4|NUMERIC||10|2|1|", "Notes|5|LONGCHAR||||1|", "When|6|DATETIME||||1|Now()",
                           "Paid|7|BIT||||0|0", "Pic|8|LONGBINARY||||1|", "Code|9|BINARY|8|||1|", "G|10|GUID||||1|",
                           "Qty|11|SMALLINT||||1|", "Tiny|12|BYTE||||1|", "Big|13|INTEGER||||1|", "R|14|REAL||||1|",
                           "Dbl|15|DOUBLE||||1|", "Status|16|VARCHAR|10|||1|'new'"}));
}

TEST(DacMetaData, TablesAreOrderedIgnoringCaseWithoutTheEnginesOwn)
{
    QString file;
    db(&file);
    EXPECT_EQ(metaRows(QStringLiteral("Tables"), {QStringLiteral("TABLE_TYPE=TABLE")}, {QStringLiteral("TABLE_NAME")}),
              (QStringList{"a_lower", "Order Details", "Orders"}));
    EXPECT_EQ(metaRows(QStringLiteral("Tables"), {QStringLiteral("TABLE_CATALOG=") + file, QStringLiteral("TABLE_TYPE=VIEW")},
                       {QStringLiteral("TABLE_NAME"), QStringLiteral("TABLE_TYPE")}),
              (QStringList{"V|VIEW"}));
    // A catalogue that names another file gives an empty list, not an error.
    EXPECT_EQ(metaRows(QStringLiteral("Tables"), {QStringLiteral("TABLE_CATALOG=/elsewhere/other.mdb")}, {QStringLiteral("TABLE_NAME")}),
              QStringList());
}

TEST(DacMetaData, IndexesIncludeTheKeyUnderItsOwnName)
{
    QStringList indexes = metaRows(QStringLiteral("Indexes"), {QStringLiteral("TABLE_NAME=Orders")},
                                   {QStringLiteral("INDEX_NAME"), QStringLiteral("UNIQUE")});
    ASSERT_FALSE(indexes.isEmpty());
    // Checked before sorting: the primary key must be the first index returned. The order of the
    // remaining indexes is not pinned, so the list is sorted before the full comparison.
    EXPECT_EQ(indexes.front(), QStringLiteral("pk_Orders|1"));
    indexes.sort();
    EXPECT_EQ(indexes, (QStringList{"ix_Name|0", "pk_Orders|1", "uq_Code|1"}));
    QStringList columns = metaRows(QStringLiteral("IndexColumns"), {QStringLiteral("TABLE_NAME=Orders")},
                                   {QStringLiteral("INDEX_NAME"), QStringLiteral("COLUMN_NAME"), QStringLiteral("COLUMN_POSITION")});
    columns.sort();
    EXPECT_EQ(columns, (QStringList{"ix_Name|Name|1", "ix_Name|Qty|2", "pk_Orders|ID|1", "uq_Code|Code|1"}));
    EXPECT_EQ(metaRows(QStringLiteral("Indexes"), {QStringLiteral("TABLE_NAME=Order Details")}, {QStringLiteral("INDEX_NAME"), QStringLiteral("UNIQUE")}),
              QStringList{"pk_OD|1"});
}

TEST(DacMetaData, SpecialColumnsAreTheKeyInItsOrder)
{
    // Both columns of the composite key come back, numbered from 1 in the order of the constraint.
    EXPECT_EQ(metaRows(QStringLiteral("SpecialColumns"), {QStringLiteral("TABLE_NAME=Order Details")},
                       {QStringLiteral("COLUMN_NAME"), QStringLiteral("COLUMN_POSITION")}),
              (QStringList{"OrderID|1", "ProductID|2"}));
    // A table without a primary key has no special columns, and asking for them is not an error.
    EXPECT_EQ(metaRows(QStringLiteral("SpecialColumns"), {QStringLiteral("TABLE_NAME=a_lower")}, {QStringLiteral("COLUMN_NAME")}),
              QStringList());
}

TEST(DacMetaData, UnknownKindIsRefused)
{
    TUniMetaData m(&db());
    m.SetMetaDataKind(QStringLiteral("Procedures"));
    // Setting an unknown kind is accepted; the refusal comes when the query is opened.
    EXPECT_THROW(m.Open(), Exception);
}

// One setting of UseUnicode and the field types expected for it, written as names separated by
// spaces in the column order of [Orders].
struct TFieldTypesCase
{
    const char *Name;
    bool UseUnicode;
    const char *Types;
};

class DacResultFieldTypes : public ::testing::TestWithParam<TFieldTypesCase>
{
};

TEST_P(DacResultFieldTypes, AreKnownAlsoForAnEmptyResult)
{
    db();
    QString file;
    db(&file);
    // A connection of its own, because UseUnicode is set before Connect and the shared connection
    // must keep its settings.
    auto connection = testsupport::AccessConnection(file);
    TUniConnection &c = *connection;
    c.SpecificOptions().SetValues(QStringLiteral("UseUnicode"), GetParam().UseUnicode ? QStringLiteral("True") : QStringLiteral("False"));
    c.Connect();
    TUniQuery q(&c);
    // No row can match, so the types must come from the column declarations and not from fetched
    // values.
    q.SetSQL(QStringLiteral("select * from [Orders] where 1=0"));
    q.Open();
    EXPECT_TRUE(q.Eof());
    QStringList types;
    for (int i = 0; i < q.FieldCount(); ++i)
        types << FieldTypeName(q.Fields(i)->DataType());
    EXPECT_EQ(types.join(QLatin1Char(' ')), QString::fromLatin1(GetParam().Types));
    // Size and Required follow the declaration Text(50) not null, again without a row, and the
    // field is found under a lower-case name.
    EXPECT_EQ(q.FieldByName(QStringLiteral("name"))->Size(), 50);
    EXPECT_TRUE(q.FieldByName(QStringLiteral("Name"))->Required());
}

// The two lists differ in three places only, the columns Name, Notes and Status, where wide string
// and memo types become narrow ones. The other types do not depend on the option; Byte, for
// instance, is ftWord in both.
INSTANTIATE_TEST_SUITE_P(
    Unicode, DacResultFieldTypes,
    ::testing::Values(TFieldTypesCase{"Wide", true,
                                      "ftAutoInc ftWideString ftCurrency ftBCD ftWideMemo ftDateTime ftBoolean ftBlob ftBytes "
                                      "ftGuid ftSmallint ftWord ftInteger ftFloat ftFloat ftWideString"},
                      TFieldTypesCase{"Narrow", false,
                                      "ftAutoInc ftString ftCurrency ftBCD ftMemo ftDateTime ftBoolean ftBlob ftBytes "
                                      "ftGuid ftSmallint ftWord ftInteger ftFloat ftFloat ftString"}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(DacMetaData, ExpressionColumnsAreTypedByTheirValue)
{
    TUniQuery q(&db());
    // An aggregate without group by returns one row even when nothing matches, so the count can be
    // read as 0 while both ID columns have no value to be typed by.
    q.SetSQL(QStringLiteral("select count(1), 1.5, 'x', [o].[ID], [v].[ID] from [Orders] [o], [V] [v] where 1=0"));
    q.Open();
    EXPECT_EQ(q.Fields(0)->DataType(), ftInteger);
    EXPECT_EQ(q.Fields(0)->AsString(), QStringLiteral("0"));
    EXPECT_EQ(q.Fields(3)->DataType(), ftAutoInc);
    EXPECT_EQ(q.Fields(4)->DataType(), ftAutoInc);  // through the view
    // Two result columns are called ID; the second gets a suffix so that field names stay
    // distinct.
    EXPECT_EQ(q.Fields(4)->FieldName(), QStringLiteral("ID_1"));
}

// Names and defaults are read back from the engine's catalogue as C strings;
// one that begins with U+FEFF must keep it, or the name read back finds no
// table and the default written to a new target differs.
TEST(DacMetaData, NamesAndDefaultsBeginningWithAByteOrderMarkKeepIt)
{
    const QString mark(QChar(0xFEFF));
    auto c = newDatabase();
    // The single arg call replaces each %1, which puts the mark at the start of the table, column,
    // default and constraint texts at once.
    exec(*c, QStringLiteral("create table [%1T] ([%1id] Long, [v] Text(10) default \"%1x\", "
                            "constraint [%1pk] primary key ([%1id]))")
                 .arg(mark));
    EXPECT_EQ(
        metaRows(QStringLiteral("Tables"), {QStringLiteral("TABLE_TYPE=TABLE")}, {QStringLiteral("TABLE_NAME")}, *c),
        QStringList{mark + QLatin1String("T")});
    const QString table = QStringLiteral("TABLE_NAME=") + mark + QLatin1String("T");
    EXPECT_EQ(metaRows(QStringLiteral("Columns"), {table},
                       {QStringLiteral("COLUMN_NAME"), QStringLiteral("DEFAULT_VALUE")}, *c),
              (QStringList{mark + QLatin1String("id|"), QStringLiteral("v|'") + mark + QLatin1String("x'")}));
    EXPECT_EQ(metaRows(QStringLiteral("IndexColumns"), {table},
                       {QStringLiteral("INDEX_NAME"), QStringLiteral("COLUMN_NAME")}, *c),
              QStringList{mark + QLatin1String("pk|") + mark + QLatin1String("id")});
    // Result columns of an ordinary query take another way than the metadata kinds above, so the
    // name is checked there as well.
    TUniQuery q(c.get());
    q.SetSQL(QStringLiteral("select * from [%1T]").arg(mark));
    q.Open();
    EXPECT_EQ(q.Fields(0)->FieldName(), mark + QLatin1String("id"));
}
