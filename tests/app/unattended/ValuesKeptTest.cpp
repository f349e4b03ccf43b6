// Values that must arrive as they were: an empty binary value stays empty
// (not NULL) and a NULL stays NULL, through the writer's parameters
// (Append) and through its literal statements (Upsert).
#include "UnattendedFixture.h"

#include <gtest/gtest.h>

using namespace unattended;

namespace {

// Copies small tables between two databases by running the program on a session file, then
// compares both sides. Each test builds its own home folder, creates and fills a source, prepares
// a target, writes the session and runs it. The same query is then read from source and target, so
// the source's rows serve as the expected result. Because of that, several tests first pin down
// what the source holds: a value lost while filling it would be missing on both sides and compare
// equal. The parameter strings "0" and "3" go into the session as its load type and appear in test
// names as Append and Upsert.
const char *const Table = "create table [Files] ([ID] LONG not null primary key, [Data] LONGBINARY, [Code] BINARY(8))";

QString SessionText(const QString &source, const QString &target, const QString &loadType)
{
    return TableCopySession(QStringLiteral("Files"), source, target, loadType);
}

// The parameter is the load type as session text, handed to SessionText unchanged.
class EmptyBinaryTest : public ::testing::TestWithParam<const char *>
{
};

} // namespace

TEST_P(EmptyBinaryTest, StaysEmptyAndNullStaysNull)
{
    THome home;
    // Row 1 holds empty values, row 2 NULLs and row 3 real bytes. The 00 at the start of x'00FF'
    // would cut the value to nothing if it were ever handled as zero-terminated text.
    const QString source = home.CreateDatabase(
        QStringLiteral("s.mdb"), QString::fromUtf8(Table) +
                                     QStringLiteral(";insert into [Files] values (1, x'', x'');"
                                                    "insert into [Files] values (2, null, null);"
                                                    "insert into [Files] values (3, x'00FF', x'41')"));
    // The target starts without rows, so under load type "3" all three keys are new to it.
    const QString target = home.CreateDatabase(QStringLiteral("t.mdb"), QString::fromUtf8(Table));
    home.WriteFile(QStringLiteral("files.uld"), SessionText(source, target, QString::fromUtf8(GetParam())));
    const TRun run = home.RunLogged({QStringLiteral("session=files.uld")});
    EXPECT_EQ(run.ExitCode, 0) << run.StdErr.toStdString() << run.Log.toStdString();
    // Rows come back as text, where an empty value and a NULL could look alike. The "is null"
    // columns keep them apart as 0 and 1.
    const QString sql = QStringLiteral("select [ID], [Data], [Data] is null, [Code], [Code] is null "
                                       "from [Files] order by [ID]");
    EXPECT_EQ(home.Rows(target, sql), home.Rows(source, sql));
    // Comparing with the source would also pass if the source itself held NULL in row 1. This
    // check fixes the answer to 0 independently of the source.
    EXPECT_EQ(home.Rows(target, QStringLiteral("select [Data] is null from [Files] where [ID] = 1")),
              QStringList({QStringLiteral("0")}));
}

// The names go by position, so "0" has to stay first in Values for the Append and Upsert labels to
// be right.
INSTANTIATE_TEST_SUITE_P(Unattended, EmptyBinaryTest, ::testing::Values("0", "3"),
                         [](const auto &info) { return std::string(info.index == 0 ? "Append" : "Upsert"); });

