// The stored forms of Jet/ACE values decoded into the engine's forms. The
// fixtures hold texts, long integers, memos and dates only, so the other
// types are checked here on the bytes Access writes for them.
#include "platform/dac/genuine/UGenuineValues.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

namespace {

// Lets the cases state stored bytes as readable hex, two digits to a byte. An empty string gives
// an empty array.
QByteArray hex(const char *h)
{
    return QByteArray::fromHex(QByteArray(h));
}

// The decoder appends to the string it is given, so this starts it on an empty one. The length is
// passed along because zero bytes are ordinary content in UTF-16 and cannot mark the end.
std::string jetText(const QByteArray &bytes)
{
    std::string out;
    dac::AppendJetUnicodeText(reinterpret_cast<const unsigned char *>(bytes.constData()), size_t(bytes.size()), out);
    return out;
}

}  // namespace

// One stored text and the UTF-8 expected from it. Name becomes part of the test's name, so it has
// to be unique and made of letters, digits and underscores.
struct TTextCase
{
    const char *Name;
    const char *Hex;  // stored bytes
    // Read up to its first zero byte, so a case cannot expect a text with a zero character inside.
    const char *Utf8;
};

// Adds nothing to the googletest base; it only ties the parameter type to the tests and cases
// below.
class GenuineText : public ::testing::TestWithParam<TTextCase>
{
};

TEST_P(GenuineText, DecodesToUtf8)
{
    EXPECT_EQ(jetText(hex(GetParam().Hex)), std::string(GetParam().Utf8));
}

// Units are stored low byte first, so 700c is U+0C70. The head fffe announces one byte for each
// character, and a 00 after it switches between one-byte and two-byte runs. 3dd8 00de join into
// U+1F600, while a 3dd8 followed by an ordinary letter becomes U+FFFD and the letter is kept. A
// last byte without its partner is dropped. Some literals are split because a hex escape would
// otherwise take the following b or A as another digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, GenuineText,
    ::testing::Values(
        TTextCase{"Utf16Ascii", "41007000700c6c00", "Ap\xe0\xb1\xb0l"},
        TTextCase{"Utf16Umlauts", "c400e400df00", "\xc3\x84\xc3\xa4\xc3\x9f"},
        TTextCase{"CompressedAscii", "fffe4170706c65", "Apple"},
        TTextCase{"CompressedLatin1", "fffe4ce9", "L\xc3\xa9"},
        // Two-byte run between one-byte runs: "a", U+4E2D U+6587, "b".
        TTextCase{"CompressedMixed", "fffe61002d4e876500" "62", "a\xe4\xb8\xad\xe6\x96\x87" "b"},
        TTextCase{"SurrogatePair", "3dd800de", "\xf0\x9f\x98\x80"},
        TTextCase{"LoneSurrogate", "3dd84100", "\xef\xbf\xbd" "A"},
        TTextCase{"Empty", "", ""},
        TTextCase{"OddTrailingByte", "410042", "A"}),
    [](const auto &info) { return std::string(info.param.Name); });

struct TNumberCase
{
    const char *Name;
    // The amount as a count of ten-thousandths: 12345 stands for 1.2345.
    qint64 TenThousandths;
    // The form the value is expected to take: a whole number, a double, or text alone when a
    // double could not hold the digits.
    dac::TGenuineNumber::TKind Kind;
    const char *Text;
};

class GenuineCurrency : public ::testing::TestWithParam<TNumberCase>
{
};

// The text is checked for each case, and the number beside it must print as that same text. This
// keeps IntValue or DoubleValue from drifting apart from TextValue. For the Text kind there is no
// number to check.
TEST_P(GenuineCurrency, KeepsEveryDigit)
{
    const dac::TGenuineNumber n = dac::CurrencyValue(GetParam().TenThousandths);
    EXPECT_EQ(n.Kind, GetParam().Kind);
    EXPECT_EQ(n.TextValue, std::string(GetParam().Text));
    if (n.Kind == dac::TGenuineNumber::Integer)
        EXPECT_EQ(QString::number(n.IntValue).toStdString(), n.TextValue);
    // Fifteen significant digits are what a double gives back unchanged from decimal text, so a
    // value of this kind must survive printing at that width.
    if (n.Kind == dac::TGenuineNumber::Double)
        EXPECT_EQ(QString::number(n.DoubleValue, 'g', 15).toStdString(), n.TextValue);
}

