// What a table keeps, as Access keeps it: numbering of counters, per-table
// index names, values refused with Access's reasons, texts and bytes kept
// exactly, comparisons ignoring case beyond ASCII, Yes/No as -1/0 and
// date-times in their stored form.
#include "platform/dac/DacEngine.h"
#include "DacTestSupport.h"

#include <QBuffer>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace dactest;

TEST(DacStorage, CounterKeyNumbersGivesBackExplicitValuesAndNeverReusesNumbers)
{
    auto c = newDatabase();
    exec(*c, QStringLiteral("create table [O] (\r\n[ID] Counter not null ,\r\n[Name] Text(20),\r\nCONSTRAINT pk_O PRIMARY KEY([ID])\r\n)"));
    exec(*c, QStringLiteral("insert into [O] ([Name]) values ('a')"));
    exec(*c, QStringLiteral("insert into [O] ([Name]) values ('b')"));
    // An explicit number lifts the counter: after 100 the next row gets 101, not 3.
    exec(*c, QStringLiteral("insert into [O] ([ID], [Name]) values (100, 'c')"));
    exec(*c, QStringLiteral("insert into [O] ([Name]) values ('d')"));
    EXPECT_EQ(rows(*c, QStringLiteral("select [ID] & [Name] from [O] order by [ID]")),
              (QStringList{QStringLiteral("1a"), QStringLiteral("2b"), QStringLiteral("100c"), QStringLiteral("101d")}));
    // Emptying the table must not reset the counter. The last number given was 101, so the next
    // row gets 102; numbering from the highest key present would start at 1 again.
    exec(*c, QStringLiteral("delete from [O]"));
    exec(*c, QStringLiteral("insert into [O] ([Name]) values ('e')"));
    EXPECT_EQ(scalar(*c, QStringLiteral("select [ID] from [O]")), QStringLiteral("102"));
    // 102 is taken by the row just inserted, so the key refuses it although explicit numbers are
    // otherwise accepted.
    EXPECT_FALSE(errorOf(*c, QStringLiteral("insert into [O] ([ID], [Name]) values (102, 'dup')")).isEmpty());
}

