// Whole copies into the test format, run from a session file the way the
// command line runs one: three tables of an Access file into a folder, one
// file each, and one table into a file. The written files are read back and
// compared with the tables row by row; the page's proposed file name and the
// viewer of the written file are checked on the same run.
#include "FileRoadFactory.h"

#include "tests/support/RecordingDialogs.h"
#include "convert/UConvertSessionCmdHandler.h"
#include "convert/UDestSetOptions.h"
#include "wizards/forms/UFileNameEdit.h"
#include "wizards/filedest/UFileViewerForm.h"
#include "convert/UItemMapOptions.h"
#include "wizards/filedest/UFolderContainOptions.h"
#include "wizards/models/UItemMapDestColumnOptions.h"
#include "wizards/models/UItemMapItem.h"
#include "wizards/models/UNItemDestSetOptions.h"
#include "wizards/filedest/USetFileDlg.h"
#include "convert/USourceOptions.h"
#include "convert/USourceSetOptions.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

// The rows of a written file without its header, each row's values joined
// by "|" (the test format quotes every value and doubles a quote inside).
QStringList FileRows(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<missing> ") + path};
    const QString text = QString::fromUtf8(file.readAll());
    QStringList rows;
    QStringList values;
    QString value;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                value += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                value += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            values << value;
            value.clear();
        } else if (c == QLatin1Char('\n')) {
            values << value;
            rows << values.join(QLatin1Char('|'));
            values.clear();
            value.clear();
        } else if (c != QLatin1Char('\r')) {
            value += c;
        }
    }
    return rows;
}

class FileSession : public filedesttest::FileRoadTest
{
protected:
    void SetUp() override
    {
        FileRoadTest::SetUp();

        Source->Exec("create table Customers (id integer primary key, name text(40), city text(40))");
        Source->Exec("insert into Customers values (1, 'Ada', 'London')");
        Source->Exec("insert into Customers values (2, 'Grace \"Amazing\" Hopper', 'New York, NY')");
        Source->Exec("insert into Customers values (3, 'Zoë', null)");
        Source->Exec("create table Orders (id integer primary key, customer integer, amount double)");
        Source->Exec("insert into Orders values (10, 1, 12.5)");
        Source->Exec("insert into Orders values (11, 3, 0.25)");
        Source->Exec("create table [Order Lines] (id integer primary key, item text(20), qty integer)");
        for (int i = 1; i <= 40; ++i)
            Source->Exec(QStringLiteral("insert into [Order Lines] values (%1, 'part %1', %2)").arg(i).arg(i * 3));
        // Not chosen: never written.
        Source->Exec("create table Notes (id integer primary key)");
    }

    void TearDown() override
    {
        SetFileViewerExec(nullptr);
        FileRoadTest::TearDown();
    }

    // The source table as the file must hold it: a null is an empty value.
    QStringList TableRows(const QString &table) const
    {
        QStringList rows = Source->Rows(QStringLiteral("select * from [%1] order by id").arg(table));
        for (QString &row : rows)
            row.replace(QStringLiteral("<null>"), QString());
        return rows;
    }

    // Runs the session file as the command line does; true when every item succeeded.
    bool Run(const QString &file)
    {
        TConvertSessionCmdHandler handler(Factory.get());
        const bool ran = handler.Run(file, Path(QStringLiteral("run.log")));
        Failed = handler.FailedItems();
        Total = handler.TotalConverted();
        return ran;
    }

    QString Log() const { return QString::fromUtf8(ReadBytes(Path(QStringLiteral("run.log")))); }

    // The viewer's caption and text for the file destination's written file.
    std::pair<QString, QString> Viewed(TFileDestOptions *dest)
    {
        std::pair<QString, QString> shown;
        SetFileViewerExec([&](TFileViewerForm &form) {
            shown.first = form.windowTitle();
            shown.second = form.findChild<QPlainTextEdit *>(QStringLiteral("edtFileContent"))->toPlainText();
            return 0;
        });
        TFileDestController controller(QStringLiteral("TestCsv"));
        controller.SetModel(dest);
        controller.ViewTarget();
        return shown;
    }

    TRecordingDialogServices Dialogs;
    QStringList Failed;
    int Total = -1;
};