// Texts holding "'&" and line breaks arrive as they were on the roads that
// write literal statements: Upsert (an update of a row that is there, an
// insert of one that is not), and a SQL file that is then run on the target.
namespace {

const char *const TextTable = "create table [Notes] ([ID] LONG not null primary key, [Txt] MEMO)";
// A doubled quote inside a literal is one quote, so row 1 is a'&b and row 3 is x'&&y, a line feed,
// then '&. Row 2 breaks its line with CR LF and row 3 with LF alone, so a change of line ends
// shows in one of them. The text has no semicolon in front; callers put one between it and
// TextTable.
const char *const TextRows = "insert into [Notes] values (1, 'a''&b');"
                             "insert into [Notes] values (2, 'first line' || char(13) || char(10) || 'second line');"
                             "insert into [Notes] values (3, 'x''&&y' || char(10) || '''&')";

QString NotesSession(const QString &source, const QString &target, const QString &extra)
{
    // The extra text lands at the end of the [Load] section, directly before [SourceDB]. Each line
    // in it must therefore end with \r\n, or the section header would be glued to the last
    // setting. The three-argument arg() fills all places in one pass, so a percent sign in a path
    // is not taken for a place marker.
    return QStringLiteral("[Load]\r\nConvertType=TableToTable\r\nSourceType=Table\r\nDestType=Table\r\n"
                          "SourceTable=Notes\r\nDestTable=Notes\r\nUpdateKey=ID\r\nErrorsToAllow=0\r\n%1"
                          "[SourceDB]\r\nDatabase=%2\r\n[TargetDB]\r\nDatabase=%3\r\n")
        .arg(extra, source, target);
}

} // namespace

TEST(TextsKept, UpsertKeepsQuoteAmpersandAndLineBreaks)
{
    THome home;
    const QString source = home.CreateDatabase(QStringLiteral("s.mdb"), QString::fromUtf8(TextTable) + QLatin1Char(';') +
                                                                         QString::fromUtf8(TextRows));
    // Only key 1 is present, so row 1 takes the update and rows 2 and 3 the insert. If the update
    // did not happen, 'old' would remain and differ from the source.
    const QString target = home.CreateDatabase(QStringLiteral("t.mdb"), QString::fromUtf8(TextTable) +
                                                                         QStringLiteral(";insert into [Notes] values (1, 'old')"));
    home.WriteFile(QStringLiteral("notes.uld"), NotesSession(source, target, QStringLiteral("LoadType=3\r\n")));
    const TRun run = home.RunLogged({QStringLiteral("session=notes.uld")});
    EXPECT_EQ(run.ExitCode, 0) << run.StdErr.toStdString() << run.Log.toStdString();
    // Hex keeps quotes and line breaks from blurring the comparison: a'&b reads as 61272662, and a
    // CR LF shows as 0D0A.
    const QString sql = QStringLiteral("select [ID], hex([Txt]) from [Notes] order by [ID]");
    EXPECT_EQ(home.Rows(target, sql), home.Rows(source, sql));
}

TEST(TextsKept, ASqlFileKeepsQuoteAmpersandAndLineBreaks)
{
    THome home;
    const QString source = home.CreateDatabase(QStringLiteral("s.mdb"), QString::fromUtf8(TextTable) + QLatin1Char(';') +
                                                                         QString::fromUtf8(TextRows));
    const QString target = home.CreateDatabase(QStringLiteral("t.mdb"), QString::fromUtf8(TextTable));
    const QString file = home.Path(QStringLiteral("notes.sql"));
    // The path is filled into the extra settings first, and the finished text then goes into the
    // session.
    home.WriteFile(QStringLiteral("notes.uld"),
                   NotesSession(source, target, QStringLiteral("LoadType=0\r\nSaveToSqlFile=%1\r\nSqlToSqlEncoding=UTF-8\r\n")
                                                    .arg(file)));
    const TRun run = home.RunLogged({QStringLiteral("session=notes.uld")});
    // This stops the test here on failure, since the second run needs the SQL file that this one
    // writes.
    ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString() << run.Log.toStdString();
    // An empty target at this point shows that the rows compared at the end can only have come
    // from running the file.
    EXPECT_EQ(home.Count(target, QStringLiteral("Notes")), 0) << "the rows went into the file";
    // A second run, without a session, opens the target and executes the file just written.
    const TRun script = home.Run({QStringLiteral("access_database=") + target, QStringLiteral("dest_sql=") + file});
    ASSERT_EQ(script.ExitCode, 0) << script.StdErr.toStdString() << home.ReadFile(file).toStdString();
    const QString sql = QStringLiteral("select [ID], hex([Txt]) from [Notes] order by [ID]");
    EXPECT_EQ(home.Rows(target, sql), home.Rows(source, sql));
}

