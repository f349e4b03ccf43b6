// Genuine files read through the layer, compared with what MDB Tools' own
// programs report of the same copy: every table, every column's type, key,
// index and nullability, and every row of every table.
#include "GenuineTestSupport.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <cmath>

using namespace genuinetest;

namespace {

// One column as mdb-schema prints it. The columns of a table stay in printed order, since the
// column test pairs entry i with the layer's row i and expects position i + 1 there.
struct TSchemaColumn
{
    QString Name;
    QString Type;  // the layer's word
    // Stays 0 when the printed type carries no number in parentheses. The column test compares it
    // for VARCHAR alone.
    int Length = 0;
    bool NotNull = false;
    // The text after DEFAULT, or empty when the column has no such clause, which must then match
    // an empty DEFAULT_VALUE from the layer.
    QString Default;
};

// mdb-schema's Access words as the layer's metadata names them.
QString layerWord(const QString &accessWords)
{
    static const QHash<QString, QString> words = {
        {QStringLiteral("Text"), QStringLiteral("VARCHAR")},        {QStringLiteral("Memo/Hyperlink"), QStringLiteral("LONGCHAR")},
        {QStringLiteral("Byte"), QStringLiteral("BYTE")},           {QStringLiteral("Integer"), QStringLiteral("SMALLINT")},
        {QStringLiteral("Long Integer"), QStringLiteral("INTEGER")}, {QStringLiteral("Single"), QStringLiteral("REAL")},
        {QStringLiteral("Double"), QStringLiteral("DOUBLE")},       {QStringLiteral("Currency"), QStringLiteral("CURRENCY")},
        {QStringLiteral("DateTime"), QStringLiteral("DATETIME")},   {QStringLiteral("Boolean"), QStringLiteral("BIT")},
        {QStringLiteral("OLE"), QStringLiteral("LONGBINARY")},      {QStringLiteral("Binary"), QStringLiteral("BINARY")},
        {QStringLiteral("Replication ID"), QStringLiteral("GUID")}, {QStringLiteral("Numeric"), QStringLiteral("NUMERIC")},
    };
    // A word missing from the map comes back with a question mark in front, so it equals no type
    // of the layer and the type comparison fails showing the unknown word.
    return words.value(accessWords, QStringLiteral("?") + accessWords);
}

// Table -> columns, from "mdb-schema --not-null --default-values <file> access".
QHash<QString, std::vector<TSchemaColumn>> schemaColumns(const QString &file)
{
    // When the tool fails, runTool gives a null array, no line matches and the result is an empty
    // map. The caller asserts that the map is not empty before it compares anything.
    const QByteArray out = runTool(QStringLiteral("mdb-schema"),
                                   {QStringLiteral("--not-null"), QStringLiteral("--default-values"), QStringLiteral("--no-indexes"),
                                    QStringLiteral("--no-relations"), file, QStringLiteral("access")});
    QHash<QString, std::vector<TSchemaColumn>> tables;
    static const QRegularExpression create(QStringLiteral("^CREATE TABLE \\[(.+)\\]\\s*$"));
    // The type is matched lazily because its character class also covers blanks and capitals: a
    // greedy match would swallow NOT NULL. A line such as "[Name] Text (50) NOT NULL," gives Name,
    // Text, 50, NOT NULL and an empty default. The default is lazy too, so that the comma ending
    // the line stays out of it.
    static const QRegularExpression column(
        QStringLiteral("^\\s*\\[(.+)\\]\\s+([A-Za-z/ ]+?)\\s*(?:\\((\\d+)\\))?\\s*(NOT NULL)?\\s*(?:DEFAULT (.*?))?\\s*,?\\s*$"));
    QString table;
    for (const QString &line : QString::fromUtf8(out).split(QLatin1Char('\n'))) {
        if (const auto m = create.match(line); m.hasMatch()) {
            table = m.captured(1);
            // The bare subscript creates the entry, so a table for which no column line matches is
            // still in the result and still has its column count compared with the layer's.
            tables[table];
            continue;
        }
        // The closing parenthesis ends the statement. With no current table, the lines up to the
        // next CREATE TABLE are passed over instead of being read as columns.
        if (line.startsWith(QLatin1Char(')')))
            table.clear();
        if (table.isEmpty())
            continue;
        // A line inside the statement that does not match is dropped without a message here; if it
        // was a column, the count comparison in the column test shows it.
        if (const auto m = column.match(line); m.hasMatch()) {
            TSchemaColumn c;
            c.Name = m.captured(1);
            c.Type = layerWord(m.captured(2).trimmed());
            c.Length = m.captured(3).toInt();
            c.NotNull = !m.captured(4).isEmpty();
            c.Default = m.captured(5);
            tables[table].push_back(c);
        }
    }
    return tables;
}

// One index as mdb-schema states it. Names are held in lower case because string comparison and
// hash lookup mind case, and the index test lowers the layer's names in the same way.
struct TSchemaIndex
{
    QString Name;  // lower case, as mdb-schema's PostgreSQL names hold it
    bool Unique = false;
    QStringList Columns;  // lower case
};

// Table (lower case) -> key columns and indexes, from mdb-schema's
// PostgreSQL statements (the Access form names no indexes).
void schemaKeys(const QString &file, QHash<QString, QStringList> &keys, QHash<QString, std::vector<TSchemaIndex>> &indexes)
{
    const QByteArray out = runTool(QStringLiteral("mdb-schema"),
                                   {QStringLiteral("--indexes"), QStringLiteral("--no-relations"), file, QStringLiteral("postgres")});
    // Primary keys come as constraints and other indexes as CREATE INDEX statements, so the two
    // patterns sort them into separate maps. The index test relies on this when it takes the key's
    // own index out of the layer's list.
    static const QRegularExpression pk(
        QStringLiteral("^ALTER TABLE \"(.+)\" ADD CONSTRAINT \".+\" PRIMARY KEY \\((.+)\\);"));
    // The first group takes in the blank after UNIQUE and is optional as a whole, so an empty
    // capture means an index that allows duplicates.
    static const QRegularExpression ix(QStringLiteral("^CREATE (UNIQUE )?INDEX \"(.+)\" ON \"(.+)\" \\((.+)\\);"));
    // Turns a printed column list into plain names in their order. An entry "Name" DESC loses its
    // quotes, then the word DESC, and ends as name. DESC has to go before the lowering, because
    // the removal looks for capitals. The sort direction is not kept, so the tests compare columns
    // and their order only.
    auto columnsOf = [](const QString &list) {
        QStringList cols;
        for (QString c : list.split(QLatin1Char(','))) {
            c = c.trimmed();
            c.remove(QLatin1Char('"'));
            c.remove(QLatin1String(" DESC"));
            cols << c.toLower();
        }
        return cols;
    };
    for (const QString &line : QString::fromUtf8(out).split(QLatin1Char('\n'))) {
        if (const auto m = pk.match(line); m.hasMatch()) {
            keys[m.captured(1).toLower()] = columnsOf(m.captured(2));
        } else if (const auto m = ix.match(line); m.hasMatch()) {
            TSchemaIndex i;
            const QString table = m.captured(3).toLower();
            i.Unique = !m.captured(1).isEmpty();
            // Lowered before the prefix and suffix are cut, since the table name it is compared
            // with is lower case too. For table fruit, fruit_name_idx becomes name_idx and then
            // name, which is the form the layer's index name is looked up by.
            i.Name = m.captured(2).toLower();
            // "<table>_<index>_idx"
            if (i.Name.startsWith(table + QLatin1Char('_')))
                i.Name = i.Name.mid(table.size() + 1);
            if (i.Name.endsWith(QLatin1String("_idx")))
                i.Name.chop(4);
            i.Columns = columnsOf(m.captured(4));
            indexes[table].push_back(i);
        }
    }
}

// Names of the rows whose type is TABLE; rows of other types are left out. The first test checks
// this list against mdb-tables, and the index and row tests then use it to decide which tables
// they visit.
QStringList tableNames(TUniConnection &c)
{
    TUniMetaData md(&c);
    md.SetMetaDataKind(QStringLiteral("Tables"));
    md.Open();
    QStringList names;
    for (; !md.Eof(); md.Next())
        if (md.FieldByName(QStringLiteral("TABLE_TYPE"))->AsString() == QLatin1String("TABLE"))
            names << md.FieldByName(QStringLiteral("TABLE_NAME"))->AsString();
    return names;
}

// Reads one kind of metadata for one table as text. Each row holds its values in the order of the
// fields argument, so callers address them by number and have to change those numbers when they
// change the list.
std::vector<QStringList> metaRows(TUniConnection &c, const QString &kind, const QString &table, const QStringList &fields)
{
    TUniMetaData md(&c);
    md.SetMetaDataKind(kind);
    // Set before Open, so that the rows read below are those of this one table.
    md.Restrictions().SetValues(QStringLiteral("TABLE_NAME"), table);
    md.Open();
    std::vector<QStringList> rows;
    for (; !md.Eof(); md.Next()) {
        QStringList r;
        for (const QString &f : fields)
            r << md.FieldByName(f)->AsString();
        rows.push_back(r);
    }
    return rows;
}

// Gives each test a fresh copy of one fixture and a connection to it. A test body runs once for
// each file named in the instantiation below.
class GenuineFixture : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        // A skip inside SetUp returns from it and also keeps the test body from running, so no
        // body meets a null connection when the reader or the fixtures are absent.
        GENUINE_REQUIRE_READER();
        file = copyFixture(QString::fromUtf8(GetParam()));
        // copyFixture returns an empty path when the copy fails. A fatal failure in SetUp stops
        // the test before its body, so nothing goes on to open an empty path.
        ASSERT_FALSE(file.isEmpty());
        connection = connectTo(file);
    }
    // Path of the copy. It goes both to the MDB Tools programs and to the layer, so the two
    // accounts describe the same file.
    QString file;
    // Owned by the fixture object, which googletest makes anew for each test, so no connection is
    // shared between tests.
    std::unique_ptr<TUniConnection> connection;
};