// 120000 divides by 10000 without remainder and becomes the integer 12; 12345 and -5000 leave one
// and become doubles. 1234567890123450 has fifteen significant digits once its last zero is
// dropped, the longest case still expected as a double. The smallest value has no positive
// counterpart in qint64, so code that negates before splitting off the digits would overflow on
// it.
INSTANTIATE_TEST_SUITE_P(
    Currency, GenuineCurrency,
    ::testing::Values(TNumberCase{"Whole", 120000, dac::TGenuineNumber::Integer, "12"},
                      TNumberCase{"Cents", 12345, dac::TGenuineNumber::Double, "1.2345"},
                      TNumberCase{"Negative", -5000, dac::TGenuineNumber::Double, "-0.5"},
                      TNumberCase{"Zero", 0, dac::TGenuineNumber::Integer, "0"},
                      // 19 significant digits: no double holds them, so the exact text.
                      TNumberCase{"Largest", std::numeric_limits<qint64>::max(), dac::TGenuineNumber::Text,
                                  "922337203685477.5807"},
                      TNumberCase{"Smallest", std::numeric_limits<qint64>::min(), dac::TGenuineNumber::Text,
                                  "-922337203685477.5808"},
                      TNumberCase{"FifteenDigits", 1234567890123450, dac::TGenuineNumber::Double, "123456789012.345"}),
    [](const auto &info) { return std::string(info.param.Name); });

struct TDecimalCase
{
    const char *Name;
    // A sign byte, then four 32-bit words with the most significant first, each word little-endian
    // inside.
    const char *Hex;  // 17 stored bytes
    // How many of the digits stand after the decimal point.
    int Scale;
    const char *Text;
};

class GenuineDecimal : public ::testing::TestWithParam<TDecimalCase>
{
};

TEST_P(GenuineDecimal, KeepsEveryDigit)
{
    const QByteArray b = hex(GetParam().Hex);
    // The decoder receives a bare pointer without a length, so a mistyped case has to stop here
    // before bytes beyond the array are read.
    ASSERT_EQ(b.size(), 17);
    const dac::TGenuineNumber n = dac::NumericValue(reinterpret_cast<const unsigned char *>(b.constData()), GetParam().Scale);
    EXPECT_EQ(n.TextValue, std::string(GetParam().Text));
}

// 39300000 read low byte first is 0x3039, or 12345, and scale 2 makes it 123.45; a sign byte of 80
// makes it negative. In the last case e8030000 is 1000, which scale 3 turns into 1.000, written as
// 1.
INSTANTIATE_TEST_SUITE_P(
    Decimal, GenuineDecimal,
    ::testing::Values(
        // 12345 in the least significant word (the last four bytes, little-endian).
        TDecimalCase{"Scaled", "00" "00000000" "00000000" "00000000" "39300000", 2, "123.45"},
        TDecimalCase{"Negative", "80" "00000000" "00000000" "00000000" "39300000", 2, "-123.45"},
        TDecimalCase{"Whole", "00" "00000000" "00000000" "00000000" "39300000", 0, "12345"},
        // 2^32 + 1: the second word counts 2^32.
        TDecimalCase{"SecondWord", "00" "00000000" "00000000" "01000000" "01000000", 0, "4294967297"},
        // 10^28 - 1 with 28 decimals: every digit kept.
        TDecimalCase{"TwentyEightDigits", "00" "00000000" "5ece4f20" "6102253e" "ffffff0f", 28, "0.9999999999999999999999999999"},
        TDecimalCase{"TrailingZerosDropped", "00" "00000000" "00000000" "00000000" "e8030000", 3, "1"}),
    [](const auto &info) { return std::string(info.param.Name); });

// The stored bytes 33 22 11 00 are read backwards as 00112233, then 55 44 as 4455 and 77 66 as
// 6677. The last eight bytes keep their stored order. The braces and capitals belong to the
// expected form.
TEST(GenuineGuid, FirstThreeGroupsAreLittleEndian)
{
    const QByteArray b = hex("33221100554477668899aabbccddeeff");
    EXPECT_EQ(dac::GuidText(reinterpret_cast<const unsigned char *>(b.constData())),
              "{00112233-4455-6677-8899-AABBCCDDEEFF}");
}

struct TDateCase
{
    const char *Name;
    // The whole part counts days from 1899-12-30 and the fraction is the time of day, so .75 is
    // 18:00.
    double Days;
    const char *Text;
};

class GenuineDateTime : public ::testing::TestWithParam<TDateCase>
{
};

TEST_P(GenuineDateTime, IsTheStoredText)
{
    EXPECT_EQ(dac::DateTimeText(GetParam().Days), std::string(GetParam().Text));
}

