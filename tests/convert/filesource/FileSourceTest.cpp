/*
 * Runs a file source through its whole life over small text files: preparing, reading, naming,
 * comparing, saving, and loading with a download. The usual path is to set the source file and
 * flags, call PrepareConvert to fill the columns and sample rows, then read through the one reader
 * the source holds. Row counts pass through a line count cache shared by the whole process and
 * keyed by full path, so the tests that read files write them under freshDir(). The reader and
 * options for the text format come from TestTextSource.h, and the download test answers its own
 * requests from a loopback server.
 */
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/IniFiles.h"
#include "LoopbackHttpServer.h"
#include "tests/support/TestSupport.h"
#include "TestTextSource.h"
#include "convert/filesource/UFileLineCountCache.h"
#include "foundation/ULog.h"
#include "convert/filesource/UFileReader.h"
#include "convert/filesource/UFileSourceOptions.h"
#include "convert/UTableStruct.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using testsupport::freshDir;

namespace {

using filesourcetest::TTestTextReader;
using filesourcetest::TTestTextSourceOptions;

// A reader of another kind, which a file source refuses.
class TOtherReader : public TDataReader
{
public:
    void Open() override {}
    void Close() override {}
    void GotoIndex(int) override {}
    bool HasNext() const override { return false; }
    void Next() override {}
    QString GetColumnName(int) const override { return QString(); }
    QString GetValue(int) const override { return QString(); }
    int RowCount() const override { return 0; }
    int ColumnCount() const override { return 0; }
    QString GetSourceDescription() const override { return QString(); }
    QString GetBadFileName() const override { return QString(); }
};

class TOtherReaderSourceOptions : public TFileSourceOptions
{
public:
    // The result is a TDataReader but not a TFileReader, which is the mismatch the refusal test
    // needs.
    std::unique_ptr<TDataReader> CreateDataReader() override { return std::make_unique<TOtherReader>(); }
};

// Init runs before a test sets anything, so values set afterwards are not overwritten by it. The
// caller owns the result.
std::unique_ptr<TTestTextSourceOptions> NewSource()
{
    auto options = std::make_unique<TTestTextSourceOptions>();
    options->Init();
    return options;
}

// Returns the given path so a test can create and name its input in one expression. WriteOnly
// truncates, so an existing file is replaced, and the QFile destructor closes the file before the
// caller reads it. A failed open is recorded as a test failure, but the path is still returned.
QString WriteText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
}

// An empty result means the action raised nothing. Only Exception and classes derived from it are
// caught; any other type passes through to the test framework.
QString MessageOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Exception &e) {
        return e.Message;
    }
    return QString();
}

TEST(FileSourceTest, ReadsTheFileWithTheFileNameColumnThroughTheLineCountCache)
{
    // Four lines with text: one header and three rows. The counts of 4 and 3 below both come from
    // this.
    const QString path = WriteText(freshDir() + QStringLiteral("/fruit.txt"), "Name,Price\napple,1.5\npear,2\nplum,0.5\n");
    auto source = NewSource();
    source->SetSourceFile(path);
    source->AddFileNameColumn = true;
    source->FileNameWithoutExt = true;

    // The path and both flags must be set before this call, because the columns and sample rows
    // checked next are built here.
    source->PrepareConvert();

    EXPECT_EQ(source->OriginColumns, (QStringList{"Name", "Price", "FileName"}));
    ASSERT_EQ(source->SampleRows.size(), 3);
    // Row index 1 is the second data row. Its third value is not in the file: it is fruit.txt
    // without the extension.
    EXPECT_EQ(source->SampleRows.at(1), (QStringList{"pear", "2", "fruit"}));
    // The cache holds lines, header included, so it says 4 where RowCount says 3.
    EXPECT_EQ(TFileLineCountCache::LineCounts().Values(path), QStringLiteral("4"));
    EXPECT_FALSE(TFileLineCountCache::FileStamps().Values(path).isEmpty());

    // The whole file through the reader the copy would use.
    TDataReader *reader = source->DataReader();
    // Both accessors must give the same object, so the copy and the test helpers see one reader
    // and one CountedFiles.
    ASSERT_EQ(reader, source->Reader());
    reader->Open();
    QStringList names;
    while (reader->HasNext()) {
        // Column 2 lies past the two columns of the file, so its value can come only from the
        // added file name column.
        names << reader->GetValue(0) + QLatin1Char('/') + reader->GetValue(2);
        reader->Next();
    }
    reader->Close();
    EXPECT_EQ(names, (QStringList{"apple/fruit", "pear/fruit", "plum/fruit"}));
    EXPECT_EQ(reader->GetSourceDescription(), QStringLiteral("From File: ") + path);
    // Chopping 4 characters drops ".txt", which leaves the path ending in fruit_bad.csv.
    EXPECT_EQ(reader->GetBadFileName(), path.chopped(4) + QStringLiteral("_bad.csv"));

    // Counted once: the second count comes from the cache.
    const int counted = source->TextReader()->CountedFiles;
    EXPECT_EQ(reader->RowCount(), 3);
    EXPECT_EQ(source->TextReader()->CountedFiles, counted);
    // Plants a wrong count while the file stamp still matches. RowCount then gives 3 - 1 = 2
    // although the file has three rows, which proves that the answer comes from the cache.
    TFileLineCountCache::LineCounts().SetValues(path, QStringLiteral("3"));
    EXPECT_EQ(reader->RowCount(), 2);
}

