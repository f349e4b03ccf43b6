// The SQL file writer: the bytes it writes per load type and encoding, the
// statements read back into a database, and the refusals that come before
// any file is touched.
#include "tests/support/wizards/ModelsFixture.h"

#include "platform/rtl/IniFiles.h"
#include "convert/UConvertSessionExecutor.h"
#include "convert/UDestSetOptions.h"
#include "convert/UOutputer.h"
#include "convert/USessionExecutor.h"

#include "wizards/models/UDBTableStruct.h"
#include "wizards/models/USqlWriter.h"
#include "wizards/models/UTableDestOptions.h"
#include "platform/dac/UniScript.h"

using namespace modelstest;

namespace {

// Exercises the SQL file writer at two levels: alone, fed row by row through a TTableDestOptions,
// and inside whole sessions run by an executor. SetUp points Dest at table T and at out.sql,
// Prepared sets load type and key and lets PrepareConvert choose the writer, and WriteRows pushes
// rows between BeforeWork and AfterWork. The outcome is compared as exact bytes, or the file's
// statements are run on the target and the table is read. SqlFileSession starts from session files
// instead, so column choice and date formats come into play on the way to the file.
class SqlWriterTest : public ModelsTest
{
protected:
    void SetUp() override
    {
        ModelsTest::SetUp();
        // The expected statements write id bare and name in quotes, in line with the two column
        // types declared here.
        Target->Exec("create table T (id integer primary key, name text(50))");
        Dest = std::make_unique<TTableDestOptions>();
        Dest->Init();
        Dest->SetTableName("T");
        Dest->SetSqlFileName(Path("out.sql"));
        Dest->SetSqlFileEncoding("UTF-8");
    }

    // Changes only the load type and the key, then prepares Dest again, so one test can call it
    // repeatedly for successive runs into the same file. The returned writer is reached through
    // Dest and must not be used after Dest is gone.
    TSqlWriter &Prepared(const QString &loadType, const QString &updateKey = QString())
    {
        Dest->SetLoadType(loadType);
        Dest->SetUpdateKey(updateKey);
        Dest->PrepareConvert();
        // With a SQL file name set, the general writer has to be the SQL writer itself. The check
        // is an EXPECT because an ASSERT can not be used in a function that returns a value.
        EXPECT_EQ(Dest->DataWriter(), static_cast<TDataWriter *>(Dest->SqlWriter()));
        return *Dest->SqlWriter();
    }

    // Plays the part of the conversion loop: BeforeWork once, then BeginRecord, the values and
    // Write for each row, then AfterWork. An empty list still runs the first and last step, which
    // is how a run without rows is tested.
    static void WriteRows(TSqlWriter &writer, const QList<QStringList> &rows)
    {
        writer.BeforeWork();
        for (const QStringList &row : rows) {
            writer.BeginRecord();
            // Values go in by position, so a row must list them in the column order of T: 0 is id,
            // 1 is name.
            for (int i = 0; i < row.size(); ++i)
                writer.SetValue(i, row.at(i));
            writer.Write();
        }
        writer.AfterWork();
    }

    // Runs the file's statements on the target.
    void RunFile(const QString &path) const
    {
        TUniScript script(Target->Connection.get());
        // Decoding as UTF-8 matches the encoding set in SetUp; a test that changes the encoding
        // can not use this helper.
        script.SetSQL(QString::fromUtf8(ReadBytes(path)));
        script.Execute();
    }

