/*
 * Checks TRegistry, which offers keys and typed values in the manner of the Windows registry but
 * keeps them in a file for each root. Most tests write through one object or key and read back by
 * another route, so that what they see has passed through the store. The tests for the user's root
 * share one store and keep apart by each using a key of its own. The last ones let two threads,
 * and then two processes, write to the same key and count what is left; the final test is the
 * second process's half and skips itself in an ordinary run.
 */
#include "platform/rtl/Classes.h"
#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <sys/stat.h>

#include <thread>

#include "tests/support/TestSupport.h"

TEST(Registry, KeysAndValuesIgnoreCaseAndPersist)
{
    {
        // The inner scope destroys this object before the reading starts, so the values below come
        // from the store and not from what the writer still held.
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Quorvale\\Tarnwick"), true));
        reg.WriteString(QStringLiteral("CheckUpdateDate"), QStringLiteral("2024-01-05"));
        reg.WriteInteger(QStringLiteral("NotShowLaunch"), 1);
        reg.WriteBool(QStringLiteral("NotNotifyUpdate"), false);
        // Quotes, an equals sign, a backslash and a line break are the characters a text file
        // would have to escape. Name and value must come back exactly as they went in.
        reg.WriteString(QStringLiteral("Odd \"name\"=x"), QStringLiteral("line1\r\nline2 \\ \"q\""));
    }
    TRegistry reg;
    // Differs from the path written above in case and in its leading backslash. The false asks for
    // an existing key, so the open succeeds only if both spellings reach the same one.
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\SOFTWARE\\quorvale\\TARNWICK"), false));
    EXPECT_EQ(reg.ReadString(QStringLiteral("checkupdatedate")), QStringLiteral("2024-01-05"));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("NOTSHOWLAUNCH")), 1);
    EXPECT_FALSE(reg.ReadBool(QStringLiteral("NotNotifyUpdate")));
    EXPECT_EQ(reg.ReadString(QStringLiteral("odd \"NAME\"=x")), QStringLiteral("line1\r\nline2 \\ \"q\""));
    // The leading backslash is gone, but the case is that of this open and not of the key's
    // creation.
    EXPECT_EQ(reg.CurrentPath(), QStringLiteral("SOFTWARE\\quorvale\\TARNWICK")) << "as opened";
    reg.CloseKey();
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Quorvale"), false));
    // The child's name keeps the spelling it was created with. The exact list also means that no
    // other test may have made a key beside it in the same store before this one runs.
    EXPECT_EQ(reg.GetKeyNames(), QStringList({QStringLiteral("Tarnwick")}));
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("tarnwick")));
    EXPECT_TRUE(QFileInfo(TRegistry::StoreFileName(HKEY_CURRENT_USER)).fileName().startsWith(QStringLiteral("HKEY_CURRENT_USER")));
    // Masks out everything but reading by group and others; what remains has to be empty.
    EXPECT_EQ(QFileInfo(TRegistry::StoreFileName(HKEY_CURRENT_USER)).permissions() & (QFile::ReadOther | QFile::ReadGroup),
              QFile::Permissions()) << "holds enciphered passwords: the user's only";
}

TEST(Registry, MissingAndMistypedValues)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Quorvale\\Typed"), true));
    reg.WriteInteger(QStringLiteral("Number"), 7);
    reg.WriteString(QStringLiteral("Text"), QStringLiteral("7"));
    // A missing string reads as empty, while a missing integer throws, so callers must treat the
    // two differently.
    EXPECT_EQ(reg.ReadString(QStringLiteral("Missing")), QString());
    try {
        reg.ReadInteger(QStringLiteral("Missing"));
        // Reached only when the read did not throw. The try block is used instead of EXPECT_THROW
        // because the message is checked as well.
        FAIL();
    } catch (const ERegistryException &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Failed to get data for 'Missing'"));
    }
    try {
        // The stored text is 7, yet it is not converted: reading a value as another type throws.
        // The line after the catch checks the opposite direction, an integer read as text.
        reg.ReadBool(QStringLiteral("Text"));
        FAIL();
    } catch (const ERegistryException &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Invalid data type for 'Text'"));
    }
    EXPECT_THROW(reg.ReadString(QStringLiteral("Number")), ERegistryException);
    reg.WriteFloat(QStringLiteral("Float"), 2.5);
    EXPECT_DOUBLE_EQ(reg.ReadFloat(QStringLiteral("Float")), 2.5);
    EXPECT_EQ(reg.GetDataType(QStringLiteral("number")), TRegDataType::rdInteger);
    EXPECT_TRUE(reg.DeleteValue(QStringLiteral("NUMBER")));
    EXPECT_FALSE(reg.ValueExists(QStringLiteral("Number")));
}

