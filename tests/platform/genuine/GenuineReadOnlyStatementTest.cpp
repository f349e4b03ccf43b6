// A genuine Access file takes no writes, so whether a statement would write
// must be known without running it: the compiled statement says so. A join
// over two tables of a genuine file is a select like any other.
#include "GenuineTestSupport.h"

#include <set>

using namespace genuinetest;

namespace {

struct TStatementCase
{
    const char *Name;
    const char *Sql;
    // The answer expected from IsReadOnly once the statement is prepared.
    bool ReadOnly;
};

class GenuineStatementTest : public ::testing::TestWithParam<TStatementCase>
{
};

} // namespace

// Only prepares the statement and never executes it, so the answer must come from compiling alone.
// The copy is then compared with the fixture while the connection is still open.
TEST_P(GenuineStatementTest, TheCompiledStatementSaysWhetherItWrites)
{
    GENUINE_REQUIRE_READER();
    const QString file = copyFixture(QStringLiteral("fruit.mdb"));
    auto connection = connectTo(file);
    TUniQuery query(connection.get());
    query.SetSQL(QString::fromUtf8(GetParam().Sql));
    query.Prepare();
    EXPECT_EQ(query.IsReadOnly(), GetParam().ReadOnly);
    EXPECT_EQ(fileBytes(file), fileBytes(fixturePath(QStringLiteral("fruit.mdb")))) << "the file is unchanged";
}

const TStatementCase StatementCases[] = {
    {"Select", "select * from [Fruit]", true},
    {"Join", "select f.[Fruit], f.[Fat] from [Fruit] f inner join [Fruit Salad] s on s.[Fruit] = f.[Fruit]", true},
    {"NameWithSlash", "select [fruit] from [Muffin/Bread]", true},
};

INSTANTIATE_TEST_SUITE_P(Genuine, GenuineStatementTest, ::testing::ValuesIn(StatementCases),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(GenuineJoin, GivesTheRowsOfBothTablesThatMatch)
{
    GENUINE_REQUIRE_READER();
    auto connection = connectTo(copyFixture(QStringLiteral("fruit.mdb")));
    // Collects the first column of a query. A multiset ignores the order of rows but counts
    // duplicates, so the join needs no "order by" and a row too many still shows.
    auto column = [&](const QString &sql) {
        std::multiset<QString> values;
        TUniQuery q(connection.get());
        q.SetSQL(sql);
        q.Open();
        for (; !q.Eof(); q.Next())
            values.insert(q.Fields(0)->AsString());
        return values;
    };
    const std::multiset<QString> fruit = column(QStringLiteral("select [Fruit] from [Fruit]"));
    // Works out the join by hand, pairing every name of one table with every name of the other,
    // ignoring case. A name listed twice in [Fruit Salad] counts twice, as in the join. The
    // spelling kept is that of [Fruit], because the query selects f.[Fruit].
    std::multiset<QString> expected;
    for (const QString &name : column(QStringLiteral("select [Fruit] from [Fruit Salad]")))
        for (const QString &other : fruit)
            if (QString::compare(name, other, Qt::CaseInsensitive) == 0)
                expected.insert(other);
    // Two empty sets would compare equal and prove nothing.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(column(QStringLiteral("select f.[Fruit] from [Fruit] f inner join [Fruit Salad] s on s.[Fruit] = f.[Fruit]")),
              expected);
}