// Googletest accepts only letters, digits and underscores in the name of a case, so the dot has to
// go: fruit.mdb becomes fruit. The names must also stay distinct once the ending is cut.
std::string fixtureCaseName(const ::testing::TestParamInfo<const char *> &info)
{
    QString n = QString::fromUtf8(info.param);
    n.remove(QStringLiteral(".mdb"));
    return n.toStdString();
}

}  // namespace

TEST_P(GenuineFixture, ListsEveryTableMdbToolsLists)
{
    GENUINE_REQUIRE_TOOL("mdb-tables");
    const QByteArray out = runTool(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), file});
    // runTool tells a failed run (null) from a run that printed nothing (empty but not null). Only
    // the first stops the test here; an empty listing goes on to be compared.
    ASSERT_FALSE(out.isNull());
    QStringList expected = QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList actual = tableNames(*connection);
    // Both lists get the same sort because the order of tables is not under test. The comparison
    // after it still minds the case of the names.
    expected.sort(Qt::CaseInsensitive);
    actual.sort(Qt::CaseInsensitive);
    EXPECT_EQ(actual, expected);
}

TEST_P(GenuineFixture, ColumnsHaveTheTypesNullsAndDefaultsMdbSchemaReports)
{
    GENUINE_REQUIRE_TOOL("mdb-schema");
    const auto schema = schemaColumns(file);
    // Catches a failed tool run as well as output in which no CREATE TABLE line was recognised.
    // Without it the loop would have no turns and the test would pass having checked nothing.
    ASSERT_FALSE(schema.isEmpty());
    for (auto it = schema.begin(); it != schema.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        // The numbers used below follow this list: 0 name, 1 type, 2 length, 3 nullable, 4
        // default, 5 position.
        const auto rows = metaRows(*connection, QStringLiteral("Columns"), it.key(),
                                   {QStringLiteral("COLUMN_NAME"), QStringLiteral("DATA_TYPE"), QStringLiteral("DATA_LENGTH"),
                                    QStringLiteral("NULLABLE"), QStringLiteral("DEFAULT_VALUE"), QStringLiteral("COLUMN_POSITION")});
        // Fatal, because the loop takes the same index into both lists and would run past the
        // shorter one.
        ASSERT_EQ(rows.size(), it.value().size());
        for (size_t i = 0; i < rows.size(); ++i) {
            const TSchemaColumn &e = it.value()[i];
            SCOPED_TRACE(e.Name.toStdString());
            EXPECT_EQ(rows[i][0], e.Name);
            EXPECT_EQ(rows[i][1], e.Type);
            if (e.Type == QLatin1String("VARCHAR"))
                EXPECT_EQ(rows[i][2].toInt(), e.Length);
            // Positions count from 1, so this also checks that the layer delivers the columns in
            // table order.
            EXPECT_EQ(rows[i][5].toInt(), int(i) + 1);
            // Checked in one direction: where the tool prints NOT NULL the layer has to answer 0.
            // For other columns NULLABLE is not compared.
            if (e.NotNull)
                EXPECT_EQ(rows[i][3], QStringLiteral("0"));
            EXPECT_EQ(rows[i][4], e.Default);
        }
    }
}

