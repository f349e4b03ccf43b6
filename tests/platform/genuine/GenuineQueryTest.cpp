// Access SQL on genuine files: conditions, TOP, joins, functions and two
// readers at once, with the expected rows worked out here from mdb-export's
// account of the file; recognition by header; the refusal of every write.
#include "GenuineTestSupport.h"

#include <QSet>
#include <algorithm>

using namespace genuinetest;

namespace {

// Runs the query and gives one text for each row, its values joined with "|" and nulls shown as
// "<null>". A single column gives the bare value, and a query without rows gives an empty list.
// Expected lists in the tests are built in this same form.
QStringList rows(TUniConnection &c, const QString &sql)
{
    TUniQuery q(&c);
    q.SetSQL(sql);
    q.Open();
    QStringList out;
    for (; !q.Eof(); q.Next()) {
        QStringList values;
        for (int i = 0; i < q.FieldCount(); ++i)
            values << (q.Fields(i)->IsNull() ? QStringLiteral("<null>") : q.Fields(i)->AsString());
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

// mdb-export's rows of a table of the fixture, without the header.
std::vector<QStringList> exported(const QString &file, const QString &table)
{
    // The first parsed line is the header. The check for empty output matters because erasing from
    // an empty vector is undefined.
    std::vector<QStringList> r = parseCsv(runTool(QStringLiteral("mdb-export"), {file, table}));
    if (!r.empty())
        r.erase(r.begin());
    return r;
}

// Puts the expected rows in the order that "order by" on a text column is expected to give, where
// case does not count. Takes a copy, so the caller's list stays as it was.
QStringList sortedIgnoringCase(QStringList l)
{
    std::sort(l.begin(), l.end(), [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return l;
}

// Gives each test its own copy of the fixture, a connection to it, and the rows of [Fruit] as
// mdb-export prints them. Expected values come from those rows and not from the layer, so an error
// in the layer's reading cannot hide in both sides.
class GenuineQuery : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GENUINE_REQUIRE_READER();
        GENUINE_REQUIRE_TOOL("mdb-export");
        file = copyFixture(QStringLiteral("fruit.mdb"));
        c = connectTo(file);
        for (const QStringList &r : exported(file, QStringLiteral("Fruit")))
            fruit.push_back(r);  // Fruit, Fiber, Fat, Protien, Sugar, ...
        // A failed assertion in SetUp keeps the test body from running, so no test works out its
        // expectation from an empty or cut export.
        ASSERT_GT(fruit.size(), 30u);
    }
    QString file;
    std::unique_ptr<TUniConnection> c;
    std::vector<QStringList> fruit;
};

}  // namespace

TEST_F(GenuineQuery, WhereSelectsTheRowsTheConditionHolds)
{
    QStringList expected;
    // Repeats the SQL condition on the exported text: a row with Sugar 16 and Fat 0 is kept, one
    // with Sugar 15 is not.
    for (const QStringList &r : fruit)
        if (r[4].toInt() > 15 && r[2].toInt() == 0)
            expected << r[0] + QLatin1Char('|') + r[4];
    expected = sortedIgnoringCase(expected);
    // An empty expectation would be met by a query that wrongly finds nothing.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(rows(*c, QStringLiteral("select [Fruit], [Sugar] from [Fruit] where [Sugar] > 15 and [Fat] = 0 order by [Fruit]")),
              expected);
}

TEST_F(GenuineQuery, TopGivesTheFirstRowsInOrder)
{
    QStringList names;
    for (const QStringList &r : fruit)
        names << r[0];
    names = sortedIgnoringCase(names);
    EXPECT_EQ(rows(*c, QStringLiteral("select top 3 [Fruit] from [Fruit] order by [Fruit]")), names.mid(0, 3));
    // TOP inside a sub-query, as the reader's row count asks for it.
    EXPECT_EQ(rows(*c, QStringLiteral("select count(1) from (select top 5 * from [Fruit]) a")), QStringList{QStringLiteral("5")});
}

TEST_F(GenuineQuery, JoinMatchesTheRowsOfBothTables)
{
    // Names are lowered because the join matches text without regard to case. The set keeps each
    // name once, so the expectation holds only while [Fruit Salad] names no fruit twice; the join
    // would repeat such a row.
    QSet<QString> salad;
    for (const QStringList &r : exported(file, QStringLiteral("Fruit Salad")))
        salad.insert(r[0].toLower());
    QStringList expected;
    for (const QStringList &r : fruit)
        if (salad.contains(r[0].toLower()))
            expected << r[0] + QLatin1Char('|') + r[1];
    expected = sortedIgnoringCase(expected);
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(rows(*c, QStringLiteral("select f.[Fruit], f.[Fiber] from [Fruit] f inner join [Fruit Salad] s on f.[Fruit] = "
                                      "s.[Fruit] order by f.[Fruit]")),
              expected);
    // A left join and a table name with "/".
    const int breads = int(exported(file, QStringLiteral("Muffin/Bread")).size());
    // The condition on m.fruit drops the fruits without a bread, leaving the matched pairs. Their
    // number equals the bread rows as long as each bread matches exactly one fruit.
    EXPECT_EQ(rows(*c, QStringLiteral("select count(*) from [Fruit] f left join [Muffin/Bread] m on f.Fruit = m.fruit "
                                      "where m.fruit is not null")),
              QStringList{QString::number(breads)});
}

TEST_F(GenuineQuery, TextComparesIgnoringCaseAsJetDoes)
{
    EXPECT_EQ(rows(*c, QStringLiteral("select [Fruit] from [Fruit] where [Fruit] = 'APPLE'")), QStringList{QStringLiteral("Apple")});
    EXPECT_EQ(rows(*c, QStringLiteral("select UCase([Fruit]) & '!' from [Fruit] where [Fruit] like 'apr%'")),
              QStringList{QStringLiteral("APRICOT!")});
}

TEST_F(GenuineQuery, TwoReadersOfOneTableDoNotDisturbEachOther)
{
    TUniQuery a(c.get()), b(c.get());
    a.SetSQL(QStringLiteral("select [Fruit] from [Fruit]"));
    b.SetSQL(QStringLiteral("select [Fruit] from [Fruit]"));
    a.SetUniDirectional(true);
    b.SetUniDirectional(true);
    a.Open();
    b.Open();
    // Puts b one row ahead, so the readers stand on different rows throughout the loop. If they
    // shared a position, each would miss rows the other had taken.
    b.Next();
    QStringList fromA, fromB;
    // Runs until both readers are done. As b ends one turn before a, each is checked again before
    // its field is read.
    while (!a.Eof() || !b.Eof()) {
        if (!a.Eof()) {
            fromA << a.Fields(0)->AsString();
            a.Next();
        }
        if (!b.Eof()) {
            fromB << b.Fields(0)->AsString();
            b.Next();
        }
    }
    QStringList all;
    for (const QStringList &r : fruit)
        all << r[0];
    // There is no "order by", so this also expects the rows in the order mdb-export prints them.
    // The list of b lacks the first row, which it skipped before the loop.
    EXPECT_EQ(fromA, all);
    EXPECT_EQ(fromB, all.mid(1));
    // A self-join reads the table on two cursors of one statement.
    EXPECT_EQ(rows(*c, QStringLiteral("select count(*) from [Fruit] x, [Fruit] y where x.Fruit = y.Fruit")),
              QStringList{QString::number(fruit.size())});
}

TEST_F(GenuineQuery, FieldTypesAreTheLayerOnes)
{
    TUniQuery q(c.get());
    // The condition yields no rows, so the field types must be known without any value to look at.
    q.SetSQL(QStringLiteral("select * from [Fruit] where 1=0"));
    q.Open();
    ASSERT_EQ(q.FieldCount(), 11);
    EXPECT_EQ(q.Fields(0)->DataType(), ftString);
    EXPECT_EQ(q.Fields(0)->Size(), 50);
    EXPECT_EQ(q.Fields(1)->DataType(), ftInteger);
    // The query is closed before the option changes and opened again afterwards; the same column
    // then goes from ftString to ftWideString.
    q.Close();
    c->SpecificOptions().SetValues(QStringLiteral("UseUnicode"), QStringLiteral("True"));
    q.Open();
    EXPECT_EQ(q.Fields(0)->DataType(), ftWideString);
    auto d = connectTo(copyFixture(QStringLiteral("DateTestDatabase.mdb")));
    TUniQuery dq(d.get());
    dq.SetSQL(QStringLiteral("select DateTimeCol, LongTextCol from DateTest"));
    dq.Open();
    EXPECT_EQ(dq.Fields(0)->DataType(), ftDateTime);
    EXPECT_EQ(dq.Fields(1)->DataType(), ftMemo);
    // A time of midnight is still written out, not shortened to the date.
    EXPECT_EQ(dq.Fields(0)->AsString(), QStringLiteral("2021-12-02 00:00:00"));
}

TEST_F(GenuineQuery, RecordCountCountsEveryRow)
{
    TUniQuery q(c.get());
    // Set before Open, and the count is read right after it, without walking the rows.
    q.Options().QueryRecCount = true;
    q.SetSQL(QStringLiteral("select * from [Fruit]"));
    q.Open();
    EXPECT_EQ(q.RecordCount(), int(fruit.size()));
}

// ---------------------------------------------------------------------------

struct TRecognitionCase
{
    const char *Name;
    const char *Fixture;
    // Name the copy gets. Its bytes remain those of the fixture, so only the content can tell what
    // kind of file it is.
    const char *CopyAs;
};

class GenuineRecognition : public ::testing::TestWithParam<TRecognitionCase>
{
};

TEST_P(GenuineRecognition, ByHeaderNotByExtension)
{
    GENUINE_REQUIRE_READER();
    const QString file = copyFixture(QString::fromUtf8(GetParam().Fixture), QString::fromUtf8(GetParam().CopyAs));
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(dac::DetectDatabaseFile(file), dac::TDatabaseFileKind::GenuineJet4);
    auto c = connectTo(file);
    EXPECT_TRUE(c->Connected());
    EXPECT_TRUE(c->ReadOnly());
    EXPECT_FALSE(rows(*c, QStringLiteral("select * from [Dried]")).isEmpty());
}

// The last name is given as UTF-8 bytes, which fromUtf8 turns into the file name.
INSTANTIATE_TEST_SUITE_P(Names, GenuineRecognition,
                         ::testing::Values(TRecognitionCase{"Mdb", "fruit.mdb", "fruit.mdb"},
                                           TRecognitionCase{"AccdbName", "fruit.mdb", "fruit.accdb"},
                                           TRecognitionCase{"OtherExtension", "fruit.mdb", "fruit.dat"},
                                           TRecognitionCase{"NoExtension", "fruit.mdb", "fruit"},
                                           TRecognitionCase{"NonAsciiName", "fruit.mdb", "Frücht\xc3\xa9 \xe6\x96\x87.mdb"}),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(GenuineRecognitionErrors, ATruncatedGenuineFileIsRefusedNamingIt)
{
    GENUINE_REQUIRE_READER();
    const QString file = testsupport::freshDir(QStringLiteral("genuine")) + QStringLiteral("/cut.mdb");
    {
        // The inner block closes the file, and so flushes it, before the connection opens it. The
        // 2048 bytes kept are half of a 4096-byte page.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(fileBytes(fixturePath(QStringLiteral("fruit.mdb"))).left(2048));
    }
    ensureReader();
    // Built by hand because the object must outlive the failed Connect for its state to be
    // checked.
    TUniConnection c;
    c.SetProviderName(QStringLiteral("Access"));
    c.SetDatabase(file);
    try {
        c.Connect();
        // FAIL records the failure and returns from the test; it does not throw, so the handler
        // below is not entered.
        FAIL() << "a cut file connected";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message.contains(file)) << e.Message.toStdString();
    }
    EXPECT_FALSE(c.Connected());
}

// ---------------------------------------------------------------------------

struct TWriteCase
{
    const char *Name;
    const char *Sql;
};

class GenuineWrite : public ::testing::TestWithParam<TWriteCase>
{
};

TEST_P(GenuineWrite, IsRefusedNamingTheFileAndChangesNothing)
{
    GENUINE_REQUIRE_READER();
    const QString file = copyFixture(QStringLiteral("fruit.mdb"), QStringLiteral("target.mdb"));
    // Taken before connecting, so a change made by merely opening the file would show as well.
    const QByteArray before = fileBytes(file);
    auto c = connectTo(file);
    const QString expected = dac::GenuineWriteRefusalText(file, dac::TDatabaseFileKind::GenuineJet4);
    TUniQuery q(c.get());
    q.SetSQL(QString::fromUtf8(GetParam().Sql));
    try {
        // The writers prepare first: the refusal must come there, before any row.
        q.Prepare();
        q.Execute();
        FAIL() << "the statement ran";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, expected);
    }
    EXPECT_TRUE(expected.contains(file));
    EXPECT_TRUE(expected.contains(QStringLiteral("cannot be written")));
    // Still readable, nothing changed in the table or the file.
    EXPECT_EQ(rows(*c, QStringLiteral("select count(*) from [Dried]")), QStringList{QStringLiteral("12")});
    // The connection is closed before the bytes are compared, so anything written on closing would
    // be noticed too.
    c->Disconnect();
    EXPECT_EQ(fileBytes(file), before);
}

// The statements cover both changes to rows and changes to the structure. InsertParameters never
// gets a value for its parameter, yet must end in the same refusal text.
INSTANTIATE_TEST_SUITE_P(
    Statements, GenuineWrite,
    ::testing::Values(TWriteCase{"Insert", "insert into [Dried] ([Fruit]) values ('Kiwi')"},
                      TWriteCase{"InsertParameters", "insert into [Dried] ([Fruit]) values (:p_Fruit_0)"},
                      TWriteCase{"Update", "update [Dried] set [Fruit] = 'x'"},
                      TWriteCase{"Delete", "delete from [Dried]"},
                      TWriteCase{"CreateTable", "create table [New] ([ID] Counter, [Name] Text(50))"},
                      TWriteCase{"DropTable", "drop table [Dried]"},
                      TWriteCase{"CreateIndex", "create index ix on [Dried] ([Fruit])"},
                      TWriteCase{"AlterTable", "alter table [Dried] add column [Extra] Long"}),
    [](const auto &info) { return std::string(info.param.Name); });
