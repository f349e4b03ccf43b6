// The database reader on real files: the texts it hands on, the statement
// flags, counting, moving, samples, failures, names, and the factory and
// settings that make readers.
#include "RowsFixture.h"
#include "database/UBlobUnloadOptions.h"
#include "database/UDBConvertObjectFactory.h"
#include "database/UDBReadSettings.h"
#include "database/UDBWriter.h"
#include "formats/UDateFormatParser.h"
#include "foundation/USystemUtil.h"
#include "database/UUniDBReader.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace rowstest;

namespace {

// Runs the reader against a table of 25 rows that is built anew for each test of this fixture.
// Tests get their reader from Reader(), which binds it to the fixture's database and marks it as a
// query or a table source; they then open it and walk it with HasNext and Next. Derived fixtures
// add parameters for statement flags and for failing statements. The later tests need no rows:
// they check the large-object options, the objects the factory makes and the loading of the read
// settings. Those settings are shared by the whole process, so each test that changes them puts
// them back.
class DBReaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.Exec(QStringLiteral("create table [t] ([id] LONG, [name] TEXT(50), [note] MEMO, [price] DOUBLE,"
                               " [born] DATETIME, [ok] YESNO, [bin] BINARY(4))"));
        TUniQuery q(db.Connection.get());
        q.SetSQL(QStringLiteral("insert into [t] values (:id, :name, :note, :price, :born, :ok, :bin)"));
        for (int i = 1; i <= 25; ++i) {
            q.ParamByName(QStringLiteral("id"))->SetAsInteger(i);
            q.ParamByName(QStringLiteral("name"))->SetAsString(QStringLiteral("n%1").arg(i));
            // Row 2 gets a null name and row 3 an empty note, so the two can be told apart when
            // read. The parameters are reused, but each pass sets the name again, so the null does
            // not carry over.
            if (i == 2)
                q.ParamByName(QStringLiteral("name"))->Clear();
            q.ParamByName(QStringLiteral("note"))->SetAsString(i == 3 ? QStringLiteral("") : QStringLiteral("1.50"));
            // This sum is the double 0.30000000000000004, not 0.3, so it shows whether a text
            // keeps all digits or only 15.
            q.ParamByName(QStringLiteral("price"))->SetAsFloat(0.1 + 0.2);
            q.ParamByName(QStringLiteral("born"))->SetAsString(QStringLiteral("2020-01-15 10:11:12"));
            q.ParamByName(QStringLiteral("ok"))->SetAsBoolean(i % 2 == 0);
            q.ParamByName(QStringLiteral("bin"))->SetAsBytes(QByteArray::fromHex("0AFF"));
            q.Execute();
        }
    }

    std::unique_ptr<TUniDBReader> Reader(const QString &sql, const QString &sourceType = QStringLiteral("Query"))
    {
        auto r = std::make_unique<TUniDBReader>();
        r->SetConnection(db.Connection.get());
        r->SourceType = sourceType;
        r->Sql = sql;
        // A query source keeps an empty table name, which the bad-file test relies on.
        if (sourceType == QLatin1String("Table"))
            r->TableName = QStringLiteral("t");
        return r;
    }

    Database db;
};

