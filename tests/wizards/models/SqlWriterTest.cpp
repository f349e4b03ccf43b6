// The SQL file writer: the bytes it writes per load type and encoding, the
// statements read back into a database, and the refusals that come before
// any file is touched.
#include "ModelsFixture.h"

#include "UDBTableStruct.h"
#include "USqlWriter.h"
#include "UTableDestOptions.h"
#include "UniScript.h"

using namespace modelstest;

namespace {

class SqlWriterTest : public ModelsTest
{
protected:
    void SetUp() override
    {
        ModelsTest::SetUp();
        Target->Exec("create table T (id integer primary key, name text(50))");
        Dest = std::make_unique<TTableDestOptions>();
        Dest->Init();
        Dest->SetTableName("T");
        Dest->SetSqlFileName(Path("out.sql"));
        Dest->SetSqlFileEncoding("UTF-8");
    }

    TSqlWriter &Prepared(const QString &loadType, const QString &updateKey = QString())
    {
        Dest->SetLoadType(loadType);
        Dest->SetUpdateKey(updateKey);
        Dest->PrepareConvert();
        EXPECT_EQ(Dest->DataWriter(), static_cast<TDataWriter *>(Dest->SqlWriter()));
        return *Dest->SqlWriter();
    }

    static void WriteRows(TSqlWriter &writer, const QList<QStringList> &rows)
    {
        writer.BeforeWork();
        for (const QStringList &row : rows) {
            writer.BeginRecord();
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
        script.SetSQL(QString::fromUtf8(ReadBytes(path)));
        script.Execute();
    }

    std::unique_ptr<TTableDestOptions> Dest;
};

const QByteArray Insert(const char *values)
{
    return QByteArray("insert into [T] ([id],[name]) \r\n  values (") + values + ") ;\r\n";
}

TEST_F(SqlWriterTest, ReplaceWritesTheDeleteStatementFirstThenOneInsertPerRow)
{
    WriteRows(Prepared("Replace"), {{"1", "apple"}, {"2", "it's"}, {"3", "pear"}});
    EXPECT_EQ(ReadBytes(Path("out.sql")),
              QByteArray("delete from [T];\r\n") + Insert("1,'apple'") + Insert("2,'it''s'") + Insert("3,'pear'"));
}

struct LoadTypeCase
{
    const char *Name;
    QString LoadType;
    bool Delete;
};

class SqlWriterLoadType : public SqlWriterTest, public ::testing::WithParamInterface<LoadTypeCase>
{
};

TEST_P(SqlWriterLoadType, WritesTheDeleteStatementOnlyForReplace)
{
    WriteRows(Prepared(GetParam().LoadType), {{"1", "a"}});
    const QByteArray expected = (GetParam().Delete ? QByteArray("delete from [T];\r\n") : QByteArray()) + Insert("1,'a'");
    EXPECT_EQ(ReadBytes(Path("out.sql")), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SqlWriterLoadType,
                         ::testing::Values(LoadTypeCase{"Append", "Append", false},
                                           LoadTypeCase{"Replace", "Replace", true},
                                           LoadTypeCase{"ReplaceInCapitals", "REPLACE", true},
                                           LoadTypeCase{"ReplaceInLowerCase", "replace", true}),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST_F(SqlWriterTest, ARunWithoutRowsLeavesTheMarkAndAtMostTheDelete)
{
    Dest->SetSqlFileEncoding("Unicode");
    WriteRows(Prepared("Replace"), {});
    QByteArray expected("\xFF\xFE", 2);
    const QString text = QStringLiteral("delete from [T];\r\n");
    expected += QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    EXPECT_EQ(ReadBytes(Path("out.sql")), expected);
}

TEST_F(SqlWriterTest, UpdateStatementsNameTheKey)
{
    WriteRows(Prepared("Update", "id"), {{"1", "z"}});
    const QString text = QString::fromUtf8(ReadBytes(Path("out.sql")));
    EXPECT_TRUE(text.startsWith("update [T] set ")) << text.toStdString();
    EXPECT_TRUE(text.contains("where [id]=1") || text.contains("where [id] = 1")) << text.toStdString();
    EXPECT_TRUE(text.endsWith(";\r\n"));
}

TEST_F(SqlWriterTest, TheStatementsRunBackIntoTheTableWithValuesThatLookLikePlaceholders)
{
    // A value holding another column's placeholder stays a literal.
    WriteRows(Prepared("Replace"), {{"1", ":p_id_0"}, {"2", "a'); delete from T; --"}});
    Target->Exec("insert into T values (9, 'old')");
    RunFile(Path("out.sql"));
    EXPECT_EQ(Target->Rows("select id, name from T order by id"),
              QStringList({"1|:p_id_0", "2|a'); delete from T; --"}));
}

TEST_F(SqlWriterTest, AnExistingFileBecomesTheBackup)
{
    WriteRows(Prepared("Append"), {{"1", "first"}});
    WriteRows(Prepared("Append"), {{"2", "second"}});
    EXPECT_EQ(ReadBytes(Path("out.sql")), Insert("2,'second'"));
    EXPECT_EQ(ReadBytes(Path("out.sql.bak")), Insert("1,'first'"));
}

struct RefusalCase
{
    const char *Name;
    QString LoadType;
    QString UpdateKey;
    QString Says;
};

class SqlWriterRefusal : public SqlWriterTest, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(SqlWriterRefusal, ComesBeforeTheFileIsTouched)
{
    const QString path = Path("out.sql");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("earlier run\r\n");
    }
    TSqlWriter &writer = Prepared(GetParam().LoadType, GetParam().UpdateKey);
    try {
        writer.BeforeWork();
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message.contains(GetParam().Says)) << e.Message.toStdString();
    }
    EXPECT_EQ(ReadBytes(path), QByteArray("earlier run\r\n"));
    EXPECT_FALSE(QFile::exists(path + ".bak"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SqlWriterRefusal,
    ::testing::Values(RefusalCase{"UpsertForAccess", "Upsert", "id", "Upsert statements can not be written"},
                      RefusalCase{"UpdateWithoutKey", "Update", "", "no update key"},
                      RefusalCase{"UpdateWithUnknownKey", "Update", "code", "code"}),
    [](const auto &info) { return std::string(info.param.Name); });

} // namespace