TEST(DacStorage, CounterThatIsNotTheKeyIsNumberedToo)
{
    auto c = newDatabase();
    // No key is declared here, so the numbering cannot lean on the primary key. An explicit 50
    // still lifts the counter, and the next row gets 51.
    exec(*c, QStringLiteral("create table [N] ([ID] Counter not null, [Name] Text(20))"));
    exec(*c, QStringLiteral("insert into [N] ([Name]) values ('a')"));
    exec(*c, QStringLiteral("insert into [N] ([ID], [Name]) values (50, 'b')"));
    exec(*c, QStringLiteral("insert into [N] ([Name]) values ('c')"));
    EXPECT_EQ(rows(*c, QStringLiteral("select [ID] from [N] order by [ID]")),
              (QStringList{QStringLiteral("1"), QStringLiteral("50"), QStringLiteral("51")}));
    // In a composite key as well.
    exec(*c, QStringLiteral("create table [K] ([Part] Long not null, [Seq] AutoIncrement, constraint pk_K primary key ([Part], [Seq]))"));
    // Both rows have the same [Part], so only the numbered [Seq] keeps the keys (1, 1) and (1, 2)
    // apart.
    exec(*c, QStringLiteral("insert into [K] ([Part]) values (1)"));
    exec(*c, QStringLiteral("insert into [K] ([Part]) values (1)"));
    EXPECT_EQ(rows(*c, QStringLiteral("select [Seq] from [K] order by [Seq]")), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

TEST(DacStorage, IndexNamesArePerTable)
{
    auto c = newDatabase();
    exec(*c, QStringLiteral("create table [A] ([x] Long, [y] Text(10))"));
    exec(*c, QStringLiteral("create table [B] ([x] Long)"));
    // SQLite wants index names unique in the whole database, while here two tables each have a
    // PrimaryKey and an ix; the layer has to keep the names apart by table.
    exec(*c, QStringLiteral("create unique index PrimaryKey on [A] ([x])"));
    exec(*c, QStringLiteral("create unique index PrimaryKey on [B] ([x])"));
    exec(*c, QStringLiteral("create index [ix] on [A] ([y],[x])"));
    exec(*c, QStringLiteral("create index ix on [B] ([x])"));
    // Within one table the name must still be unique, and [ix] and ix are the same name with or
    // without brackets.
    EXPECT_FALSE(errorOf(*c, QStringLiteral("create index ix on [A] ([x])")).isEmpty());
    exec(*c, QStringLiteral("insert into [A] values (1, 'a')"));
    // Both rows have 1 in [x], so the unique index on [A] must refuse the second, whatever [y]
    // holds.
    EXPECT_FALSE(errorOf(*c, QStringLiteral("insert into [A] values (1, 'b')")).isEmpty());
    exec(*c, QStringLiteral("drop index ix on [B]"));
    // Making ix on [B] again works only if the drop removed the index of [B] and not the one of
    // the same name on [A].
    exec(*c, QStringLiteral("create index ix on [B] ([x])"));
}

TEST(DacStorage, NamesAccessCannotHoldAreRefused)
{
    auto c = newDatabase();
    // Access allows names of 64 characters, so 65 is the shortest length to be refused.
    const QString longName = QString(65, QLatin1Char('n'));
    // The refused names hold a dot, a leading blank, an exclamation mark in a column's name, and
    // one character too many. The rule thus covers tables and columns alike.
    for (const QString &sql : {QStringLiteral("create table [a.b] ([x] Long)"), QStringLiteral("create table [ lead] ([x] Long)"),
                               QStringLiteral("create table [T] ([x!] Long)"),
                               QStringLiteral("create table [%1] ([x] Long)").arg(longName)}) {
        const QString message = errorOf(*c, sql);
        EXPECT_TRUE(message.contains(QStringLiteral("is not a valid name"))) << sql.toStdString() << ": " << message.toStdString();
    }
    // A text column holds at most 255 characters in Access, so 300 is refused when the table is
    // made, not at the first insert.
    EXPECT_EQ(errorOf(*c, QStringLiteral("create table [T] ([s] Text(300))")), QStringLiteral("Size of field 's' is too long."));
    EXPECT_TRUE(errorOf(*c, QStringLiteral("create table [T] ([s] Textual)")).startsWith(QStringLiteral("Syntax error in field definition")));
    // Blanks, parentheses, the number sign and letters beyond ASCII are valid inside brackets, so
    // the name check must not be narrowed to plain identifiers.
    exec(*c, QStringLiteral("create table [Sales (2020)] ([Order #] Long, [Straße] Text(5))"));
    EXPECT_EQ(exec(*c, QStringLiteral("insert into [Sales (2020)] values (1, 'ä')")), 1);
}

// Each case runs twice, once with Value bound to a parameter and once with Literal pasted into the
// statement, and both must fail with a message that starts with Message. Literal carries its own
// quotes where it needs them.
struct TRefusalCase
{
    const char *Name;
    const char *Column;  // of table R
    QVariant Value;      // bound as a parameter value
    const char *Literal;  // the same value written into the statement
    const char *Message;  // the start of the message
};

class DacStorageRefusal : public ::testing::TestWithParam<TRefusalCase>
{
protected:
    // One database serves all the cases and is made on first use. That works because no case may
    // leave a row behind: a value wrongly stored also breaks the row count in the literal cases
    // that run after it.
    static TUniConnection &db()
    {
        static std::unique_ptr<TUniConnection> c;
        if (!c) {
            c = newDatabase();
            exec(*c, QStringLiteral("create table [R] ([L] Long, [S] Short, [B] Byte, [D] Double, [C] Currency, "
                                    "[M] Numeric(18,2), [T] DateTime, [Y] YesNo, [X] Text(5), [Bin] Binary(4), [G] Guid)"));
        }
        return *c;
    }
};

TEST_P(DacStorageRefusal, BoundValueIsRefusedWithItsReason)
{
    const TRefusalCase &k = GetParam();
    TUniQuery q(&db());
    // Only the column under test is named and the others stay null, so the refusal can come from
    // no other value. The parameter is written :v and looked up as V, as case does not matter in
    // its name.
    q.SetSQL(QStringLiteral("insert into [R] ([%1]) values (:v)").arg(QString::fromLatin1(k.Column)));
    q.ParamByName(QStringLiteral("V"))->SetValue(k.Value);
    try {
        q.Execute();
        // Reached only when the insert went through; without it a value wrongly accepted would
        // pass unnoticed, as the checks stand in the catch block.
        FAIL() << "stored";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message.startsWith(QString::fromUtf8(k.Message))) << e.Message.toStdString();
        // The reason alone is not enough: the message must also say which table and column refused
        // the value.
        EXPECT_TRUE(e.Message.contains(QStringLiteral("[R].[%1]").arg(QString::fromLatin1(k.Column)))) << e.Message.toStdString();
    }
}

TEST_P(DacStorageRefusal, LiteralValueIsRefusedWithItsReason)
{
    const TRefusalCase &k = GetParam();
    const QString message =
        errorOf(db(), QStringLiteral("insert into [R] ([%1]) values (%2)").arg(QString::fromLatin1(k.Column), QString::fromUtf8(k.Literal)));
    EXPECT_TRUE(message.startsWith(QString::fromUtf8(k.Message))) << message.toStdString();
    // Counts the rows of the whole shared table, so it also catches a value that was stored
    // although an error was reported.
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from [R]")), QStringLiteral("0"));
}

// Numeric(18,2) leaves 18 - 2 = 16 digits before the point, so the 17 digits of 12345678901234567
// overflow with or without a fraction. 40000 is beyond the 32767 of a Short, and 3000000000 beyond
// the 2147483647 of a Long. 2021 is no leap year, so its 29 February is refused even in the stored
// form. The five bytes for Binary(4) are bound raw, but written as ten hexadecimal digits in the
// literal.
INSTANTIATE_TEST_SUITE_P(
    Values, DacStorageRefusal,
    ::testing::Values(
        TRefusalCase{"TextInLong", "L", QStringLiteral("abc"), "'abc'", "Data type mismatch"},
        TRefusalCase{"LongOutOfRange", "L", QStringLiteral("3000000000"), "3000000000", "Numeric field overflow"},
        TRefusalCase{"ShortOutOfRange", "S", qint64(40000), "40000", "Numeric field overflow"},
        TRefusalCase{"ByteNegative", "B", qint64(-1), "'-1'", "Numeric field overflow"},
        TRefusalCase{"TextInDouble", "D", QStringLiteral("1,5x"), "'1,5x'", "Data type mismatch"},
        TRefusalCase{"DecimalBeyondItsPrecision", "M", QStringLiteral("12345678901234567.8"), "'12345678901234567.8'",
                     "Numeric field overflow"},
        TRefusalCase{"DecimalTooBig", "M", QStringLiteral("12345678901234567"), "12345678901234567", "Numeric field overflow"},
        TRefusalCase{"NoSuchDay", "T", QStringLiteral("2021-02-30"), "'2021-02-30'", "Data type mismatch"},
        TRefusalCase{"NoSuchDayStoredForm", "T", QStringLiteral("2021-02-29 10:00:00"), "'2021-02-29 10:00:00'",
                     "Data type mismatch"},
        TRefusalCase{"YearBeforeAccessDates", "T", QStringLiteral("0050-06-01 00:00:00"), "'0050-06-01 00:00:00'",
                     "Data type mismatch"},
        TRefusalCase{"HourTwentyFour", "T", QStringLiteral("2020-01-01 24:00:00"), "'2020-01-01 24:00:00'",
                     "Data type mismatch"},
        TRefusalCase{"YearAlone", "T", QStringLiteral("2020"), "'2020'", "Data type mismatch"},
        TRefusalCase{"NotADate", "T", QStringLiteral("soon"), "'soon'", "Data type mismatch"},
        TRefusalCase{"NotYesNo", "Y", QStringLiteral("maybe"), "'maybe'", "Data type mismatch"},
        TRefusalCase{"TextTooLong", "X", QStringLiteral("abcdef"), "'abcdef'", "The field [R].[X] is too small"},
        TRefusalCase{"BytesTooLong", "Bin", QByteArray("12345"), "'0102030405'", "The field [R].[Bin] is too small"},
        TRefusalCase{"NotAGuid", "G", QStringLiteral("xyz"), "'xyz'", "Data type mismatch"}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(DacStorage, TextIsRefusedAtTheLengthOfItsColumnInCharacters)
{
    auto c = newDatabase();
    exec(*c, QStringLiteral("create table [T] ([s] Text(255), [t] Text(3))"));
    TUniQuery q(c.get());
    q.SetSQL(QStringLiteral("insert into [T] ([s]) values (:s)"));
    // 255 characters fill the column exactly and must pass; the same statement with one more must
    // throw, so the limit itself is allowed.
    q.ParamByName(QStringLiteral("s"))->SetAsString(QString(255, QLatin1Char('x')));
    q.Execute();
    q.ParamByName(QStringLiteral("s"))->SetAsString(QString(256, QLatin1Char('x')));
    EXPECT_THROW(q.Execute(), Exception);
    // Three characters that take six bytes in UTF-8: a length counted in bytes would refuse them
    // in Text(3).
    EXPECT_EQ(exec(*c, QStringLiteral("insert into [T] ([t]) values ('éßü')")), 1);
    // An expression the engine cannot check beforehand still meets the column's check.
    EXPECT_TRUE(errorOf(*c, QStringLiteral("insert into [T] ([t]) values ('ab' & 'cd')")).startsWith(QStringLiteral("The field [T].[t] is too small")));
}

TEST(DacStorage, MemoAndDecimalKeepTheirDigits)
{
    auto c = newDatabase();
    exec(*c, QStringLiteral("create table [T] ([m] Memo, [n] Numeric(18,0), [p] Decimal(10,2), [c] Currency)"));
    TUniQuery q(c.get());
    q.SetSQL(QStringLiteral("insert into [T] values (:m, :n, :p, :c)"));
    // A memo is text, so the leading zeros stay; a column that turned digits into a number would
    // give back 7.
    q.ParamByName(QStringLiteral("m"))->SetAsString(QStringLiteral("007"));
    // 18 digits are more than a double holds exactly, so the value must not pass through floating
    // point on its way in or out.
    q.ParamByName(QStringLiteral("n"))->SetAsString(QStringLiteral("123456789012345678"));
    // Values with too many decimals are rounded, not refused: 12.345 becomes 12.35 at two
    // decimals, and 1.23456 becomes 1.2346 at the four of Currency.
    q.ParamByName(QStringLiteral("p"))->SetAsString(QStringLiteral("12.345"));
    q.ParamByName(QStringLiteral("c"))->SetAsFloat(1.23456);
    q.Execute();
    // The same columns are filled from literals: the memo keeps the last zero of '1.50', and the
    // quoted '12.5' is taken as a number by the Currency column.
    exec(*c, QStringLiteral("insert into [T] values ('1.50', 99999999999999999, 0.5, '12.5')"));
    EXPECT_EQ(rows(*c, QStringLiteral("select * from [T] order by [p]")),
              (QStringList{QStringLiteral("1.50|99999999999999999|0.5|12.5"), QStringLiteral("007|123456789012345678|12.35|1.2346")}));
    // The comparison goes by value, so 12.35 counts and 0.5 does not.
    EXPECT_EQ(scalar(*c, QStringLiteral("select count(*) from [T] where [p] > 10")), QStringLiteral("1"));
}

TEST(DacStorage, MemoAndBinaryRoundTripByteForByte)
{
    auto c = newDatabase();
    exec(*c, QStringLiteral("create table [T] ([ID] Long, [memo] LongText, [pic] OLEObject, [code] Binary(8))"));
    // Every byte value occurs once, zero included, so data cut at a zero byte or converted as text
    // would not come back equal.
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    const QString text = QStringLiteral("line 1\r\nline 2\ttab \u00e9\u4e2d\U0001F600 end  ");
    TUniQuery q(c.get());
    q.SetSQL(QStringLiteral("insert into [T] values (1, :memo, :pic, :code)"));
    // size() counts UTF-16 units, not characters, so twice that is the length in bytes, with the
    // two units of U+1F600 included. QBuffer reads this array in place, so the array has to
    // outlive it.
    QByteArray utf16(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    QBuffer memo(&utf16);
    memo.open(QIODevice::ReadOnly);
    q.ParamByName(QStringLiteral("memo"))->LoadFromStream(memo, ftWideMemo);
    QBuffer pic(&all);
    pic.open(QIODevice::ReadOnly);
    q.ParamByName(QStringLiteral("pic"))->LoadFromStream(pic, ftBlob);
    q.ParamByName(QStringLiteral("code"))->SetAsString(QStringLiteral("0AFF"));  // hexadecimal, as ODBC reads it
    q.Execute();
    TUniQuery r(c.get());
    r.SetSQL(QStringLiteral("select [memo], [pic], [code] from [T]"));
    r.Open();
    EXPECT_EQ(r.Fields(0)->AsString(), text);
    EXPECT_EQ(r.Fields(1)->AsBytes(), all);
    // The four hexadecimal digits became two bytes. The length is given because these bytes are
    // data, not a text.
    EXPECT_EQ(r.Fields(2)->AsBytes(), QByteArray("\x0a\xff", 2));
    const QString file = testsupport::freshDir() + QStringLiteral("/pic.blob");
    // Writing a file is a second way out of the field and must give the same bytes as AsBytes.
    r.Fields(1)->SaveToFile(file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), all);
}

TEST(DacStorage, TextComparesIgnoringCaseBeyondAscii)
{
    auto c = newDatabase();
    exec(*c, QStringLiteral("create table [T] ([s] Text(20))"));
    // Comparison, uniqueness and sorting all have to follow the same rule on case; the index is
    // there to test the second of these.
    exec(*c, QStringLiteral("create unique index u on [T] ([s])"));
    exec(*c, QStringLiteral("insert into [T] values ('élan')"));
    exec(*c, QStringLiteral("insert into [T] values ('Zebra')"));
    exec(*c, QStringLiteral("insert into [T] values ('apple')"));
    EXPECT_EQ(scalar(*c, QStringLiteral("select count(*) from [T] where [s] = 'ÉLAN'")), QStringLiteral("1"));
    EXPECT_EQ(scalar(*c, QStringLiteral("select count(*) from [T] where [s] = 'ZEBRA'")), QStringLiteral("1"));
    // 'élan' is already stored, so the unique index must take its upper-case form as a duplicate,
    // just as it does for the ASCII pair below.
    EXPECT_FALSE(errorOf(*c, QStringLiteral("insert into [T] values ('ÉLAN')")).isEmpty());
    EXPECT_FALSE(errorOf(*c, QStringLiteral("insert into [T] values ('APPLE')")).isEmpty());
    // Case is ignored, or Zebra would come before apple. Accents are not: élan sorts after Zebra
    // and not among the words with a plain e.
    EXPECT_EQ(rows(*c, QStringLiteral("select [s] from [T] order by [s]")),
              (QStringList{QStringLiteral("apple"), QStringLiteral("Zebra"), QStringLiteral("élan")}));
}

TEST(DacStorage, YesNoIsMinusOneOrZero)
{
    auto c = newDatabase();
    exec(*c, QStringLiteral("create table [T] ([n] Long, [y] YesNo)"));
    TUniQuery q(c.get());
    q.SetSQL(QStringLiteral("insert into [T] values (:n, :y)"));
    // Any number but zero means yes, so 1 and 5 both become -1. The words True and no are
    // understood, and null is stored as 0 and not kept as null.
    const QVariant values[] = {true, false, qint64(1), qint64(0), QStringLiteral("True"), QStringLiteral("no"), QVariant(), qint64(5)};
    int n = 0;
    for (const QVariant &v : values) {
        // The rows are numbered 1 to 8 in the order of the values, so that sorting by [n] lines
        // the results up with them; the literal row below is 9.
        q.ParamByName(QStringLiteral("n"))->SetAsInteger(++n);
        q.ParamByName(QStringLiteral("y"))->SetValue(v);
        q.Execute();
    }
    exec(*c, QStringLiteral("insert into [T] values (9, 1)"));
    // Adding 0 makes a number of the value, so the text shows what is stored and not True or
    // False.
    EXPECT_EQ(rows(*c, QStringLiteral("select CStr([y] + 0) from [T] order by [n]")),
              (QStringList{"-1", "0", "-1", "0", "-1", "0", "0", "-1", "-1"}));
    TUniQuery r(c.get());
    r.SetSQL(QStringLiteral("select [y] from [T] where [n] = 1"));
    r.Open();
    // The field still counts as a Boolean and reads as True, although the file holds -1.
    EXPECT_EQ(r.Fields(0)->DataType(), ftBoolean);
    EXPECT_EQ(r.Fields(0)->AsString(), QStringLiteral("True"));
    EXPECT_TRUE(r.Fields(0)->AsBoolean());
}

struct TDateCase
{
    const char *Name;
    QVariant Value;
    const char *Stored;
};

class DacStorageDate : public ::testing::TestWithParam<TDateCase>
{
};

TEST_P(DacStorageDate, IsStoredAsYearMonthDayAndTime)
{
    // Each case has a database of its own, so the single value read back is the one just stored.
    auto c = newDatabase();
    exec(*c, QStringLiteral("create table [T] ([d] DateTime)"));
    TUniQuery q(c.get());
    q.SetSQL(QStringLiteral("insert into [T] values (:d)"));
    q.ParamByName(QStringLiteral("d"))->SetValue(GetParam().Value);
    q.Execute();
    EXPECT_EQ(scalar(*c, QStringLiteral("select [d] from [T]")), QString::fromLatin1(GetParam().Stored));
}

// Missing parts are filled in: a date alone gets midnight, and a time alone falls on 1899-12-30,
// the day numbered zero. The day number 43845.5 is 43845 days after that, 2020-01-15, and half a
// day makes noon. 12.6 seconds round to 13. In 1/15/2020 the month comes first, in 15-01-2020 the
// day, and in 20-01-15 the year.
INSTANTIATE_TEST_SUITE_P(
    Forms, DacStorageDate,
    ::testing::Values(TDateCase{"Stored", QStringLiteral("2020-01-15 10:11:12"), "2020-01-15 10:11:12"},
                      TDateCase{"DateOnly", QStringLiteral("2020-01-15"), "2020-01-15 00:00:00"},
                      TDateCase{"IsoWithT", QStringLiteral("2020-01-15T10:11:12"), "2020-01-15 10:11:12"},
                      TDateCase{"Fraction", QStringLiteral("2020-01-15 10:11:12.6"), "2020-01-15 10:11:13"},
                      TDateCase{"UsSlashes", QStringLiteral("1/15/2020 10:11"), "2020-01-15 10:11:00"},
                      TDateCase{"DayFirstDashes", QStringLiteral("15-01-2020"), "2020-01-15 00:00:00"},
                      TDateCase{"TwoDigitYearFirst", QStringLiteral("20-01-15"), "2020-01-15 00:00:00"},
                      TDateCase{"MonthName", QStringLiteral("20 JAN 15"), "2020-01-15 00:00:00"},
                      TDateCase{"AmPm", QStringLiteral("2020-01-15 1:05:00 PM"), "2020-01-15 13:05:00"},
                      TDateCase{"TimeAlone", QStringLiteral("10:11:12"), "1899-12-30 10:11:12"},
                      TDateCase{"DayNumber", 43845.5, "2020-01-15 12:00:00"}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(DacStorage, DateTimeParameterIsStoredInItsTextForm)
{
    auto c = newDatabase();
    exec(*c, QStringLiteral("create table [T] ([d] DateTime, [s] Text(30))"));
    TUniQuery q(c.get());
    q.SetSQL(QStringLiteral("insert into [T] values (:d, :s)"));
    // A date-time is a count of days with the time as a fraction, so date and time are simply
    // added: 05:06:07 is 18367 of 86400 seconds of the day.
    q.ParamByName(QStringLiteral("d"))->SetAsDateTime(EncodeDate(2021, 3, 4) + EncodeTime(5, 6, 7, 0));
    q.ParamByName(QStringLiteral("s"))->SetAsString(QStringLiteral("x"));
    q.Execute();
    TUniQuery r(c.get());
    r.SetSQL(QStringLiteral("select [d] from [T]"));
    r.Open();
    EXPECT_EQ(r.Fields(0)->AsString(), QStringLiteral("2021-03-04 05:06:07"));
    // The column holds text to the second, so the value comes back equal only because the time has
    // no milliseconds.
    EXPECT_DOUBLE_EQ(r.Fields(0)->AsDateTime(), EncodeDate(2021, 3, 4) + EncodeTime(5, 6, 7, 0));
}

TEST(DacStorage, LoneSurrogateBecomesReplacementCharacterAndKeepsWhatFollows)
{
    auto c = newDatabase();
    exec(*c, QStringLiteral("create table [T] ([n] Long, [s] Text(10), [m] Memo)"));
    TUniQuery q(c.get());
    q.SetSQL(QStringLiteral("insert into [T] values (:n, :s, :m)"));
    // 0xD83D is the first half of a surrogate pair, and here an A follows in place of the second
    // half. The pair in the next string is complete and must come through unchanged.
    const QString lone = QString(QChar(0xD83D)) + QStringLiteral("AB");
    const QString pair = QStringLiteral("a\U0001F600b");
    q.ParamByName(QStringLiteral("n"))->SetAsInteger(1);
    q.ParamByName(QStringLiteral("s"))->SetAsWideString(lone);
    q.ParamByName(QStringLiteral("m"))->SetAsWideMemo(lone + pair);
    q.Execute();
    // Only the lone unit is replaced by U+FFFD. A conversion that took the next unit as its
    // partner would lose the A.
    EXPECT_EQ(rows(*c, QStringLiteral("select [s], [m] from [T]")),
              QStringList{QStringLiteral("\uFFFDAB|\uFFFDAB") + pair});
    // A long memo takes another way to the engine, with the same result.
    const QString head = QString(5000, QLatin1Char('x')) + QStringLiteral("\u00e9\u4e2d");
    // In this row the lone unit comes after 5002 other characters, two of them beyond ASCII, so
    // the replacement must also work deep inside a text.
    q.ParamByName(QStringLiteral("n"))->SetAsInteger(2);
    q.ParamByName(QStringLiteral("s"))->SetAsWideString(QStringLiteral("b"));
    q.ParamByName(QStringLiteral("m"))->SetAsWideMemo(head + lone + pair);
    q.Execute();
    EXPECT_EQ(scalar(*c, QStringLiteral("select [m] from [T] where [n] = 2")), head + QStringLiteral("\uFFFDAB") + pair);
}

// The engine checks every value of the writer's insert and update itself, so
// those run without the tables' checks; every other write must still meet
// them, whatever ran before it on the connection.
TEST(DacStorage, TablesChecksHoldForEveryWriteTheEngineDoesNotCheck)
{
    auto c = newDatabase();
    exec(*c, QStringLiteral("create table [T] ([k] Long, [d] DateTime, [x] Text(3))"));
    TUniQuery ins(c.get());
    ins.SetSQL(QStringLiteral("insert into [T] values (:k, :d, :x)"));
    // Prepared once and run in both rounds, so the same compiled statement is used again after
    // other writes have run with the checks on.
    ins.Prepare();
    // Runs the prepared insert with new values. The date goes in as text, so the engine has to
    // judge its form itself.
    auto put = [&](int k, const QString &d, const QString &x) {
        ins.ParamByName(QStringLiteral("k"))->SetAsInteger(k);
        ins.ParamByName(QStringLiteral("d"))->SetAsString(d);
        ins.ParamByName(QStringLiteral("x"))->SetAsString(x);
        ins.Execute();
    };
    TUniQuery upd(c.get());
    upd.SetSQL(QStringLiteral("update [T] set [x] = :x where [k] = :k"));
    upd.Prepare();
    // The second round repeats it all after refused writes, which must not change how the next
    // write is treated. The keys are 1 and then 11.
    for (int round = 0; round < 2; ++round) {
        put(round * 10 + 1, QStringLiteral("2020-01-02 03:04:05"), QStringLiteral("abc"));
        EXPECT_TRUE(c->Engine()->ChecksSkipped());
        // The values come from a select, so nothing is bound that could be judged beforehand and
        // the table's own check has to catch 30 February. The select reads [T] itself and needs
        // the row put just above: from an empty table it would insert nothing and raise nothing.
        EXPECT_TRUE(errorOf(*c, QStringLiteral("insert into [T] select 9, '2021-02-30 00:00:00', 'a' from [T]"))
                        .startsWith(QStringLiteral("Data type mismatch in the field [T].[d]")));
        // The flag follows the latest write, so it must have gone back to false although the
        // insert before ran without the checks.
        EXPECT_FALSE(c->Engine()->ChecksSkipped());
        // The new text depends on what the row holds: three characters and 'long' make seven, too
        // many for Text(3).
        EXPECT_TRUE(errorOf(*c, QStringLiteral("update [T] set [x] = [x] & 'long'"))
                        .startsWith(QStringLiteral("The field [T].[x] is too small")));
        // Bound values refused here were never stored: key 99 is missing from the rows compared at
        // the end.
        EXPECT_THROW(put(99, QStringLiteral("2021-02-30 00:00:00"), QStringLiteral("a")), Exception);
        EXPECT_THROW(put(99, QStringLiteral("2020-01-01 00:00:00"), QStringLiteral("abcd")), Exception);
        upd.ParamByName(QStringLiteral("k"))->SetAsInteger(round * 10 + 1);
        upd.ParamByName(QStringLiteral("x"))->SetAsString(QStringLiteral("abcd"));
        EXPECT_THROW(upd.Execute(), Exception);
        // Only [x] is set anew; [k] keeps its value through the failed run, and the statement can
        // be run again at once.
        upd.ParamByName(QStringLiteral("x"))->SetAsString(QStringLiteral("xyz"));
        upd.Execute();
        EXPECT_EQ(upd.RowsAffected(), 1);
        EXPECT_TRUE(c->Engine()->ChecksSkipped());
        EXPECT_TRUE(errorOf(*c, QStringLiteral("update [T] set [d] = 'soon' where [k] = 1"))
                        .startsWith(QStringLiteral("Data type mismatch")));
    }
    // One row from each round, with the date unchanged and the text of the one update that was
    // allowed.
    EXPECT_EQ(rows(*c, QStringLiteral("select [k], [d], [x] from [T] order by [k]")),
              (QStringList{QStringLiteral("1|2020-01-02 03:04:05|xyz"), QStringLiteral("11|2020-01-02 03:04:05|xyz")}));
}

namespace {

// ByAnotherTool chooses how Table is run: as a statement through the layer, or as SQLite's own SQL
// on a bare handle. WrittenWithoutChecks is what the engine must report after an insert.
struct TOwnChecksCase
{
    const char *Name;
    const char *Table;   // made through the layer, or by another tool past it
    bool ByAnotherTool;
    bool WrittenWithoutChecks;
};

class DacOwnChecks : public ::testing::TestWithParam<TOwnChecksCase>
{
};

} // namespace

// Only the checks the engine writes itself (and proves for every value it
// binds) may be left out of the writer's insert: a table of every type, or
// an older file's date check, leaves them out; a rule of the table's own, a
// column's rule and a rule named like one of the engine's keep them all.
TEST_P(DacOwnChecks, OnlyATableWhoseChecksAreAllTheEnginesOwnIsWrittenWithoutThem)
{
    QString file;
    auto c = newDatabase(&file);
    if (GetParam().ByAnotherTool) {
        // The layer lets go of the file before the bare handle opens it, and connects again only
        // after that handle is closed, so the table is already there when the new connection first
        // looks.
        c->Close();
        sqlite3 *raw = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &raw), SQLITE_OK);
        // The older date check names a function a bare handle lacks; a
        // stand-in lets the table be made (the engine brings its own).
        sqlite3_create_function_v2(
            raw, "tw_isdate", 1, SQLITE_UTF8, nullptr,
            [](sqlite3_context *context, int, sqlite3_value **) { sqlite3_result_int(context, 1); }, nullptr, nullptr,
            nullptr);
        // SQLite allocates the message, so it is given back with sqlite3_free, which accepts the
        // null left here when nothing failed.
        char *error = nullptr;
        EXPECT_EQ(sqlite3_exec(raw, GetParam().Table, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(raw);
        c = connect(file);
    } else {
        exec(*c, QString::fromUtf8(GetParam().Table));
    }
    TUniQuery q(c.get());
    q.SetSQL(QStringLiteral("insert into [X] ([n]) values (:n)"));
    // 5 satisfies every rule in the cases, so the insert succeeds each time and only the flag
    // tells them apart.
    q.ParamByName(QStringLiteral("n"))->SetAsString(QStringLiteral("5"));
    q.Execute();
    EXPECT_EQ(c->Engine()->ChecksSkipped(), GetParam().WrittenWithoutChecks);
}

// What counts is the whole rule and not its name: tw_range:n with a condition of the table's own
// keeps the checks on. The older date check counts as the engine's even though another tool made
// the table.
INSTANTIATE_TEST_SUITE_P(
    Tables, DacOwnChecks,
    ::testing::Values(
        TOwnChecksCase{"EveryType",
                       "create table [X] ([ID] Counter primary key, [t] Text(5), [m] Memo, [by] Byte, [sm] Short, "
                       "[n] Long, [big] BigInt, [r] Single, [dbl] Double, [cur] Currency, [dec] Decimal(10,2), "
                       "[d] DateTime, [yn] YesNo, [lb] LongBinary, [bin] Binary(4), [g] Guid)",
                       false, true},
        TOwnChecksCase{"OlderDateCheck",
                       "create table X (n INT CONSTRAINT \"tw_type:n\" CHECK (\"n\" IS NULL OR typeof(\"n\") = "
                       "'integer'), d DATETIME TEXT CONSTRAINT \"tw_date:d\" CHECK (\"d\" IS NULL OR tw_isdate(\"d\")))",
                       true, true},
        TOwnChecksCase{"RuleOfTheTable", "create table [X] ([n] Long, constraint [pos] check ([n] > 0))", false, false},
        TOwnChecksCase{"RuleOfTheColumn", "create table [X] ([n] Long check ([n] > 0))", false, false},
        TOwnChecksCase{"RuleNamedLikeTheEnginesOwn", "create table [X] ([n] Long, constraint [tw_range:n] check ([n] > 0))",
                       false, false},
        TOwnChecksCase{"AnotherToolsRule", "create table X (n INT CHECK (n > 0))", true, false}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(DacStorage, WritesIntoTablesWithTriggersOrCascadesKeepTheChecks)
{
    auto c = newDatabase();
    // A counter that is not the key is numbered by a trigger.
    exec(*c, QStringLiteral("create table [N] ([ID] Counter not null, [Name] Text(5))"));
    TUniQuery q(c.get());
    q.SetSQL(QStringLiteral("insert into [N] ([Name]) values (:n)"));
    q.ParamByName(QStringLiteral("n"))->SetAsString(QStringLiteral("a"));
    q.Execute();
    // The trigger writes to the row as well, and the engine does not bind that value, so the
    // checks stay on for the whole insert.
    EXPECT_FALSE(c->Engine()->ChecksSkipped());
    EXPECT_EQ(scalar(*c, QStringLiteral("select [ID] & [Name] from [N]")), QStringLiteral("1a"));

    // A trigger added after the statement was compiled counts as well.
    exec(*c, QStringLiteral("create table [L] ([Name] Text(5))"));
    TUniQuery l(c.get());
    l.SetSQL(QStringLiteral("insert into [L] ([Name]) values (:n)"));
    // Compiled while [L] has no trigger yet; the same statement is run again after the table has
    // changed.
    l.Prepare();
    l.ParamByName(QStringLiteral("n"))->SetAsString(QStringLiteral("a"));
    l.Execute();
    EXPECT_TRUE(c->Engine()->ChecksSkipped());
    // The new counter numbers the row already there, so 'a' gets 1 and the next insert 2.
    exec(*c, QStringLiteral("alter table [L] add column [Seq] Counter"));
    l.ParamByName(QStringLiteral("n"))->SetAsString(QStringLiteral("b"));
    l.Execute();
    // The choice made for the first run must not be kept: the same query skipped the checks a
    // moment ago and now has to meet them.
    EXPECT_FALSE(c->Engine()->ChecksSkipped());
    EXPECT_EQ(rows(*c, QStringLiteral("select [Seq] & [Name] from [L] order by [Seq]")),
              (QStringList{QStringLiteral("1a"), QStringLiteral("2b")}));

    // A parent whose key changes reach its children.
    exec(*c, QStringLiteral("create table [P] ([ID] Long not null, [Name] Text(5), constraint pk_P primary key ([ID]))"));
    // The foreign key with its cascade is what matters here: [P] has no trigger and no rule of its
    // own.
    exec(*c, QStringLiteral("create table [C] ([PID] Long references [P] ([ID]) on update cascade)"));
    TUniQuery p(c.get());
    p.SetSQL(QStringLiteral("insert into [P] ([ID], [Name]) values (:id, :n)"));
    p.ParamByName(QStringLiteral("id"))->SetAsInteger(1);
    p.ParamByName(QStringLiteral("n"))->SetAsString(QStringLiteral("a"));
    p.Execute();
    // An insert changes no existing key, yet the checks stay on: being the parent in a cascade is
    // enough, whatever the statement does.
    EXPECT_FALSE(c->Engine()->ChecksSkipped());
}

TEST(DacStorage, AnOpenReaderReadsOnWhileWritesOfBothKindsRunOnItsConnection)
{
    auto c = newDatabase();
    exec(*c, QStringLiteral("create table [A] ([n] Long)"));
    exec(*c, QStringLiteral("create table [B] ([n] Long, [s] Text(5))"));
    for (int i = 1; i <= 300; ++i)
        exec(*c, QStringLiteral("insert into [A] values (%1)").arg(i));
    TUniQuery reader(c.get());
    // The reader goes forward only and stays open through the whole loop, so its statement is
    // still running while others write on the same connection. The writes go to [B], so they
    // cannot change the rows it has yet to read.
    reader.SetUniDirectional(true);
    reader.SetSQL(QStringLiteral("select [n] from [A] order by [n]"));
    reader.Open();
    TUniQuery writer(c.get());
    writer.SetSQL(QStringLiteral("insert into [B] values (:n, :s)"));
    writer.Prepare();
    // Together these catch a row that is skipped or read twice: 300 rows must add up to 300 * 301
    // / 2 = 45150.
    int sum = 0, count = 0;
    for (; !reader.Eof(); reader.Next()) {
        const int n = reader.Fields(0)->AsInteger();
        sum += n;
        ++count;
        writer.ParamByName(QStringLiteral("n"))->SetAsInteger(n);
        writer.ParamByName(QStringLiteral("s"))->SetAsString(QStringLiteral("x"));
        writer.Execute();
        // At 50, 100 and so on up to 300 a write that has to meet the checks comes between those
        // that skip them. It runs after the insert, so row n exists, and 'x' with 'toolong' makes
        // eight characters, too many for Text(5).
        if (n % 50 == 0)
            EXPECT_TRUE(errorOf(*c, QStringLiteral("update [B] set [s] = [s] & 'toolong' where [n] = %1").arg(n))
                            .startsWith(QStringLiteral("The field [B].[s] is too small")));
    }
    EXPECT_EQ(count, 300);
    EXPECT_EQ(sum, 300 * 301 / 2);
    // All 300 rows still hold 'x', so the refused updates changed nothing, and the sum shows that
    // each number read was also written.
    EXPECT_EQ(scalar(*c, QStringLiteral("select count(*) & '/' & sum([n]) from [B] where [s] = 'x'")),
              QStringLiteral("300/45150"));
}
