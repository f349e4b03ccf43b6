// Unique variants of parameter and field names within a length limit.
#include "database/UDBObjectFactory.h"

#include <gtest/gtest.h>

namespace {

// Runs MakeNumberedName over a table of inputs, compares each result with the expected name and
// holds it to the length limit. A name that already ends in a full-width counter has it raised by
// one, any other name gets a new _001. When the result would be too long, characters are taken
// from the end of the base and the counter stays whole.
struct NumberedCase
{
    const char *name;
    QString input;
    int maxLength;
    // Includes the underscore, so 4 stands for "_001"; the "_12" of "p_a_12" is one short and
    // stays part of the base.
    int width;
    QString expected;
};

class NumberedName : public testing::TestWithParam<NumberedCase>
{
};

TEST_P(NumberedName, NumbersOn)
{
    const NumberedCase &c = GetParam();
    const QString result = MakeNumberedName(c.input, c.maxLength, c.width);
    EXPECT_EQ(result, c.expected);
    EXPECT_LE(result.size(), c.maxLength);
}


INSTANTIATE_TEST_SUITE_P(
    Names, NumberedName,
    testing::Values(
        NumberedCase{"First", "p_a_0", 30, 4, "p_a_0_001"},
        NumberedCase{"Next", "p_a_0_001", 30, 4, "p_a_0_002"},
        NumberedCase{"NextAgain", "p_a_0_009", 30, 4, "p_a_0_010"},
        NumberedCase{"ShortSuffixIsNoCounter", "p_a_12", 30, 4, "p_a_12_001"},
        NumberedCase{"ThirtyCharsCutToBase", "p_abcdefghijklmnopqrstuvwxyz_0", 30, 4,
                     "p_abcdefghijklmnopqrstuvwx_001"},
        NumberedCase{"ThirtyCharsWithCounter", "p_abcdefghijklmnopqrstuvwx_001", 30, 4,
                     "p_abcdefghijklmnopqrstuvwx_002"},
        NumberedCase{"PastWidthStaysInLimit", "p_abcdefghijklmnopqrstuvwx_999", 30, 4,
                     "p_abcdefghijklmnopqrstuvw_1000"},
        NumberedCase{"FieldLimit", QString(64, QLatin1Char('f')), 64, 4,
                     QString(60, QLatin1Char('f')) + QStringLiteral("_001")}),
    [](const testing::TestParamInfo<NumberedCase> &info) { return info.param.name; });

} // namespace
