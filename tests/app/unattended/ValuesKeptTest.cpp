// Values that must arrive as they were: an empty binary value stays empty
// (not NULL) and a NULL stays NULL, through the writer's parameters
// (Append) and through its literal statements (Upsert).
#include "UnattendedFixture.h"

#include <gtest/gtest.h>

using namespace unattended;

namespace {

const char *const Table = "create table [Files] ([ID] LONG not null primary key, [Data] LONGBINARY, [Code] BINARY(8))";

QString SessionText(const QString &source, const QString &target, const QString &loadType)
{
    return TableCopySession(QStringLiteral("Files"), source, target, loadType);
}

class EmptyBinaryTest : public ::testing::TestWithParam<const char *>
{
};

} // namespace

TEST_P(EmptyBinaryTest, StaysEmptyAndNullStaysNull)
{
    THome home;
    const QString source = home.CreateDatabase(
        QStringLiteral("s.mdb"), QString::fromUtf8(Table) +
                                     QStringLiteral(";insert into [Files] values (1, x'', x'');"
                                                    "insert into [Files] values (2, null, null);"
                                                    "insert into [Files] values (3, x'00FF', x'41')"));
    const QString target = home.CreateDatabase(QStringLiteral("t.mdb"), QString::fromUtf8(Table));
    home.WriteFile(QStringLiteral("files.uld"), SessionText(source, target, QString::fromUtf8(GetParam())));
    const TRun run = home.RunLogged({QStringLiteral("session=files.uld")});
    EXPECT_EQ(run.ExitCode, 0) << run.StdErr.toStdString() << run.Log.toStdString();
    const QString sql = QStringLiteral("select [ID], [Data], [Data] is null, [Code], [Code] is null "
                                       "from [Files] order by [ID]");
    EXPECT_EQ(home.Rows(target, sql), home.Rows(source, sql));
    EXPECT_EQ(home.Rows(target, QStringLiteral("select [Data] is null from [Files] where [ID] = 1")),
              QStringList({QStringLiteral("0")}));
}

INSTANTIATE_TEST_SUITE_P(Unattended, EmptyBinaryTest, ::testing::Values("0", "3"),
                         [](const auto &info) { return std::string(info.index == 0 ? "Append" : "Upsert"); });

// Texts holding "'&" and line breaks arrive as they were on the roads that
// write literal statements: Upsert (an update of a row that is there, an
// insert of one that is not), and a SQL file that is then run on the target.
namespace {

const char *const TextTable = "create table [Notes] ([ID] LONG not null primary key, [Txt] MEMO)";
const char *const TextRows = "insert into [Notes] values (1, 'a''&b');"
                             "insert into [Notes] values (2, 'first line' || char(13) || char(10) || 'second line');"
                             "insert into [Notes] values (3, 'x''&&y' || char(10) || '''&')";

QString NotesSession(const QString &source, const QString &target, const QString &extra)
{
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
    const QString target = home.CreateDatabase(QStringLiteral("t.mdb"), QString::fromUtf8(TextTable) +
                                                                         QStringLiteral(";insert into [Notes] values (1, 'old')"));
    home.WriteFile(QStringLiteral("notes.uld"), NotesSession(source, target, QStringLiteral("LoadType=3\r\n")));
    const TRun run = home.RunLogged({QStringLiteral("session=notes.uld")});
    EXPECT_EQ(run.ExitCode, 0) << run.StdErr.toStdString() << run.Log.toStdString();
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
    home.WriteFile(QStringLiteral("notes.uld"),
                   NotesSession(source, target, QStringLiteral("LoadType=0\r\nSaveToSqlFile=%1\r\nSqlToSqlEncoding=UTF-8\r\n")
                                                    .arg(file)));
    const TRun run = home.RunLogged({QStringLiteral("session=notes.uld")});
    ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString() << run.Log.toStdString();
    EXPECT_EQ(home.Count(target, QStringLiteral("Notes")), 0) << "the rows went into the file";
    const TRun script = home.Run({QStringLiteral("access_database=") + target, QStringLiteral("dest_sql=") + file});
    ASSERT_EQ(script.ExitCode, 0) << script.StdErr.toStdString() << home.ReadFile(file).toStdString();
    const QString sql = QStringLiteral("select [ID], hex([Txt]) from [Notes] order by [ID]");
    EXPECT_EQ(home.Rows(target, sql), home.Rows(source, sql));
}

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
    home.WriteFile(QStringLiteral("marks.sql"),
                   QStringLiteral("insert into [M] values (1, '%1abc', '%1%1note');\r\n"
                                  "insert into [M] values (2, '%1', 'x%1y');\r\n"
                                  "insert into [M] values (3, 'plain', '%1')\r\n")
                       .arg(mark));
    const TRun fill = home.Run({QStringLiteral("access_database=") + source, QStringLiteral("sql=marks.sql")});
    ASSERT_EQ(fill.ExitCode, 0) << fill.StdErr.toStdString();
    const QString sql = QStringLiteral("select [ID], hex([Txt]), hex([Memo]) from [M] order by [ID]");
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
    EXPECT_EQ(home.Rows(target, sql), home.Rows(source, sql));
}

INSTANTIATE_TEST_SUITE_P(Unattended, KeptMarkTest, ::testing::Values("0", "3"),
                         [](const auto &info) { return std::string(info.index == 0 ? "Append" : "Upsert"); });