TEST_P(GenuineFixture, KeysAndIndexesAreTheOnesMdbSchemaReports)
{
    GENUINE_REQUIRE_TOOL("mdb-schema");
    QHash<QString, QStringList> keys;
    QHash<QString, std::vector<TSchemaIndex>> indexes;
    schemaKeys(file, keys, indexes);
    for (const QString &table : tableNames(*connection)) {
        SCOPED_TRACE(table.toStdString());
        // Used for lookups in the maps from schemaKeys; the layer itself is asked with the name as
        // it listed it.
        const QString lower = table.toLower();
        QStringList key;
        for (const auto &r : metaRows(*connection, QStringLiteral("SpecialColumns"), table,
                                      {QStringLiteral("COLUMN_NAME"), QStringLiteral("COLUMN_POSITION")}))
            key << r[0].toLower();
        // A table without a primary key has no entry in the map, and value() then gives an empty
        // list, so the layer must report no key columns either.
        EXPECT_EQ(key, keys.value(lower));
        // Every index but the key's, with its columns in order.
        QHash<QString, QStringList> actual;
        // The layer gives one row for each column of an index. Appending under the index name
        // gathers them in row order, so a wrong column order fails the comparison below.
        for (const auto &r : metaRows(*connection, QStringLiteral("IndexColumns"), table,
                                      {QStringLiteral("INDEX_NAME"), QStringLiteral("COLUMN_NAME")}))
            actual[r[0].toLower()] << r[1].toLower();
        QHash<QString, bool> unique;
        for (const auto &r :
             metaRows(*connection, QStringLiteral("Indexes"), table, {QStringLiteral("INDEX_NAME"), QStringLiteral("UNIQUE")}))
            unique[r[0].toLower()] = r[1] == QLatin1String("1");
        // The key is an index too, named as Access names it.
        if (!key.isEmpty()) {
            ASSERT_TRUE(actual.contains(QStringLiteral("primarykey")));
            // take() also removes the entry, so that the count and the loop below deal only with
            // the other indexes; schemaKeys put the key in its own map.
            EXPECT_EQ(actual.take(QStringLiteral("primarykey")), key);
            EXPECT_TRUE(unique.value(QStringLiteral("primarykey")));
        }
        const auto expected = indexes.value(lower);
        // The loop below looks only for expected indexes. This count is what reveals one that the
        // layer reports in addition.
        EXPECT_EQ(actual.size(), qsizetype(expected.size()));
        for (const TSchemaIndex &e : expected) {
            SCOPED_TRACE(e.Name.toStdString());
            // Fatal, since value() on a missing name would quietly give an empty list and false,
            // hiding the real cause.
            ASSERT_TRUE(actual.contains(e.Name));
            EXPECT_EQ(actual.value(e.Name), e.Columns);
            EXPECT_EQ(unique.value(e.Name), e.Unique);
        }
    }
}

