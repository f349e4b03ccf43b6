// The Access dialect: quoting, full table names, escaping, first-n-rows
// statements, and the refusal of names that could end their brackets.
#include "database/access/UAccessDBHelper.h"
#include "database/UDBHelper.h"

#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

namespace {

// One row of the quoting table. The name becomes the suffix of the generated test, and an empty
// expected text marks a name that QuoteName must refuse by throwing, so no row can ask for an
// empty result.
struct QuoteCase
{
    const char *name;
    QString input;
    QString expected;  // empty: refused
};

class AccessQuoteName : public testing::TestWithParam<QuoteCase>
{
};

// Runs in one of two modes, picked by the expected text: a refusal that has to arrive as an
// Exception, or an exact comparison of the quoted name.
TEST_P(AccessQuoteName, QuotesOrRefuses)
{
    const QuoteCase &c = GetParam();
    TAccessDBHelper helper;
    if (c.expected.isEmpty()) {
        try {
            helper.QuoteName(c.input);
            // Reached only when QuoteName returned normally. FAIL records the failure and leaves
            // the test body, so the handler below is not involved.
            FAIL() << "accepted " << c.input.toStdString();
        } catch (const Exception &e) {
            // The message has to carry the refused name unchanged, so that a caller who only logs
            // the message still shows which name was wrong.
            EXPECT_TRUE(e.Message.contains(c.input)) << e.Message.toStdString();
        }
    } else {
        EXPECT_EQ(helper.QuoteName(c.input), c.expected);
    }
}

// A name already in brackets comes back as it is, and so does the dotted pair [a].[b]. Any other
// bracket is refused, because wrapping would end the name early: a]b would turn into [a]b], where
// the name stops after a. Blanks, parentheses and non-ASCII letters need nothing beyond the
// surrounding pair.
INSTANTIATE_TEST_SUITE_P(
    Names, AccessQuoteName,
    testing::Values(QuoteCase{"Plain", "Orders", "[Orders]"},
                    QuoteCase{"AlreadyQuoted", "[Orders]", "[Orders]"},
                    QuoteCase{"Blank", "Order Details", "[Order Details]"},
                    QuoteCase{"Parentheses", "Sales (2020)", "[Sales (2020)]"},
                    QuoteCase{"QualifiedQuoted", "[a].[b]", "[a].[b]"},
                    QuoteCase{"NonAscii", QString::fromUtf8("Bestellungen Ä"),
                              QString::fromUtf8("[Bestellungen Ä]")},
                    QuoteCase{"ClosingBracketInside", "a]b", ""},
                    QuoteCase{"OpeningBracketInside", "a[b", ""},
                    QuoteCase{"QuotedWithBracketInside", "[a]b]", ""},
                    QuoteCase{"Injection", "a]; drop table [Orders]; --[", ""},
                    QuoteCase{"QuotedThenText", "[a]x", ""}),
    [](const testing::TestParamInfo<QuoteCase> &info) { return info.param.name; });

// Both parts are trimmed before they are quoted. A schema of two blanks trims to nothing and takes
// its dot with it, giving [Orders] and not [].[Orders].
TEST(AccessDialect, FullTableNameTrimsAndDropsEmptySchema)
{
    TAccessDBHelper helper;
    EXPECT_EQ(helper.GetFullTableName(QStringLiteral("  "), QStringLiteral("  Orders  ")), QStringLiteral("[Orders]"));
    EXPECT_EQ(helper.GetFullTableName(QStringLiteral(" s "), QStringLiteral("T")), QStringLiteral("[s].[T]"));
}

// Every apostrophe is doubled on its own, so two become four; an existing pair is not taken as
// already escaped. The result has no enclosing quotes, which stay the caller's job.
TEST(AccessDialect, EscapeStringDoublesApostrophes)
{
    TAccessDBHelper helper;
    EXPECT_EQ(helper.EscapeString(QStringLiteral("O'Brien")), QStringLiteral("O''Brien"));
    EXPECT_EQ(helper.EscapeString(QStringLiteral("''")), QStringLiteral("''''"));
}

// An empty list has to give an empty text, without a stray bracket pair or comma.
TEST(AccessDialect, QuoteNamesJoinsWithoutBlanks)
{
    TAccessDBHelper helper;
    EXPECT_EQ(helper.QuoteNames({QStringLiteral("a"), QStringLiteral("b")}), QStringLiteral("[a],[b]"));
    EXPECT_EQ(helper.QuoteNames({}), QString());
}

struct TopCase
{
    const char *name;
    QString sql;
    int n;
    QString expected;
};

class AccessTopN : public testing::TestWithParam<TopCase>
{
};

// Compares the whole statement, so a change in blanks or in the place of the row count also fails.
TEST_P(AccessTopN, RewritesFirstLowerCaseSelect)
{
    TAccessDBHelper helper;
    EXPECT_EQ(helper.GetTopNSql(GetParam().sql, GetParam().n), GetParam().expected);
}

// The row count goes right behind the leading select. In LiteralKeepsWord the same word stands
// again inside a text literal, and that second one must stay untouched.
INSTANTIATE_TEST_SUITE_P(
    Statements, AccessTopN,
    testing::Values(TopCase{"Table", "select * from [Orders]", 10, "select top 10 * from [Orders]"},
                    TopCase{"LiteralKeepsWord", "select a from t where b = 'select'", 5,
                            "select top 5 a from t where b = 'select'"},
                    TopCase{"CapitalSelectOnly", "SELECT * FROM T", 10, "select top 10"}),
    [](const testing::TestParamInfo<TopCase> &info) { return info.param.name; });

TEST(AccessDialect, KindAnswers)
{
    TAccessDBHelper helper;
    EXPECT_FALSE(helper.HasStringToDateFunction());
    EXPECT_EQ(helper.GetStringToDateFunction(QStringLiteral("ftDateTime")), QString());
    EXPECT_EQ(helper.GetClobTypeName(), QStringLiteral("Memo"));
    // The marker is the parameter name behind a colon; the second argument is empty here and
    // leaves no trace in the result.
    EXPECT_EQ(helper.GetParamMarker(QStringLiteral("p_a_0"), QString()), QStringLiteral(":p_a_0"));
    EXPECT_TRUE(helper.UseTransaction());
    EXPECT_EQ(helper.GetCommitInterval(), 1000);
    EXPECT_EQ(helper.GetTestSql(), QString());
    EXPECT_EQ(helper.ClassName(), QStringLiteral("TAccessDBHelper"));
}

// A dialect must say whether it has a text-to-date function and name it when
// it claims one; the base gives no silent answer.
class ClaimsDateFunction : public TDBHelper
{
public:
    // Overrides the claim alone. GetStringToDateFunction stays the inherited one, which is the
    // combination that has to raise.
    bool HasStringToDateFunction() const override { return true; }
};

// The base class raises where a wrong guess would give bad SQL, and has plain defaults elsewhere:
// names stay unquoted and the large text type is CLOB.
TEST(BaseDialect, MissingAnswersRaise)
{
    TDBHelper base;
    EXPECT_THROW(base.HasStringToDateFunction(), Exception);
    EXPECT_THROW(base.GetUpsertSql(QString(), QStringLiteral("T"), QStringLiteral("ID"), {}, {}), Exception);
    ClaimsDateFunction claims;
    try {
        claims.GetStringToDateFunction(QStringLiteral("ftDate"));
        FAIL();
    } catch (const Exception &e) {
        // The text names the derived class and not TDBHelper, so the class name must be taken from
        // the object at run time.
        EXPECT_EQ(e.Message, QStringLiteral("Class: ClaimsDateFunction Should implement GetStringToDateFunction"));
    }
    EXPECT_EQ(base.QuoteName(QStringLiteral("a b")), QStringLiteral("a b"));
    EXPECT_EQ(base.GetClobTypeName(), QStringLiteral("CLOB"));
}

} // namespace