TEST_F(DBReaderTest, HandsOnNullsBytesDoublesAndDates)
{
    auto r = Reader(QStringLiteral("select * from [t] order by [id]"));
    r->Open();
    EXPECT_EQ(r->RowCount(), 25);
    EXPECT_EQ(r->ColumnCount(), 7);
    EXPECT_EQ(r->FieldNames(), QStringList({QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("note"),
                                            QStringLiteral("price"), QStringLiteral("born"), QStringLiteral("ok"),
                                            QStringLiteral("bin")}));
    EXPECT_EQ(r->FilteredValue(0), QStringLiteral("1"));
    EXPECT_EQ(r->FilteredValue(2), QStringLiteral("1.50"));
    // The copy path carries the very double; the stored text keeps 15 digits.
    EXPECT_EQ(r->FilteredValue(3), QStringLiteral("0.30000000000000004"));
    EXPECT_EQ(r->GetValue(3), QStringLiteral("0.3"));
    EXPECT_EQ(r->FilteredValue(4), QStringLiteral("2020-01-15 10:11:12"));
    EXPECT_EQ(r->FilteredValue(6), QStringLiteral("0AFF"));
    r->Next();
    // A null is a null text on the copy path, distinct from an empty one.
    EXPECT_TRUE(r->FilteredValue(1).isNull());
    EXPECT_EQ(r->GetValue(1), QStringLiteral(""));
    // Qt's comparison treats null and empty texts as equal, so the line above could not tell them
    // apart without this check.
    EXPECT_FALSE(r->GetValue(1).isNull());
    r->Next();
    EXPECT_FALSE(r->FilteredValue(2).isNull());
    EXPECT_TRUE(r->FilteredValue(2).isEmpty());
    r->Close();
    // Closing resets both counts, so callers must take them while the reader is open.
    EXPECT_EQ(r->RowCount(), 0);
    EXPECT_EQ(r->ColumnCount(), 0);
}

TEST(ShortestFloatText, ReadsBackToTheSameNumber)
{
    // The values cover large and small exponents, a negative number and a fraction that never
    // ends. 9007199254740993 is 2^53 + 1, which a double cannot hold; the literal is already
    // rounded before the call, and the text must return that rounded number.
    for (const double d : {0.1 + 0.2, 1e15, 2e20, 1.5e-7, -123.456, 9007199254740993.0, 1.0 / 3.0}) {
        const QString t = ShortestFloatText(d, QLatin1Char('.'));
        double back = 0;
        ASSERT_TRUE(TryStrToFloat(t, back, QLatin1Char('.'))) << t.toStdString();
        // Exact equality is meant here; a tolerance would hide a lost last digit.
        EXPECT_EQ(back, d) << t.toStdString();
    }
    // The exponent is a capital E without a plus sign, and the separator argument affects only the
    // decimal mark.
    EXPECT_EQ(ShortestFloatText(1e15, QLatin1Char('.')), QStringLiteral("1E15"));
    EXPECT_EQ(ShortestFloatText(1.5e-7, QLatin1Char(',')), QStringLiteral("1,5E-7"));
    EXPECT_EQ(ShortestFloatText(2.5, QLatin1Char(',')), QStringLiteral("2,5"));
}

// Whether a number text is the shortest text of a double, in any of the ways
// it may be written out.
TEST(ShortestFloatText, KnowsTheTextsOfDoubles)
{
    // Plain and exponent notation both count, as do a leading plus and a trailing zero as in 1.10.
    for (const char *yes : {"922337203685.4775", "0.30000000000000004", "0.00012345678901234567",
                            "1.2345678901234567E-4", "-922337203685.4775", "1E15", "1000000000000000", "+0.5", "1.10"})
        EXPECT_TRUE(IsShortestFloatText(QString::fromUtf8(yes))) << yes;
    // 12345678901234.5678 has 18 digits, but its nearest double is already identified by
    // 12345678901234.568. 0.3000000000000000444 reads as the same double as 0.30000000000000004
    // and is longer than needed. 1e999 is beyond the range of a double.
    for (const char *no : {"12345678901234.5678", "0.3000000000000000444", "", "x", "1e999", "nan"})
        EXPECT_FALSE(IsShortestFloatText(QString::fromUtf8(no))) << no;
}

struct FlagCase
{
    const char *name;
    const char *sql;
    bool uniDirectional;
    bool recCount;
};

// The parameter comes from WithParamInterface because TestWithParam would bring in a second Test
// base beside the one of DBReaderTest.
class DBReaderFlags : public DBReaderTest, public ::testing::WithParamInterface<FlagCase>
{
};