// A value of a type copies into a column of that type unchanged, on the
// road that binds the values (Append) and on the one that writes them as
// the update's and insert's values (Upsert, over a target holding every
// other key): the extremes of each kind, written by the program's own script.
namespace {

// One column type with the values to try in it. The position of a literal gives its key: the first
// is stored under ID 1.
struct TKeptKindCase
{
    const char *Name;
    const char *Type;          // the Access type of the column
    QStringList Literals;      // the values, as the script writes them
};

// One test's input. The case is held by value, while LoadType points to a string literal, which
// lives as long as the program.
struct TKeptKindParam
{
    TKeptKindCase Kind;
    const char *LoadType;
};

class KeptKindTest : public ::testing::TestWithParam<TKeptKindParam>
{
};


} // namespace

TEST_P(KeptKindTest, EveryValueOfTheTypeArrivesUnchanged)
{
    const TKeptKindCase &kind = GetParam().Kind;
    THome home;
    const QString ddl = QStringLiteral("create table [K] ([ID] LONG not null primary key, [V] %1)")
                            .arg(QLatin1String(kind.Type));
    // Only the empty table is made here. The values go in through a script run by the program,
    // because literals such as #2024-02-29 12:00:00# or True are written for its script reader.
    const QString source = home.CreateDatabase(QStringLiteral("s.mdb"), ddl);
    QString script;
    // For the Integer kind this gives (1, -32768) and (2, 32767).
    for (int i = 0; i < kind.Literals.size(); ++i)
        script += QStringLiteral("insert into [K] values (%1, %2);\r\n").arg(i + 1).arg(kind.Literals.at(i));
    home.WriteFile(QStringLiteral("fill.sql"), script);
    const TRun fill = home.Run({QStringLiteral("access_database=") + source, QStringLiteral("sql=fill.sql")});
    ASSERT_EQ(fill.ExitCode, 0) << fill.StdErr.toStdString();
    // If the script stored fewer rows than there are literals, the final comparison would still
    // pass on what is left, so the count is checked first.
    ASSERT_EQ(home.Count(source, QStringLiteral("K")), kind.Literals.size());

    const QString target = home.CreateDatabase(QStringLiteral("t.mdb"), ddl);
    // For Upsert the even keys exist beforehand: with the six Single values, 2, 4 and 6 are
    // updated and 1, 3 and 5 inserted. Their V is left NULL, so an update that did not happen
    // shows up.
    if (GetParam().LoadType[0] == '3')
        for (int i = 2; i <= kind.Literals.size(); i += 2)
            home.Exec(target, QStringLiteral("insert into [K] ([ID]) values (%1)").arg(i));
    home.WriteFile(QStringLiteral("k.uld"),
                   TableCopySession(QStringLiteral("K"), source, target, QString::fromUtf8(GetParam().LoadType)));
    const TRun run = home.RunLogged({QStringLiteral("session=k.uld")});
    EXPECT_EQ(run.ExitCode, 0) << run.StdErr.toStdString() << run.Log.toStdString();
    // typeof shows a value that kept its look but changed its storage class, such as a number
    // stored as text. quote writes the value as an SQL literal, which keeps a NULL apart from a
    // text.
    const QString sql = QStringLiteral("select [ID], typeof([V]), quote([V]) from [K] order by [ID]");
    EXPECT_EQ(home.Rows(target, sql), home.Rows(source, sql));
}

namespace {

// Besides the limits there are values that lose digits easily: 16777217 is 2^24 + 1, the first
// whole number a single cannot hold, and 0.30000000000000004 needs 17 digits. Rounding while the
// source is filled does not fail the test, since the target is compared with what the source
// stored.
const TKeptKindCase kKeptKinds[] = {
    {"Single", "SINGLE", {"3.4028234E38", "-3.4028234E38", "1.17549435E-38", "1.401298E-45", "0.1", "16777217"}},
    {"Double", "DOUBLE",
     {"1.7976931348623157E308", "-1.7976931348623157E308", "4.9406564584124654E-324", "2.2250738585072014E-308",
      "0.30000000000000004"}},
    {"LargeNumber", "BIGINT", {"-9223372036854775808", "9223372036854775807", "-1", "0"}},
    {"Long", "LONG", {"-2147483648", "2147483647"}},
    {"Integer", "SHORT", {"-32768", "32767"}},
    {"Byte", "BYTE", {"0", "255"}},
    {"Currency", "CURRENCY", {"922337203685477.5807", "-922337203685477.5807", "0.0001", "-0.0001"}},
    {"DateTime", "DATETIME", {"#0100-01-01#", "#9999-12-31 23:59:59#", "#2024-02-29 12:00:00#"}},
    {"YesNo", "YESNO", {"True", "False"}},
};

// Pairs each kind with both load types, Append first, so the nine kinds give 18 tests.
std::vector<TKeptKindParam> KeptKindParams()
{
    std::vector<TKeptKindParam> params;
    for (const TKeptKindCase &kind : kKeptKinds)
        for (const char *loadType : {"0", "3"})
            params.push_back({kind, loadType});
    return params;
}

} // namespace

