// The import settings of "config.ini" in the program's folder: read at
// start-up, read again on request, and a broken folder counting as no file.
#include "database/UDBImportSettings.h"

#include "tests/support/TestSupport.h"
#include "foundation/USystemUtil.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Replaces any earlier content and writes the bytes as given, without translating line ends. The
// file is closed when the function returns, so a Load that follows sees all of it. ASSERT_TRUE
// needs a function returning void.
void WriteFile(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The settings are static and outlive a test, so they are cleared on both sides of each one, and
// the file is removed too.
class ImportSettings : public testing::Test
{
protected:
    void SetUp() override { TDBImportSettings::Clear(); }
    void TearDown() override
    {
        QFile::remove(TDBImportSettings::ConfigFileName());
        TDBImportSettings::Clear();
    }
};

TEST_F(ImportSettings, ReadsTheProgramFolderFileAgainOnRequest)
{
    const QString file = TDBImportSettings::ConfigFileName();
    EXPECT_EQ(file, AppDataSubFolder(QStringLiteral("Tarnwick")) + QStringLiteral("config.ini"));
    TDBImportSettings::Load();
    EXPECT_EQ(TDBImportSettings::DefaultFieldType(), QString());

    // Section and key are written in lower case here and must still be found. The quotes and the
    // blank behind them do not belong to the value.
    WriteFile(file, "[DBRead]\r\nReadBuffer=10\r\n[dbimport]\r\ndefaultfieldtype = \"Text(100)\" \r\n");
    EXPECT_EQ(TDBImportSettings::DefaultFieldType(), QString());
    TDBImportSettings::Load();
    EXPECT_EQ(TDBImportSettings::DefaultFieldType(), QStringLiteral("Text(100)"));

    // Loading a file without the key has to reset the value, not keep Text(100) from the load
    // before.
    WriteFile(file, "[DBImport]\r\nOther=1\r\n");
    TDBImportSettings::Load();
    EXPECT_EQ(TDBImportSettings::DefaultFieldType(), QString());
}

TEST_F(ImportSettings, UnusableFolderCountsAsNoSettingsFile)
{
    // An ordinary file stands where the data folder should be, so no subfolder can be created
    // below it.
    const QString blocker = testsupport::freshDir() + QStringLiteral("/not-a-folder");
    WriteFile(blocker, "x");
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", blocker.toLocal8Bit());
    EXPECT_EQ(TDBImportSettings::ConfigFileName(), QString());
    EXPECT_NO_THROW(TDBImportSettings::Load());
    EXPECT_EQ(TDBImportSettings::DefaultFieldType(), QString());
    // Must be restored before TearDown, which asks for the config file name again in order to
    // delete the file.
    qputenv("XDG_DATA_HOME", saved);
}

} // namespace
