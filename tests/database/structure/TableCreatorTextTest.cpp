// The Access table creator's statement texts, character for character, its
// name rules and check messages, and the order in which it runs statements.
#include "database/access/UAccessTableCreator.h"
#include "StructureFixture.h"
#include "foundation/UStringUtil.h"
#include "database/UDBImportSettings.h"
#include "database/USqlExecutor.h"
#include "database/UTableInfo.h"

#include "platform/rtl/Exception.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

using structuretest::AddColumn;
using structuretest::AddIndex;

namespace {

// Describes tables in a TTableInfo, has the Access table creator build from them and compares the
// text exactly, blanks and line breaks included. SetTableInfo comes before BuildSql; after that
// CreateSql, IndexSqls and ColumnNames give the results. Tables of cases cover the checking and
// cleaning of names and the refusals raised by BuildSql. The last group replaces the database with
// an executor that only records, which shows the order of the statements and of the hooks around
// them.
QString Lines(const QStringList &lines)
{
    return lines.join(CRLF);
}

// Gives each test a creator with no executor set: these tests build text and run nothing.
class AccessCreator : public testing::Test
{
protected:
    void SetUp() override { TDBImportSettings::Clear(); }
    // The next test's creator member is constructed before its SetUp runs, so clearing here as
    // well makes sure that it already meets empty settings.
    void TearDown() override { TDBImportSettings::Clear(); }

    // Takes the description by non-const reference because building writes to it: key columns and
    // columns with a unique index of their own gain a not-null mark. The creator is given its
    // address, so info has to live until the build is done.
    QString Build(TTableInfo &info)
    {
        creator.SetTableInfo(&info);
        creator.BuildSql();
        return creator.CreateSql();
    }

