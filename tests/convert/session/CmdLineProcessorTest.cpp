// The command line's parameters and its log file.
#include "tests/support/TestSupport.h"
#include "convert/UCmdLineProcessor.h"
#include "foundation/ULog.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The stub stands in for the real work behind Execute. Ran tells a test whether Process was
// reached at all, and Throw makes it fail from inside, so both ways out of Execute can be checked
// without a session file.
class RecordingProcessor : public TCmdLineProcessor
{
public:
    bool Ran = false;
    bool Throw = false;

protected:
    bool Process() override
    {
        // Set before the throw, so a failing run still counts as one that was reached.
        Ran = true;
        if (Throw)
            throw Exception(QStringLiteral("session file: x.uld not exists."));
        return true;
    }
};

QString ReadText(const QString &fileName)
{
    // A missing file and an empty one both give an empty string. A check that some text is absent
    // therefore proves something only next to one that finds text in the same file. Without the
    // Text flag the "\r\n" line ends stay as they were written.
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(CmdLineProcessorTest, NoArgumentsRunNothing)
{
    RecordingProcessor processor;
    processor.SetArguments({});
    EXPECT_FALSE(processor.Execute());
    EXPECT_FALSE(processor.Ran);
}

struct ParamCase
{
    // Becomes the last part of the test's name, so it has to be unique in the list and made of
    // letters and digits.
    const char *name;
    QStringList arguments;
    QString lookup;
    QString expected;
};

class ParamTest : public ::testing::TestWithParam<ParamCase>
{
};

TEST_P(ParamTest, LooksUpTheValue)
{
    RecordingProcessor processor;
    processor.SetArguments(GetParam().arguments);
    EXPECT_TRUE(processor.Execute());
    // An expected QString() equals an empty value as well as a null one, so these cases do not
    // tell "not found" from "found but empty".
    EXPECT_EQ(processor.ParamValue(GetParam().lookup), GetParam().expected);
    // The list comes back as it went in: trimming and ignoring case belong to the lookup and do
    // not change the stored arguments.
    EXPECT_EQ(processor.Params(), GetParam().arguments);
}

// The first "=" ends the name: "access_password=a=b" gives the value "a=b". Blanks are cut from
// the value but not from the name, so "session =a.uld" is not found under "session".
INSTANTIATE_TEST_SUITE_P(
    Arguments, ParamTest,
    ::testing::Values(
        ParamCase{"BlanksAroundTheValue", {QStringLiteral("session=  a.uld  ")}, QStringLiteral("session"),
                  QStringLiteral("a.uld")},
        ParamCase{"NameInCapitals", {QStringLiteral("SESSION=a.uld")}, QStringLiteral("session"),
                  QStringLiteral("a.uld")},
        ParamCase{"FirstOfTwoCounts", {QStringLiteral("sql=1.sql"), QStringLiteral("sql=2.sql")},
                  QStringLiteral("sql"), QStringLiteral("1.sql")},
        ParamCase{"ValueKeepsLaterEquals", {QStringLiteral("access_password=a=b")},
                  QStringLiteral("access_password"), QStringLiteral("a=b")},
        ParamCase{"ArgumentWithoutEqualsNeverMatches", {QStringLiteral("session")}, QStringLiteral("session"),
                  QString()},
        ParamCase{"BlankBeforeEqualsIsPartOfTheName", {QStringLiteral("session =a.uld")},
                  QStringLiteral("session"), QString()},
        ParamCase{"QtOptionsAreArgumentsToo", {QStringLiteral("-platform"), QStringLiteral("offscreen")},
                  QStringLiteral("-platform"), QString()}),
    [](const ::testing::TestParamInfo<ParamCase> &info) { return std::string(info.param.name); });

TEST(CmdLineProcessorTest, TheFirstLogFileGetsTheCommandLineLinesUntilTheProcessorGoes)
{
    const QString dir = testsupport::freshDir();
    const QString first = dir + QStringLiteral("/first.log");
    const QString second = dir + QStringLiteral("/second.log");
    {
        // The inner block ends the processor's life before the last Info call, which is how the
        // test sees that the log file is let go.
        RecordingProcessor processor;
        processor.Throw = true;
        // Both arguments name the same parameter in different case, and the first one has blanks
        // around its path. The clean first path must win.
        processor.SetArguments({QStringLiteral("LOGFILE= ") + first + QStringLiteral(" "),
                                QStringLiteral("logfile=") + second});
        // The exception thrown in Process does not leave Execute. It shows up as the result false
        // and as an error line in the log.
        EXPECT_FALSE(processor.Execute());
        EXPECT_EQ(processor.LogFileName(), first);
        // Logged while the file is still attached, so its absence from the text comes from the
        // level and not from a closed log.
        TLog::GetLogger(QStringLiteral("cmdline"))->Debug(QStringLiteral("below the info level"));
    }
    TLog::GetLogger(QStringLiteral("cmdline"))->Info(QStringLiteral("after the processor went"));
    const QString text = ReadText(first);
    EXPECT_TRUE(text.contains(QStringLiteral("] [error]\tsession file: x.uld not exists.\r\n"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("below the info level")));
    EXPECT_FALSE(text.contains(QStringLiteral("after the processor went")));
    EXPECT_FALSE(QFile::exists(second));
}

TEST(CmdLineProcessorTest, WithoutALogFileTheRunStillHappens)
{
    RecordingProcessor processor;
    processor.SetArguments({QStringLiteral("session=a.uld")});
    EXPECT_TRUE(processor.Execute());
    EXPECT_TRUE(processor.Ran);
    EXPECT_EQ(processor.LogFileName(), QString());
    EXPECT_EQ(processor.ParamNames(), QStringList{QStringLiteral("session")});
    // The argument was given in small letters, so this covers the name lookup without regard to
    // case.
    EXPECT_TRUE(processor.HasParam(QStringLiteral("SESSION")));
}

} // namespace