TEST(Registry, KeyNamesMayHoldSlashesAndKeysDeleteWithTheirChildren)
{
    TRegistry reg;
    const QString list = QStringLiteral("Software\\Quorvale\\AccessList");
    // Only the backslash separates keys, so this adds a single child whose name contains the
    // forward slashes, and the listing below shows one name.
    ASSERT_TRUE(reg.OpenKey(list + QStringLiteral("\\C://data//a.mdb"), true));
    reg.WriteString(QStringLiteral("Database"), QStringLiteral("C:\\data\\a.mdb"));
    reg.CloseKey();
    ASSERT_TRUE(reg.OpenKey(list, false));
    EXPECT_EQ(reg.GetKeyNames(), QStringList({QStringLiteral("C://data//a.mdb")}));
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("C://data//a.mdb"), false)) << "relative to the open key";
    EXPECT_EQ(reg.ReadString(QStringLiteral("Database")), QStringLiteral("C:\\data\\a.mdb"));
    // Closed first, so that the paths after it start from the root again and not from the child
    // key.
    reg.CloseKey();
    EXPECT_TRUE(reg.DeleteKey(list));
    EXPECT_FALSE(reg.KeyExists(list + QStringLiteral("\\C://data//a.mdb")));
    EXPECT_FALSE(reg.OpenKey(list, false));
    // The second deletion finds nothing and answers false without throwing.
    EXPECT_FALSE(reg.DeleteKey(list));
}

TEST(Registry, ReadOnlyKeysRefuseWrites)
{
    TRegistry reg;
    // The key is created first because the read-only open does not make one, as the failing open
    // further down shows.
    ASSERT_TRUE(reg.CreateKey(QStringLiteral("Software\\Quorvale\\RO")));
    ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("Software\\Quorvale\\RO")));
    try {
        reg.WriteString(QStringLiteral("x"), QStringLiteral("y"));
        FAIL();
    } catch (const ERegistryException &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Failed to set data for 'x'"));
    }
    EXPECT_FALSE(reg.OpenKeyReadOnly(QStringLiteral("Software\\Quorvale\\Nowhere")));
    // The list comes back empty and without an exception, so no trace of the refused write is
    // seen.
    EXPECT_EQ(reg.GetValueNames(), QStringList());
}

TEST(Registry, AListOfValuesIsReplacedWholeInOneWrite)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Quorvale\\List"), true));
    // Four old values, of which the replacement below names only two. 2 and Other have to
    // disappear, which shows that the list replaces the key's values and is not merged into them.
    for (const char *name : {"0", "1", "2", "Other"})
        reg.WriteString(QString::fromLatin1(name), QStringLiteral("old"));
    // Names and values are paired by position: 0 gets b and 1 gets a.
    reg.ReplaceValuesWithStrings({QStringLiteral("0"), QStringLiteral("1")}, {QStringLiteral("b"), QStringLiteral("a")});
    EXPECT_EQ(reg.GetValueNames(), QStringList({QStringLiteral("0"), QStringLiteral("1")}));
    EXPECT_EQ(reg.ReadString(QStringLiteral("0")), QStringLiteral("b"));
    EXPECT_EQ(reg.ReadString(QStringLiteral("1")), QStringLiteral("a"));

    // The same list again leaves the store's file as it was.
    const QString file = TRegistry::StoreFileName(HKEY_CURRENT_USER);
    // The file's inode number tells whether the store was written, because a write puts a new file
    // in place of the old one. The structure starts zeroed, so a failed stat gives 0 and not a
    // random number.
    const auto inode = [](const QString &f) {
        struct stat st{};
        ::stat(QFile::encodeName(f).constData(), &st);
        return st.st_ino;
    };
    const auto before = inode(file);
    reg.ReplaceValuesWithStrings({QStringLiteral("0"), QStringLiteral("1")}, {QStringLiteral("b"), QStringLiteral("a")});
    EXPECT_EQ(inode(file), before) << "a write replaces the file";
    // Leaving out 1 changes the content, so this time the file has to be a new one.
    reg.ReplaceValuesWithStrings({QStringLiteral("0")}, {QStringLiteral("b")});
    EXPECT_NE(inode(file), before);

    // Empty lists are valid and clear the key's values.
    reg.ReplaceValuesWithStrings({}, {});
    EXPECT_EQ(reg.GetValueNames(), QStringList());
    reg.CloseKey();
    ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("Software\\Quorvale\\List")));
    EXPECT_THROW(reg.ReplaceValuesWithStrings({QStringLiteral("0")}, {QStringLiteral("x")}), ERegistryException);
}