TEST_P(DBReaderFlags, FollowTheStatementWords)
{
    auto r = Reader(QString::fromUtf8(GetParam().sql));
    r->Open();
    EXPECT_EQ(r->Query()->UniDirectional(), GetParam().uniDirectional);
    EXPECT_EQ(r->Query()->Options().QueryRecCount, GetParam().recCount);
    int rows = 0;
    while (r->HasNext()) {
        ++rows;
        r->Next();
    }
    // The flags may change how rows are fetched and counted, but never how many arrive.
    EXPECT_EQ(rows, 25);
}

// The words stand inside string literals, in a condition that [id] > 0 makes true for all 25 rows,
// so the statements stay valid for Access. DECLARE followed by a blank turns one-way reading off,
// while declared does not. Pivot and unpivot after a blank turn off the query's record count.
INSTANTIATE_TEST_SUITE_P(
    Words, DBReaderFlags,
    ::testing::Values(FlagCase{"Plain", "select * from [t]", true, true},
                      FlagCase{"DeclareInCapitals", "select * from [t] where [id] > 0 or [name] = 'DECLARE x'", false, true},
                      FlagCase{"DeclareWithoutBlank", "select * from [t] where [id] > 0 or [name] = 'declared'", true, true},
                      FlagCase{"Pivot", "select * from [t] where [id] > 0 or [name] = ' Pivot'", true, false},
                      FlagCase{"Unpivot", "select * from [t] where [id] > 0 or [name] = ' UNPIVOT'", true, false}),
    [](const auto &info) { return std::string(info.param.name); });

// A reader that counts by its own count statement, as for a dialect whose
// query count cannot be trusted.
class CountingReader : public TUniDBReader
{
public:
    void BuildRecordCount() override { CountByQuery(); }
};

TEST_F(DBReaderTest, FailedCountGivesMinusOneAndAllRowsStillRead)
{
    // The trailing comment swallows the count statement's closing part.
    CountingReader r0;
    auto *r = &r0;
    r->SetConnection(db.Connection.get());
    r->SourceType = QStringLiteral("Query");
    r->Sql = QStringLiteral("select * from [t] -- all rows");
    r->Open();
    // -1 means the count is unknown, which differs from 0 for a result without rows.
    EXPECT_EQ(r->RowCount(), -1);
    EXPECT_TRUE(r->IsRowCountUnknown());
    int rows = 0;
    // Loops must rely on HasNext rather than on RowCount, which is of no use here.
    while (r->HasNext()) {
        ++rows;
        r->Next();
    }
    EXPECT_EQ(rows, 25);
}

TEST_F(DBReaderTest, GotoIndexMovesForward)
{
    auto r = Reader(QStringLiteral("select [id] from [t] order by [id]"));
    r->Open();
    // Rows are numbered from 1 and an opened reader already stands on the first, so this call
    // moves nothing.
    r->GotoIndex(1);
    EXPECT_EQ(r->RowNo(), 1);
    EXPECT_EQ(r->GetValue(0), QStringLiteral("1"));
    r->GotoIndex(3);
    EXPECT_EQ(r->RowNo(), 3);
    EXPECT_EQ(r->GetValue(0), QStringLiteral("3"));
    EXPECT_EQ(r->GetPositionText(), QStringLiteral(" Row 3"));
}

TEST_F(DBReaderTest, GotoFirstRowOfAFinishedQueryIsRefused)
{
    auto r = Reader(QStringLiteral("select [id] from [t]"));
    r->Open();
    while (r->HasNext())
        r->Next();
    try {
        r->GotoIndex(1);
        // FAIL returns from the test rather than throwing, so the catch below sees only what
        // GotoIndex raises.
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Query is end"));
    }
}