// For -1.25 the whole part goes one day back, to 1899-12-29, and the quarter is added as 06:00;
// plain subtraction would give 18:00 on 1899-12-28. The first and last days of the range still
// convert, and a number beyond it gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    Dates, GenuineDateTime,
    ::testing::Values(TDateCase{"DayZero", 0, "1899-12-30 00:00:00"}, TDateCase{"TimeAlone", 0.5, "1899-12-30 12:00:00"},
                      TDateCase{"Modern", 44532.75, "2021-12-02 18:00:00"},
                      // Before day zero the time still counts forward from midnight.
                      TDateCase{"BeforeDayZero", -1.25, "1899-12-29 06:00:00"},
                      TDateCase{"FirstAccessDay", -657434, "0100-01-01 00:00:00"},
                      TDateCase{"LastAccessDay", 2958465, "9999-12-31 00:00:00"},
                      TDateCase{"OutOfRange", 3000000, ""}),
    [](const auto &info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------------
// A table's properties: MDB Tools takes their bytes apart trusting every
// length, so a block whose lengths do not hold is found before it is.

namespace {

// "MR2\0", a block of two names, then the table's values: one value naming
// property 1 ("Required", one byte).
QByteArray soundProperties()
{
    // Each name is a two-byte length followed by UTF-16 text, so name 0 is Na and name 1 is R. The
    // arrays are given their sizes because the literals contain zero bytes, at which a plain
    // conversion would stop.
    QByteArray names = hex("0400") + QByteArray("N\0a\0", 4) + hex("0200") + QByteArray("R\0", 2);
    QByteArray namesBlock = hex("00000000") + hex("8000") + names;
    // The length counts the whole block, its own four bytes included: 4 + 2 + 10 = 16. Setting the
    // lowest byte is enough as long as the block stays below 256 bytes.
    namesBlock[0] = char(namesBlock.size());
    // Nine bytes in all, as the first two state. Bytes 4 and 5 hold the number of the property's
    // name, here 1, and the last byte is the value.
    QByteArray value = hex("0900") + hex("00") + hex("01") + hex("0100") + hex("0100") + hex("01");
    QByteArray valuesBlock = hex("00000000") + hex("0000") + hex("06000000") + hex("0000") + value;
    valuesBlock[0] = char(valuesBlock.size());
    // The result is 41 bytes: the head at 0, the names block at 4, the values block at 20 and its
    // value at 32. The cases below damage single bytes by position, so a change to this layout
    // must be carried over to them.
    return QByteArray("MR2\0", 4) + namesBlock + valuesBlock;
}

struct TPropertiesCase
{
    const char *Name;
    // Builds the bytes anew for each case, so damage done in one cannot reach another. Lambdas
    // without captures convert to this pointer type.
    QByteArray (*Bytes)();
    const char *Fault;  // "" when sound; else a part of the reason
};

class GenuineProperties : public ::testing::TestWithParam<TPropertiesCase>
{
};

}  // namespace

// An empty Fault expects no complaint at all. Otherwise the reported reason only has to contain
// the given part, so the rest of the wording may change freely.
TEST_P(GenuineProperties, HoldTogetherOrSayWhereNot)
{
    const QByteArray bytes = GetParam().Bytes();
    const QString fault = dac::PropertyBlockFault(reinterpret_cast<const unsigned char *>(bytes.constData()), size_t(bytes.size()));
    if (*GetParam().Fault == '\0')
        EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    else
        EXPECT_TRUE(fault.contains(QString::fromUtf8(GetParam().Fault))) << fault.toStdString();
}

// Apart from the first three, which are sound or differ only in the head, each case damages one
// thing. Cutting three bytes leaves 18 for a values block that states 21, and a first name of 0x40
// bytes cannot lie in a block of 16. The byte numbers in the expected reasons count from the start
// of the whole array, head included.
INSTANTIATE_TEST_SUITE_P(
    Blocks, GenuineProperties,
    ::testing::Values(
        TPropertiesCase{"Sound", soundProperties, ""},
        TPropertiesCase{"Jet3Head", [] { return QByteArray("KKD\0", 4) + soundProperties().mid(4); }, ""},
        TPropertiesCase{"NoHead", [] { return QByteArray("XYZ\0", 4) + soundProperties().mid(4); },
                        "do not begin as properties do"},
        TPropertiesCase{"BlockOfLengthZero",
                        [] {
                            QByteArray b = soundProperties();
                            // A length of zero would keep a reader that steps from block to block
                            // on the same spot, so it has to be refused.
                            b[4] = 0;  // the names block's length
                            return b;
                        },
                        "the block at byte 4 states a length that does not fit"},
        TPropertiesCase{"CutInsideABlock", [] { return soundProperties().chopped(3); },
                        "states a length that does not fit"},
        TPropertiesCase{"NameBeyondItsBlock",
                        [] {
                            QByteArray b = soundProperties();
                            b[10] = char(0x40);  // the first name's length
                            return b;
                        },
                        "the name at byte 10 does not fit its block"},
        TPropertiesCase{"ValueOfLengthZero",
                        [] {
                            QByteArray b = soundProperties();
                            // Byte 32 of 41, the low byte of the value's length, which was 9.
                            b[b.size() - 9] = 0;  // the value's length
                            return b;
                        },
                        "states a length that does not fit"},
        TPropertiesCase{"ValueNamingAPropertyNotNamed",
                        [] {
                            QByteArray b = soundProperties();
                            // Byte 36, the low byte of the name number. The block names two
                            // properties, so 0 and 1 are the numbers that exist.
                            b[b.size() - 5] = 7;  // the number of its property's name
                            return b;
                        },
                        "names property 7 of 2"}),
    [](const auto &info) { return std::string(info.param.Name); });