namespace {

// Handed to mdb-export as its mark for null and also used for the layer's nulls, so a null and an
// empty text stay different on both sides.
const QString kNull = QStringLiteral("<null>");
// Given to mdb-export for dates with and without a time, so that its text has the shape of the
// layer's, as in 2021-12-02 18:00:00.
const QString kDateFormat = QStringLiteral("%Y-%m-%d %H:%M:%S");

// libmdb turns no date before 1899-12-30 (and none past about 4637) into
// text: it leaves its calendar fields at zero, day 0 of January 1900.
const QString kMdbNoDate = QStringLiteral("1900-01-00 00:00:00");

// Decides whether the layer's text and the tool's mean the same value. Equal texts pass at once, a
// null matches only a null, and just the number types and BIT may differ in spelling. Texts, whole
// numbers, dates and binary values have to be identical.
bool sameValue(const QString &actual, const QString &expected, const QString &type)
{
    if (actual == expected)
        return true;
    if (expected == kNull || actual == kNull)
        return false;
    if (type == QLatin1String("REAL") || type == QLatin1String("DOUBLE") || type == QLatin1String("CURRENCY") ||
        type == QLatin1String("NUMERIC")) {
        bool ok1 = false, ok2 = false;
        const double a = actual.toDouble(&ok1), e = expected.toDouble(&ok2);
        // The margin is relative above 1 and absolute below it: for 2000 it is 2e-11, for 0.5 it
        // is 1e-14. Text that does not parse as a number counts as different.
        return ok1 && ok2 && std::fabs(a - e) <= 1e-14 * std::max(1.0, std::fabs(e));
    }
    // The layer writes True where the tool writes 1, so each side is first reduced to a yes or no.
    if (type == QLatin1String("BIT"))
        return (actual == QLatin1String("True")) == (expected == QLatin1String("1"));
    return false;
}

}  // namespace

