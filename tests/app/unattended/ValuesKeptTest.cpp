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
    return QStringLiteral("[Load]\r\nConvertType=TableToTable\r\nSourceType=Table\r\nDestType=Table\r\n"
                          "SourceTable=Files\r\nDestTable=Files\r\nLoadType=%1\r\nUpdateKey=ID\r\nErrorsToAllow=0\r\n"
                          "[SourceDB]\r\nDatabase=%2\r\n[TargetDB]\r\nDatabase=%3\r\n")
        .arg(loadType, source, target);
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
