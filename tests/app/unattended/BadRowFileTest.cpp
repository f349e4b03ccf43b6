// A bad-row file that cannot be written, through the built program: a FIFO at
// its path, a FIFO in place of its folder, a full file system holding an
// earlier run's file. The run says in its log and on standard error that the
// rejected rows are not kept, naming the file and the reason; it never points
// to a file that does not hold this run's rows, and an earlier run's file is
// left as it was.
#include "UnattendedFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>

using namespace unattended;

namespace {

// Four rows; rows 2 and 4 hold a quantity that is no number.
const char *const QuantitySource = "create table [Raw] ([id] LONG, [qty] TEXT(10));"
                              "insert into [Raw] values (1, '10');"
                              "insert into [Raw] values (2, 'two');"
                              "insert into [Raw] values (3, '30');"
                              "insert into [Raw] values (4, 'four');";

const QByteArray EarlierRows("\xEF\xBB\xBF\"7\",\"seven\"\r\n");

enum class TPlace { FifoAtItsPath, FifoInPlaceOfItsFolder, FullFileSystemWithAnEarlierFile };

struct TUnkeptCase
{
    const char *Name;
    TPlace Place;
    // The reason, as the message gives it.
    const char *Reason;
    // The message says that the file there is an earlier run's.
    bool Earlier;
};

class BadRowFileTest : public ::testing::TestWithParam<TUnkeptCase>
{
};

bool MakeFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

} // namespace

TEST_P(BadRowFileTest, RowsThatCannotBeKeptAreSaidAndNoOtherFileIsGivenForThem)
{
    const TUnkeptCase &c = GetParam();
    THome home;
    const QString source = home.CreateDatabase(QStringLiteral("raw.mdb"), QString::fromUtf8(QuantitySource));
    const QString target = home.CreateDatabase(QStringLiteral("clean.mdb"),
                                               QStringLiteral("create table [Clean] ([id] LONG, [qty] LONG)"));
    home.WriteFile(QStringLiteral("raw.uld"),
                   TableSession(source, QStringLiteral("Raw"), target, QStringLiteral("Clean")));
    const QString folder = home.BadRowFolder();
    const QString badFile = folder + QStringLiteral("/raw_bad.csv");
    std::unique_ptr<TFullFileSystem> full;
    switch (c.Place) {
    case TPlace::FifoAtItsPath:
        QDir().mkpath(folder);
        ASSERT_TRUE(MakeFifo(badFile));
        break;
    case TPlace::FifoInPlaceOfItsFolder:
        QDir().mkpath(QFileInfo(folder).path());
        ASSERT_TRUE(MakeFifo(folder));
        break;
    case TPlace::FullFileSystemWithAnEarlierFile:
        full = std::make_unique<TFullFileSystem>(folder,
                                                 QList<QPair<QString, QByteArray>>{{QStringLiteral("raw_bad.csv"),
                                                                                    EarlierRows}});
        if (!full->Mounted)
            GTEST_SKIP() << full->Why.toStdString();
        break;
    }

    const TRun run = home.RunLogged({QStringLiteral("session=raw.uld")});
    EXPECT_EQ(run.ExitCode, 2) << run.Log.toStdString();
    EXPECT_EQ(home.Rows(target, QStringLiteral("select id from [Clean] order by id")), QStringList({"1", "3"}));
    const QString said = QStringLiteral("The bad-row file \"%1\" could not be written, so the 2 rejected rows of this "
                                        "run are not kept: ")
                             .arg(badFile);
    EXPECT_TRUE(run.Log.contains(said)) << run.Log.toStdString();
    EXPECT_TRUE(run.StdErr.contains(said)) << run.StdErr.toStdString();
    const QString reason = QString::fromUtf8(c.Reason);
    EXPECT_TRUE(run.StdErr.contains(reason)) << "the reason is named:\n" << run.StdErr.toStdString();
    EXPECT_EQ(run.StdErr.contains(QStringLiteral("The file there holds the rows of an earlier run, not of this one.")),
              c.Earlier)
        << run.StdErr.toStdString();
    EXPECT_FALSE(run.Log.contains(QStringLiteral("Please see the Bad File"))) << run.Log.toStdString();
    if (c.Place == TPlace::FullFileSystemWithAnEarlierFile) {
        QFile earlier(badFile);
        ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
        EXPECT_EQ(earlier.readAll(), EarlierRows) << "the earlier run's rows stay as they were";
    }
}

const TUnkeptCase UnkeptCases[] = {
    {"FifoAtItsPath", TPlace::FifoAtItsPath, "it is a FIFO (named pipe), not a regular file", false},
    {"FifoInPlaceOfItsFolder", TPlace::FifoInPlaceOfItsFolder, "Cannot create folder \"", false},
    {"FullFileSystemWithAnEarlierFile", TPlace::FullFileSystemWithAnEarlierFile, "No space left on device", true},
};

INSTANTIATE_TEST_SUITE_P(Unattended, BadRowFileTest, ::testing::ValuesIn(UnkeptCases),
                         [](const auto &info) { return std::string(info.param.Name); });