TEST_P(GenuineFixture, EveryRowOfEveryTableIsWhatMdbExportGives)
{
    GENUINE_REQUIRE_TOOL("mdb-export");
    // Counts the cells really compared. The check at the end fails if the loops ran without
    // comparing one, for instance because no table was listed.
    int compared = 0;
    for (const QString &table : tableNames(*connection)) {
        SCOPED_TRACE(table.toStdString());
        const QByteArray csv = runTool(QStringLiteral("mdb-export"),
                                       {QStringLiteral("-0"), kNull, QStringLiteral("-b"), QStringLiteral("hex"),
                                        QStringLiteral("-D"), kDateFormat, QStringLiteral("-T"), kDateFormat, file, table});
        ASSERT_FALSE(csv.isNull());
        std::vector<QStringList> expected = parseCsv(csv);
        // Even a table without rows has its header line, so an empty result means there was no
        // usable output.
        ASSERT_FALSE(expected.empty());
        // The first line holds the column names. Once it is removed, expected[0] is the first data
        // row and lines up with the query's first record.
        const QStringList header = expected.front();
        expected.erase(expected.begin());

        // Types by column position, addressed below with the same index as the query's fields and
        // the header.
        QStringList types;
        for (const auto &r : metaRows(*connection, QStringLiteral("Columns"), table, {QStringLiteral("DATA_TYPE")}))
            types << r[0];
        TUniQuery q(connection.get());
        // The brackets allow table names with blanks or reserved words. There is no ORDER BY, so
        // rows are compared in the order each side delivers them.
        q.SetSQL(QStringLiteral("select * from [%1]").arg(table));
        q.Open();
        ASSERT_EQ(q.FieldNames(), header);
        size_t row = 0;
        for (; !q.Eof(); q.Next(), ++row) {
            // Has to come before expected[row] is used, as the query may deliver more rows than
            // the tool printed.
            ASSERT_LT(row, expected.size()) << "more rows than mdb-export gives";
            ASSERT_EQ(expected[row].size(), q.FieldCount());
            for (int i = 0; i < q.FieldCount(); ++i) {
                TField *f = q.Fields(i);
                QString actual = f->IsNull() ? kNull : f->AsString();
                QString e = expected[row][i];
                // The tool was told to print binary values as hex, so the raw bytes are turned
                // into upper-case hex instead of using the field's text.
                if (types[i] == QLatin1String("LONGBINARY") || types[i] == QLatin1String("BINARY"))
                    actual = f->IsNull() ? kNull : QString::fromLatin1(f->AsBytes().toHex().toUpper());
                // The tool has no usable date here, so only the range is checked. Comparing as
                // text works because the year comes first and has four digits, which makes the
                // order of the texts the order of the dates.
                if (types[i] == QLatin1String("DATETIME") && e == kMdbNoDate) {
                    // Outside the range libmdb converts: checked by the date test below.
                    EXPECT_TRUE(actual < QLatin1String("1899-12-30") || actual > QLatin1String("4637"))
                        << actual.toStdString();
                    continue;
                }
                // Not fatal, so one run reports all the differing cells of a table. The row number
                // in the message counts from 1.
                EXPECT_TRUE(sameValue(actual, e, types[i]))
                    << "row " << row + 1 << " [" << header[i].toStdString() << "] " << types[i].toStdString()
                    << ": layer " << actual.toStdString() << ", mdb-export " << e.toStdString();
                ++compared;
            }
        }
        EXPECT_EQ(row, expected.size()) << "fewer rows than mdb-export gives";
    }
    EXPECT_GT(compared, 0);
}

