// The file and folder destinations through a test format (delimited text
// written by the text writer), since no format ships with the program: the
// session keys and their older spellings, the file a page proposes from the
// source item, a table written into a file and shown in the file viewer, and
// three tables written into a folder, one file each.
#include "tests/support/wizards/ModelsFixture.h"
#include "TestCsvFormat.h"

#include "platform/rtl/Classes.h"
#include "tests/support/ExceptionText.h"
#include "platform/rtl/IniFiles.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/TestSupport.h"
#include "wizards/filedest/UFileDestClassInit.h"
#include "wizards/filedest/UFileDestOptions.h"
#include "wizards/filedest/UFileDestParts.h"
#include "wizards/forms/UFileNameEdit.h"
#include "convert/filesource/UFileSourceOptions.h"
#include "wizards/filedest/UFileViewerForm.h"
#include "wizards/filedest/UFolderContainOptions.h"
#include "wizards/filedest/UFolderDestParts.h"
#include "wizards/filedest/USetFileDlg.h"
#include "foundation/USystemUtil.h"
#include "convert/UTableStruct.h"
#include "convert/UTxtWriter.h"
#include "convert/UDataReader.h"
#include "wizards/variants/UWizardFrameClassInit.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

using filedesttest::TTestCsvExportOptions;
using filedesttest::TTestExportController;