    TAccessTableCreator creator;
};

TEST_F(AccessCreator, OrdersWithCounterKey)
{
    TTableInfo info;
    info.TableName = QStringLiteral("Orders");
    AddColumn(info, QStringLiteral("ID"), QStringLiteral("Counter"), false, true);
    AddColumn(info, QStringLiteral("Name"), QStringLiteral("Text(255)"), true);
    // The blank before the comma comes with the "not null " mark; a column without the mark has
    // its comma directly after the type.
    EXPECT_EQ(Build(info), Lines({"create table [Orders] (", "[ID] Counter not null ,",
                                  "[Name] Text(255) not null ,", "CONSTRAINT [pk_Orders] PRIMARY KEY([ID])",
                                  ")"}));
    EXPECT_EQ(creator.ColumnNames(), QStringList({"ID", "Name"}));
    // The key column was marked not null in the structure itself.
    EXPECT_TRUE(info.IsNotNull(QStringLiteral("ID")));
}

TEST_F(AccessCreator, NoKeyLastColumnKeepsTrailingBlank)
{
    TTableInfo info;
    info.TableName = QStringLiteral("T");
    AddColumn(info, QStringLiteral("a"), QStringLiteral("Integer"));
    AddColumn(info, QStringLiteral("Name"), QString(), true);
    // The last column drops its comma but keeps the blank of the mark. The empty type of Name
    // became Text(255).
    EXPECT_EQ(Build(info), Lines({"create table [T] (", "[a] Integer,", "[Name] Text(255) not null ", ")"}));
}

TEST_F(AccessCreator, NoKeyPlainLastColumn)
{
    TTableInfo info;
    info.TableName = QStringLiteral("T");
    AddColumn(info, QStringLiteral("a"), QStringLiteral("Memo"));
    // Without mark, key or following column nothing at all stands after the type.
    EXPECT_EQ(Build(info), Lines({"create table [T] (", "[a] Memo", ")"}));
}

TEST_F(AccessCreator, DisplayTypeWordsBecomeStatementWords)
{
    TTableInfo info;
    info.TableName = QStringLiteral("T");
    AddColumn(info, QStringLiteral("a"), QStringLiteral("Date/Time"));
    AddColumn(info, QStringLiteral("b"), QStringLiteral("AutoNumber"));
    AddColumn(info, QStringLiteral("c"), QStringLiteral("Yes/No"));
    AddColumn(info, QStringLiteral("d"), QStringLiteral("OLE Object"));
    AddColumn(info, QStringLiteral("e"), QStringLiteral("autonumber"));
    // The words are replaced only in their exact letter case: "AutoNumber" turns into Counter,
    // while "autonumber" goes into the statement as it was given.
    EXPECT_EQ(Build(info), Lines({"create table [T] (", "[a] DateTime,", "[b] Counter,", "[c] YESNO,",
                                  "[d] LONGBINARY,", "[e] autonumber", ")"}));
}

TEST_F(AccessCreator, ConstraintNameOfBlanksAndHyphens)
{
    TTableInfo info;
    info.TableName = QStringLiteral("Sales - North (2020)");
    AddColumn(info, QStringLiteral("Code"), QStringLiteral("Text(10)"), false, true);
    // Added before the column it names, which is fine because statements are built only once the
    // description is complete.
    AddIndex(info, QStringLiteral("By Code.Name"), QStringLiteral("Name"), false);
    AddColumn(info, QStringLiteral("Name"), QStringLiteral("Text(50)"));
    Build(info);
    // In the constraint name the blanks are dropped and the hyphen becomes an underscore: "Sales -
    // North (2020)" gives "pk_Sales_North(2020)". The table's own name stays as it is inside its
    // brackets.
    EXPECT_EQ(creator.CreateSql(),
              Lines({"create table [Sales - North (2020)] (", "[Code] Text(10) not null ,", "[Name] Text(50),",
                     "CONSTRAINT [pk_Sales_North(2020)] PRIMARY KEY([Code])", ")"}));
    // Index names follow the same rule, and a point becomes an underscore too: "By Code.Name"
    // gives "ByCode_Name".
    EXPECT_EQ(creator.IndexSqls(),
              QStringList({"create index [ByCode_Name] on [Sales - North (2020)] ([Name])"}));
}

// A column whose name holds the words of the key clause keeps its key.
TEST_F(AccessCreator, KeyDecidedByFlagsNotByText)
{
    TTableInfo info;
    info.TableName = QStringLiteral("T");
    AddColumn(info, QStringLiteral("Primary Keys"), QStringLiteral("Integer"), false, true);
    EXPECT_EQ(Build(info), Lines({"create table [T] (", "[Primary Keys] Integer not null ,",
                                  "CONSTRAINT [pk_T] PRIMARY KEY([Primary Keys])", ")"}));
}

TEST_F(AccessCreator, CompositeKey)
{
    TTableInfo info;
    info.TableName = QStringLiteral("Order Details");
    AddColumn(info, QStringLiteral("OrderID"), QStringLiteral("Integer"), false, true);
    AddColumn(info, QStringLiteral("ProductID"), QStringLiteral("Integer"), false, true);
    AddColumn(info, QStringLiteral("Quantity"), QStringLiteral("Integer"));
    // Both key columns go into one constraint at the end of the statement, in column order, since
    // a table can have only one primary key.
    EXPECT_EQ(Build(info), Lines({"create table [Order Details] (", "[OrderID] Integer not null ,",
                                  "[ProductID] Integer not null ,", "[Quantity] Integer,",
                                  "CONSTRAINT [pk_OrderDetails] PRIMARY KEY([OrderID],[ProductID])", ")"}));
}

TEST_F(AccessCreator, DuplicateLongNamesAreNumberedWithinTheLimit)
{
    // Exactly 64 characters, so the digit added to each column below is the 65th and is cut off,
    // which leaves three equal names.
    const QString base64 = QString(60, QLatin1Char('x')) + QStringLiteral("abcd");
    // One below the limit: these two are not cut and clash only through their letter case.
    const QString base63 = QString(63, QLatin1Char('y'));
    TTableInfo info;
    info.TableName = QStringLiteral("T");
    AddColumn(info, base64 + QStringLiteral("1"), QStringLiteral("Integer"));
    AddColumn(info, base64 + QStringLiteral("2"), QStringLiteral("Memo"), true);
    AddColumn(info, base64 + QStringLiteral("3"), QString());
    AddColumn(info, base63, QStringLiteral("Integer"));
    AddColumn(info, base63.toUpper(), QStringLiteral("Integer"));
    Build(info);
    const QStringList names = creator.ColumnNames();
    // Ends the test on a wrong count, as the lines below index into the list.
    ASSERT_EQ(names.size(), 5);
    EXPECT_EQ(names[0], base64);
    // The suffix has to fit as well: 62 characters plus "_2" make 64. The first of the equal names
    // keeps its full length.
    EXPECT_EQ(names[1], base64.left(62) + QStringLiteral("_2"));
    EXPECT_EQ(names[2], base64.left(62) + QStringLiteral("_3"));
    EXPECT_EQ(names[3], base63);
    // 63 + 2 would be 65, so one character goes here too. Numbering starts at 2 again because this
    // is another base name.
    EXPECT_EQ(names[4], base63.toUpper().left(62) + QStringLiteral("_2"));
    for (const QString &name : names)
        EXPECT_LE(name.size(), 64);
    // The renamed column keeps its own type and not-null flag.
    EXPECT_TRUE(creator.CreateSql().contains(QLatin1Char('[') + names[1] + QStringLiteral("] Memo not null ,")));
    EXPECT_TRUE(creator.CreateSql().contains(QLatin1Char('[') + names[2] + QStringLiteral("] Text(255),")));
}

TEST_F(AccessCreator, NumberingPastNineKeepsTheLimit)
{
    const QString name = QString(64, QLatin1Char('z'));
    TTableInfo info;
    info.TableName = QStringLiteral("T");
    // All eleven names are the same after the cut to 64, so the column at position i, from 1 on,
    // gets the number i + 1.
    for (int i = 0; i < 11; ++i)
        AddColumn(info, name + QString::number(i), QStringLiteral("Integer"));
    Build(info);
    EXPECT_EQ(creator.ColumnNames()[8], name.left(62) + QStringLiteral("_9"));
    // A two-digit number takes one more character from the base: 61 + 3 = 64.
    EXPECT_EQ(creator.ColumnNames()[9], name.left(61) + QStringLiteral("_10"));
    EXPECT_EQ(creator.ColumnNames()[10], name.left(61) + QStringLiteral("_11"));
}

TEST_F(AccessCreator, CaseDuplicateKeepsItsTypeAndFlags)
{
    TTableInfo info;
    info.TableName = QStringLiteral("T");
    AddColumn(info, QStringLiteral("ID"), QStringLiteral("Counter"), false, true);
    AddColumn(info, QStringLiteral("id"), QStringLiteral("Integer"), true);
    // The default does not appear in the expected statement, in line with SupportsDefaultValue
    // being false for this creator.
    info.Defaults.Add(QStringLiteral("id=5"));
    // Unique over "id" alone; in the index statement it must name the renamed column id_2 and not
    // the key ID.
    AddIndex(info, QStringLiteral("ix_id"), QStringLiteral("id"), true);
    Build(info);
    EXPECT_EQ(creator.CreateSql(),
              Lines({"create table [T] (", "[ID] Counter not null ,", "[id_2] Integer not null ,",
                     "CONSTRAINT [pk_T] PRIMARY KEY([ID])", ")"}));
    EXPECT_EQ(creator.IndexSqls(), QStringList({"create unique index [ix_id] on [T] ([id_2])"}));
}

TEST_F(AccessCreator, CutColumnKeepsFlagsAndIndexNamesFinalName)
{
    const QString longName = QString(70, QLatin1Char('c'));
    TTableInfo info;
    info.TableName = QStringLiteral("T");
    AddColumn(info, QStringLiteral("ID"), QStringLiteral("Counter"), false, true);
    AddColumn(info, longName, QStringLiteral("Currency"), true);
    // Lists the column by its full 70 characters, as the description has it; the statement must
    // use the 64 that were really created.
    AddIndex(info, QStringLiteral("ix_long"), longName, false);
    Build(info);
    const QString cut = longName.left(64);
    EXPECT_TRUE(creator.CreateSql().contains(QLatin1Char('[') + cut + QStringLiteral("] Currency not null ,")));
    EXPECT_EQ(creator.IndexSqls(), QStringList({"create index [ix_long] on [T] ([" + cut + "])"}));
}

TEST_F(AccessCreator, IndexStatements)
{
    TTableInfo info;
    info.TableName = QStringLiteral("T");
    AddColumn(info, QStringLiteral("ID"), QStringLiteral("Counter"), false, true);
    AddColumn(info, QStringLiteral("a"), QStringLiteral("Integer"));
    AddColumn(info, QStringLiteral("b"), QStringLiteral("Integer"));
    AddIndex(info, QStringLiteral("PrimaryKey"), QStringLiteral("ID"), true);
    AddIndex(info, QStringLiteral("ix_ab"), QStringLiteral("a, b"), true);
    AddIndex(info, QStringLiteral("ix_a"), QStringLiteral("a"), false);
    AddIndex(info, QStringLiteral("ix_keyed"), QStringLiteral("b,ID"), false);
    Build(info);
    // Four indexes are described and two are built. "PrimaryKey" and "ix_keyed" both name the key
    // column ID and get no statement, the second even though it also covers b.
    EXPECT_EQ(creator.IndexSqls(), QStringList({"create unique index [ix_ab] on [T] ([a],[ b])",
                                                "create index [ix_a] on [T] ([a])"}));
    // Each statement is closed by a line break, the last one included.
    EXPECT_EQ(creator.GetSqlText(), creator.CreateSql() + CRLF + creator.IndexSqls()[0] + CRLF
                                        + creator.IndexSqls()[1] + CRLF);
    // Only a single-column unique index makes its column not null.
    EXPECT_FALSE(info.IsNotNull(QStringLiteral("a")));
}

TEST_F(AccessCreator, SingleColumnUniqueIndexMakesItsColumnNotNull)
{
    TTableInfo info;
    info.TableName = QStringLiteral("T");
    AddColumn(info, QStringLiteral("Code"), QStringLiteral("Text(10)"));
    AddIndex(info, QStringLiteral("ix_code"), QStringLiteral("Code"), true);
    // Code was added without a not-null mark; the unique index over this single column supplies
    // it, and it has to be set before the column's line is written.
    EXPECT_EQ(Build(info), Lines({"create table [T] (", "[Code] Text(10) not null ", ")"}));
}

TEST_F(AccessCreator, DuplicateIndexNamesGetRandomSuffixes)
{
    QList<int> numbers = {7, 7, 42};
    // Fixed numbers make the suffix predictable. The list is captured by reference and used up
    // from the front, so it must outlive the build and hold at least as many numbers as are drawn.
    creator.SetRandomGenerator([&numbers] { return numbers.takeFirst(); });
    TTableInfo info;
    info.TableName = QStringLiteral("T");
    AddColumn(info, QStringLiteral("a"), QStringLiteral("Integer"));
    AddColumn(info, QStringLiteral("b"), QStringLiteral("Integer"));
    AddColumn(info, QStringLiteral("c"), QStringLiteral("Integer"));
    AddIndex(info, QStringLiteral("ix name"), QStringLiteral("a"), false);
    AddIndex(info, QStringLiteral("ixname"), QStringLiteral("b"), false);
    AddIndex(info, QStringLiteral("ix.name"), QStringLiteral("c"), false);
    Build(info);
    // "ix name" and "ixname" both come down to "ixname", so the second is shortened to "ixn" and
    // gets the drawn 7. "ix.name" becomes "ix_name", which is still free and needs no number.
    EXPECT_EQ(creator.IndexSqls(), QStringList({"create index [ixname] on [T] ([a])",
                                                "create index [ixn_7] on [T] ([b])",
                                                "create index [ix_name] on [T] ([c])"}));
}

TEST_F(AccessCreator, ShortDuplicateIndexNamesAreMadeUniqueToo)
{
    // Just one number is supplied: a second draw would take from an empty list, which QList does
    // not allow.
    QList<int> numbers = {3};
    creator.SetRandomGenerator([&numbers] { return numbers.takeFirst(); });
    TTableInfo info;
    info.TableName = QStringLiteral("T");
    AddColumn(info, QStringLiteral("a"), QStringLiteral("Integer"));
    AddColumn(info, QStringLiteral("b"), QStringLiteral("Integer"));
    AddIndex(info, QStringLiteral("ix"), QStringLiteral("a"), false);
    AddIndex(info, QStringLiteral("i x"), QStringLiteral("b"), false);
    Build(info);
    // A two-letter name has nothing to shorten, so "ix" stays whole and becomes "ix_3".
    EXPECT_EQ(creator.IndexSqls(), QStringList({"create index [ix] on [T] ([a])", "create index [ix_3] on [T] ([b])"}));
}

TEST_F(AccessCreator, GeneratorThatRepeatsItselfStillEnds)
{
    // Drawing again can never give a new number here, so a creator that merely repeats the draw
    // until the name is free would loop for ever.
    creator.SetRandomGenerator([] { return 1; });
    TTableInfo info;
    info.TableName = QStringLiteral("T");
    QStringList names;
    for (int i = 0; i < 6; ++i) {
        AddColumn(info, QStringLiteral("c%1").arg(i), QStringLiteral("Integer"));
        // Odd rounds use "ab cd", which loses its blank and equals "abcd", so all six indexes
        // compete for one name.
        AddIndex(info, i % 2 ? QStringLiteral("ab cd") : QStringLiteral("abcd"), QStringLiteral("c%1").arg(i), false);
    }
    Build(info);
    // None of the indexes may be left out to avoid the clash.
    ASSERT_EQ(creator.IndexSqls().size(), 6);
    QStringList used;
    for (const QString &sql : creator.IndexSqls()) {
        // Cuts out the text between the first pair of brackets, which is the index name: "create
        // index [x] on [T] ([a])" gives "x".
        const QString name = sql.section(QLatin1Char('['), 1, 1).section(QLatin1Char(']'), 0, 0);
        // Names that differ only in letter case count as the same.
        EXPECT_FALSE(used.contains(name, Qt::CaseInsensitive)) << sql.toStdString();
        used << name;
    }
}

TEST_F(AccessCreator, DefaultTypeFromSettingsFile)
{
    const QString file = testsupport::freshDir() + QStringLiteral("/config.ini");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[DBImport]\r\nDefaultFieldType=Memo\r\n");
    f.close();
    TDBImportSettings::LoadFromFile(file);
    // Makes sure the file was really read before a creator is judged by it.
    ASSERT_EQ(TDBImportSettings::DefaultFieldType(), QStringLiteral("Memo"));

    // The fixture's own creator was constructed before the file was loaded, so a new one is used.
    TAccessTableCreator configured;
    EXPECT_EQ(configured.DefaultFieldType(), QStringLiteral("Memo"));
    // The modes keep the kind's own default.
    EXPECT_EQ(configured.FieldTypeModes(), QStringList({"text(255)", "memo"}));
    TTableInfo info;
    info.TableName = QStringLiteral("T");
    AddColumn(info, QStringLiteral("a"), QString());
    configured.SetTableInfo(&info);
    configured.BuildSql();
    // The configured type reaches the statement as well: a column without a type is created as
    // Memo instead of Text(255).
    EXPECT_EQ(configured.CreateSql(), Lines({"create table [T] (", "[a] Memo", ")"}));

    TDBImportSettings::LoadFromFile(file + QStringLiteral(".missing"));
    // Loading from a file that does not exist empties the setting; the earlier Memo must not stay
    // behind.
    EXPECT_EQ(TDBImportSettings::DefaultFieldType(), QString());
}

TEST_F(AccessCreator, KindDescription)
{
    EXPECT_EQ(creator.TypeList(), QStringList({"Text(255)", "Memo", "Number", "Integer", "DateTime", "Date",
                                               "Time", "TimeStamp", "Currency", "AutoNumber", "YesNo",
                                               "OLE Object"}));
    EXPECT_EQ(creator.DefaultFieldType(), QStringLiteral("Text(255)"));
    EXPECT_EQ(creator.FieldTypeModes(), QStringList({"text(255)", "memo"}));
    EXPECT_EQ(creator.NonKeyTypes(), QStringList({"OLE Object", "Memo"}));
    EXPECT_EQ(creator.MaxFieldNameLength(), 64);
    // CheckTableName works with this limit, as its cases of 255 and 256 characters show, whereas
    // column and index names end at 64.
    EXPECT_EQ(creator.MaxTableNameLength(), 255);
    EXPECT_FALSE(creator.SupportsDefaultValue());
    EXPECT_FALSE(creator.SupportsAutoInc());
    EXPECT_TRUE(creator.SupportsNotNull());
    EXPECT_TRUE(creator.SupportsIndexes());
}

// ---------------------------------------------------------------------------
// Names

struct CheckCase
{
    const char *name;
    int which;  // 0 table, 1 field, 2 index
    QString input;
    QString expected;
};

class CreatorCheck : public testing::TestWithParam<CheckCase>
{
};

TEST_P(CreatorCheck, Message)
{
    TAccessTableCreator creator;
    const CheckCase &c = GetParam();
    // 0 and 1 pick the table and the field check; whatever else is given goes to the index check.
    const QString message = c.which == 0   ? creator.CheckTableName(c.input)
                            : c.which == 1 ? creator.CheckFieldName(c.input)
                                           : creator.CheckIndexName(c.input);
    // An empty message means that the name passed.
    EXPECT_EQ(message, c.expected);
}

// Findings come in the order of the creator's own list, not of the input: "$a(b)" reports "( ) $".
// One piece of text can count twice, as "<br/>" is reported both for its slash and as a whole.
// Control characters appear as # and their decimal code, so a carriage return is #13.
INSTANTIATE_TEST_SUITE_P(
    Names, CreatorCheck,
    testing::Values(
        CheckCase{"FieldTooLong", 1, QString(65, QLatin1Char('a')), "Field Name length can not > 64."},
        CheckCase{"FieldAtLimit", 1, QString(64, QLatin1Char('a')), ""},
        CheckCase{"IndexTooLong", 2, QString(65, QLatin1Char('a')), "Index Name length can not > 64."},
        CheckCase{"TableTooLong", 0, QString(256, QLatin1Char('a')), "Table Name length can not > 255."},
        CheckCase{"TableLongButAllowed", 0, QString(255, QLatin1Char('a')), ""},
        CheckCase{"BlankAndHash", 1, "a #b", "Field Name can not contain char \" #    \"."},
        CheckCase{"RefusedInListOrder", 0, "$a(b)", "Table Name can not contain char \" ( ) $  \"."},
        CheckCase{"SeparatorsInListOrder", 1, "a-b/c", "Field Name can not contain char \" / -  \"."},
        CheckCase{"Break", 1, "a<br/>b", "Field Name can not contain char \" / <br/>  \"."},
        CheckCase{"QuoteNotReported", 1, "a\"b", ""},
        CheckCase{"Brackets", 0, "a[b]", "Table Name can not contain char \" [ ]  \"."},
        CheckCase{"ControlCharacter", 1, "a\rb", "Field Name can not contain char \" #13  \"."},
        CheckCase{"Plain", 2, "ix_Orders", ""}),
    [](const testing::TestParamInfo<CheckCase> &info) { return info.param.name; });

struct CleanCase
{
    const char *name;
    // Picks CleanTableName when true and CleanFieldName when false.
    bool table;
    QString input;
    QString expected;
};

class CreatorClean : public testing::TestWithParam<CleanCase>
{
};

TEST_P(CreatorClean, Result)
{
    TAccessTableCreator creator;
    const CleanCase &c = GetParam();
    EXPECT_EQ(c.table ? creator.CleanTableName(c.input) : creator.CleanFieldName(c.input), c.expected);
}

// Quotes, brackets, plain parentheses, $ and # vanish, while separators and control characters
// become underscores. Slashes are replaced before breaks are looked for, so "<br/>" has already
// turned into "<br_>" and stays, but "<br>" becomes an underscore. Each full-width parenthesis
// gives an underscore of its own. Seventy characters are cut to 64 for a field and kept for a
// table. In "a\x01z" the z ends the hex escape; a letter from a to f would be read as part of it.
INSTANTIATE_TEST_SUITE_P(
    Names, CreatorClean,
    testing::Values(CleanCase{"Trim", false, "  \tName \r\n", "Name"},
                    CleanCase{"QuotesAndRefused", false, "\"[Unit] (Price)$'#", "Unit_Price"},
                    CleanCase{"Separators", false, "a b|c/d.e,f;g:h-i+j", "a_b_c_d_e_f_g_h_i_j"},
                    CleanCase{"BreakAfterSlash", false, "a<br/>b<br>c", "a<br_>b_c"},
                    CleanCase{"FullWidthParentheses", true, QString::fromUtf8("Sales（2020）"), "Sales_2020_"},
                    CleanCase{"ControlInside", false, "a\x01z", "a_z"},
                    CleanCase{"FieldCut", false, QString(70, QLatin1Char('f')), QString(64, QLatin1Char('f'))},
                    CleanCase{"TableKeepsLength", true, QString(70, QLatin1Char('t')), QString(70, QLatin1Char('t'))}),
    [](const testing::TestParamInfo<CleanCase> &info) { return info.param.name; });

// Names that could end their brackets or carry control characters are
// refused before any statement is built.
struct RefuseCase
{
    const char *name;
    QString table;
    QString column;
    QString indexName;
    QString indexColumns;
    QString expected;
};

class CreatorRefuses : public testing::TestWithParam<RefuseCase>
{
};

TEST_P(CreatorRefuses, BeforeBuilding)
{
    const RefuseCase &c = GetParam();
    TAccessTableCreator creator;
    TTableInfo info;
    info.TableName = c.table;
    AddColumn(info, c.column, QStringLiteral("Integer"));
    // Cases without an index leave the name empty, so that only the table or the column can be the
    // cause of the refusal.
    if (!c.indexName.isEmpty())
        AddIndex(info, c.indexName, c.indexColumns, false);
    creator.SetTableInfo(&info);
    try {
        creator.BuildSql();
        // Runs only if BuildSql did not throw; it shows the text that was built and leaves the
        // test.
        FAIL() << "built " << creator.CreateSql().toStdString();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, c.expected);
    }
    // A refusal leaves no partial result: neither a create statement nor index statements can be
    // picked up and run afterwards.
    EXPECT_EQ(creator.CreateSql(), QString());
    EXPECT_TRUE(creator.IndexSqls().isEmpty());
}