    std::unique_ptr<TTableDestOptions> Dest;
};

// Builds the expected bytes of one insert. The values come already written as SQL, so a caller
// spells out quotes and doubled quotes itself. The blank before the first line end and the one
// before the semicolon are part of the comparison.
const QByteArray Insert(const char *values)
{
    return QByteArray("insert into [T] ([id],[name]) \r\n  values (") + values + ") ;\r\n";
}

TEST_F(SqlWriterTest, ReplaceWritesTheDeleteStatementFirstThenOneInsertPerRow)
{
    // The quote in "it's" must come out doubled, as 'it''s', or the literal would end after "it".
    WriteRows(Prepared("Replace"), {{"1", "apple"}, {"2", "it's"}, {"3", "pear"}});
    EXPECT_EQ(ReadBytes(Path("out.sql")),
              QByteArray("delete from [T];\r\n") + Insert("1,'apple'") + Insert("2,'it''s'") + Insert("3,'pear'"));
}

struct SqlLoadTypeCase
{
    // Becomes the suffix of the test's name, so it must be unique within the suite and hold only
    // letters, digits and underscores.
    const char *Name;
    QString LoadType;
    bool Delete;
};

// WithParamInterface adds the parameter to the existing fixture, so the cases run with the same
// table and Dest as the plain tests.
class SqlWriterLoadType : public SqlWriterTest, public ::testing::WithParamInterface<SqlLoadTypeCase>
{
};

TEST_P(SqlWriterLoadType, WritesTheDeleteStatementOnlyForReplace)
{
    WriteRows(Prepared(GetParam().LoadType), {{"1", "a"}});
    // Where no delete is expected the prefix is an empty array, so the file must begin directly
    // with the insert.
    const QByteArray expected = (GetParam().Delete ? QByteArray("delete from [T];\r\n") : QByteArray()) + Insert("1,'a'");
    EXPECT_EQ(ReadBytes(Path("out.sql")), expected);
}

// The capital and lower-case forms show that the load type is matched without regard to case.
INSTANTIATE_TEST_SUITE_P(Cases, SqlWriterLoadType,
                         ::testing::Values(SqlLoadTypeCase{"Append", "Append", false},
                                           SqlLoadTypeCase{"Replace", "Replace", true},
                                           SqlLoadTypeCase{"ReplaceInCapitals", "REPLACE", true},
                                           SqlLoadTypeCase{"ReplaceInLowerCase", "replace", true}),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST_F(SqlWriterTest, ARunWithoutRowsLeavesTheMarkAndAtMostTheDelete)
{
    // "Unicode" here means UTF-16, low byte first, opened by the two mark bytes FF FE.
    Dest->SetSqlFileEncoding("Unicode");
    WriteRows(Prepared("Replace"), {});
    QByteArray expected("\xFF\xFE", 2);
    const QString text = QStringLiteral("delete from [T];\r\n");
    // size() counts 16-bit units, hence the doubling: 18 units give 36 bytes, 38 with the mark.
    // utf16() yields the machine's own byte order, so this expectation fits a little-endian
    // machine.
    expected += QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    EXPECT_EQ(ReadBytes(Path("out.sql")), expected);
}

TEST_F(SqlWriterTest, UpdateStatementsNameTheKey)
{
    WriteRows(Prepared("Update", "id"), {{"1", "z"}});
    const QString text = QString::fromUtf8(ReadBytes(Path("out.sql")));
    EXPECT_TRUE(text.startsWith("update [T] set ")) << text.toStdString();
    // Either spacing around the equals sign is accepted; what matters is that the key is compared
    // with the row's own value, unquoted.
    EXPECT_TRUE(text.contains("where [id]=1") || text.contains("where [id] = 1")) << text.toStdString();
    EXPECT_TRUE(text.endsWith(";\r\n"));
}

TEST_F(SqlWriterTest, TheStatementsRunBackIntoTheTableWithValuesThatLookLikePlaceholders)
{
    // A value holding another column's placeholder stays a literal.
    WriteRows(Prepared("Replace"), {{"1", ":p_id_0"}, {"2", "a'); delete from T; --"}});
    // Row 9 goes in after the file is written and before it is run. Its absence from the result
    // shows that the file's own delete statement was executed.
    Target->Exec("insert into T values (9, 'old')");
    RunFile(Path("out.sql"));
    // The second value carries a quote and a whole delete statement, yet must come back as plain
    // text, which holds only if its quote was doubled in the file.
    EXPECT_EQ(Target->Rows("select id, name from T order by id"),
              QStringList({"1|:p_id_0", "2|a'); delete from T; --"}));
}

TEST_F(SqlWriterTest, AnExistingFileBecomesTheBackup)
{
    WriteRows(Prepared("Append"), {{"1", "first"}});
    WriteRows(Prepared("Append"), {{"2", "second"}});
    // "Append" concerns the table and not the file: the second run starts a new file, and the
    // first statement is found only in the backup.
    EXPECT_EQ(ReadBytes(Path("out.sql")), Insert("2,'second'"));
    EXPECT_EQ(ReadBytes(Path("out.sql.bak")), Insert("1,'first'"));
}

struct RefusalCase
{
    const char *Name;
    QString LoadType;
    QString UpdateKey;
    // A fragment the error message must contain, so the rest of the wording may change without
    // breaking the test.
    QString Says;
};

class SqlWriterRefusal : public SqlWriterTest, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(SqlWriterRefusal, ComesBeforeTheFileIsTouched)
{
    const QString path = Path("out.sql");
    {
        // The inner scope closes the file before the writer starts, so its text is on disk and no
        // open handle is left.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("earlier run\r\n");
    }
    // Preparing stands outside the try block: unusable settings must get through PrepareConvert
    // and be refused only by BeforeWork.
    TSqlWriter &writer = Prepared(GetParam().LoadType, GetParam().UpdateKey);
    try {
        writer.BeforeWork();
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message.contains(GetParam().Says)) << e.Message.toStdString();
    }
    // Neither overwritten nor renamed: a refusal after the backup step would leave out.sql.bak
    // behind.
    EXPECT_EQ(ReadBytes(path), QByteArray("earlier run\r\n"));
    EXPECT_FALSE(QFile::exists(path + ".bak"));
}

// The upsert case has a valid key, so its refusal can only concern the load type. "code" is no
// column of T, and the message has to name it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqlWriterRefusal,
    ::testing::Values(RefusalCase{"UpsertForAccess", "Upsert", "id", "Upsert statements can not be written"},
                      RefusalCase{"UpdateWithoutKey", "Update", "", "no update key"},
                      RefusalCase{"UpdateWithUnknownKey", "Update", "code", "code"}),
    [](const auto &info) { return std::string(info.param.Name); });