TEST(FileSourceTest, FileNameColumnKeepsTheExtensionUnlessAskedAndTheTableStructTakesEveryColumn)
{
    // Two dots in the name show that only the last extension is dropped: notes.data.csv becomes
    // notes.data.
    const QString path = WriteText(freshDir() + QStringLiteral("/notes.data.csv"), "A,B\n1,x\n2,y\n");
    auto source = NewSource();
    source->SetSourceFile(path);
    source->AddFileNameColumn = true;
    source->PrepareConvert();
    EXPECT_EQ(source->SampleRows.at(0), (QStringList{"1", "x", "notes.data.csv"}));

    // Selects B alone, yet all three names are expected back after the refresh: the selection does
    // not narrow a file source, and the added column counts as a field.
    source->SelectedColumnIndexes = {1};
    source->SelectedColumnNames = {"B"};
    source->RefreshTableStruct();
    EXPECT_EQ(source->GetSelectedColumnNames(), (QStringList{"A", "B", "FileName"}));
    EXPECT_EQ(source->GetFieldNames(), (QStringList{"A", "B", "FileName"}));
    EXPECT_EQ(source->TableStruct()->FieldTypeCount(), 3);

    source->FileNameWithoutExt = true;
    // SampleRows holds values that are already formed, so the changed flag shows only after
    // preparing again.
    source->PrepareConvert();
    EXPECT_EQ(source->SampleRows.at(0).value(2), QStringLiteral("notes.data"));
}

TEST(FileSourceTest, BadRowFileNames)
{
    const struct {
        const char *path;
        const char *bad;
    } cases[] = {
        {"/d/report.txt", "/d/report_bad.csv"}, {"/d/data.csv", "/d/data_bad.txt"},
        {"/d/REPORT.TXT", "/d/REPORT_bad.txt"}, {"/d/sheet.xls", "/d/sheet_bad.csv"},
        {"/d/sheet.xlsx", "/d/sheet_bad.csv"},  {"/d/plain", "/d/plain_bad.txt"},
    };
    TTestTextReader reader;
    for (const auto &c : cases) {
        // One reader serves all cases, so the bad file name must follow the current path and not
        // one kept from an earlier case.
        reader.SetFilePath(QString::fromLatin1(c.path));
        EXPECT_EQ(reader.GetBadFileName(), QString::fromLatin1(c.bad)) << c.path;
    }
}

TEST(FileSourceTest, NamesTextsAndParams)
{
    auto source = NewSource();
    // The setter takes a full path, while GetItemName gives back only the file name; the full path
    // stays in SourceFile.
    source->SetItemName(QStringLiteral("/data/in/orders.2024.txt"));
    EXPECT_EQ(source->SourceFile, QStringLiteral("/data/in/orders.2024.txt"));
    EXPECT_EQ(source->ItemNameText, QStringLiteral("orders.2024"));
    EXPECT_EQ(source->SecondItemNameText, QStringLiteral("orders.2024"));
    EXPECT_EQ(source->GetItemName(), QStringLiteral("orders.2024.txt"));
    EXPECT_EQ(source->GetSourceText(), QStringLiteral("/data/in/orders.2024.txt"));

    source->SetParam(QStringLiteral("URL"), QStringLiteral("https://example.org/orders.txt"));
    // Setting this parameter must leave SourceFile as it was, although reading DataFile below
    // returns that same field.
    source->SetParam(QStringLiteral("datafile"), QStringLiteral("/elsewhere.txt"));
    EXPECT_EQ(source->SourceUrl, QStringLiteral("https://example.org/orders.txt"));
    EXPECT_EQ(source->SourceFile, QStringLiteral("/data/in/orders.2024.txt"));
    // Once an address is set, it replaces the file path as the source text.
    EXPECT_EQ(source->GetSourceText(), QStringLiteral("https://example.org/orders.txt"));
    // Set as URL and read as Url: parameter names are matched without regard to case.
    EXPECT_EQ(source->GetParam(QStringLiteral("Url")), QStringLiteral("https://example.org/orders.txt"));
    EXPECT_EQ(source->GetParam(QStringLiteral("DataFile")), QStringLiteral("/data/in/orders.2024.txt"));
    // A name the source does not know gives an empty string, not an error.
    EXPECT_EQ(source->GetParam(QStringLiteral("table")), QString());
}

