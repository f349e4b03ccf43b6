// The statement generator: exact statement texts, the literal of each kind of
// value, and the mended cases (values never change the statement, number
// literals are numbers, dates escaped after conversion, update keys checked).
#include "RowsFixture.h"
#include "database/USqlCreator.h"

#include <gtest/gtest.h>

using namespace rowstest;

namespace {

// Checks the texts TSqlCreator generates, mostly without a database. Struct builds a table
// structure in memory and Creator wraps it in a prepared generator; the tests then ask for whole
// statements, for a statement with one placeholder replaced, or for a single literal. The
// structure is passed by address, so each test declares it before the generator and it lives
// longer. The generator remembers the number form of a column, so the order of values within a
// test matters. One test runs the generated statements on a real file.
const QString kLong40 = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789ABCD");

// A structure for statement texts alone: names, field types, load type.
std::unique_ptr<TTableStruct> Struct(const QStringList &names, const QList<TFieldType> &types,
                                     const QString &loadType = QStringLiteral("Append"),
                                     const QString &key = QString())
{
    // No Database is opened in the text tests, so the class set-up that Connect would otherwise
    // run is called here. It runs once per process, however many structures are built.
    InitClasses();
    auto s = std::make_unique<TTableStruct>();
    s->SetDBType(QStringLiteral("Access"));
    s->SetFieldNames(names);
    // Columns past the end of the type list become text. An empty list therefore makes every
    // column text, as in the update key cases.
    for (int i = 0; i < names.size(); ++i)
        s->SetFieldType(names.at(i), types.value(i, ftString));
    s->TableName = QStringLiteral("T");
    s->LoadType = loadType;
    s->UpdateKey = key;
    return s;
}

// The separator goes to the number parser and affects text made for the database, not SQL
// literals. The generator takes ownership of the parser but not of the structure.
std::unique_ptr<TSqlCreator> Creator(TTableStruct &s, QChar separator = QLatin1Char('.'))
{
    auto c = std::make_unique<TSqlCreator>();
    c->SetTableStruct(&s);
    c->SetNumberFormatParser(std::make_unique<TNumberFormatParser>(separator));
    c->Prepare();
    return c;
}

TEST(SqlCreatorTexts, NamesEveryColumnAndParameter)
{
    const QStringList names = {QStringLiteral("id"),  QStringLiteral("Unit Price"), QStringLiteral("a b"),
                               QStringLiteral("a_b"), QStringLiteral("a.b"),        QStringLiteral("a/b"),
                               QStringLiteral("a,b"), QStringLiteral("Größe"),      kLong40};
    auto s = Struct(names, {ftInteger, ftCurrency});
    auto c = Creator(*s);
    // Spaces, dots and commas become underscores, so "a b", "a_b", "a.b" and "a,b" all lead to
    // p_a_b_0 and the later ones get _001, _002 and _003. Of "a/b" only the part before the slash
    // is kept, which gives p_a_0. The 40-character name is cut so that the whole parameter name
    // has 30 characters.
    EXPECT_EQ(c->ParamNames(), QStringList({QStringLiteral("p_id_0"), QStringLiteral("p_Unit_Price_0"),
                                             QStringLiteral("p_a_b_0"), QStringLiteral("p_a_b_0_001"),
                                             QStringLiteral("p_a_b_0_002"), QStringLiteral("p_a_0"),
                                             QStringLiteral("p_a_b_0_003"), QStringLiteral("p_Größe_0"),
                                             QStringLiteral("p_abcdefghijklmnopqrstuvwxyz_0")}));
    // Only the parameter names are altered; the column names stand in brackets exactly as given.
    EXPECT_EQ(c->GetInsertSql(),
              QStringLiteral("insert into [T] ([id],[Unit Price],[a b],[a_b],[a.b],[a/b],[a,b],[Größe],[") + kLong40
                  + QStringLiteral("]) \r\n  values (:p_id_0,:p_Unit_Price_0,:p_a_b_0,:p_a_b_0_001,:p_a_b_0_002,"
                                   ":p_a_0,:p_a_b_0_003,:p_Größe_0,:p_abcdefghijklmnopqrstuvwxyz_0) "));
    EXPECT_EQ(c->GetParamInsertSql(), c->GetInsertSql());
    EXPECT_EQ(c->GetTruncateSql(), QStringLiteral("truncate table [T]"));
    EXPECT_EQ(c->GetDeleteSql(), QStringLiteral("delete from [T]"));
}

TEST(SqlCreatorTexts, UpdateSetsEveryOtherColumnAndKeysOnTheKey)
{
    // The key is given as "ID" while the column is "id", so the match ignores case. The key also
    // stands in the middle of the columns, which shows that it is skipped and not just cut from an
    // end.
    auto s = Struct({QStringLiteral("name"), QStringLiteral("id"), QStringLiteral("qty")},
                    {ftString, ftInteger, ftInteger}, QStringLiteral("Update"), QStringLiteral("ID"));
    auto c = Creator(*s);
    EXPECT_EQ(c->GetUpdateSql(),
              QStringLiteral("update [T] set [name]=:p_name_0,[qty]=:p_qty_0\r\nwhere [id]=:p_id_0 "));
    // GetWriteSql picks its statement by the load type, here "Update".
    EXPECT_EQ(c->GetWriteSql(), c->GetUpdateSql());
}

struct RefusedUpdate
{
    const char *name;
    QStringList columns;
    const char *key;
    const char *message;
};

class SqlCreatorUpdateKey : public ::testing::TestWithParam<RefusedUpdate>
{
};

TEST_P(SqlCreatorUpdateKey, IsRefusedBeforeAnyRow)
{
    const RefusedUpdate &r = GetParam();
    auto s = Struct(r.columns, {}, QStringLiteral("Update"), QString::fromUtf8(r.key));
    // Building and preparing the generator stays outside the try block: a bad key must not fail
    // there, only when the update statement is asked for.
    auto c = Creator(*s);
    try {
        c->GetUpdateSql();
        // FAIL ends the test function, so this is reached only if GetUpdateSql returned without an
        // exception.
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QString::fromUtf8(r.message));
    }
}

