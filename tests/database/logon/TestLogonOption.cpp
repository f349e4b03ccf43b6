// Logon options on the real registry and INI files: the history layout
// (escaped names, listing order, last servers), the password rules of each
// place, old entries, the typed SSH values that must be present, the
// command-line keys and text, and the refusals that keep a stored password
// from changing.
#include "database/access/UAccessDBLogonOption.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/IniFiles.h"
#include "platform/registry/Registry.h"
#include "tests/support/TestSupport.h"
#include "TunnelTestUtil.h"
#include "database/USSHConnection.h"
#include "database/USSHConnectionOption.h"
#include "platform/dac/Uni.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include <sys/stat.h>

using sshtest::MessageOf;

namespace {

// Kept without a leading backslash, as GetRegistryBaseKey() returns it. The registry calls in
// these tests put one in front.
const QString BaseKey = QStringLiteral("Software\\Quorvale\\AccessList");

// Every value of an Access logon set, the tunnel's too; the passwords
// enciphered, as they are always stored.
void FillLogon(TAccessDBLogonOption &o)
{
    // The object holds passwords in clear text. PasswordEncrypted describes the stored form, and
    // loading gives the clear text back.
    o.Password = QStringLiteral("secret");
    o.SavePassword = true;
    o.PasswordEncrypted = true;
    o.UseUnicode = QStringLiteral("True");
    o.UseSSH = true;
    o.SSHOption()->SSHHost = QStringLiteral("gate.example");
    // Differs from the default port 22, so a port lost on the way can not pass as a kept one.
    o.SSHOption()->SSHPort = 2222;
    o.SSHOption()->SSHUserName = QStringLiteral("hop");
    o.SSHOption()->SSHSavePassword = true;
    o.SSHOption()->SSHPassword = QStringLiteral("password");
    o.SSHOption()->SSHPasswordEncrypted = true;
    o.Username = QStringLiteral("Admin");
    o.Database = QStringLiteral("/data/a.mdb");
}

class LogonOptionTest : public ::testing::Test
{
protected:
    // Clears the whole history before each test, since entries left by an earlier one would show
    // up in listings and last servers.
    void SetUp() override
    {
        TRegistry registry;
        registry.SetRootKey(HKEY_CURRENT_USER);
        registry.DeleteKey(QStringLiteral("\\") + BaseKey);
    }

    // Creates the key when it is missing, which the tests use to plant entries by hand. A test
    // that wants to prove that nothing was stored must not use it, because the call itself would
    // make the key. The return value is the registry passed in.
    static TRegistry &Open(TRegistry &registry, const QString &key)
    {
        registry.SetRootKey(HKEY_CURRENT_USER);
        EXPECT_TRUE(registry.OpenKey(QStringLiteral("\\") + key, true));
        return registry;
    }