TEST(FileSourceTest, EqualityComparesTheAddressOrElseTheFile)
{
    auto a = NewSource();
    auto b = NewSource();
    a->SetSourceFile(QStringLiteral("/d/a.txt"));
    b->SetSourceFile(QStringLiteral("/d/b.txt"));
    EXPECT_FALSE(a->IsEqual(b.get()));
    b->SetSourceFile(QStringLiteral("/d/a.txt"));
    EXPECT_TRUE(a->IsEqual(b.get()));

    // With the same address on both sides the files no longer matter: a.txt and b.txt still
    // compare equal.
    a->SourceUrl = b->SourceUrl = QStringLiteral("http://host/x.txt");
    b->SetSourceFile(QStringLiteral("/d/b.txt"));
    EXPECT_TRUE(a->IsEqual(b.get()));
    b->SourceUrl = QStringLiteral("http://host/y.txt");
    EXPECT_FALSE(a->IsEqual(b.get()));

    b->SourceUrl = a->SourceUrl;
    // A matching address is not enough, since the general options such as MapColumns are compared
    // as well.
    b->MapColumns = !a->MapColumns;
    EXPECT_FALSE(a->IsEqual(b.get()));
}

TEST(FileSourceTest, SaveAndLoadWithTheOlderKey)
{
    const QString session = freshDir() + QStringLiteral("/s.uld");
    auto saved = NewSource();
    saved->SetSourceFile(QStringLiteral("/d/in.txt"));
    saved->SaveToFile(session, QStringLiteral("Source"));
    {
        // The inner block ends the life of this ini object before the loads below open the same
        // file.
        TIniFile ini(session);
        EXPECT_EQ(ini.ReadString(QStringLiteral("Source"), QStringLiteral("SourceFile"), QString()),
                  QStringLiteral("/d/in.txt"));
        ini.WriteString(QStringLiteral("Old"), QStringLiteral("DataFile"), QStringLiteral("/d/old.txt"));
        // Holds both keys with different paths, to show that SourceFile wins over the older
        // DataFile whatever their order; here the older one is written first.
        ini.WriteString(QStringLiteral("Both"), QStringLiteral("DataFile"), QStringLiteral("/d/old.txt"));
        ini.WriteString(QStringLiteral("Both"), QStringLiteral("SourceFile"), QStringLiteral("/d/new.txt"));
    }
    const struct {
        const char *section;
        const char *file;
    } cases[] = {{"Source", "/d/in.txt"}, {"Old", "/d/old.txt"}, {"Both", "/d/new.txt"}};
    for (const auto &c : cases) {
        auto loaded = NewSource();
        loaded->LoadFromFile(session, QString::fromLatin1(c.section));
        EXPECT_EQ(loaded->GetSourceFile(), QString::fromLatin1(c.file)) << c.section;
        // Loading must refresh the item name too, so /d/old.txt gives "old".
        EXPECT_EQ(loaded->ItemNameText, QFileInfo(QString::fromLatin1(c.file)).completeBaseName());
        EXPECT_TRUE(loaded->SourceUrl.isEmpty());
    }
}