// Many-to-one sessions into a SQL file: the writer looks at the source's
// sample rows, yet the date formats the user stored for the target fields
// decide over what the samples suggest, on every item of the run.
class SqlFileSession : public ModelsTest
{
protected:
    // The source keeps d as text and the target as datetime, so a format must decide how the text
    // is read. The dates are ambiguous on purpose: '01/02/24' is 1 February or 2 January. The ids
    // differ across both tables because all rows end up under one primary key.
    void SetUp() override
    {
        ModelsTest::SetUp();
        for (const char *table : {"Orders", "Orders2"})
            Source->Exec(QStringLiteral("create table %1 (id integer primary key, note text(20), d text(20))")
                             .arg(QLatin1String(table)));
        Source->Exec("insert into Orders values (1, 'x', '01/02/24')");
        Source->Exec("insert into Orders values (2, 'y', '03/04/24')");
        Source->Exec("insert into Orders2 values (3, 'z', '05/06/24')");
        Target->Exec("create table T (id integer primary key, d datetime)");
    }

    // Columns are source positions counted from 1, so "1|3" picks id and d and skips note. The
    // format lands in the third part of d's entry, as in "d;;dd/mm/yy;". With toSqlFile false the
    // file key stays empty and the rows go into the target table.
    QString SessionFile(const QString &format, const QString &columns, bool toSqlFile = true) const
    {
        return WriteSession("dates.uls", {"[Load]", "ConvertType=TableSetToTable", "SourceType=TableSet",
                                          "DestType=Table", "SelectedItems=Orders,Orders2", "MapColumns=1",
                                          "Columns=" + columns, "DestTable=T", "LoadType=Append",
                                          "SaveToSqlFile=" + (toSqlFile ? Path("dates.sql") : QString()),
                                          "SqlToSqlEncoding=UTF-8",
                                          "DestFields=id;;;|d;;" + format + ";"});
    }

    // Reports success only if Execute returns true and the executor also says that all items
    // succeeded. The caller keeps ownership of the session, and the log in run.log serves as the
    // failure text of the tests.
    bool Run(TConvertSession &session, const QString &file)
    {
        std::unique_ptr<TSessionExecutor> executor = Factory->NewExecutor(file);
        std::unique_ptr<TOutputer> outputer = Factory->NewOutputer(file, Path("run.log"));
        executor->SetOutputer(outputer.get());
        executor->SetSession(&session);
        const bool ran = executor->Execute();
        return ran && TRttiUtil::Cast<TConvertSessionExecutor>(executor.get())->AllSucceeded();
    }

    // The d column of the target after the file ran, one row per id.
    QStringList DatesAfterRunningTheFile() const
    {
        TUniScript script(Target->Connection.get());
        // Meant to be called once per test: the file holds plain inserts, and a second run would
        // repeat ids of the primary key.
        script.SetSQL(QString::fromUtf8(ReadBytes(Path("dates.sql"))));
        script.Execute();
        return Target->Rows("select id, d from T order by id");
    }
};

TEST_F(SqlFileSession, StoredDateFormatsDecideOnEveryItemAndSurviveTheRun)
{
    const QString file = SessionFile("dd/mm/yy", "1|3");
    auto session = NewSession("TableSetToTable", file);
    ASSERT_TRUE(Run(*session, file)) << ReadBytes(Path("run.log")).toStdString();
    // Day first, as the user said, for the first and for the later item.
    const QStringList rows = DatesAfterRunningTheFile();
    // Stops the test on a wrong count, since at(0) to at(2) below need three rows.
    ASSERT_EQ(rows.size(), 3) << ReadBytes(Path("dates.sql")).toStdString();
    // '01/02/24' read as dd/mm/yy gives 2024-02-01; read month first it would give 2024-01-02.
    EXPECT_TRUE(rows.at(0).startsWith("1|2024-02-01")) << rows.join("\n").toStdString();
    EXPECT_TRUE(rows.at(1).startsWith("2|2024-04-03")) << rows.join("\n").toStdString();
    EXPECT_TRUE(rows.at(2).startsWith("3|2024-06-05")) << rows.join("\n").toStdString();
    auto *dest = TRttiUtil::Cast<TTableDestOptions>(session->DestSetOptions()->ItemDestOptions());
    // Looked at after the run, so a format detected from the samples and put in place of the
    // stored one would show here.
    EXPECT_EQ(dest->DestStruct()->DateFormats.Values("d"), "dd/mm/yy");
    session->SaveToFile(Path("saved.uls"));
    const QString saved = TIniFile(Path("saved.uls")).ReadRawString("Load", "DestFields", "");
    // The text ends with the last entry, d, whose option is empty; that is why a semicolon follows
    // the format.
    EXPECT_TRUE(saved.endsWith(";dd/mm/yy;")) << saved.toStdString();
}