// The messages list only brackets and control characters, though the first name also holds blanks
// and semicolons: inside brackets those do no harm, and names such as "Sales - North (2020)" are
// built. The column list of an index is checked too and reported as a field name, so "c]" is
// refused even though the table's own column is fine.
INSTANTIATE_TEST_SUITE_P(
    Names, CreatorRefuses,
    testing::Values(
        RefuseCase{"TableBracket", "a]; drop table [Orders]; --", "c", "", "",
                   "Table Name can not contain char \" [ ]  \"."},
        RefuseCase{"ColumnBracket", "T", "x]y", "", "", "Field Name can not contain char \" ]  \"."},
        RefuseCase{"ColumnLineBreak", "T", "x\ny", "", "", "Field Name can not contain char \" #10  \"."},
        RefuseCase{"IndexName", "T", "c", "ix]; drop table [T", "c",
                   "Index Name can not contain char \" [ ]  \"."},
        RefuseCase{"IndexColumn", "T", "c", "ix", "c]", "Field Name can not contain char \" ]  \"."}),
    [](const testing::TestParamInfo<RefuseCase> &info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Running

class RecordingExecutor : public TSqlExecutor
{
public:
    // Throws before recording, so a failing statement is missing from the list, while one answered
    // with false is in it.
    bool ExecSql(const QString &sql) override
    {
        if (sql == throwOn)
            throw Exception(QStringLiteral("failed: ") + sql);
        statements << sql;
        return result;
    }
    QStringList statements;
    bool result = true;
    QString throwOn;
};

class CountingCreator : public TAccessTableCreator
{
public:
    // Both hooks only count; a test can tell from the two numbers how far a run got.
    void BeforeExecute() override { ++before; }
    void AfterExecute() override { ++after; }
    int before = 0;
    int after = 0;
};

class CreatorRuns : public testing::Test
{
protected:
    void SetUp() override
    {
        // Two plain columns with a non-unique index each give three statements in all: one create
        // and two indexes.
        info.TableName = QStringLiteral("T");
        AddColumn(info, QStringLiteral("a"), QStringLiteral("Integer"));
        AddColumn(info, QStringLiteral("b"), QStringLiteral("Integer"));
        AddIndex(info, QStringLiteral("ix_a"), QStringLiteral("a"), false);
        AddIndex(info, QStringLiteral("ix_b"), QStringLiteral("b"), false);
        // Only the address is passed; executor and info are declared before creator and so are
        // destroyed after it.
        creator.SetSqlExecutor(&executor);
        creator.SetTableInfo(&info);
    }

    TTableInfo info;
    RecordingExecutor executor;
    CountingCreator creator;
};

TEST_F(CreatorRuns, CreateThenIndexes)
{
    EXPECT_TRUE(creator.CreateTable(&info));
    ASSERT_EQ(executor.statements.size(), 3);
    EXPECT_EQ(executor.statements[0], creator.CreateSql());
    // From position 1 on come the indexes, in the order in which they were built.
    EXPECT_EQ(executor.statements.mid(1), creator.IndexSqls());
    EXPECT_EQ(creator.before, 1);
    EXPECT_EQ(creator.after, 1);
}

TEST_F(CreatorRuns, CreateNotRunSkipsIndexes)
{
    // False without an exception stands for a statement that was not carried out.
    executor.result = false;
    EXPECT_FALSE(creator.CreateTable(&info));
    // The create statement was handed over, but no index follows, since the table cannot be
    // assumed to exist.
    EXPECT_EQ(executor.statements, QStringList({creator.CreateSql()}));
    // A false result is still a normal end of the run, so AfterExecute is called, unlike after an
    // exception.
    EXPECT_EQ(creator.after, 1);
}

TEST_F(CreatorRuns, FailingIndexStopsAndSkipsAfterExecute)
{
    // Compared as a whole, so this has to match the built statement to the last character, or
    // nothing would be thrown.
    executor.throwOn = QStringLiteral("create index [ix_a] on [T] ([a])");
    EXPECT_THROW(creator.CreateTable(&info), Exception);
    // The first index threw before it was recorded and the second was not tried, which leaves the
    // create statement alone.
    EXPECT_EQ(executor.statements, QStringList({creator.CreateSql()}));
    // The exception leaves CreateTable before the hook is reached.
    EXPECT_EQ(creator.after, 0);
}

TEST_F(CreatorRuns, TableOnlyThenIndexesLater)
{
    EXPECT_TRUE(creator.CreateTableOnly(&info));
    EXPECT_EQ(executor.statements, QStringList({creator.CreateSql()}));
    // Takes no table: it runs the index statements that are left from the build in
    // CreateTableOnly.
    creator.ExecuteIndexSql();
    // One create from before plus two indexes; the create is not run a second time.
    EXPECT_EQ(executor.statements.size(), 3);
}

} // namespace