// A file that cannot be opened gives a marker text, so a failed comparison tells it apart from an
// empty file.
QByteArray ReadAll(const QString &Path)
{
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A file source of the test: only its file and item names matter here.
class TTestFileSource : public TFileSourceOptions
{
public:
    // No test here reads data through this source, so a null reader is enough.
    std::unique_ptr<TDataReader> CreateDataReader() override { return nullptr; }
};

class FileDest : public modelstest::ModelsTest
{
protected:
    // The base set-up comes first because the test format is registered with the fixture's
    // factory; the class registrations let parts be made by name.
    void SetUp() override
    {
        ModelsTest::SetUp();
        WizardFrameClassInit();
        FileDestClassInit();
        filedesttest::RegisterTestCsv(*Factory);
    }

    void TearDown() override
    {
        // The viewer hook outlives a single test, and the lambda set by the viewer test captures
        // locals by reference, so it has to be cleared.
        SetFileViewerExec(nullptr);
        filedesttest::UnregisterTestCsv();
        ModelsTest::TearDown();
    }

    // Makes the destination the way a session does, by its registered name with the format as
    // argument. This works only after SetUp has registered both.
    std::unique_ptr<TFileDestOptions> NewFileDest()
    {
        return TConvertSessionObjectFactory::As<TFileDestOptions>(
            TConvertSessionObjectFactory::MakePart(QStringLiteral("FileDestOptions"), TPartArgs{QStringLiteral("TestCsv")}));
    }

    // Runs the writer's calls in the order it expects: BeforeWork once, then BeginRecord, the
    // values and Write for each row, and AfterWork at the end. Value i belongs to the i-th item
    // added to the destination.
    static void WriteRows(TDataWriter *Writer, const QList<QStringList> &Rows)
    {
        Writer->BeforeWork();
        for (const QStringList &row : Rows) {
            Writer->BeginRecord();
            for (int i = 0; i < row.size(); ++i)
                Writer->SetValue(i, row.at(i));
            Writer->Write();
        }
        Writer->AfterWork();
    }

    TRecordingDialogServices Dialogs;
};

// --- Session keys

TEST_F(FileDest, FileDestinationKeysRoundTripWithTheExportPartsOwn)
{
    auto dest = NewFileDest();
    dest->DestFileOptions()->DestFile = Folder + QStringLiteral("/out.csv");
    dest->DestFileOptions()->Encoding = QStringLiteral("UTF-8");
    // The separator is the export part's own setting, so it shows that the part's keys travel with
    // the destination's. The cast holds because NewFileDest asks for the TestCsv format.
    static_cast<TTestCsvExportOptions *>(dest->ExportOptions())->Separator = QStringLiteral(";");
    dest->AddStoredItem(TDestItemInfo{QStringLiteral("id"), QString(), QString()});
    dest->AddStoredItem(TDestItemInfo{QStringLiteral("born"), QStringLiteral("yyyy-mm-dd"), QStringLiteral("NULL")});
    const QString session = Folder + QStringLiteral("/s.ini");
    dest->SaveToFile(session, QStringLiteral("S"));
    // A stored field has four parts: name, type, format and NULLIF text. The type is empty here,
    // so born has two semicolons before its format.
    EXPECT_EQ(TIniFile(session).ReadRawString(QStringLiteral("S"), QStringLiteral("Fields"), QString()),
              QStringLiteral("id;;;|born;;yyyy-mm-dd;NULL"));

    auto loaded = NewFileDest();
    loaded->LoadFromFile(session, QStringLiteral("S"));
    EXPECT_TRUE(loaded->IsEqual(dest.get()));
    // Loading also hands the file on to the export part, which keeps it as DataFile.
    EXPECT_EQ(loaded->ExportOptions()->DataFile, Folder + QStringLiteral("/out.csv"));
    // The item name is the file name without its folder, while the text below shows the full path
    // and ends in a blank.
    EXPECT_EQ(loaded->GetDestItemName(), QStringLiteral("out.csv"));
    EXPECT_EQ(loaded->GetDestText(), QStringLiteral("File: ") + Folder + QStringLiteral("/out.csv "));
}

// The lines of a session section, with the file and encoding they should load as, or the error
// they should raise.
struct TLegacyCase
{
    QStringList Lines;
    const char *File;
    const char *Encoding;
    const char *Error; // "" when the load succeeds
};

class FileDestLegacy : public FileDest, public ::testing::WithParamInterface<TLegacyCase>
{
};

TEST_P(FileDestLegacy, OlderKeysAndBadFields)
{
    const TLegacyCase &c = GetParam();
    // The section header is put in front here, so the cases list only keys.
    const QString session = WriteSession(QStringLiteral("old.ini"), QStringList{QStringLiteral("[S]")} + c.Lines);
    auto dest = NewFileDest();
    const QString error = testsupport::MessageOf([&] { dest->LoadFromFile(session, QStringLiteral("S")); });
    // An empty Error means that no exception is expected, which MessageOf reports with a marker of
    // its own.
    EXPECT_EQ(error, *c.Error ? QString::fromLatin1(c.Error) : testsupport::kNoException);
    // After a failed load the file and encoding are not checked.
    if (!*c.Error) {
        EXPECT_EQ(dest->GetDestFile(), QLatin1String(c.File));
        EXPECT_EQ(dest->DestFileOptions()->Encoding, QLatin1String(c.Encoding));
    }
}

// DataFile counts only when DestFile is absent, so /d/b.csv wins over /d/a.csv. UseUnicode=1 gives
// Unicode, but Encoding overrides it, and with neither key the encoding is ANSI. "a;b;c" has three
// parts where a field needs four, so the load fails.
INSTANTIATE_TEST_SUITE_P(
    Keys, FileDestLegacy,
    ::testing::Values(TLegacyCase{{"DataFile=/d/a.csv", "UseUnicode=1"}, "/d/a.csv", "Unicode", ""},
                      TLegacyCase{{"DestFile=/d/b.csv", "DataFile=/d/a.csv"}, "/d/b.csv", "ANSI", ""},
                      TLegacyCase{{"Encoding=UTF-8", "UseUnicode=1"}, "", "UTF-8", ""},
                      TLegacyCase{{"Fields=a;b;c"}, "", "", "TFileDestOptions.LoadFromFile, Parse Fields Error."}));

TEST_F(FileDest, FolderKeysHaveNoDefaultWhenLoadedAndNormaliseItemNames)
{
    // A new object proposes a folder under the documents folder. Loading a session without a
    // folder key replaces that with an empty text, so the default does not slip into a loaded
    // session.
    TFolderContainOptions fresh(QStringLiteral("TestCsv"));
    EXPECT_EQ(fresh.FolderOptions()->DestFolder, DocumentsFolder() + QStringLiteral("/export_tables"));
    const QString session = WriteSession(QStringLiteral("f.ini"), {QStringLiteral("[S]"), QStringLiteral("UseUnicode=1")});
    TFolderContainOptions loaded(QStringLiteral("TestCsv"));
    loaded.LoadFromFile(session, QStringLiteral("S"));
    EXPECT_EQ(loaded.FolderOptions()->DestFolder, QString());
    EXPECT_EQ(loaded.FolderOptions()->Encoding, QStringLiteral("Unicode"));

    const QString old = WriteSession(QStringLiteral("g.ini"), {QStringLiteral("[S]"), QStringLiteral("DataFolder=/x")});
    // DataFolder is the older spelling of the folder key and is still read.
    loaded.LoadFromFile(old, QStringLiteral("S"));
    EXPECT_EQ(loaded.GetDestText(), QStringLiteral("/x"));
    // Both kinds of slash become an underscore; otherwise dbo/Orders would point into a subfolder
    // dbo. The extension comes from the format.
    EXPECT_EQ(loaded.ItemFileName(QStringLiteral("dbo/Orders")), QStringLiteral("/x/dbo_Orders.csv"));
    EXPECT_EQ(loaded.ItemFileName(QStringLiteral("dbo\\Orders")), QStringLiteral("/x/dbo_Orders.csv"));
}

// --- Writing and viewing

TEST_F(FileDest, TableWrittenIntoTheFileAndShownInTheViewer)
{
    auto dest = NewFileDest();
    const QString file = Folder + QStringLiteral("/orders.csv");
    dest->DestFileOptions()->DestFile = file;
    dest->DestFileOptions()->Encoding = QStringLiteral("UTF-8");
    for (const char *name : {"id", "name"})
        dest->AddItem(TDestItemInfo{QLatin1String(name), QString(), QString()});
    // Called once the file, the encoding and the items are set, since the writer is made from
    // them.
    dest->SelectWriter();
    ASSERT_NE(dest->DataWriter(), nullptr);
    EXPECT_EQ(dest->ExportOptions()->Writer()->FileName(), file);
    WriteRows(dest->DataWriter(), {{"1", "one"}, {"2", "two, too"}});
    // Drops the writer before the file is read back.
    dest->FreeWriters();
    EXPECT_EQ(dest->DataWriter(), nullptr);
    // The header comes from the item names, lines end in CR LF, and the quotes keep the comma of
    // "two, too" inside one value.
    EXPECT_EQ(ReadAll(file), QByteArray("\"id\",\"name\"\r\n\"1\",\"one\"\r\n\"2\",\"two, too\"\r\n"));

    QString caption, content;
    // Stands in for running the viewer as a dialog, which would wait for a user. The caption and
    // text are copied out here because the form belongs to the viewer call.
    SetFileViewerExec([&](TFileViewerForm &form) {
        caption = form.windowTitle();
        content = form.findChild<QPlainTextEdit *>(QStringLiteral("edtFileContent"))->toPlainText();
        return 0;
    });
    TFileDestController controller(QStringLiteral("TestCsv"));
    controller.SetModel(dest.get());
    controller.ViewTarget();
    EXPECT_EQ(caption, file);
    // The editor gives its text back with plain line feeds, so the CR of the file is gone.
    EXPECT_EQ(content, QStringLiteral("\"id\",\"name\"\n\"1\",\"one\"\n\"2\",\"two, too\"\n"));
}

TEST_F(FileDest, ViewerHighlightsByExtension)
{
    // The upper-case XML shows that the extension is matched without regard to case; csv has no
    // highlighter and gives an empty name.
    const QList<std::pair<const char *, const char *>> cases = {
        {"a.XML", "xml"}, {"a.json", "javascript"}, {"a.sql", "sql"}, {"a.ini", "ini"}, {"a.bat", "batch"}, {"a.csv", ""}};
    for (const auto &[file, name] : cases)
        EXPECT_EQ(TFileViewerForm::HighlighterNameFor(QLatin1String(file)), QLatin1String(name)) << file;
}

TEST_F(FileDest, ThreeTablesIntoOneFolderOneFileEach)
{
    TFolderContainOptions folder(QStringLiteral("TestCsv"));
    folder.FolderOptions()->DestFolder = Folder + QStringLiteral("/out");
    folder.FolderOptions()->Encoding = QStringLiteral("UTF-8");
    static_cast<TTestCsvExportOptions *>(folder.ExportOptions())->Separator = QStringLiteral(";");
    // The folder is made by the test itself, before a writer needs it.
    QDir().mkpath(folder.FolderOptions()->DestFolder);
    // One plain name, one with a slash that cannot stay in a file name, and one with a blank that
    // can.
    const QStringList tables = {QStringLiteral("Orders"), QStringLiteral("dbo/Customers"), QStringLiteral("Order Details")};
    for (const QString &table : tables) {
        auto item = NewFileDest();
        // Passes the folder's settings on to a fresh file destination: encoding and separator are
        // copied, and the second name, with _src, becomes the export part's source item.
        folder.SelectItem(item.get(), TReferableItems{table, table + QStringLiteral("_src")});
        EXPECT_EQ(item->DestFileOptions()->Encoding, QStringLiteral("UTF-8"));
        auto *exported = static_cast<TTestCsvExportOptions *>(item->ExportOptions());
        EXPECT_EQ(exported->Separator, QStringLiteral(";"));
        EXPECT_EQ(exported->SourceItems, QStringList{table + QStringLiteral("_src")});
        item->AddItem(TDestItemInfo{QStringLiteral("n"), QString(), QString()});
        item->SelectWriter();
        // The single value is the table's own name, so a row written to the wrong file would show.
        WriteRows(item->DataWriter(), {{table}});
        item->FreeWriters();
    }
    // Sorted by character code: the blank in "Order Details" comes before the s of "Orders", and
    // the small d of dbo after both.
    EXPECT_EQ(QDir(folder.FolderOptions()->DestFolder).entryList(QDir::Files, QDir::Name),
              (QStringList{"Order Details.csv", "Orders.csv", "dbo_Customers.csv"}));
    // Only the file name has its slash replaced; the value inside keeps it.
    EXPECT_EQ(ReadAll(Folder + QStringLiteral("/out/dbo_Customers.csv")), QByteArray("\"n\"\r\n\"dbo/Customers\"\r\n"));
}

// --- Pages

class FileDestPage : public FileDest
{
protected:
    // The model is set before the package is bound, because binding already fills the page from it
    // and writes a proposal back when it has no file.
    void SetUp() override
    {
        FileDest::SetUp();
        Options = NewFileDest();
        Page = std::make_unique<TSetFileDlg>();
        Package = std::make_unique<TFileDestUIPackage>(QStringLiteral("TestCsv"));
        Package->Bind(Page.get());
        Controller = std::make_unique<TFileDestController>(QStringLiteral("TestCsv"));
        Controller->SetModel(Options.get());
        Controller->BindUIPackage(Package.get());
    }
    QString Shown() const { return Package->DestFilePart()->edtDataFile->text(); }
    // The cast relies on the TestCsv format, whose controller keeps a list of the calls it hears.
    TTestExportController *Export() const { return static_cast<TTestExportController *>(Controller->ExportController()); }

    // Members are destroyed from the last to the first, so the controller goes before the package,
    // the page and the options it works on.
    std::unique_ptr<TFileDestOptions> Options;
    std::unique_ptr<TSetFileDlg> Page;
    std::unique_ptr<TFileDestUIPackage> Package;
    std::unique_ptr<TFileDestController> Controller;
};

TEST_F(FileDestPage, ProposesFromTheSourceItemAndNeverTheSourceFile)
{
    // Bound without a file type yet: the documents folder and "query".
    EXPECT_EQ(Shown(), DocumentsFolder() + QStringLiteral("/query."));
    // A destination without a file takes the proposal.
    EXPECT_EQ(Options->GetDestFile(), Shown());
    // Until now the name ended in a bare dot, as no type was known.
    Controller->DestFileController()->SetFileType(QStringLiteral("csv"));
    Controller->DestFileController()->FileView()->SetFileName(Folder + QStringLiteral("/x.csv"));

    // Characters that a file name cannot hold become underscores, a run of them just one: the
    // quote and bar before x give a single "_". The name is put in lower case, and the folder
    // already in the box stays.
    Controller->DestFileController()->SetFileNameFromItem(QStringLiteral("dbo/Orders*2024\"|x"));
    EXPECT_EQ(Shown(), Folder + QStringLiteral("/dbo_orders_2024_x.csv"));

    TTestFileSource source;
    // Only the name of the source file is used; its folder /elsewhere and its extension are not.
    source.SetSourceFile(QStringLiteral("/elsewhere/Orders*2024.txt"));
    Controller->SetSourceOptions(&source);
    // Drops the calls heard while the page was set up.
    Export()->Heard.clear();
    Controller->SourceChanged();
    EXPECT_EQ(Shown(), Folder + QStringLiteral("/orders_2024.csv"));
    // Of the last two calls, the new file name comes before the source change, so the export part
    // already knows the file when it reacts.
    EXPECT_EQ(Export()->Heard.mid(Export()->Heard.size() - 2),
              (QStringList{"FileNameChanged " + Shown(), "SourceChanged"}));

    // The proposal would now be the source file itself, data.csv in the same folder, so it gets
    // "_1" and the export cannot overwrite its own source.
    source.SetSourceFile(Folder + QStringLiteral("/data.csv"));
    Controller->SourceChanged();
    EXPECT_EQ(Shown(), Folder + QStringLiteral("/data_1.csv"));
}

TEST_F(FileDestPage, FileTypeChangesTheExtensionAndTheFilter)
{
    auto *box = Package->DestFilePart()->edtDataFile;
    box->setText(QStringLiteral("/out/orders.csv"));
    // The extension is the part of the type before the blank; the rest is only a description.
    Controller->DestFileController()->SetFileType(QStringLiteral("xlsx (excel 2007)"));
    EXPECT_EQ(box->text(), QStringLiteral("/out/orders.xlsx"));
    EXPECT_EQ(box->Filter, QStringLiteral("Excel 2007 file (*.xlsx)"));
    // An unlisted type still gives its lower-case name as extension, but clears the filter left by
    // the type before.
    Controller->DestFileController()->SetFileType(QStringLiteral("Parquet"));
    EXPECT_EQ(box->text(), QStringLiteral("/out/orders.parquet"));
    EXPECT_EQ(box->Filter, QString());
}

TEST_F(FileDestPage, ValidateNamesAMissingOrUncreatableFile)
{
    auto *view = Controller->DestFileController()->FileView();
    view->SetFileName(QString());
    EXPECT_FALSE(view->Validate());
    view->SetFileName(Folder + QStringLiteral("/no/such/folder/a.csv"));
    EXPECT_FALSE(view->Validate());
    // The folder exists, so validation succeeds, and it leaves the new file behind as proof that
    // it can be created.
    view->SetFileName(Folder + QStringLiteral("/new.csv"));
    EXPECT_TRUE(view->Validate());
    EXPECT_TRUE(QFile::exists(Folder + QStringLiteral("/new.csv")));
    // Exactly two, so the good name raised no message; an assert, because the list is indexed
    // next.
    ASSERT_EQ(Dialogs.Messages().size(), 2);
    EXPECT_EQ(Dialogs.Messages().at(0), QStringLiteral("Please input data file name."));
    // Only the start is compared, as the text after the colon is the reason for the failure.
    EXPECT_TRUE(Dialogs.Messages().at(1).startsWith(QStringLiteral("Can not create data file \"") + Folder
                                                    + QStringLiteral("/no/such/folder/a.csv\" : ")))
        << Dialogs.Messages().at(1).toStdString();
}

TEST_F(FileDestPage, ExportChangeFollowsTheFileTypeAndFileChangeReachesTheExportPart)
{
    auto *box = Package->DestFilePart()->edtDataFile;
    // Setting the text is enough for the export part to be told of the new file.
    box->setText(Folder + QStringLiteral("/a.txt"));
    EXPECT_EQ(Export()->Heard.last(), QStringLiteral("FileNameChanged ") + Folder + QStringLiteral("/a.txt"));
    // The options are changed first and OnChange is raised after, since the handler reads the file
    // type from them: a.txt becomes a.tsv.
    static_cast<TTestCsvExportOptions *>(Options->ExportOptions())->FileType = QStringLiteral("tsv");
    Export()->OnChange(nullptr);
    EXPECT_EQ(box->text(), Folder + QStringLiteral("/a.tsv"));

    Package->DestFilePart()->cbbEncoding->setCurrentText(QStringLiteral("Unicode"));
    Controller->SaveSessionOptions();
    SaveControllerTree(Controller.get());
    EXPECT_EQ(Options->DestFileOptions()->Encoding, QStringLiteral("Unicode"));
    EXPECT_EQ(Options->GetDestFile(), Folder + QStringLiteral("/a.tsv"));
}

TEST_F(FileDest, FolderPageShowsAndCreatesTheDefaultFolderAndStoresItsChoice)
{
    const QString folder = DocumentsFolder() + QStringLiteral("/export_tables");
    // Removed beforehand, so that the folder found further down must have been made by binding the
    // page.
    QDir(folder).removeRecursively();
    TFolderContainOptions options(QStringLiteral("TestCsv"));
    TSetFolderDlg page;
    TFolderContainUIPackage package(QStringLiteral("TestCsv"));
    package.Bind(&page);
    TFolderContainController controller(QStringLiteral("TestCsv"));
    controller.SetModel(&options);
    controller.BindUIPackage(&package);
    EXPECT_EQ(package.FolderPart()->edtDataFolder->text(), folder);
    EXPECT_TRUE(QDir(folder).exists());

    package.FolderPart()->edtDataFolder->setText(Folder);
    package.FolderPart()->cbbEncoding->setCurrentText(QStringLiteral("UTF-8"));
    // Carries the page's choice into the options.
    SaveControllerTree(&controller);
    EXPECT_EQ(options.FolderOptions()->DestFolder, Folder);
    EXPECT_EQ(options.FolderOptions()->Encoding, QStringLiteral("UTF-8"));
    // The other direction: only the options change here, so the page can show the new folder only
    // through the load.
    options.FolderOptions()->DestFolder = QStringLiteral("/elsewhere");
    LoadControllerTree(&controller);
    EXPECT_EQ(package.FolderPart()->edtDataFolder->text(), QStringLiteral("/elsewhere"));
}

} // namespace
