// The run settings of a session through real session files: the errors to
// allow with their two defaults, the log file, the row range, and keys that
// changed their name.
#include "platform/rtl/IniFiles.h"
#include "ModelTestSupport.h"
#include "convert/UConvertMiscOptions.h"
#include "convert/UConvertRowsSelectOptions.h"

#include <gtest/gtest.h>

using namespace models;

namespace {

// A new object starts at 0, while a load that finds no ErrorsToAllow key sets 50. The two defaults
// differ on purpose in this test, so merging them would break it.
TEST(ConvertMiscOptions, NewObjectAllowsAnyNumberButAFileWithoutTheKeyLoads50)
{
    TConvertMiscOptions fresh;
    EXPECT_EQ(fresh.ErrorsToAllow, 0);
    const QString file = WriteFile(QStringLiteral("s.uld"), "[Load]\r\nConvertType=TableToTable\r\n");
    TConvertMiscOptions loaded;
    loaded.LoadFromFile(file, QStringLiteral("Load"));
    EXPECT_EQ(loaded.ErrorsToAllow, 50);
    EXPECT_TRUE(loaded.LogFile.isEmpty());
}

struct ErrorsCase
{
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char *name;
    const char *stored;
    // Not looked at when refused is true; those rows just fill it with 0.
    int value;
    // No count of rows: refused, naming the key and the value.
    bool refused = false;
};

class ErrorsToAllowText : public ::testing::TestWithParam<ErrorsCase>
{
};

// The stored text is put into the file unchanged, blanks included, so the case covers the path
// from the raw line to the number.
TEST_P(ErrorsToAllowText, ReadsIntegerTexts)
{
    const ErrorsCase &c = GetParam();
    const QString file = WriteFile(QStringLiteral("s.uld"), QByteArray("[Load]\r\nErrorsToAllow=") + c.stored + "\r\n");
    TConvertMiscOptions options;
    if (c.refused) {
        try {
            options.LoadFromFile(file, QStringLiteral("Load"));
            // FAIL returns from the test, so reaching this line ends the case with the stored text
            // in the report.
            FAIL() << "no error for " << c.stored;
        } catch (const Exception &e) {
            // Looks for a part of the message only, because the text also names the session file,
            // whose path the test does not compare here.
            EXPECT_TRUE(e.Message.contains(QStringLiteral("holds \"%1\" in [Load] ErrorsToAllow, which is not a whole "
                                                          "number from 0 to 2147483647.")
                                               .arg(QString::fromUtf8(c.stored))))
                << e.Message.toStdString();
        }
        // Without this return the load below would run again outside the try block, and its
        // exception would fail the test.
        return;
    }
    options.LoadFromFile(file, QStringLiteral("Load"));
    EXPECT_EQ(options.ErrorsToAllow, c.value);
}

// "$10" is read as hexadecimal, so it gives 1 * 16 + 0 = 16. Blanks around a number are dropped,
// and an empty value counts like a missing key and gives 50, not 0. "-1" is a whole number but
// lies below the allowed range, so it is refused just like "many".
INSTANTIATE_TEST_SUITE_P(Table, ErrorsToAllowText,
                         ::testing::Values(ErrorsCase{"Zero", "0", 0}, ErrorsCase{"Two", "2", 2},
                                           ErrorsCase{"Negative", "-1", 0, true}, ErrorsCase{"Hex", "$10", 16},
                                           ErrorsCase{"Blanks", "  7  ", 7}, ErrorsCase{"Garbage", "many", 0, true},
                                           ErrorsCase{"Empty", "", 50}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ConvertMiscOptions, RoundTrip)
{
    const QString file = NewFile(QStringLiteral("s.uld"));
    TConvertMiscOptions options;
    options.ErrorsToAllow = 3;
    options.LogFile = QStringLiteral("/var/log/run 1.log");
    options.SaveToFile(file, QStringLiteral("Load"));
    // Comparing the bytes fixes the key order, the line ends and the unquoted blank in the path,
    // which a load alone would not show.
    EXPECT_EQ(ReadFile(file), QByteArray("[Load]\r\nErrorsToAllow=3\r\nLogFile=/var/log/run 1.log\r\n"));
    TConvertMiscOptions loaded;
    loaded.LoadFromFile(file, QStringLiteral("Load"));
    EXPECT_TRUE(loaded.IsEqual(&options));
    // Changes one field of an equal pair, which proves that the comparison covers LogFile too.
    loaded.LogFile.clear();
    EXPECT_FALSE(loaded.IsEqual(&options));
}

// Pins the order in which the three keys are written as well as their values: reordering the key
// table would change the bytes in users' session files and fail here.
TEST(ConvertRowsSelectOptions, RoundTripInSavingOrder)
{
    const QString file = NewFile(QStringLiteral("s.uld"));
    TConvertRowsSelectOptions options;
    options.LoadRowsType = QStringLiteral("Part");
    options.LoadRows = 100;
    options.SkipRows = 10;
    options.SaveToFile(file, QStringLiteral("Load"));
    EXPECT_EQ(ReadFile(file), QByteArray("[Load]\r\nLoadRowsType=Part\r\nLoadRows=100\r\nSkipRows=10\r\n"));
    TConvertRowsSelectOptions loaded;
    loaded.LoadFromFile(file, QStringLiteral("Load"));
    EXPECT_TRUE(loaded.IsEqual(&options));
    EXPECT_TRUE(loaded.IsPartRows());
}

// The letter case is ignored, but the whole text must match: "parts" is not taken for its first
// four letters, and the leading blank in " part" is not trimmed. An empty type selects no range.
TEST(ConvertRowsSelectOptions, PartInAnyLetterCaseSelectsARange)
{
    TConvertRowsSelectOptions options;
    for (const char *text : {"part", "PART", "Part"}) {
        options.LoadRowsType = QString::fromLatin1(text);
        EXPECT_TRUE(options.IsPartRows()) << text;
    }
    for (const char *text : {"", "all", "parts", " part"}) {
        options.LoadRowsType = QString::fromLatin1(text);
        EXPECT_FALSE(options.IsPartRows()) << text;
    }
}

TEST(ConvertRowsSelectOptions, MissingKeysLoadDefaults)
{
    const QString file = WriteFile(QStringLiteral("s.uld"), "[Load]\r\n");
    TConvertRowsSelectOptions options;
    // A value other than the default is set first, so the 0 expected below proves that loading
    // resets a missing key and does not keep what the object held.
    options.LoadRows = 5;
    options.LoadFromFile(file, QStringLiteral("Load"));
    EXPECT_TRUE(options.LoadRowsType.isEmpty());
    EXPECT_EQ(options.LoadRows, 0);
    EXPECT_EQ(options.SkipRows, 0);
}

struct FallbackCase
{
    const char *name;
    // The full text of the session file, section line included.
    const char *content;
    const char *value;
};

class KeyFallback : public ::testing::TestWithParam<FallbackCase>
{
};

// DestFields is the current key, Fields the older one, and "none" comes back when neither holds a
// value.
TEST_P(KeyFallback, ReadsTheOlderKeyWhenTheCurrentOneIsEmpty)
{
    const FallbackCase &c = GetParam();
    const QString file = WriteFile(QStringLiteral("s.uld"), QByteArray(c.content));
    TIniFile ini(file);
    EXPECT_EQ(ReadStringWithFallback(ini, QStringLiteral("Load"), QStringLiteral("DestFields"), QStringLiteral("Fields"),
                                     QStringLiteral("none")),
              QString::fromUtf8(c.value));
}

// An empty current key and one of three blanks both pass on to the older key, so "DestFields=   "
// with "Fields=x" gives "x". When both hold a value the current key wins. The last case finds
// "fields" under "[load]" although the call asks for "Fields" in "Load".
INSTANTIATE_TEST_SUITE_P(
    Table, KeyFallback,
    ::testing::Values(FallbackCase{"CurrentKey", "[Load]\r\nDestFields=a|b\r\nFields=x\r\n", "a|b"},
                      FallbackCase{"OlderKey", "[Load]\r\nFields=x|y\r\n", "x|y"},
                      FallbackCase{"CurrentEmptyOlderRead", "[Load]\r\nDestFields=\r\nFields=x\r\n", "x"},
                      FallbackCase{"CurrentBlankOlderRead", "[Load]\r\nDestFields=   \r\nFields=x\r\n", "x"},
                      FallbackCase{"NeitherGivesTheDefault", "[Load]\r\nOther=1\r\n", "none"},
                      FallbackCase{"KeysIgnoreCase", "[load]\r\nfields=q\r\n", "q"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