TEST_F(DBReaderTest, TableSampleReadsTheTopTenForm)
{
    auto r = Reader(QStringLiteral("select * from [t]"), QStringLiteral("Table"));
    r->OpenFirst(10);
    // For a table source OpenFirst puts the limit into Sql itself, and the changed statement stays
    // there afterwards.
    EXPECT_EQ(r->Sql, QStringLiteral("select top 10 * from [t]"));
    int rows = 0;
    while (r->HasNext()) {
        ++rows;
        r->Next();
    }
    EXPECT_EQ(rows, 10);
    EXPECT_EQ(r->ColumnCount(), 7);
}

TEST_F(DBReaderTest, QuerySampleReadsTheWholeQuery)
{
    auto r = Reader(QStringLiteral("select * from [t]"));
    r->OpenFirst(10);
    // The limit is not applied to a query source: asked for 10 rows, the reader still offers all
    // 25, so a caller that wants a short sample must stop by itself.
    EXPECT_EQ(r->Sql, QStringLiteral("select * from [t]"));
    EXPECT_EQ(r->RowCount(), 25);
}

TEST_F(DBReaderTest, SampleOfAFailingStatementHasNoRows)
{
    auto r = Reader(QStringLiteral("select * from [missing]"), QStringLiteral("Table"));
    // Unlike Open, which raises for the same missing table, a sample swallows the failure and
    // leaves a reader without rows.
    EXPECT_NO_THROW(r->OpenFirst(10));
    EXPECT_FALSE(r->HasNext());
}

struct FailingSource
{
    const char *name;
    const char *sql;
    // Only the beginning of the message is compared, so the text that follows the quoted statement
    // is left open.
    const char *messageStart;
};

class DBReaderFailure : public DBReaderTest, public ::testing::WithParamInterface<FailingSource>
{
};

TEST_P(DBReaderFailure, OpenRaisesInsteadOfReadingNothing)
{
    auto r = Reader(QString::fromUtf8(GetParam().sql));
    try {
        r->Open();
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message.startsWith(QString::fromUtf8(GetParam().messageStart))) << e.Message.toStdString();
    }
}