// Each test above runs once for each file listed here. A new fixture needs only its name added,
// provided it lies in the fixtures folder and MDB Tools can describe it.
INSTANTIATE_TEST_SUITE_P(Fixtures, GenuineFixture, ::testing::Values("fruit.mdb", "DateTestDatabase.mdb"), fixtureCaseName);

// The dates of DateTest as Access holds them (days since 1899-12-30, read
// from the file's bytes), computed here with Qt's calendar; libmdb shows
// only those from 1899-12-30 on, so this is the check of the rest.
TEST(GenuineDates, DatesBeforeEighteenNinetyNineAndNearYearTenThousandAreExact)
{
    GENUINE_REQUIRE_READER();
    auto c = connectTo(copyFixture(QStringLiteral("DateTestDatabase.mdb")));
    const QDate base(1899, 12, 30);
    // Turns a stored day number into the expected text: day(2) is 1900-01-01 and day(-363) is
    // 1899-01-01, both at midnight.
    auto day = [&](int n) { return base.addDays(n).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"); };
    TUniQuery q(c.get());
    // The order matters, because the expected list and the lookups by number below rely on IDCol 1
    // being the first entry.
    q.SetSQL(QStringLiteral("select IDCol, DateTimeCol, DateCol, TimeCol from DateTest order by IDCol"));
    q.Open();
    QStringList got;
    for (; !q.Eof(); q.Next())
        got << QStringLiteral("%1|%2|%3|%4").arg(q.Fields(0)->AsString(), q.Fields(1)->AsString(), q.Fields(2)->AsString(),
                                                   q.Fields(3)->AsString());
    // A repeated %1 is filled with the same date in all its places. Row 3 works out as 1898-01-01,
    // 1899-01-01 and 1900-01-01, so it crosses day zero; row 4 starts at 0632-01-01 and goes on
    // with the first days of the next two years.
    const QStringList expected = {
        QStringLiteral("1|%1|%1|%1").arg(day(44532)),
        QStringLiteral("2|%1|%1|%1").arg(day(2958101)),
        QStringLiteral("3|%1|%2|%3").arg(day(-728), day(-363), day(2)),
        QStringLiteral("4|%1|%2|%3").arg(day(-463126), day(-462760), day(-462395)),
        QStringLiteral("5|%1|%1|%1").arg(day(44532)),
        QStringLiteral("6|%1|%1|%1").arg(day(44532)),
    };
    EXPECT_EQ(got, expected);
    // Year 9999 and years before 1000 keep four digits.
    EXPECT_TRUE(got.value(1).contains(QStringLiteral("|9999-")));
    // value() gives an empty string when there are fewer rows, so a short result fails here
    // instead of reading out of range. The bar in front ties the match to the start of a date.
    EXPECT_TRUE(got.value(3).contains(QStringLiteral("|0632-")) || got.value(3).contains(QStringLiteral("|06")));
}
