// Statement templates: split once at the placeholders, rows assembled from
// the pieces, so values never change the statement.
#include "RowsTestUtil.h"
#include "database/USqlTemplate.h"

#include <gtest/gtest.h>

namespace {

// Tests TSqlTemplate on its own, without a database. Parse splits a statement at the placeholders,
// SetLiteral fills a slot, and Text joins the pieces. A slot is addressed by the position of its
// name in this list, not by its place in the statement. The third name begins with the whole first
// one, so matching by prefix would confuse them.
const QStringList kParams = {QStringLiteral("p_a_0"), QStringLiteral("p_b_0"), QStringLiteral("p_a_0_001")};

TEST(SqlTemplate, ValueHoldingAnotherPlaceholderStaysLiteral)
{
    TSqlTemplate t;
    t.Parse(QStringLiteral("insert into [T] ([a],[b],[a_]) \r\n  values (:p_a_0,:p_b_0,:p_a_0_001) "), kParams);
    EXPECT_EQ(t.SlotCount(), 3);
    t.SetLiteral(0, {QStringLiteral("':p_b_0'"), false});
    t.SetLiteral(1, {QStringLiteral("2"), false});
    t.SetLiteral(2, {QStringLiteral("null"), false});
    EXPECT_EQ(t.Text(), QStringLiteral("insert into [T] ([a],[b],[a_]) \r\n  values (':p_b_0',2,null) "));
    // Reset drops the literals but keeps the parsed pieces, so the text equals the source again
    // and the next row needs no new Parse.
    t.Reset();
    EXPECT_EQ(t.Text(), t.Source());
}

TEST(SqlTemplate, LongerNameIsNotTheShorterPlaceholder)
{
    TSqlTemplate t;
    t.Parse(QStringLiteral("values (:p_a_0_001,:p_a_0)"), kParams);
    // Slot 0 is p_a_0, which stands second here. The unfilled p_a_0_001 is printed as its
    // placeholder.
    t.SetLiteral(0, {QStringLiteral("1"), false});
    EXPECT_EQ(t.Text(), QStringLiteral("values (:p_a_0_001,1)"));
}

TEST(SqlTemplate, QuotedNamesAndLiteralsAreNotScanned)
{
    TSqlTemplate t;
    t.Parse(QStringLiteral("update [x:p_a_0] set \"y:p_a_0\"=':p_a_0', [b]=:p_b_0\r\nwhere [a]=:p_a_0 "), kParams);
    // Five spots look like placeholders, but those in brackets, double quotes and single quotes
    // are skipped, which leaves two.
    EXPECT_EQ(t.SlotCount(), 2);
    t.SetLiteral(0, {QStringLiteral("'k'"), false});
    t.SetLiteral(1, {QStringLiteral("'it''s :p_a_0'"), false});
    EXPECT_EQ(t.Text(),
              QStringLiteral("update [x:p_a_0] set \"y:p_a_0\"=':p_a_0', [b]='it''s :p_a_0'\r\nwhere [a]='k' "));
}

TEST(SqlTemplate, NullReplacesAWrappingExpression)
{
    const QStringList exprs = {QStringLiteral("to_date(:p_a_0,'yyyy-mm-dd')"), QStringLiteral(":p_b_0"),
                               QStringLiteral(":p_a_0_001")};
    TSqlTemplate t;
    t.Parse(QStringLiteral("values (to_date(:p_a_0,'yyyy-mm-dd'),:p_b_0)"), kParams, exprs);
    t.SetLiteral(0, {QStringLiteral("'2020-01-15'"), false});
    EXPECT_EQ(t.Text(), QStringLiteral("values (to_date('2020-01-15','yyyy-mm-dd'),:p_b_0)"));
    // With the flag set, the literal replaces the whole to_date call; without it, only the
    // placeholder inside.
    t.SetLiteral(0, {QStringLiteral("null"), true});
    EXPECT_EQ(t.Text(), QStringLiteral("values (null,:p_b_0)"));
}

TEST(SqlTemplate, CastMarkerIsNoPlaceholder)
{
    TSqlTemplate t;
    t.Parse(QStringLiteral("select x::p_a_0, :p_a_0"), kParams);
    EXPECT_EQ(t.SlotCount(), 1);
}

} // namespace