// With two statements, only the failing one is quoted, not the whole script. The update succeeds
// and leaves the data as it was, but it returns no result set, and that counts as an error too.
INSTANTIATE_TEST_SUITE_P(
    Statements, DBReaderFailure,
    ::testing::Values(FailingSource{"MissingTable", "select * from [missing]", "select * from [missing]\r\n\r\n"},
                      FailingSource{"LastOfTwoFails", "select * from [t];\nselect * from [nope]",
                                    "select * from [nope]\r\n\r\n"},
                      FailingSource{"NoRows", "update [t] set [id] = [id]",
                                    "The source statement gives no rows to read: update [t]"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DBReaderTest, EarlierFailingStatementLeavesTheRows)
{
    // The failing drop is passed over because a later statement supplies the rows; only a failure
    // of the last statement makes Open raise, as in LastOfTwoFails.
    auto r = Reader(QStringLiteral("drop table [nope];\nselect * from [t]"));
    r->Open();
    EXPECT_EQ(r->RowCount(), 25);
}

TEST_F(DBReaderTest, DescribesItsSource)
{
    auto q = Reader(QStringLiteral("select 1"));
    EXPECT_EQ(q->GetSourceDescription(), QStringLiteral("From Query: select 1"));
    auto t = Reader(QStringLiteral("select * from [t]"), QStringLiteral("Table"));
    EXPECT_EQ(t->GetSourceDescription(), QStringLiteral("From Table: t"));
    t->SchemaName = QStringLiteral("s");
    EXPECT_EQ(t->GetSourceDescription(), QStringLiteral("From Table: s.t"));
}

TEST_F(DBReaderTest, BadFileStaysInTheProgramsFolder)
{
    const QString folder = DocumentsFolder() + QStringLiteral("/Tarnwick");
    auto t = Reader(QStringLiteral("select * from [t]"), QStringLiteral("Table"));
    t->TableName = QStringLiteral("Muffin/Bread");
    // The slash becomes an underscore and the letters turn lower case, so the table name cannot
    // add a folder of its own.
    EXPECT_EQ(t->GetBadFileName(), folder + QStringLiteral("/muffin_bread_bad.csv"));
    EXPECT_TRUE(QDir(folder).exists());
    t->TableName = QStringLiteral("..\\Orders");
    // With the backslash replaced, the two dots are just the start of a file name and do not lead
    // to the parent folder.
    EXPECT_EQ(t->GetBadFileName(), folder + QStringLiteral("/.._orders_bad.csv"));
    auto q = Reader(QStringLiteral("select 1"));
    EXPECT_EQ(q->GetBadFileName(), folder + QStringLiteral("/_bad.csv"));
}

TEST_F(DBReaderTest, LargeObjectsGoToFilesWhenAsked)
{
    TBlobUnloadOptions options;
    options.ToSeparateFile = true;
    options.FolderRoot = testsupport::freshDir(QStringLiteral("blobs"));
    options.FolderFileCount = 10;
    // 23 divided by 10 files per folder gives folder 2; folder and file numbers are both padded to
    // eight digits.
    EXPECT_EQ(options.GetBlobFileBase(23), options.FolderRoot + QStringLiteral("/00000002/00000023"));
    auto r = Reader(QStringLiteral("select [id], [note] from [t] order by [id]"));
    // The reader is given the address of the options, so they are declared before it and outlive
    // it.
    r->LobOptions = &options;
    r->Open();
    // On the copy path the value is the path of the file that now holds the text; GetValue below
    // still returns the text itself.
    const QString file = r->FilteredValue(1);
    // The first row has number 1, and 1 / 10 gives folder 0. The column name follows the number,
    // which keeps several large columns of one row apart.
    EXPECT_EQ(file, options.FolderRoot + QStringLiteral("/00000000/00000001.note.blob"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("1.50"));
    EXPECT_EQ(r->GetValue(1), QStringLiteral("1.50"));
}

TEST(BlobUnloadOptions, SaveLoadAndCompare)
{
    const QString file = testsupport::freshDir(QStringLiteral("lob")) + QStringLiteral("/s.uld");
    TBlobUnloadOptions a;
    a.ExportBlob = true;
    a.ToSeparateFile = true;
    a.FolderRoot = QStringLiteral("/data/blobs");
    a.FolderFileCount = 250;
    a.SaveToFile(file, QStringLiteral("Load"));
    TBlobUnloadOptions b;
    b.LoadFromFile(file, QStringLiteral("Load"));
    EXPECT_TRUE(a.IsEqual(&b));
    EXPECT_EQ(b.FolderFileCount, 250);
    TBlobUnloadOptions c;
    c.LoadFromFile(testsupport::freshDir(QStringLiteral("lob")) + QStringLiteral("/none.uld"), QStringLiteral("Load"));
    // Loading from a file that does not exist raises nothing and leaves 1000 files per folder.
    EXPECT_EQ(c.FolderFileCount, 1000);
    EXPECT_FALSE(c.IsEqual(&b));
    c.Assign(b);
    EXPECT_TRUE(c.IsEqual(&b));
}

// ---------------------------------------------------------------------------
// Factory and settings

struct BufferCase
{
    const char *name;
    int readBuffer;
    int fetchRows;
};

class ConvertFactoryFetch : public ::testing::TestWithParam<BufferCase>
{
};

TEST_P(ConvertFactoryFetch, TakesTheReadBufferInRange)
{
    Database db;
    db.Exec(QStringLiteral("create table [t] ([id] LONG)"));
    TDBConvertObjectFactory factory;
    factory.SetConnection(db.Connection.get());
    // The read buffer is one setting for the whole process. It is put back right after
    // CreateReader, so the checks below also show that the reader took its value when it was
    // created.
    const int saved = TDBReadSettings::ReadBuffer();
    TDBReadSettings::SetReadBuffer(GetParam().readBuffer);
    std::unique_ptr<TDBReader> reader = factory.CreateReader();
    TDBReadSettings::SetReadBuffer(saved);
    EXPECT_EQ(reader->GetFetchRows(), GetParam().fetchRows);
    EXPECT_EQ(reader->ClassName(), QStringLiteral("TUniDBReader"));
    reader->Sql = QStringLiteral("select * from [t]");
    reader->Open();
    // Open sets the fetch size to 50 for this statement, whatever the factory had given the
    // reader.
    EXPECT_EQ(reader->GetFetchRows(), 50);
}

// 65535 is still accepted, while 0 and 70000 fall outside the range and give 50 instead of the
// nearest limit.
INSTANTIATE_TEST_SUITE_P(Buffers, ConvertFactoryFetch,
                         ::testing::Values(BufferCase{"InRange", 200, 200}, BufferCase{"Zero", 0, 50},
                                           BufferCase{"TooLarge", 70000, 50}, BufferCase{"Largest", 65535, 65535}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ConvertFactory, MakesTheKindsWriterAndParser)
{
    Database db;
    TDBConvertObjectFactory factory;
    factory.SetConnection(db.Connection.get());
    EXPECT_EQ(factory.GetDBType(), QStringLiteral("Access"));
    std::unique_ptr<TDBWriter> writer = factory.CreateWriter();
    EXPECT_EQ(writer->ClassName(), QStringLiteral("TAccessWriter"));
    // The parser is made from the name of the database kind alone, without a connection.
    std::unique_ptr<TDateFormatParser> parser = TDBConvertObjectFactory::CreateDateFormatParser(QStringLiteral("Access"));
    EXPECT_EQ(parser->ClassName(), QStringLiteral("TAccessDateFormatParser"));
    EXPECT_EQ(parser->GetDefaultFormat(), QStringLiteral("yyyy-mm-dd hh:mi:ss"));
    try {
        TDBConvertObjectFactory::CreateDateFormatParser(QStringLiteral("Oracle"));
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message,
                  QStringLiteral("Can not find class type: UOracleDateFormatParser.TOracleDateFormatParser"));
    }
}

struct SettingsCase
{
    const char *name;
    // An empty text means that no file is written at all.
    const char *ini;
    int readBuffer;
};

class DBReadSettingsLoad : public ::testing::TestWithParam<SettingsCase>
{
};

TEST_P(DBReadSettingsLoad, ReadsTheSettingsFile)
{
    const QString file = AppDataSubFolder(QStringLiteral("Tarnwick")) + QStringLiteral("config.ini");
    // Removes a file left by an earlier run, which would otherwise spoil the NoFile case.
    QFile::remove(file);
    if (*GetParam().ini) {
        // The braces matter: f is closed and its content written out when it leaves the block,
        // before Load reads the file.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(GetParam().ini);
    }
    const int saved = TDBReadSettings::ReadBuffer();
    TDBReadSettings::Load();
    EXPECT_EQ(TDBReadSettings::ReadBuffer(), GetParam().readBuffer);
    TDBReadSettings::SetReadBuffer(saved);
    QFile::remove(file);
}

// A [DBRead] value of 50 equals the default and counts as not set, so the 300 from [Unload] is
// used. Any other value there, such as 80, wins over [Unload].
INSTANTIATE_TEST_SUITE_P(
    Files, DBReadSettingsLoad,
    ::testing::Values(SettingsCase{"NoFile", "", 50},
                      SettingsCase{"DBRead", "[DBRead]\r\nReadBuffer=200\r\n", 200},
                      SettingsCase{"UnloadWhenDBReadGives50", "[DBRead]\r\nReadBuffer=50\r\n[Unload]\r\nReadBuffer=300\r\n",
                                   300},
                      SettingsCase{"UnloadAlone", "[Unload]\r\nReadBuffer=120\r\n", 120},
                      SettingsCase{"DBReadWins", "[DBRead]\r\nReadBuffer=80\r\n[Unload]\r\nReadBuffer=300\r\n", 80}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