// The suffix is read from the parameter itself, not from its position, giving names such as
// SingleAppend. Names have to be unique within the suite, so no two kinds may share one.
INSTANTIATE_TEST_SUITE_P(Unattended, KeptKindTest, ::testing::ValuesIn(KeptKindParams()), [](const auto &info) {
    return std::string(info.param.Kind.Name) + (info.param.LoadType[0] == '0' ? "Append" : "Upsert");
});

// A text that begins with U+FEFF (the byte-order mark's character), stored
// by the program's own script, arrives byte for byte; so do texts that are
// that character alone or hold it further in.
namespace {

class KeptMarkTest : public ::testing::TestWithParam<const char *>
{
};

} // namespace

TEST_P(KeptMarkTest, ATextBeginningWithAByteOrderMarkArrivesByteForByte)
{
    THome home;
    const QString ddl = QStringLiteral("create table [M] ([ID] LONG not null primary key, [Txt] TEXT(20), [Memo] MEMO)");
    const QString source = home.CreateDatabase(QStringLiteral("s.mdb"), ddl);
    const QChar mark(0xFEFF);
    // A single arg() replaces every %1, so the memo of row 1 starts with two marks. The script
    // itself begins with "insert", so no mark stands at the start of the file, where it could be
    // read as the file's own.
    home.WriteFile(QStringLiteral("marks.sql"),
                   QStringLiteral("insert into [M] values (1, '%1abc', '%1%1note');\r\n"
                                  "insert into [M] values (2, '%1', 'x%1y');\r\n"
                                  "insert into [M] values (3, 'plain', '%1')\r\n")
                       .arg(mark));
    const TRun fill = home.Run({QStringLiteral("access_database=") + source, QStringLiteral("sql=marks.sql")});
    ASSERT_EQ(fill.ExitCode, 0) << fill.StdErr.toStdString();
    const QString sql = QStringLiteral("select [ID], hex([Txt]), hex([Memo]) from [M] order by [ID]");
    // In UTF-8 the mark is EF BB BF, so '%1abc' must read EFBBBF616263. Without this check, a mark
    // dropped by the script would be absent on both sides and go unnoticed.
    ASSERT_EQ(home.Rows(source, sql),
              QStringList({QStringLiteral("1|EFBBBF616263|EFBBBFEFBBBF6E6F7465"), QStringLiteral("2|EFBBBF|78EFBBBF79"),
                           QStringLiteral("3|706C61696E|EFBBBF")}))
        << "the script stores every mark";
    const bool upsert = GetParam()[0] == '3';
    // Upsert updates the row of key 2 and inserts the others.
    const QString target = home.CreateDatabase(
        QStringLiteral("t.mdb"), ddl + (upsert ? QStringLiteral(";insert into [M] values (2, 'old', 'old')") : QString()));
    home.WriteFile(QStringLiteral("m.uld"),
                   TableCopySession(QStringLiteral("M"), source, target, QString::fromUtf8(GetParam())));
    const TRun run = home.RunLogged({QStringLiteral("session=m.uld")});
    EXPECT_EQ(run.ExitCode, 0) << run.StdErr.toStdString() << run.Log.toStdString();
    // The source's bytes were verified above, so equality here means the exact bytes arrived.
    EXPECT_EQ(home.Rows(target, sql), home.Rows(source, sql));
}

INSTANTIATE_TEST_SUITE_P(Unattended, KeptMarkTest, ::testing::Values("0", "3"),
                         [](const auto &info) { return std::string(info.index == 0 ? "Append" : "Upsert"); });
