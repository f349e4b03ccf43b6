// A file source of the test format copied into a table of a real Access file
// through the record loop, run from a session file as the command line runs
// one: every line a row with the file-name column, the row count from the
// line count cache, and a row the table refuses in the file's bad-row file.
#include "FileRoadFactory.h"
#include "tests/convert/filesource/TestTextSource.h"

#include "convert/UConvertSession.h"
#include "convert/UConvertSessionCmdHandler.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using filesourcetest::TTestTextSourceOptions;

class FileSourceSession : public filedesttest::FileRoadTest
{
protected:
    void SetUp() override
    {
        FileRoadTest::SetUp();
        Factory->RegisterSource(QStringLiteral("TestTxt"), QStringLiteral("SourceOptions"),
                                QStringLiteral("TestTxtSourceOptions"));
        TConvertSessionObjectFactory::RegisterPartMaker(QStringLiteral("TestTxtSourceOptions"), [](const TPartArgs &) {
            auto options = std::make_unique<TTestTextSourceOptions>();
            options->AddFileNameColumn = true;
            options->FileNameWithoutExt = true;
            options->Init();
            return std::unique_ptr<TObject>(std::move(options));
        });
    }
    void TearDown() override
    {
        TConvertSessionObjectFactory::UnregisterPartMaker(QStringLiteral("TestTxtSourceOptions"));
        FileRoadTest::TearDown();
    }

    QString WriteText(const QString &name, const QByteArray &text) const
    {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    }
};

TEST_F(FileSourceSession, EveryLineIntoTheTableAndTheRefusedRowIntoTheBadRowFile)
{
    Target->Exec("create table Fruit (Name text(20) primary key, Price double, Origin text(20))");
    const QString data = WriteText(QStringLiteral("fruit.txt"), "Name,Price\napple,1.5\npear,2\napple,9\nplum,0.5\n");
    const QString session = WriteSession(QStringLiteral("fruit.ttt"),
                                         {"[Load]", "ConvertType=TestTxtToTable", "SourceType=TestTxt",
                                          "DestType=Table", "SourceFile=" + data, "DestTable=Fruit",
                                          "LoadType=0", "ErrorsToAllow=5"});
    TConvertSessionCmdHandler handler(Factory.get());
    const QString log = Path(QStringLiteral("run.log"));
    // The second apple is refused by the key: the item ends partly.
    EXPECT_FALSE(handler.Run(session, log));
    EXPECT_EQ(handler.TotalConverted(), 3) << QString::fromUtf8(ReadBytes(log)).toStdString();
    EXPECT_EQ(Target->Rows("select Name, Price, Origin from Fruit order by Name"),
              (QStringList{"apple|1.5|fruit", "pear|2|fruit", "plum|0.5|fruit"}));

    // Counted once for the run, header line included.
    EXPECT_EQ(TFileLineCountCache::LineCounts().Values(data), QStringLiteral("5"));
    EXPECT_FALSE(TFileLineCountCache::FileStamps().Values(data).isEmpty());

    // The bad-row file sits beside the data file, named after it.
    const QString bad = Path(QStringLiteral("fruit_bad.csv"));
    EXPECT_EQ(QString::fromUtf8(ReadBytes(bad)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
              (QStringList{"\"apple\",\"9\",\"fruit\""}));
    EXPECT_TRUE(QString::fromUtf8(ReadBytes(log)).contains(QStringLiteral("Please see the Bad File: ") + bad))
        << QString::fromUtf8(ReadBytes(log)).toStdString();
}

// A session whose log file is its source's data file is refused before a
// row is read, and the data file stays as it was.
TEST_F(FileSourceSession, ALogFileThatIsTheDataFileIsRefused)
{
    Target->Exec("create table Fruit (Name text(20), Price double, Origin text(20))");
    const QByteArray text = "Name,Price\napple,1.5\n";
    const QString data = WriteText(QStringLiteral("fruit.txt"), text);
    const QString session = WriteSession(QStringLiteral("fruit.ttt"),
                                         {"[Load]", "ConvertType=TestTxtToTable", "SourceType=TestTxt",
                                          "DestType=Table", "SourceFile=" + data, "DestTable=Fruit",
                                          "LoadType=0", "LogFile=" + data});
    TConvertSessionCmdHandler handler(Factory.get());
    const QString log = Path(QStringLiteral("run.log"));
    EXPECT_FALSE(handler.Run(session, log));
    EXPECT_TRUE(QString::fromUtf8(ReadBytes(log)).contains(QStringLiteral("Log File can not set to Source Data File.")))
        << QString::fromUtf8(ReadBytes(log)).toStdString();
    EXPECT_TRUE(Target->Rows("select Name from Fruit").isEmpty());
    EXPECT_EQ(ReadBytes(data), text);

    // The window asks the same before it writes its first log line.
    std::unique_ptr<TTaskSession> loaded = Factory->LoadSession(session);
    auto *convert = dynamic_cast<TConvertSession *>(loaded.get());
    ASSERT_NE(convert, nullptr);
    EXPECT_TRUE(convert->IsSourceDataFile(data));
    EXPECT_FALSE(convert->IsSourceDataFile(log));
    EXPECT_FALSE(convert->IsSourceDataFile(QString()));
}

} // namespace