TEST(Registry, MachineRootHasTheBuiltInAccessDriver)
{
    TRegistry reg(KEY_READ);
    // The root is chosen before the open, because the key's path is looked up below it.
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKeyReadOnly(OdbcDriversKey));
    // An exact list: a further value under this key would fail the test.
    EXPECT_EQ(reg.GetValueNames(), QStringList({BuiltInAccessDriverName}));
    EXPECT_EQ(reg.ReadString(BuiltInAccessDriverName), QStringLiteral("Installed"));
}

TEST(Registry, TwoThreadsLoseNoValue)
{
    // Each thread has its own TRegistry, so the store is all they share. The prefixes keep the
    // names apart; if one writer saved an outdated copy of the store over the other's work, names
    // would be missing from the 200.
    auto work = [](const QString &prefix) {
        TRegistry reg;
        reg.OpenKey(QStringLiteral("Software\\Quorvale\\Threads"), true);
        for (int i = 0; i < 100; ++i)
            reg.WriteInteger(prefix + QString::number(i), i);
    };
    std::thread a(work, QStringLiteral("a")), b(work, QStringLiteral("b"));
    a.join();
    b.join();
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Quorvale\\Threads"), false));
    EXPECT_EQ(reg.GetValueNames().size(), 200);
}

// The second process is this test program itself, running the helper test
// below in the same home, so that both write one store at the same time.
TEST(Registry, TwoProcessesLoseNoValue)
{
    QProcess other;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // This variable switches the helper test on and also gives the prefix of the names it writes.
    env.insert(QStringLiteral("TARNWICK_REGISTRY_WRITER"), QStringLiteral("b"));
    // Passed under a second name so that the child can put this home back in place, whatever its
    // own start does to XDG_CONFIG_HOME.
    env.insert(QStringLiteral("TARNWICK_REGISTRY_CONFIG"), QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")));
    other.setProcessEnvironment(env);
    other.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=Registry.WriterProcess")});
    // Waits until the child runs before writing, so that the two loops have a chance to overlap.
    ASSERT_TRUE(other.waitForStarted());
    {
        TRegistry reg;
        reg.OpenKey(QStringLiteral("Software\\Quorvale\\Processes"), true);
        for (int i = 0; i < 100; ++i)
            reg.WriteInteger(QStringLiteral("a") + QString::number(i), i);
    }
    ASSERT_TRUE(other.waitForFinished(60000));
    // The child's exit code is not zero when its assertions fail, and its output is then shown. A
    // child that skipped would still exit with 0, but the count of 200 below would catch that.
    ASSERT_EQ(other.exitCode(), 0) << other.readAll().constData();
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Quorvale\\Processes"), false));
    EXPECT_EQ(reg.GetValueNames().size(), 200);
}

TEST(Registry, WriterProcess)
{
    const QByteArray tag = qgetenv("TARNWICK_REGISTRY_WRITER");
    // Without the variable this is an ordinary run of the whole program, and writing here would
    // add values that no test expects.
    if (tag.isEmpty())
        GTEST_SKIP() << "runs as the second process of TwoProcessesLoseNoValue";
    // Done before the first TRegistry of this test is made, so that it works on the parent's
    // store.
    qputenv("XDG_CONFIG_HOME", qgetenv("TARNWICK_REGISTRY_CONFIG"));
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Quorvale\\Processes"), true));
    for (int i = 0; i < 100; ++i)
        reg.WriteInteger(QString::fromLatin1(tag) + QString::number(i), i);
}