TEST_F(SqlFileSession, SamplesAreReadAtTheSourcePositionsOfTheChosenColumns)
{
    // Only id and d are chosen: the target's second field takes the
    // source's third column, and its samples are looked at there.
    const QString file = SessionFile("auto detect", "1|3");
    auto session = NewSession("TableSetToTable", file);
    ASSERT_TRUE(Run(*session, file)) << ReadBytes(Path("run.log")).toStdString();
    auto *dest = TRttiUtil::Cast<TTableDestOptions>(session->DestSetOptions()->ItemDestOptions());
    // A "yy" shows that "auto detect" was replaced by a format found in dates. The notes 'x', 'y'
    // and 'z' could not have supplied one.
    EXPECT_TRUE(dest->DestStruct()->DateFormats.Values("d").contains("yy"))
        << dest->DestStruct()->DateFormats.Text().toStdString();
    EXPECT_EQ(DatesAfterRunningTheFile().size(), 3);
}

TEST_F(SqlFileSession, IntoTheDatabaseTooSamplesAreReadAtTheChosenColumns)
{
    // The same selection written into the target table: "auto detect" must
    // look at the dates (month first), not at the notes standing in the
    // second column (day first).
    for (const char *table : {"Orders", "Orders2"})
        Source->Exec(QStringLiteral("update %1 set note = '13/01/24', d = '01/13/24'").arg(QLatin1String(table)));
    const QString file = SessionFile("auto detect", "1|3", false);
    auto session = NewSession("TableSetToTable", file);
    ASSERT_TRUE(Run(*session, file)) << ReadBytes(Path("run.log")).toStdString();
    auto *dest = TRttiUtil::Cast<TTableDestOptions>(session->DestSetOptions()->ItemDestOptions());
    EXPECT_TRUE(dest->DestStruct()->DateFormats.Values("d").contains("yy"))
        << dest->DestStruct()->DateFormats.Text().toStdString();
    const QStringList rows = Target->Rows("select id, d from T order by id");
    ASSERT_EQ(rows.size(), 3) << ReadBytes(Path("run.log")).toStdString();
    // 13 can not be a month, so '01/13/24' has one reading, 13 January, and a day-first format
    // taken from the notes would not fit it.
    for (const QString &row : rows)
        EXPECT_TRUE(row.contains("|2024-01-13")) << rows.join("\n").toStdString();
}

TEST_F(SqlFileSession, AOneTableSessionWritesTheFileAndLeavesTheTargetAlone)
{
    // This row stands in for existing data: the file will contain a delete statement, and row 9
    // must outlive the session.
    Target->Exec("insert into T values (9, #2020-01-01#)");
    const QString file = WriteSession("one.uld", {"[Load]", "ConvertType=TableToTable", "SourceType=Table",
                                                  "DestType=Table", "SourceTable=Orders", "MapColumns=1",
                                                  "SelectedColumnNames=id|d", "DestTable=T", "LoadType=1",
                                                  "SaveToSqlFile=" + Path("one.sql"), "SqlToSqlEncoding=UTF-8",
                                                  "DestFields=id;;;|d;;;"});
    auto session = NewSession("TableToTable", file);
    ASSERT_TRUE(Run(*session, file)) << ReadBytes(Path("run.log")).toStdString();
    // No format is stored for d, and the source text is written unchanged as a quoted literal.
    // LoadType=1 is the integer form of Replace, hence the delete at the top.
    EXPECT_EQ(ReadBytes(Path("one.sql")), QByteArray("delete from [T];\r\n"
                                                     "insert into [T] ([id],[d]) \r\n  values (1,'01/02/24') ;\r\n"
                                                     "insert into [T] ([id],[d]) \r\n  values (2,'03/04/24') ;\r\n"));
    EXPECT_EQ(Target->Rows("select id from T"), QStringList({"9"}));
}

} // namespace