// One case for each condition an update needs: a key is given, the key is among the columns, and
// at least one other column is left to set.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqlCreatorUpdateKey,
    ::testing::Values(
        RefusedUpdate{"NoKey", {QStringLiteral("a"), QStringLiteral("b")}, "",
                      "Cannot update [T]: no update key is chosen."},
        RefusedUpdate{"KeyNotWritten", {QStringLiteral("a"), QStringLiteral("b")}, "id",
                      "Cannot update [T]: the update key \"id\" is not among the written columns."},
        RefusedUpdate{"OnlyTheKey", {QStringLiteral("id")}, "id",
                      "Cannot update [T]: only the update key \"id\" is written, so there is nothing to set."}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Literals

struct LiteralCase
{
    const char *name;
    TFieldType type;
    const char *value;  // nullptr: a source null
    const char *literal;
};

class SqlCreatorLiteral : public ::testing::TestWithParam<LiteralCase>
{
};

TEST_P(SqlCreatorLiteral, QuotesAndEscapesByFieldType)
{
    const LiteralCase &l = GetParam();
    auto s = Struct({QStringLiteral("c")}, {l.type});
    // Every case runs with "none" as the null text of the column. It matches without regard to
    // case, so "NONE" in a text column and "none" in a number column both give null.
    s->NullIfTexts.SetValues(QStringLiteral("c"), QStringLiteral("none"));
    auto c = Creator(*s);
    // A default QString is null, while fromUtf8 of "" is empty but not null. This difference
    // separates SourceNullText, which expects null, from TextEmpty, which expects ''.
    const QString value = l.value ? QString::fromUtf8(l.value) : QString();
    EXPECT_EQ(c->ReplaceParam(QStringLiteral("values (:p_c_0)"), 0, value),
              QStringLiteral("values (") + QString::fromUtf8(l.literal) + QStringLiteral(")"));
}

// The same input can give different results by type. " N/A " stays a text with its spaces but is
// null for a date or a number, and an empty value is '' for text but null for a boolean. "(12)"
// gives 12, not a negative number, and "Yes" gives -1, the Access value for true. The date
// 1900-01-01 counts as a null marker.
const LiteralCase kLiterals[] = {
    {"TextQuoteDoubled", ftString, "it's", "'it''s'"},
    {"TextNullWord", ftString, "null", "null"},
    {"TextNullInParentheses", ftString, "(null)", "null"},
    {"TextNAKept", ftString, " N/A ", "' N/A '"},
    {"TextQuoteAmpKept", ftString, "a'&b", "'a''&b'"},
    {"TextNullIfOtherCase", ftString, "NONE", "null"},
    {"TextEmpty", ftString, "", "''"},
    {"SourceNullText", ftString, nullptr, "null"},
    {"SourceNullNumber", ftInteger, nullptr, "null"},
    {"DateNullMarker", ftDateTime, "1900-01-01", "null"},
    {"DateNA", ftDateTime, " N/A ", "null"},
    {"DateValue", ftDateTime, "2020-01-15 10:11:12", "'2020-01-15 10:11:12'"},
    {"DateTrailingZ", ftDateTime, "2020-01-15 10:11:12Z", "'2020-01-15 10:11:12'"},
    {"DateQuoteEscapedAfterConversion", ftDateTime, "2020-01-15 10:11:12'", "'2020-01-15 10:11:12'''"},
    {"NumberNA", ftInteger, " N/A ", "null"},
    {"NumberInParentheses", ftInteger, "(12)", "12"},
    {"NumberWrapped", ftInteger, "NumberInt(5)", "5"},
    {"NumberNullIf", ftFloat, "none", "null"},
    {"BooleanWord", ftBoolean, "Yes", "-1"},
    {"BooleanZero", ftBoolean, "0", "0"},
    {"BooleanEmpty", ftBoolean, "", "null"},
};

INSTANTIATE_TEST_SUITE_P(Values, SqlCreatorLiteral, ::testing::ValuesIn(kLiterals),
                         [](const auto &info) { return std::string(info.param.name); });

// After the first call the statement holds ':p_b_0' inside quotes, ahead of the real :p_b_0. The
// second call must pass over the quoted text and put 7 in the real place; a plain search would hit
// the quoted one first.
TEST(SqlCreatorLiteral, ValueHoldingAnotherPlaceholderStaysLiteral)
{
    auto s = Struct({QStringLiteral("a"), QStringLiteral("b")}, {ftString, ftInteger});
    auto c = Creator(*s);
    QString sql = c->GetInsertSql();
    sql = c->ReplaceParam(sql, 0, QStringLiteral(":p_b_0"));
    sql = c->ReplaceParam(sql, 1, QStringLiteral("7"));
    EXPECT_EQ(sql, QStringLiteral("insert into [T] ([a],[b]) \r\n  values (':p_b_0',7) "));
}

// Both ways to a literal refuse the value. "0 or 1=1" starts with a digit, but it is neither cut
// down to 0 nor passed on.
TEST(SqlCreatorLiteral, NumberThatIsNoNumberIsARowError)
{
    auto s = Struct({QStringLiteral("id")}, {ftInteger});
    auto c = Creator(*s);
    EXPECT_THROW(c->ReplaceParam(QStringLiteral("where [id]=:p_id_0 "), 0, QStringLiteral("0 or 1=1")),
                 EConvertError);
    EXPECT_THROW(c->GetValueLiteral(0, QStringLiteral("1; drop table T")), EConvertError);
}

// An exponent form passes unchanged and does not bind the column to it: after "1E15" the plain
// "100" is still accepted.
TEST(SqlCreatorLiteral, ExponentFormsAreDecimal)
{
    auto s = Struct({QStringLiteral("n")}, {ftFloat});
    auto c = Creator(*s);
    EXPECT_EQ(c->GetValueLiteral(0, QStringLiteral("1E15")).Text, QStringLiteral("1E15"));
    EXPECT_EQ(c->GetValueLiteral(0, QStringLiteral("100")).Text, QStringLiteral("100"));
    EXPECT_EQ(c->ParseNumberDot(0, QStringLiteral("2E20")), QStringLiteral("2E20"));
}

TEST(SqlCreatorLiteral, FirstValueFixesTheFormAndOtherFormsAreRefused)
{
    auto s = Struct({QStringLiteral("n")}, {ftFloat});
    auto c = Creator(*s);
    // This call must come first: "0,5" settles the comma as the decimal sign of the column, and
    // "12,25" is then read the same way as 12.25.
    EXPECT_EQ(c->GetValueLiteral(0, QStringLiteral("0,5")).Text, QStringLiteral("0.5"));
    EXPECT_EQ(c->GetValueLiteral(0, QStringLiteral("12,25")).Text, QStringLiteral("12.25"));
    // Read by the first value's form, "1.25" would become 125.
    EXPECT_THROW(c->GetValueLiteral(0, QStringLiteral("1.25")), EConvertError);
}

// The injected comma is used only for "DB" text, where 1234.5 becomes 1234,5. The "SQL" form and
// ParseNumberDot keep the dot, because a comma in a statement would separate two values. The input
// itself is read with its dot in all three calls.
TEST(SqlCreatorNumbers, DatabaseTextUsesTheInjectedSeparator)
{
    auto s = Struct({QStringLiteral("n")}, {ftFloat});
    auto comma = Creator(*s, QLatin1Char(','));
    EXPECT_EQ(comma->ParseNumber(0, QStringLiteral("1234.5"), QStringLiteral("DB")), QStringLiteral("1234,5"));
    EXPECT_EQ(comma->ParseNumberDot(0, QStringLiteral("1234.5")), QStringLiteral("1234.5"));
    EXPECT_EQ(comma->ParseNumber(0, QStringLiteral("1234.5"), QStringLiteral("SQL")), QStringLiteral("1234.5"));
}

// Digits may be missing on one side of the dot but not on both, and an exponent needs at least one
// digit. Spaces, hex, a decimal comma and words are refused, so what passes can stand in a
// statement without quotes.
TEST(SqlCreatorNumbers, LiteralGrammar)
{
    for (const char *ok : {"1", "-1", "+1.5", ".5", "5.", "1E15", "1.5e-7"})
        EXPECT_TRUE(IsSqlNumberLiteral(QString::fromUtf8(ok))) << ok;
    for (const char *bad : {"", "-", ".", "1E", "1 ", "0x1F", "1,5", "1e+", "NaN", "1--1"})
        EXPECT_FALSE(IsSqlNumberLiteral(QString::fromUtf8(bad))) << bad;
}

// The generated statements run on a real file: the parameter insert of
// columns with awkward names prepares, binds and stores.
TEST(SqlCreatorOnFile, AwkwardNamesStore)
{
    Database db;
    db.Exec(QStringLiteral("create table [T] ([id] LONG, [Unit Price] CURRENCY, [a b] TEXT(10), [a_b] TEXT(10),"
                           " [a,b] TEXT(10), [Größe] DOUBLE)"));
    auto s = TargetStruct(db, QStringLiteral("T"));
    auto c = std::make_unique<TSqlCreator>();
    c->SetTableStruct(s.get());
    TUniQuery q(db.Connection.get());
    q.SetSQL(c->GetParamInsertSql());
    // [a b], [a_b] and [a,b] would share one parameter name without the numbered endings, and the
    // count would fall below six. ASSERT stops here, before the loop looks up parameters by name.
    ASSERT_EQ(q.ParamCount(), 6);
    const QStringList values = {QStringLiteral("1"), QStringLiteral("2.5"), QStringLiteral("x"),
                                QStringLiteral("y"), QStringLiteral("z"), QStringLiteral("0.25")};
    // TargetStruct takes the columns in table order, so one index serves for column, parameter and
    // value. All values are bound as strings, and the numeric ones still read back as numbers.
    for (int i = 0; i < 6; ++i)
        q.ParamByName(c->GetParamName(i))->SetAsString(values.at(i));
    q.Execute();
    EXPECT_EQ(db.Rows(QStringLiteral("select * from [T]")), QStringList({QStringLiteral("1|2.5|x|y|z|0.25")}));

    // The same row as a literal statement.
    TSqlTemplate t;
    // Slots follow the order of ParamNames, so the literal of column i belongs in slot i.
    t.Parse(c->GetInsertSql(), c->ParamNames(), c->ValueExprs());
    for (int i = 0; i < 6; ++i)
        t.SetLiteral(i, c->GetValueLiteral(i, values.at(i)));
    db.Exec(t.Text());
    EXPECT_EQ(db.Count(QStringLiteral("T")), 2);
}

} // namespace

namespace {

// A rewrite that cuts the text must not split a doubled quote: the literal is
// escaped after the conversion and stays one literal.
TEST(SqlCreatorLiteral, DateCutByItsFormatStaysOneLiteral)
{
    auto s = Struct({QStringLiteral("d")}, {ftDateTime});
    s->DateFormats.SetValues(QStringLiteral("d"), QStringLiteral("yyyy-mm-dd hh24.mi.ss.ff"));
    auto c = Creator(*s);
    // The format keeps the first 19 characters, and the 19th is the quote. Cut first and then
    // escaped, it becomes '' before the closing quote. Escaped first, the cut would split the
    // pair, and the closing quote would join the leftover one and leave the literal open.
    EXPECT_EQ(c->GetValueLiteral(0, QStringLiteral("2020-01-15 10.11.1'2345")).Text,
              QStringLiteral("'2020-01-15 10.11.1'''"));
}

} // namespace
