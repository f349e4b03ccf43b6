// The database information dialog for a file of this program and for a
// genuine Access file, and its copy button.
#include "tests/shell/tables/TablesFixture.h"
#include "database/UDBConvertApp.h"
#include "shell/objects/UDBInfoDlg.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

namespace {

using tablestest::FactorySide;

// Opens the information dialog over database files and compares its whole text with what the
// connections report. The dialog is given one callback per side and asks both on FormShow, so a
// test changes a connection and calls FormShow again to see the new text. The expected version
// comes from the connection itself, which keeps the tests free of a fixed number.
QString Version(const FactorySide &side)
{
    return side.Connection()->ServerVersion();
}

TEST(DBInfoDlgTest, ShowsBothSidesAndOnlyTheConnectedOnes)
{
    FactorySide source(QStringLiteral("source.mdb"));
    FactorySide target(QStringLiteral("target.mdb"));
    TDBInfoDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Database Information"));
    EXPECT_EQ(testsupport::shownText(tablestest::Child<QTabWidget>(dialog, "pgcInfo")->tabText(0)), QStringLiteral(" Info"));
    dialog.SetInfoSources([&] { return DBSideInfoText(QStringLiteral("Access"), source.Side.get()); },
                          [&] { return DBSideInfoText(QStringLiteral("Access"), target.Side.get()); });
    dialog.FormShow();
    // QString::arg replaces each occurrence of %1, so the source's version fills both sections.
    EXPECT_EQ(tablestest::Child<QPlainTextEdit>(dialog, "memInfo")->toPlainText(),
              QStringLiteral("[Source DB]\nDB Type: Access\nVersion: %1\n\n[Target DB]\nDB Type: Access\n"
                             "Version: %1\n")
                  .arg(Version(source)));
    // A disconnected side loses its whole section, heading and separating blank line included.
    target.Connection()->Disconnect();
    dialog.FormShow();
    EXPECT_EQ(tablestest::Child<QPlainTextEdit>(dialog, "memInfo")->toPlainText(),
              QStringLiteral("[Source DB]\nDB Type: Access\nVersion: %1\n").arg(Version(source)));
    tablestest::Child<QPushButton>(dialog, "btnCopy")->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), tablestest::Child<QPlainTextEdit>(dialog, "memInfo")->toPlainText());
}

TEST(DBInfoDlgTest, AGenuineFileSaysWhatItIs)
{
    const QString fixture = testsupport::genuineFixturesDir() + QStringLiteral("/fruit.mdb");
    if (!QFile::exists(fixture))
        GTEST_SKIP() << "genuine fixtures not found at " << fixture.toStdString();
    // Work is done on a copy so that the fixture itself stays as it is.
    const QString copy = testsupport::freshDir(QStringLiteral("genuine")) + QStringLiteral("/fruit.mdb");
    ASSERT_TRUE(QFile::copy(fixture, copy));
    // QFile::copy carries the permissions over, so a write-protected fixture would give a
    // write-protected copy. With writing allowed again, the "read-only" expected below does not
    // come from the file's permissions.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    FactorySide genuine(copy, true);
    TDBInfoDlg dialog;
    // The second callback returns an empty text, which leaves out the target section.
    dialog.SetInfoSources([&] { return DBSideInfoText(QStringLiteral("Access"), genuine.Side.get()); },
                          [] { return QString(); });
    dialog.FormShow();
    EXPECT_EQ(tablestest::Child<QPlainTextEdit>(dialog, "memInfo")->toPlainText(),
              QStringLiteral("[Source DB]\nDB Type: Access\nVersion: %1\nFile: genuine Microsoft Access database "
                             "(Jet 4), read-only\n")
                  .arg(Version(genuine)));
    EXPECT_TRUE(genuine.Tables().contains(QStringLiteral("Fruit Salad")));
}

} // namespace