TEST_F(FileSession, ThreeTablesIntoAFolderOneFileEachRowByRow)
{
    const QString folder = Path(QStringLiteral("out"));
    QDir().mkpath(folder);
    const QString file = WriteSession(
        QStringLiteral("many.tcs"),
        {"[Load]", "ConvertType=TableSetToTestCsvSet", "SourceType=TableSet", "DestType=TestCsvSet",
         "SelectedItems=Customers,Orders,\"Order Lines\"", "DestFolder=" + folder, "Encoding=UTF-8", "Separator=,"});
    ASSERT_TRUE(Run(file)) << Failed.join('|').toStdString() << Log().toStdString();
    EXPECT_EQ(Total, 45);

    // One file per chosen table, named as the folder proposes it.
    const QStringList tables{QStringLiteral("Customers"), QStringLiteral("Orders"), QStringLiteral("Order Lines")};
    TFolderContainOptions proposer(QStringLiteral("TestCsv"));
    proposer.FolderOptions()->DestFolder = folder;
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
              (QStringList{"Customers.csv", "Order Lines.csv", "Orders.csv"}));
    const QStringList headers{"id|name|city", "id|customer|amount", "id|item|qty"};
    for (int i = 0; i < tables.size(); ++i) {
        const QString written = proposer.ItemFileName(tables.at(i));
        EXPECT_EQ(written, folder + QLatin1Char('/') + tables.at(i) + QStringLiteral(".csv"));
        const QStringList rows = FileRows(written);
        ASSERT_FALSE(rows.isEmpty()) << written.toStdString();
        EXPECT_EQ(rows.first(), headers.at(i));
        EXPECT_EQ(rows.mid(1), TableRows(tables.at(i))) << tables.at(i).toStdString();
    }
    EXPECT_EQ(FileRows(folder + QStringLiteral("/Customers.csv")).at(2),
              QStringLiteral("2|Grace \"Amazing\" Hopper|New York, NY"));

    // The viewer shows the file the item destination points at after the run.
    auto session = Factory->LoadSession(file);
    auto *convert = dynamic_cast<TConvertSession *>(session.get());
    ASSERT_NE(convert, nullptr);
    convert->ItemMapOptions()->SelectItem(1);
    auto *dest = TRttiUtil::Cast<TFileDestOptions>(convert->DestSetOptions()->ItemDestOptions());
    EXPECT_EQ(dest->GetDestFile(), folder + QStringLiteral("/Orders.csv"));
    const auto [caption, content] = Viewed(dest);
    EXPECT_EQ(caption, folder + QStringLiteral("/Orders.csv"));
    EXPECT_EQ(content, QString::fromUtf8(ReadBytes(folder + QStringLiteral("/Orders.csv"))).remove(QLatin1Char('\r')));
}

TEST_F(FileSession, OneTableIntoAFileWithTheProposedNameAndTheViewer)
{
    QDir().mkpath(Path(QStringLiteral("export")));
    const QString target = Path(QStringLiteral("export/first.csv"));
    const QString file = WriteSession(QStringLiteral("one.tcf"),
                                      {"[Load]", "ConvertType=TableToTestCsv", "SourceType=Table", "DestType=TestCsv",
                                       "SourceTable=Customers", "DestFile=" + target, "Encoding=UTF-8",
                                       "Separator=,", "Fields=id;;;|name;;;|city;;;"});
    ASSERT_TRUE(Run(file)) << Failed.join('|').toStdString() << Log().toStdString();
    EXPECT_EQ(Total, 3);
    const QStringList rows = FileRows(target);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.first(), QStringLiteral("id|name|city"));
    EXPECT_EQ(rows.mid(1), TableRows(QStringLiteral("Customers")));

    // The destination page of the loaded session proposes a file after the
    // source table, in the folder of the file chosen before.
    auto session = Factory->LoadSession(file);
    auto *convert = dynamic_cast<TConvertSession *>(session.get());
    ASSERT_NE(convert, nullptr);
    auto *dest = TRttiUtil::Cast<TFileDestOptions>(convert->DestSetOptions()->ItemDestOptions());
    EXPECT_EQ(dest->GetDestFile(), target);
    TSetFileDlg page;
    TFileDestUIPackage package(QStringLiteral("TestCsv"));
    package.Bind(&page);
    TFileDestController controller(QStringLiteral("TestCsv"));
    controller.SetModel(dest);
    controller.BindUIPackage(&package);
    // Binding proposes a name on the page, never into the loaded session.
    EXPECT_EQ(dest->GetDestFile(), target);
    LoadControllerTree(&controller);
    EXPECT_EQ(package.DestFilePart()->edtDataFile->text(), target);
    // The format's part reports its file type, as its own page controls do.
    controller.ExportController()->OnChange(nullptr);
    controller.SetSourceOptions(convert->SourceSetOptions()->ItemSourceOptions());
    controller.SourceChanged();
    EXPECT_EQ(package.DestFilePart()->edtDataFile->text(), Path(QStringLiteral("export/customers.csv")));
    EXPECT_EQ(dest->GetDestFile(), Path(QStringLiteral("export/customers.csv")));
    QFile::rename(target, Path(QStringLiteral("export/customers.csv")));

    const auto [caption, content] = Viewed(dest);
    EXPECT_EQ(caption, Path(QStringLiteral("export/customers.csv")));
    EXPECT_EQ(content, QStringLiteral("\"id\",\"name\",\"city\"\n\"1\",\"Ada\",\"London\"\n"
                                      "\"2\",\"Grace \"\"Amazing\"\" Hopper\",\"New York, NY\"\n"
                                      "\"3\",\"Zoë\",\"\"\n"));
}

} // namespace