TEST(FileSourceTest, LoadingWithAnAddressDownloadsTheFileWithoutAWindow)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(server.IsListening());
    // Only this path has a handler. The server answers any other, such as /gone.txt, with a 404,
    // which the failing load relies on.
    server.On("/fruit.txt", [](QTcpSocket *socket, const QByteArray &) {
        LoopbackHttpServer::Reply(socket, "200 OK", "Name\nkiwi\n");
    });
    const QString dir = freshDir();
    const QString session = dir + QStringLiteral("/s.uld");
    // The file starts with stale content, so finding "kiwi" later proves that the download
    // replaced it.
    const QString target = WriteText(dir + QStringLiteral("/fruit.txt"), "Name\nstale\n");
    {
        TIniFile ini(session);
        ini.WriteString(QStringLiteral("Good"), QStringLiteral("SourceFile"), target);
        ini.WriteString(QStringLiteral("Good"), QStringLiteral("SourceUrl"), server.Url(QStringLiteral("/fruit.txt")));
        ini.WriteString(QStringLiteral("Bad"), QStringLiteral("SourceFile"), target);
        ini.WriteString(QStringLiteral("Bad"), QStringLiteral("SourceUrl"), server.Url(QStringLiteral("/gone.txt")));
    }

    TMemoryLogAppender log;
    // The logger is handed the address of a local object, so the appender has to be removed before
    // it goes out of scope. Removing it right after the load also keeps later lines out of the
    // comparison.
    TLog::GetLogger(QStringLiteral("cmdline"))->AddAppender(&log);
    auto source = NewSource();
    source->LoadFromFile(session, QStringLiteral("Good"));
    TLog::GetLogger(QStringLiteral("cmdline"))->RemoveAppender(&log);
    const QStringList expectedLog{
        TLogger::FormatLogText(llInfo, QStringLiteral("Start download")),
        TLogger::FormatLogText(llInfo, QStringLiteral("From ") + server.Url(QStringLiteral("/fruit.txt"))),
        TLogger::FormatLogText(llInfo, QStringLiteral("To ") + target),
        TLogger::FormatLogText(llInfo, QStringLiteral("End download")),
    };
    // Each line after its time stamp.
    const QStringList lines = log.GetLines();
    // An assertion that stops the test, because the loop below indexes expectedLog by the
    // positions of lines.
    ASSERT_EQ(lines.size(), expectedLog.size()) << lines.join('|').toStdString();
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(lines.at(i).endsWith(expectedLog.at(i))) << lines.at(i).toStdString();
    source->PrepareConvert();
    EXPECT_EQ(source->SampleRows, (TSampleRows{QStringList{"kiwi"}}));

    // The good load has overwritten the target, so the stale text is put back before the failing
    // one.
    WriteText(target, "Name\nstale\n");
    auto failing = NewSource();
    const QString message = MessageOf([&] { failing->LoadFromFile(session, QStringLiteral("Bad")); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("Download exception: "))) << message.toStdString();
    // Some reason must follow the prefix; its wording is left open.
    EXPECT_GT(message.size(), int(QStringLiteral("Download exception: ").size()));
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The 404 reply has a body of its own, and neither that nor an empty file may replace the
    // existing content.
    EXPECT_EQ(kept.readAll(), QByteArray("Name\nstale\n"));
}

TEST(FileSourceTest, AReaderOfAnotherClassIsRefused)
{
    TOtherReaderSourceOptions source;
    source.Init();
    source.SetSourceFile(QStringLiteral("/d/a.txt"));
    // ConfigDataReader needs a file reader, and TOtherReader derives straight from TDataReader, so
    // the cast fails with this text.
    EXPECT_EQ(MessageOf([&] { source.ConfigDataReader(); }), QStringLiteral("Invalid class typecast"));
    // The column count of a file is never held against it.
    source.SelectedColumnIndexes = {7};
    source.ValidateColumns();
    EXPECT_EQ(source.SelectedColumnIndexes, QList<int>{7});
}

}  // namespace

TEST(FileSourceTest, EveryKeyOfItsTableIsWrittenInOrderAndLoadsBackEqual)
{
    const QString session = freshDir() + QStringLiteral("/keys.uld");
    auto saved = NewSource();
    saved->SelectedColumnIndexes = {0, 1};
    saved->SelectedColumnNames = {"A", "B"};
    saved->MapColumns = true;
    saved->SetSourceFile(QStringLiteral("/d/orders.txt"));
    saved->SaveToFile(session, QStringLiteral("Load"));
    // The lists are compared by position, so this fixes the order as well as the set of keys.
    // SourceUrl is never set here, and its key is still expected in the file.
    const QStringList keys = {"Columns", "SelectedColumnNames", "MapColumns", "SourceFile", "SourceUrl"};
    EXPECT_EQ(TFileSourceOptions::Keys().Names(), keys);
    EXPECT_EQ(TIniFile(session).ReadSection(QStringLiteral("Load")), keys);

    auto loaded = NewSource();
    loaded->LoadFromFile(session, QStringLiteral("Load"));
    EXPECT_TRUE(saved->IsEqual(loaded.get()));
    EXPECT_EQ(loaded->ItemNameText, QStringLiteral("orders"));
    // Changing one field afterwards shows that the equality above was not true for just any pair.
    loaded->SetSourceFile(QStringLiteral("/d/items.txt"));
    EXPECT_FALSE(saved->IsEqual(loaded.get()));
}