    // Brings both kinds of line end to a single newline, so the expected texts can be written in
    // one form.
    static QString IniText(const QString &fileName)
    {
        return QString::fromUtf8(sshtest::ReadAll(fileName)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
};

// Looks at the stored values themselves before loading them into a new object. A round trip alone
// would also pass if saving and loading shared the same mistake.
TEST_F(LogonOptionTest, RegistryRoundTripKeepsEveryValue)
{
    TAccessDBLogonOption saved;
    FillLogon(saved);
    saved.SaveToRegistry(QStringLiteral("Admin@/data/a.mdb"));

    TRegistry registry;
    Open(registry, BaseKey + QStringLiteral("\\Admin@/data/a.mdb"));
    // The INI test expects the same stored text for the same password. A changed cipher would
    // still pass a round trip but would make existing entries unreadable, and this comparison
    // catches that.
    EXPECT_EQ(registry.ReadString(QStringLiteral("Password")), QStringLiteral("C6C29806552C0F3C"));
    EXPECT_EQ(registry.ReadString(QStringLiteral("SSHPassword")), QStringLiteral("B092D9E9C0ACB5F4"));
    EXPECT_TRUE(registry.ReadBool(QStringLiteral("PasswordEncrypted")));
    EXPECT_EQ(registry.ReadInteger(QStringLiteral("SSHPort")), 2222);
    // The names come in the order of writing. The history spells "Save Password" with a blank,
    // unlike the INI key, and holds no DBType.
    EXPECT_EQ(registry.GetValueNames(),
              (QStringList{"Save Password", "PasswordEncrypted", "Password", "UseUnicode", "UseSSH", "SSHHost",
                           "SSHPort", "SSHUserName", "SSHSavePassword", "SSHPasswordEncrypted", "SSHPassword",
                           "Username", "Database"}));

    TAccessDBLogonOption loaded;
    loaded.LoadFromRegistry(QStringLiteral("Admin@/data/a.mdb"));
    EXPECT_EQ(loaded.Password, QStringLiteral("secret"));
    EXPECT_TRUE(loaded.SavePassword);
    EXPECT_TRUE(loaded.PasswordEncrypted);
    EXPECT_EQ(loaded.UseUnicode, QStringLiteral("True"));
    EXPECT_TRUE(loaded.UseSSH);
    EXPECT_EQ(loaded.SSHOption()->SSHHost, QStringLiteral("gate.example"));
    EXPECT_EQ(loaded.SSHOption()->SSHPort, 2222);
    EXPECT_EQ(loaded.SSHOption()->SSHUserName, QStringLiteral("hop"));
    EXPECT_TRUE(loaded.SSHOption()->SSHSavePassword);
    EXPECT_EQ(loaded.SSHOption()->SSHPassword, QStringLiteral("password"));
    EXPECT_EQ(loaded.Username, QStringLiteral("Admin"));
    EXPECT_EQ(loaded.Database, QStringLiteral("/data/a.mdb"));
}

// SavePassword is left at its default, which is off. The password values are still written, but
// empty, so an older stored password under the same name would be replaced.
TEST_F(LogonOptionTest, SavePasswordOffStoresNoPasswordInTheRegistry)
{
    TAccessDBLogonOption saved;
    saved.Password = QStringLiteral("secret");
    saved.UseSSH = true;
    saved.SSHOption()->SSHPassword = QStringLiteral("hidden");
    saved.SaveToRegistry(QStringLiteral("x.mdb"));
    TRegistry registry;
    Open(registry, BaseKey + QStringLiteral("\\x.mdb"));
    EXPECT_TRUE(registry.ValueExists(QStringLiteral("Password")));
    EXPECT_EQ(registry.ReadString(QStringLiteral("Password")), QString());
    EXPECT_EQ(registry.ReadString(QStringLiteral("SSHPassword")), QString());
    EXPECT_FALSE(registry.ReadBool(QStringLiteral("Save Password")));

    TAccessDBLogonOption loaded;
    // Loading has to overwrite a password already held by the object, or the old one would be used
    // with the newly loaded entry.
    loaded.Password = QStringLiteral("stale");
    loaded.LoadFromRegistry(QStringLiteral("x.mdb"));
    EXPECT_EQ(loaded.Password, QString());
    EXPECT_FALSE(loaded.SavePassword);
}

TEST_F(LogonOptionTest, RegistryFileIsReadableByTheUserOnly)
{
    TAccessDBLogonOption saved;
    saved.Password = QStringLiteral("secret");
    saved.SavePassword = true;
    saved.SaveToRegistry(QStringLiteral("x.mdb"));
    struct stat st{};
    ASSERT_EQ(::stat(QFile::encodeName(TRegistry::StoreFileName(HKEY_CURRENT_USER)).constData(), &st), 0);
    // The mask picks the rights of group and others, which must all be off. A mode of 0600 gives
    // 0, while 0644 would give 044.
    EXPECT_EQ(st.st_mode & 0077, 0u);
}

struct NameCase
{
    const char *name;
    QString connectionName;
    // The escaped form, which must be a single key directly below the base key.
    QString subKey;
};

class HistoryName : public LogonOptionTest, public ::testing::WithParamInterface<NameCase>
{
};

TEST_P(HistoryName, IsStoredEscapedAndListedBack)
{
    const NameCase &c = GetParam();
    TAccessDBLogonOption option;
    option.Database = QStringLiteral("d.mdb");
    option.SaveToRegistry(c.connectionName);
    EXPECT_EQ(option.GetEntryKey(c.connectionName), BaseKey + QStringLiteral("\\") + c.subKey);
    TRegistry registry;
    Open(registry, BaseKey);
    EXPECT_EQ(registry.GetKeyNames(), QStringList{c.subKey});
    EXPECT_EQ(option.ListConnections(), QStringList{c.connectionName});
    TAccessDBLogonOption loaded;
    loaded.LoadFromRegistry(c.connectionName);
    EXPECT_EQ(loaded.Database, QStringLiteral("d.mdb"));
}

// Single slashes stay as they are, and so do the bracket, equals sign, semicolon and blank of the
// third name.
INSTANTIATE_TEST_SUITE_P(
    Names, HistoryName,
    ::testing::Values(NameCase{"WindowsPath", QStringLiteral("C:\\data\\a.mdb"), QStringLiteral("C://data//a.mdb")},
                      NameCase{"LinuxPath", QStringLiteral("/home/u/a.mdb"), QStringLiteral("/home/u/a.mdb")},
                      NameCase{"UserAndSpecials", QStringLiteral("Admin@/tmp/x]y=z;w [1].accdb"),
                               QStringLiteral("Admin@/tmp/x]y=z;w [1].accdb")}),
    [](const auto &info) { return std::string(info.param.name); });

// Plants an entry in an older escape, because saving now writes double slashes. Listing has to
// understand both forms.
TEST_F(LogonOptionTest, OlderSlashEscapeListsAsABackslash)
{
    TRegistry registry;
    Open(registry, BaseKey + QStringLiteral("\\C:_$slash$_data_$slash$_a.mdb"));
    registry.WriteString(QStringLiteral("Database"), QStringLiteral("C:\\data\\a.mdb"));
    TAccessDBLogonOption option;
    EXPECT_EQ(option.ListConnections(), QStringList{QStringLiteral("C:\\data\\a.mdb")});
}

TEST_F(LogonOptionTest, ListingCreatesTheBaseKeySkipsLastTimeAndSortsIgnoringCase)
{
    TAccessDBLogonOption option;
    // Listing an empty history gives an empty list and, as a side effect, creates the base key.
    EXPECT_EQ(option.ListConnections(), QStringList());
    TRegistry check;
    check.SetRootKey(HKEY_CURRENT_USER);
    EXPECT_TRUE(check.KeyExists(QStringLiteral("\\") + BaseKey));

    // Opening is enough to make the empty keys. They are made in the order b, LastTime, A, c and
    // must come back as A, b, c: LastTime lies among the entries but is no connection.
    for (const char *name : {"b.mdb", "LastTime", "A.mdb", "c.mdb"}) {
        TRegistry registry;
        Open(registry, BaseKey + QStringLiteral("\\") + QString::fromLatin1(name));
    }
    TStringList list;
    // A list that already has content is replaced, not extended.
    list.Add(QStringLiteral("left over"));
    option.ListConnections(list);
    EXPECT_EQ(list.ToStringList(), (QStringList{"A.mdb", "b.mdb", "c.mdb"}));
}

// The side goes into the middle of the value name: "Source" gives LastSourceServer and an empty
// side gives LastServer. The values lie in the base key itself, beside the entry keys, and do not
// overwrite one another.
TEST_F(LogonOptionTest, LastServerPerSide)
{
    TAccessDBLogonOption option;
    EXPECT_EQ(option.GetLastServer(QStringLiteral("Source")), QString());
    option.SetLastServer(QStringLiteral("/s.mdb"), QStringLiteral("Source"));
    option.SetLastServer(QStringLiteral("/d.mdb"), QStringLiteral("Dest"));
    option.SetLastServer(QStringLiteral("/one.mdb"), QString());
    EXPECT_EQ(option.GetLastServer(QStringLiteral("Source")), QStringLiteral("/s.mdb"));
    EXPECT_EQ(option.GetLastServer(QStringLiteral("Dest")), QStringLiteral("/d.mdb"));
    EXPECT_EQ(option.GetLastServer(QString()), QStringLiteral("/one.mdb"));
    TRegistry registry;
    Open(registry, BaseKey);
    EXPECT_EQ(registry.ReadString(QStringLiteral("LastSourceServer")), QStringLiteral("/s.mdb"));
    EXPECT_EQ(registry.ReadString(QStringLiteral("LastServer")), QStringLiteral("/one.mdb"));
}

// An entry with just a password and a database must still load. Without the PasswordEncrypted flag
// the stored text is taken as the password itself and is not deciphered.
TEST_F(LogonOptionTest, OldEntryWithoutTheFlagsReadsThePasswordAsItStands)
{
    TRegistry registry;
    Open(registry, BaseKey + QStringLiteral("\\old.mdb"));
    registry.WriteString(QStringLiteral("Password"), QStringLiteral("plain text"));
    registry.WriteString(QStringLiteral("Database"), QStringLiteral("/old.mdb"));
    TAccessDBLogonOption option;
    option.LoadFromRegistry(QStringLiteral("old.mdb"));
    EXPECT_EQ(option.Password, QStringLiteral("plain text"));
    EXPECT_FALSE(option.PasswordEncrypted);
    EXPECT_FALSE(option.SavePassword);
    EXPECT_FALSE(option.UseSSH);
    // A missing value reads as "0" from the registry, while a missing key in an INI section gives
    // "False".
    EXPECT_EQ(option.UseUnicode, QStringLiteral("0"));
    EXPECT_EQ(option.Username, QString());
    EXPECT_EQ(option.Database, QStringLiteral("/old.mdb"));
}

struct MissingValueCase
{
    const char *name;
    // The value left out of the entry. Empty means that both typed values are written.
    QString missing;
    QString message;
};

class MissingTypedSshValue : public LogonOptionTest, public ::testing::WithParamInterface<MissingValueCase>
{
};

// With UseSSH on, the port number and the save flag have to be there, or the load raises. Text
// values may be missing: the case with neither typed value left out has no SSHUserName and no
// SSHPassword and still loads.
TEST_P(MissingTypedSshValue, FailsTheLoadWithTheRegistryReadError)
{
    TRegistry registry;
    Open(registry, BaseKey + QStringLiteral("\\ssh.mdb"));
    registry.WriteBool(QStringLiteral("UseSSH"), true);
    registry.WriteString(QStringLiteral("SSHHost"), QStringLiteral("gate"));
    if (GetParam().missing != QLatin1String("SSHPort"))
        registry.WriteInteger(QStringLiteral("SSHPort"), 22);
    if (GetParam().missing != QLatin1String("SSHSavePassword"))
        registry.WriteBool(QStringLiteral("SSHSavePassword"), false);
    TAccessDBLogonOption option;
    EXPECT_EQ(MessageOf([&] { option.LoadFromRegistry(QStringLiteral("ssh.mdb")); }), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Values, MissingTypedSshValue,
    ::testing::Values(MissingValueCase{"SSHPort", QStringLiteral("SSHPort"), QStringLiteral("Failed to get data for 'SSHPort'")},
                      MissingValueCase{"SSHSavePassword", QStringLiteral("SSHSavePassword"),
                                       QStringLiteral("Failed to get data for 'SSHSavePassword'")},
                      MissingValueCase{"NoneMissing", QString(), QStringLiteral("<no exception>")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LogonOptionTest, IniSectionKeysAndTheirOrder)
{
    const QString file = testsupport::freshDir(QStringLiteral("ini")) + QStringLiteral("/s.session");
    TAccessDBLogonOption option;
    option.Password = QStringLiteral("secret");
    option.SavePassword = false; // an unattended run needs the password all the same
    option.UseUnicode = QStringLiteral("True");
    option.UseSSH = true;
    option.SSHOption()->SSHHost = QStringLiteral("gate");
    // The port is written to the section even though it equals the default.
    option.SSHOption()->SSHPort = 22;
    option.SSHOption()->SSHUserName = QStringLiteral("hop");
    option.SSHOption()->SSHPassword = QStringLiteral("password");
    option.Username = QStringLiteral("Admin");
    option.Database = QStringLiteral("/data/a.mdb");
    option.SaveToIni(file, QStringLiteral("SourceDB"));
    // The comparison covers the key order as well. Both passwords are written enciphered with
    // their flags at 1, although the object did not set those flags and SavePassword is 0.
    // UseUnicode is held as "True" but written as 1.
    EXPECT_EQ(IniText(file), QStringLiteral("[SourceDB]\n"
                                            "SavePassword=0\n"
                                            "PasswordEncrypted=1\n"
                                            "Password=C6C29806552C0F3C\n"
                                            "UseUnicode=1\n"
                                            "UseSSH=1\n"
                                            "DBType=Access\n"
                                            "SSHHost=gate\n"
                                            "SSHPort=22\n"
                                            "SSHUserName=hop\n"
                                            "SSHSavePassword=0\n"
                                            "SSHPasswordEncrypted=1\n"
                                            "SSHPassword=B092D9E9C0ACB5F4\n"
                                            "Username=Admin\n"
                                            "Database=/data/a.mdb\n"));

    TAccessDBLogonOption loaded;
    // The section was saved as "SourceDB", so this also shows that section names are found
    // regardless of case.
    loaded.LoadFromIni(file, QStringLiteral("sourcedb"));
    EXPECT_EQ(loaded.Password, QStringLiteral("secret"));
    EXPECT_FALSE(loaded.SavePassword);
    EXPECT_EQ(loaded.UseUnicode, QStringLiteral("True"));
    EXPECT_TRUE(loaded.UseSSH);
    EXPECT_EQ(loaded.SSHOption()->SSHPassword, QStringLiteral("password"));
    EXPECT_EQ(loaded.SSHOption()->SSHUserName, QStringLiteral("hop"));
    EXPECT_EQ(loaded.Database, QStringLiteral("/data/a.mdb"));
}

struct IniReadCase
{
    const char *name;
    // The complete text of the file. The test loads [TargetDB] in each case, so a text with
    // another section stands for a missing one.
    QString section;
    bool savePassword;
    QString password;
    QString useUnicode;
    bool useSSH;
    // What the port must be after loading. 22 is the default when the section names none.
    int sshPort;
    // A flag that is no number: the message that refuses it (file, section,
    // key, value).
    QString refusal = QString();
};

class IniRead : public LogonOptionTest, public ::testing::WithParamInterface<IniReadCase>
{
};

// Flags are read as integers, so -1 counts as true while the word "true" is refused. Missing keys
// leave a usable default instead of raising.
TEST_P(IniRead, BooleansAreIntegersAndMissingKeysGiveTheDefaults)
{
    const QString file = testsupport::freshDir(QStringLiteral("ini")) + QStringLiteral("/r.session");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(GetParam().section.toUtf8());
    f.close();
    TAccessDBLogonOption option;
    // A refused file is checked by its message alone; the expected values in such a row are not
    // looked at.
    if (!GetParam().refusal.isEmpty()) {
        try {
            option.LoadFromIni(file, QStringLiteral("TargetDB"));
            FAIL() << "no error";
        } catch (const Exception &e) {
            // The path is new for each run, so the row holds %1 in its place and the path is put
            // in here.
            EXPECT_EQ(e.Message, GetParam().refusal.arg(file));
        }
        return;
    }
    option.LoadFromIni(file, QStringLiteral("TargetDB"));
    EXPECT_EQ(option.SavePassword, GetParam().savePassword);
    EXPECT_EQ(option.Password, GetParam().password);
    EXPECT_EQ(option.UseUnicode, GetParam().useUnicode);
    EXPECT_EQ(option.UseSSH, GetParam().useSSH);
    EXPECT_EQ(option.SSHOption()->SSHPort, GetParam().sshPort);
}

// The port 70000 lies above the limit of 65535 and is refused, not cut down. The password without
// its flag comes back exactly as written, though it looks enciphered. In the last row UseSSH=1
// stands in [Other] and must have no effect on [TargetDB].
INSTANTIATE_TEST_SUITE_P(
    Sections, IniRead,
    ::testing::Values(
        IniReadCase{"TrueWordIsRefused", QStringLiteral("[TargetDB]\nSavePassword=true\nUseUnicode=True\n"), false,
                    QString(), QStringLiteral("False"), false, 22,
                    QStringLiteral("The session file \"%1\" holds \"true\" in [TargetDB] SavePassword, which is no "
                                   "flag: \"0\" (no) or \"1\" (yes) is accepted.")},
        IniReadCase{"SshPortOutOfRangeIsRefused", QStringLiteral("[TargetDB]\nUseSSH=1\nSSHPort=70000\n"), false,
                    QString(), QStringLiteral("False"), true, 22,
                    QStringLiteral("The session file \"%1\" holds \"70000\" in [TargetDB] SSHPort, which is not a "
                                   "whole number from 1 to 65535.")},
        IniReadCase{"MinusOneReadsTrue", QStringLiteral("[TargetDB]\nSavePassword=-1\nUseUnicode=-1\n"), true,
                    QString(), QStringLiteral("True"), false, 22},
        IniReadCase{"PlainPasswordWithoutFlag", QStringLiteral("[TargetDB]\nPassword=C6C29806552C0F3C\n"), false,
                    QStringLiteral("C6C29806552C0F3C"), QStringLiteral("False"), false, 22},
        IniReadCase{"SshPortDefault", QStringLiteral("[TargetDB]\nUseSSH=1\nSSHHost=gate\n"), false, QString(),
                    QStringLiteral("False"), true, 22},
        IniReadCase{"EmptySection", QStringLiteral("[Other]\nUseSSH=1\n"), false, QString(), QStringLiteral("False"),
                    false, 22}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LogonOptionTest, IniFileWithPasswordsIsMadeUserOnlyAndKeepsItsOtherLines)
{
    const QString dir = testsupport::freshDir(QStringLiteral("ini"));
    const QString fresh = dir + QStringLiteral("/new.session");
    TAccessDBLogonOption option;
    option.Password = QStringLiteral("secret");
    option.SaveToIni(fresh, QStringLiteral("SourceDB"));
    struct stat st{};
    ASSERT_EQ(::stat(QFile::encodeName(fresh).constData(), &st), 0);
    // Compares the full mode: the owner may read and write, and nobody has any other right.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    const QString existing = dir + QStringLiteral("/old.session");
    {
        // The block closes the file, so its text is on disk before the mode is changed and the
        // option is saved into it.
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Session]\nName=Copy\n");
    }
    ::chmod(QFile::encodeName(existing).constData(), 0644);
    // Saving into a file that others could read, mode 0644, has to narrow it to 0600 as well. The
    // section of other content must stay in front unchanged.
    option.SaveToIni(existing, QStringLiteral("TargetDB"));
    ASSERT_EQ(::stat(QFile::encodeName(existing).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(IniText(existing).startsWith(QStringLiteral("[Session]\nName=Copy\n")));
}

struct UnstorableCase
{
    const char *name;
    bool toIni;
    // Sets the save flag of the database password and of the tunnel password alike.
    bool savePassword;
    // Puts the unstorable text into the tunnel password instead of the database password, so one
    // of the two is bad in each case.
    bool sshPassword;
    QString expected;
};

class UnstorablePasswordOption : public LogonOptionTest, public ::testing::WithParamInterface<UnstorableCase>
{
};

// The check has to come before the first write. Otherwise a refusal would leave half an entry, or
// an INI file without its password.
TEST_P(UnstorablePasswordOption, IsRefusedBeforeAnythingIsWritten)
{
    const UnstorableCase &c = GetParam();
    // The last character is U+0101, which lies above the limit of U+00FF named in the refusal.
    const QString bad = QStringLiteral("caf") + QChar(char16_t(0x0101));
    const QString file = testsupport::freshDir(QStringLiteral("ini")) + QStringLiteral("/u.session");
    TAccessDBLogonOption option;
    option.SavePassword = c.savePassword;
    option.UseSSH = true;
    option.SSHOption()->SSHSavePassword = c.savePassword;
    option.Database = QStringLiteral("/u.mdb");
    if (c.sshPassword)
        option.SSHOption()->SSHPassword = bad;
    else
        option.Password = bad;
    const QString message = MessageOf([&] {
        if (c.toIni)
            option.SaveToIni(file, QStringLiteral("SourceDB"));
        else
            option.SaveToRegistry(QStringLiteral("u.mdb"));
    });
    EXPECT_EQ(message, c.expected);
    if (c.expected != QLatin1String("<no exception>")) {
        TRegistry registry;
        registry.SetRootKey(HKEY_CURRENT_USER);
        // Opens for reading, since opening with creation would itself make the key that must not
        // exist. "Save Password" is the first value a save writes, so its absence shows that the
        // save did not begin.
        EXPECT_FALSE(registry.OpenKeyReadOnly(QStringLiteral("\\") + BaseKey + QStringLiteral("\\u.mdb")) &&
                     registry.ValueExists(QStringLiteral("Save Password")));
        EXPECT_EQ(sshtest::ReadAll(file), QByteArray());
    }
}

// Names the offending code point but not the password. For the tunnel password the same text
// follows the prefix "SSH: ".
const QString RefusedText = QStringLiteral("The password can not be stored: it contains the character U+0101, "
                                           "and only characters up to U+00FF can be kept.");

// The history refuses a password just when it would store it, so the case with the save flag off
// passes. The INI section stores the password whatever the flag says and therefore refuses with
// the flag off too.
INSTANTIATE_TEST_SUITE_P(
    Places, UnstorablePasswordOption,
    ::testing::Values(UnstorableCase{"RegistrySaved", false, true, false, RefusedText},
                      UnstorableCase{"RegistryNotSaved", false, false, false, QStringLiteral("<no exception>")},
                      UnstorableCase{"IniAlwaysStores", true, false, false, RefusedText},
                      UnstorableCase{"IniSshPassword", true, false, true, QStringLiteral("SSH: ") + RefusedText},
                      UnstorableCase{"RegistrySshPassword", false, true, true, QStringLiteral("SSH: ") + RefusedText}),
    [](const auto &info) { return std::string(info.param.name); });

struct CmdLineCase
{
    const char *name;
    // Arguments in the form key=value, as they arrive after the shell has removed its quotes.
    QStringList arguments;
    QString username;
    QString password;
    QString database;
    QString useUnicode;
};

// Needs no registry and no file, so it does without the fixture that clears the history.
class CommandLineKeys : public ::testing::TestWithParam<CmdLineCase>
{
};

TEST_P(CommandLineKeys, LoadTheOption)
{
    const CmdLineCase &c = GetParam();
    TAccessDBLogonOption option;
    option.LoadFromCmdLine(TStringList(c.arguments));
    EXPECT_EQ(option.Username, c.username);
    EXPECT_EQ(option.Password, c.password);
    EXPECT_EQ(option.Database, c.database);
    EXPECT_EQ(option.UseUnicode, c.useUnicode);
}

// An empty access_database= counts as not given, so the general key "database" is used; when both
// have a value, the Access key wins. Values are trimmed at both ends while inner blanks stay: " p
// w " becomes "p w". The Unicode value is also put in lower case, and without a key it is "False".
INSTANTIATE_TEST_SUITE_P(
    Keys, CommandLineKeys,
    ::testing::Values(
        CmdLineCase{"FallbackKeys", {"database=c:\\x.mdb", "access_database=", "username=u", "password=p"},
                    "u", "p", "c:\\x.mdb", "False"},
        CmdLineCase{"AccessKeysWin", {"database=/a.mdb", "access_database=/b.mdb", "username=u", "access_username=v"},
                    "v", "", "/b.mdb", "False"},
        CmdLineCase{"UnicodeLowerCased", {"access_unicode= TRUE "}, "", "", "", "true"},
        CmdLineCase{"KeysIgnoreCase", {"ACCESS_DATABASE=/c.mdb", "Access_Password= p w "}, "", "p w", "/c.mdb", "False"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CommandLineText, QuotesEveryValue)
{
    TAccessDBLogonOption option;
    option.Username = QStringLiteral("Admin");
    option.Password = QStringLiteral("secret");
    option.Database = QStringLiteral("/data/a b.mdb");
    option.UseUnicode = QStringLiteral("True");
    // The text begins with a blank, so it can be put directly behind a program name. The quotes
    // keep the blank in "/data/a b.mdb" from splitting the argument.
    EXPECT_EQ(option.GetCmdLineText(), QStringLiteral(" access_username=\"Admin\" access_password=\"secret\" "
                                                      "access_database=\"/data/a b.mdb\" access_unicode=\"True\""));
    EXPECT_EQ(MaskCmdLinePassword(option.GetCmdLineText()),
              QStringLiteral(" access_username=\"Admin\" access_password=\"******\" "
                             "access_database=\"/data/a b.mdb\" access_unicode=\"True\""));
}

// Values are escaped for a shell within double quotes. The mask has to understand the same
// escapes, or it would stop at the first quote inside the password and show the rest.
TEST(CommandLineText, AQuoteInAValueNeitherAddsKeysNorLeaksThePassword)
{
    TAccessDBLogonOption option;
    option.Username = QStringLiteral("a\"b");
    // Holds what has a meaning between double quotes: a quote that would end the value, a
    // variable, a command in backquotes, and a final backslash that would swallow the closing
    // quote.
    option.Password = QStringLiteral("x\" access_database=\"/etc/passwd\" tail$HOME`id`\\");
    option.Database = QStringLiteral("/data/$x.mdb");
    option.UseUnicode = QStringLiteral("False");
    const QString text = option.GetCmdLineText();

    const QString masked = MaskCmdLinePassword(text);
    // The mask has six stars here too, although this password is much longer than the one in the
    // test above, so its length does not show. The other values keep their escapes.
    EXPECT_EQ(masked, QStringLiteral(" access_username=\"a\\\"b\" access_password=\"******\" "
                                     "access_database=\"/data/\\$x.mdb\" access_unicode=\"False\""));
    // Both words come from the password, one from behind its first quote and one from behind its
    // second. Finding either would mean that the mask ended too early.
    EXPECT_FALSE(masked.contains(QStringLiteral("passwd")));
    EXPECT_FALSE(masked.contains(QStringLiteral("tail")));

    // A shell reads the text back into exactly the four arguments.
    QProcess shell;
    // The shell's printf repeats its format for each argument, so one argument becomes one line.
    // The text supplies the blank after the format itself.
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("printf '%s\\n'") + text});
    ASSERT_TRUE(shell.waitForFinished(10000));
    // The output ends with a newline, and splitting would leave an empty last part without the
    // skip option.
    const QStringList lines = QString::fromUtf8(shell.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    TStringList values(lines);
    // More than four lines would mean that a value broke out of its quotes and became an argument
    // of its own.
    ASSERT_EQ(lines.size(), 4) << lines.join(QLatin1Char('|')).toStdString();
    TAccessDBLogonOption read;
    // Loading the split lines closes the circle: the values must equal the originals, with every
    // escape undone.
    read.LoadFromCmdLine(values);
    EXPECT_EQ(read.Username, option.Username);
    EXPECT_EQ(read.Password, option.Password);
    EXPECT_EQ(read.Database, option.Database);
}

TEST(AccessLogonOption, ValidateNamesTheProblem)
{
    TAccessDBLogonOption option;
    EXPECT_FALSE(option.Validate());
    EXPECT_EQ(option.ErrorMessage, QStringLiteral("Please choose Access file."));
    option.Database = testsupport::freshDir(QStringLiteral("v")) + QStringLiteral("/missing.mdb");
    EXPECT_FALSE(option.Validate());
    EXPECT_EQ(option.ErrorMessage, QStringLiteral("File ") + option.Database + QStringLiteral(" not exists."));
    // An empty file is enough for Validate(), which therefore tests that the file exists and not
    // that it is a database. Opening it is left to the logon.
    QFile f(option.Database);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(option.Validate());
}

struct DriverCase
{
    const char *name;
    QString database;
    // The driver option derived from the file name.
    QString driverVersion;
    // The path as the connection receives it, which differs from the option's path when separators
    // are doubled.
    QString connectionDatabase;
};

class ApplyToConnection : public ::testing::TestWithParam<DriverCase>
{
};

TEST_P(ApplyToConnection, SetsTheLogonValuesAndOptions)
{
    TUniConnection connection;
    // Stands for the server and port that a tunnel of an earlier logon would have left in the
    // connection.
    connection.SetServer(QStringLiteral("127.0.0.1"));
    connection.SetPort(4217);
    TAccessDBLogonOption option;
    option.Database = GetParam().database;
    option.Username = QStringLiteral("Admin");
    option.Password = QStringLiteral("pw");
    option.UseUnicode = QStringLiteral("True");
    option.ApplyToConnection(&connection);
    EXPECT_EQ(connection.SpecificOptions().Values(QStringLiteral("DriverVersion")), GetParam().driverVersion);
    EXPECT_EQ(connection.SpecificOptions().Values(QStringLiteral("UseUnicode")), QStringLiteral("True"));
    EXPECT_EQ(connection.Database(), GetParam().connectionDatabase);
    EXPECT_EQ(connection.Username(), QStringLiteral("Admin"));
    EXPECT_EQ(connection.Password(), QStringLiteral("pw"));
    // A file has no server: a tunnel of an earlier logon does not stay in the
    // connection's history name.
    EXPECT_EQ(connection.Server(), QString());
    EXPECT_EQ(connection.Port(), 0);
    // The history name is the user, an at sign and the path, here "Admin@" followed by the cleaned
    // path and not the one that was typed in.
    EXPECT_EQ(option.GetConnectionName(&connection), QStringLiteral("Admin@") + GetParam().connectionDatabase);

    TAccessDBLogonOption back;
    // Reads the values back into a new option, so both directions have to agree on the names of
    // the provider options.
    back.LoadFromConnection(&connection);
    EXPECT_EQ(back.Username, QStringLiteral("Admin"));
    EXPECT_EQ(back.Password, QStringLiteral("pw"));
    EXPECT_EQ(back.UseUnicode, QStringLiteral("True"));
}

// The extension of the file itself decides, in upper or lower case: DATA.ACCDB gives dvAccdb,
// while an .accdb in a folder name leaves dvAuto. Runs of slashes shrink to one, so
// /data//sub///a.mdb becomes /data/sub/a.mdb.
INSTANTIATE_TEST_SUITE_P(
    Files, ApplyToConnection,
    ::testing::Values(DriverCase{"UpperCaseAccdb", "/data/DATA.ACCDB", "dvAccdb", "/data/DATA.ACCDB"},
                      DriverCase{"Mdb", "/data/a.mdb", "dvAuto", "/data/a.mdb"},
                      DriverCase{"AccdbInFolderName", "/x.accdb/a.mdb", "dvAuto", "/x.accdb/a.mdb"},
                      DriverCase{"DoubledSeparators", "/data//sub///a.mdb", "dvAuto", "/data/sub/a.mdb"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DBLogonOption, DescriptionTypeNameAndBaseKey)
{
    TAccessDBLogonOption option;
    option.UseSSH = true;
    option.UseUnicode = QStringLiteral("True");
    // The flag UseSSH is shown as a number, -1 for true and 0 for false. UseUnicode is a text and
    // appears as it is held, so "0" is not turned into "False".
    EXPECT_EQ(option.GetDescription(), QStringLiteral("DBType: Access, UseSSH: -1, UseUnicode: True"));
    option.UseSSH = false;
    option.UseUnicode = QStringLiteral("0");
    EXPECT_EQ(option.GetDescription(), QStringLiteral("DBType: Access, UseSSH: 0, UseUnicode: 0"));
    EXPECT_EQ(option.GetTypeName(), QStringLiteral("Access"));
    EXPECT_EQ(option.GetRegistryBaseKey(), BaseKey);
}

// Replaces nothing but the kind, so the base key can be tested for kinds that have no option class
// of their own here.
class KindOption : public TAccessDBLogonOption
{
public:
    explicit KindOption(QString kind) : m_kind(std::move(kind)) {}
    QString GetDBType() const override { return m_kind; }

private:
    QString m_kind;
};

// The general rule appends "List" to the kind, as for Oracle. PostgreSQL and SQL Server have
// spellings of their own, and changing them would hide the stored history of those kinds.
TEST(DBLogonOption, BaseKeySpellsTwoKindsDifferently)
{
    EXPECT_EQ(KindOption(QStringLiteral("PostgreSQL")).GetRegistryBaseKey(),
              QStringLiteral("Software\\Quorvale\\PostgresList"));
    EXPECT_EQ(KindOption(QStringLiteral("SQL Server")).GetRegistryBaseKey(),
              QStringLiteral("Software\\Quorvale\\SqlServerList"));
    EXPECT_EQ(KindOption(QStringLiteral("Oracle")).GetRegistryBaseKey(), QStringLiteral("Software\\Quorvale\\OracleList"));
}

TEST(DBLogonOption, MovesTunnelSettingsBothWays)
{
    TAccessDBLogonOption option;
    option.SSHOption()->SSHHost = QStringLiteral("gate");
    option.SSHOption()->SSHPort = 2200;
    option.SSHOption()->SSHUserName = QStringLiteral("hop");
    option.SSHOption()->SSHPassword = QStringLiteral("pw");
    option.Database = QStringLiteral("/a.mdb");
    TUniConnection connection;
    TSSHConnection tunnel;
    // UseSSH is not set on the option, yet the tunnel receives its settings. Filling in the tunnel
    // object does not connect it.
    option.ApplyToConnectionAndSSH(&connection, &tunnel);
    EXPECT_EQ(tunnel.HostName, QStringLiteral("gate"));
    EXPECT_EQ(tunnel.Port, 2200);
    EXPECT_EQ(tunnel.UserName, QStringLiteral("hop"));
    EXPECT_EQ(tunnel.Password, QStringLiteral("pw"));
    EXPECT_EQ(connection.Database(), QStringLiteral("/a.mdb"));

    TAccessDBLogonOption back;
    // Set beforehand so that the load has to switch it off. The flag follows the state of the
    // tunnel, while host and port are copied even from an unconnected one.
    back.UseSSH = true;
    back.LoadFromConnectionAndSSH(&connection, &tunnel);
    EXPECT_FALSE(back.UseSSH); // the tunnel is not connected
    EXPECT_EQ(back.SSHOption()->SSHHost, QStringLiteral("gate"));
    EXPECT_EQ(back.SSHOption()->SSHPort, 2200);
    EXPECT_EQ(back.Database, QStringLiteral("/a.mdb"));
}

} // namespace

namespace {

// One change of a filled option per key of its table; Whole is false where
// the place drops other values by design (no password in the history
// without its save flag, no tunnel keys without UseSSH).
struct TLogonKeyChange
{
    QString Key;
    // Changes one value of an option filled by FillLogon(). The new value has to differ from the
    // one set there, or the comparison can see no change.
    std::function<void(TAccessDBLogonOption &)> Change;
    bool WholeInIni = true;
    bool WholeInRegistry = true;
};

// Uses the option's own comparison, so the test below checks that function together with saving
// and loading.
bool SameLogon(const TAccessDBLogonOption &a, const TAccessDBLogonOption &b)
{
    return TLogonOption::SameSettings(a, b);
}

} // namespace

// Ties the key table to the comparison and to both stores. A key added to the table fails this
// test until a change for it, or an entry in the fixed list, is added here.
TEST_F(LogonOptionTest, EveryKeyOfTheTableIsComparedAndSurvivesTheSectionAndTheHistory)
{
    using T = TAccessDBLogonOption;
    // The flags at the end of a row say whether the complete option comes back from the section
    // and from the history. Without SavePassword the history drops the password, and without
    // UseSSH both places drop the tunnel values, so there just the change itself can be checked.
    const QList<TLogonKeyChange> changes = {
        {"SavePassword", [](T &o) { o.SavePassword = false; }, true, false},
        {"Password", [](T &o) { o.Password = QStringLiteral("other"); }},
        {"UseUnicode", [](T &o) { o.UseUnicode = QStringLiteral("False"); }},
        {"UseSSH", [](T &o) { o.UseSSH = false; }, false, false},
        {"SSHHost", [](T &o) { o.SSHOption()->SSHHost = QStringLiteral("other.example"); }},
        {"SSHPort", [](T &o) { o.SSHOption()->SSHPort = 22; }},
        {"SSHUserName", [](T &o) { o.SSHOption()->SSHUserName = QStringLiteral("other"); }},
        {"SSHSavePassword", [](T &o) { o.SSHOption()->SSHSavePassword = false; }, true, false},
        {"SSHPassword", [](T &o) { o.SSHOption()->SSHPassword = QStringLiteral("other"); }},
        {"Username", [](T &o) { o.Username = QStringLiteral("Other"); }},
        {"Database", [](T &o) { o.Database = QStringLiteral("/data/b.mdb"); }},
    };
    // Written set always, or written only: no change of the object survives.
    const QStringList fixed = {"PasswordEncrypted", "DBType", "SSHPasswordEncrypted"};
    QStringList covered = fixed;
    for (const TLogonKeyChange &change : changes)
        covered << change.Key;
    QStringList declared = T::Keys().Names();
    // Both lists are sorted because the order of the rows has no meaning here. A key that is
    // missing, unknown or listed twice still makes them unequal.
    std::sort(covered.begin(), covered.end());
    std::sort(declared.begin(), declared.end());
    ASSERT_EQ(covered, declared) << "one change (or a reason for none) per declared key";

    const QString folder = testsupport::freshDir(QStringLiteral("logon-keys"));
    T filled;
    FillLogon(filled);
    filled.SaveToIni(folder + QStringLiteral("/filled.ini"), QStringLiteral("SourceDB"));
    // Compared unsorted, so the section must hold the declared keys in the order of the table.
    EXPECT_EQ(TIniFile(folder + QStringLiteral("/filled.ini")).ReadSection(QStringLiteral("SourceDB")), T::Keys().Names());
    T fromIni;
    fromIni.LoadFromIni(folder + QStringLiteral("/filled.ini"), QStringLiteral("SourceDB"));
    EXPECT_TRUE(SameLogon(filled, fromIni));
    filled.SaveToRegistry(QStringLiteral("filled"));
    TRegistry registry;
    Open(registry, BaseKey + QStringLiteral("\\filled"));
    // The history has its own list of names, as it writes no DBType and spells "Save Password"
    // with a blank.
    EXPECT_EQ(registry.GetValueNames(), T::Keys().RegistryNames());
    T fromRegistry;
    fromRegistry.LoadFromRegistry(QStringLiteral("filled"));
    EXPECT_TRUE(SameLogon(filled, fromRegistry));

    int n = 0;
    for (const TLogonKeyChange &change : changes) {
        // Adds the key's name to failure messages, since the checks in the loop are the same for
        // each change.
        SCOPED_TRACE(change.Key.toStdString());
        T other;
        FillLogon(other);
        change.Change(other);
        // Comes first because the later checks depend on it: if the comparison did not look at
        // this key, a value lost in a store would go unnoticed.
        EXPECT_FALSE(SameLogon(filled, other)) << "the comparison sees the key";

        // The counter gives each change a file of its own, changed1.ini, changed2.ini and so on,
        // so nothing from the previous pass can be read back. The history entry takes the same
        // number.
        const QString file = folder + QStringLiteral("/changed") + QString::number(++n) + QStringLiteral(".ini");
        other.SaveToIni(file, QStringLiteral("SourceDB"));
        T iniBack;
        iniBack.LoadFromIni(file, QStringLiteral("SourceDB"));
        // Compared with the filled option, not the changed one: if the key were not stored, the
        // loaded option could fall back to the original value and look equal.
        EXPECT_FALSE(SameLogon(filled, iniBack)) << "the change survives the section";
        // Stronger than the check before it, as nothing else may have changed on the way either.
        // It is left out for UseSSH, where the section holds no tunnel values to load.
        if (change.WholeInIni)
            EXPECT_TRUE(SameLogon(other, iniBack)) << "the section keeps the changed option";

        const QString entry = QStringLiteral("changed") + QString::number(n);
        other.SaveToRegistry(entry);
        T registryBack;
        registryBack.LoadFromRegistry(entry);
        EXPECT_FALSE(SameLogon(filled, registryBack)) << "the change survives the history";
        // Left out for the two save flags and UseSSH, since the history then stores less than the
        // object holds.
        if (change.WholeInRegistry)
            EXPECT_TRUE(SameLogon(other, registryBack)) << "the history keeps the changed option";
    }
}
