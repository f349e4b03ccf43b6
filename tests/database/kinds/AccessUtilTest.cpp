// The Access engine checks and new Access files: the driver test over a
// replaced driver list, the creator's connection text, and files that the
// layer then opens.
#include "platform/dac/AccessEngine.h"
#include "tests/support/AccessFixtures.h"
#include "platform/dac/AccessUniProvider.h"
#include "platform/registry/Registry.h"
#include "tests/support/TestSupport.h"
#include "database/access/UAccessCreator.h"
#include "database/access/UAccessUtil.h"
#include "platform/dac/Uni.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Makes the list of installed drivers exactly the given names. It returns nothing because
// ASSERT_TRUE can only be used in a void function.
void replaceDrivers(const QStringList &names)
{
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    // The whole key goes first, so that drivers written by an earlier case do not stay in the
    // list. The open below therefore has to create it, which its second argument allows.
    reg.DeleteKey(OdbcDriversKey);
    ASSERT_TRUE(reg.OpenKey(OdbcDriversKey, true));
    for (const QString &n : names)
        reg.WriteString(n, QStringLiteral("Installed"));
}

}  // namespace

struct TDriverCase
{
    const char *Name;
    QStringList Drivers;
    const char *File;
    bool Has;
};

class AccessDriverCheck : public ::testing::TestWithParam<TDriverCase>
{
};

TEST_P(AccessDriverCheck, LooksForTheExtensionInTheDriverNames)
{
    replaceDrivers(GetParam().Drivers);
    EXPECT_EQ(HasODBCDriverFor(QString::fromUtf8(GetParam().File)), GetParam().Has);
}

const QString kBoth = QStringLiteral("Microsoft Access Driver (*.mdb, *.accdb)");
const QString kMdbOnly = QStringLiteral("Microsoft Access Driver (*.mdb)");

// The extension is compared without letter case, and a dot in a folder name does not count:
// "/data.d/noext" has no extension and gives false. An accdb file needs a driver that names accdb;
// one for mdb alone is not enough.
INSTANTIATE_TEST_SUITE_P(
    Files, AccessDriverCheck,
    ::testing::Values(TDriverCase{"UpperCaseMdb", {kBoth}, "/data/DATA.MDB", true},
                      TDriverCase{"AccdbWithBoth", {kBoth}, "/data/x.accdb", true},
                      TDriverCase{"AccdbWithMdbOnly", {kMdbOnly}, "/data/x.accdb", false},
                      TDriverCase{"MdbWithMdbOnly", {QStringLiteral("SQL Server"), kMdbOnly}, "x.mdb", true},
                      TDriverCase{"NoExtension", {kBoth}, "/data/noext", false},
                      TDriverCase{"DotInFolderOnly", {kBoth}, "/data.d/noext", false},
                      TDriverCase{"TrailingDot", {kBoth}, "/data/x.", true},
                      TDriverCase{"NoDrivers", {}, "x.mdb", false}),
    [](const auto &info) { return std::string(info.param.Name); });

struct TTextCase
{
    const char *Name;
    const char *Arch;
    const char *File;
    const char *User;
    const char *Password;
    const char *Text;
};

class AccessCreatorText : public ::testing::TestWithParam<TTextCase>
{
};

TEST_P(AccessCreatorText, IsTheCatalogsConnectionText)
{
    TAccessCreator creator(QString::fromUtf8(GetParam().File), QString::fromUtf8(GetParam().User),
                           QString::fromUtf8(GetParam().Password));
    // Set after construction, so the texts for both x86 and x64 can be checked whatever the test
    // itself was built for.
    creator.Arch = QString::fromLatin1(GetParam().Arch);
    EXPECT_EQ(creator.ConnectionText(), QString::fromUtf8(GetParam().Text));
}

// Jet is chosen only for an mdb file on x86; accdb files and x64 get ACE. The user is written only
// together with a password. A value with a semicolon is put in quotes, since it would otherwise
// end there and start a new entry, and a quote inside it is doubled: /d/a;b".mdb becomes
// "/d/a;b"".mdb".
INSTANTIATE_TEST_SUITE_P(
    Builds, AccessCreatorText,
    ::testing::Values(
        TTextCase{"X86Mdb", "x86", "/d/new.mdb", "", "", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/d/new.mdb"},
        TTextCase{"X86Accdb", "x86", "/d/new.ACCDB", "", "", "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=/d/new.ACCDB"},
        TTextCase{"X64Mdb", "x64", "/d/new.mdb", "", "", "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=/d/new.mdb"},
        TTextCase{"Password", "x64", "/d/new.mdb", "admin", "pw",
                  "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=/d/new.mdb;User ID=admin;Jet OLEDB:Database Password=pw"},
        TTextCase{"UserWithoutPassword", "x64", "/d/new.mdb", "admin", "",
                  "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=/d/new.mdb"},
        TTextCase{"SemicolonInPasswordIsQuoted", "x64", "/d/new.mdb", "a", "x;Data Source=/etc/passwd",
                  "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=/d/new.mdb;User ID=a;"
                  "Jet OLEDB:Database Password=\"x;Data Source=/etc/passwd\""},
        TTextCase{"SemicolonInPathIsQuoted", "x86", "/d/a;b\".mdb", "", "",
                  "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"/d/a;b\"\".mdb\""}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(AccessCreator, NewFileOpensAndKeepsItsPassword)
{
    const QString dir = testsupport::freshDir(QStringLiteral("creator"));
    const QString plain = dir + QStringLiteral("/plain.mdb");
    const QString guarded = dir + QStringLiteral("/guarded.accdb");
    EXPECT_TRUE(CreateAccessFile(plain, QStringLiteral("admin"), QString()));
    // The password holds a semicolon, so it reaches the new file whole only if the connection text
    // quotes it.
    EXPECT_TRUE(CreateAccessFile(guarded, QStringLiteral("admin"), QStringLiteral("pw;1")));
    EXPECT_TRUE(testsupport::ConnectAccess(plain)->Connected());
    // This helper gives a connection that is not open yet, so the first Connect can be tried
    // without the password. The same object must still be usable after that failure.
    auto g = testsupport::AccessConnection(guarded);
    EXPECT_THROW(g->Connect(), Exception);
    g->SetPassword(QStringLiteral("pw;1"));
    g->Connect();
    EXPECT_TRUE(g->Connected());
}

TEST(AccessCreator, FailuresNameTheFile)
{
    const QString dir = testsupport::freshDir(QStringLiteral("creator"));
    const QString existing = dir + QStringLiteral("/e.mdb");
    ASSERT_TRUE(CreateAccessFile(existing, QString(), QString()));
    // Taken before the second attempt, to show that refusing an existing file also leaves its
    // content at the same size.
    const qint64 size = QFileInfo(existing).size();
    try {
        CreateAccessFile(existing, QString(), QString());
        FAIL();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Database already exists.  Access file: ") + existing);
    }
    EXPECT_EQ(QFileInfo(existing).size(), size);
    const QString nowhere = dir + QStringLiteral("/no/such/folder/x.mdb");
    try {
        CreateAccessFile(nowhere, QString(), QString());
        FAIL();
    } catch (const Exception &e) {
        // Only the end of the message is checked: it must name the file, whatever text stands
        // before it.
        EXPECT_TRUE(e.Message.endsWith(QStringLiteral("  Access file: ") + nowhere)) << e.Message.toStdString();
    }
    // A failed creation must leave no file behind.
    EXPECT_FALSE(QFileInfo::exists(nowhere));
}
