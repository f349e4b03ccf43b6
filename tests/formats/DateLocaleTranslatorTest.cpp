// The locale words: case-sensitive, first occurrence only, and no empty
// designator ever "found" or inserted.
#include "FormatTestLocales.h"
#include "formats/UDateLocaleTranslator.h"

#include <gtest/gtest.h>

using namespace formatstest;

// Builds translators from injected English and German locales and compares their answers with
// literal strings, so the outcome does not depend on the machine's language. The fixed tests cover
// words inside a longer text, where month words become lower-case English or numbers and
// designators become AM or PM. The table at the end covers the lookup of a lone word, which
// ignores case where TranslateMonthNames does not.
TEST(DateLocaleTranslator, EnglishMonthNamesAreCaseSensitiveButNumbersAreNot)
{
    const TDateLocaleTranslator t(EnglishLocale());
    EXPECT_EQ(t.TranslateMonthNames(QStringLiteral("15 Jan 2020")), QStringLiteral("15 jan 2020"));
    EXPECT_EQ(t.TranslateMonthNames(QStringLiteral("15 JAN 2020")), QStringLiteral("15 JAN 2020"));
    EXPECT_EQ(t.MonthNameToNumber(QStringLiteral("15 Jan 2020")), QStringLiteral("15 1 2020"));
    EXPECT_EQ(t.MonthNameToNumber(QStringLiteral("15 JAN 2020")), QStringLiteral("15 1 2020"));
    EXPECT_EQ(t.MonthNameToNumber(QStringLiteral("DEC")), QStringLiteral("12"));
    // The whole text is lower-cased, other letters included.
    EXPECT_EQ(t.MonthNameToNumber(QStringLiteral("X Feb Y")), QStringLiteral("x 2 y"));
}

TEST(DateLocaleTranslator, OnlyTheFirstOccurrenceIsTranslated)
{
    const TDateLocaleTranslator t(EnglishLocale());
    EXPECT_EQ(t.TranslateMonthNames(QStringLiteral("Jan Jan")), QStringLiteral("jan Jan"));
    const TDateLocaleTranslator g(GermanLocale());
    EXPECT_EQ(g.TranslateAmPm(QStringLiteral("vorm. vorm.")), QStringLiteral("AM vorm."));
}

TEST(DateLocaleTranslator, EnglishDesignatorsLeaveTheValueAlone)
{
    const TDateLocaleTranslator t(EnglishLocale());
    // "PM" is found and then replaced by itself, so a true result here does not mean that
    // TranslateAmPm will change the text.
    EXPECT_TRUE(t.HasLocaleAmPm(QStringLiteral("10:30 PM")));
    EXPECT_EQ(t.TranslateAmPm(QStringLiteral("10:30 PM")), QStringLiteral("10:30 PM"));
}

TEST(DateLocaleTranslator, ForeignWordsBecomeEnglish)
{
    const TDateLocaleTranslator g(GermanLocale());
    EXPECT_TRUE(g.HasLocaleMonthName(QStringLiteral("15 Okt. 2020")));
    // A false result does not mean that the word names no month: MonthWordToNumber accepts "OKT"
    // in the table below.
    EXPECT_FALSE(g.HasLocaleMonthName(QStringLiteral("15 OKT. 2020")));
    // The dot is part of the locale's abbreviation "Okt.", so it goes away together with the word.
    EXPECT_EQ(g.TranslateMonthNames(QStringLiteral("15 Okt. 2020")), QStringLiteral("15 oct 2020"));
    EXPECT_EQ(g.MonthNameToNumber(QStringLiteral("März")), QStringLiteral("3"));
    EXPECT_TRUE(g.HasLocaleAmPm(QStringLiteral("10:30:00 nachm.")));
    EXPECT_EQ(g.TranslateAmPm(QStringLiteral("10:30:00 nachm.")), QStringLiteral("10:30:00 PM"));
}

TEST(DateLocaleTranslator, EmptyDesignatorsAreNeverContainedNorInserted)
{
    TFormatLocale l = EnglishLocale();
    l.AmWord.clear();
    l.PmWord.clear();
    // QString reports an empty string as contained in any text, so a blank name must be skipped
    // before the search; otherwise "15 2020" would count as holding a January.
    l.ShortMonthNames[0].clear();
    const TDateLocaleTranslator t(l);
    EXPECT_FALSE(t.HasLocaleAmPm(QStringLiteral("10:30")));
    EXPECT_EQ(t.TranslateAmPm(QStringLiteral("10:30")), QStringLiteral("10:30"));
    EXPECT_FALSE(t.HasLocaleMonthName(QStringLiteral("15 2020")));
    EXPECT_EQ(t.TranslateMonthNames(QStringLiteral("15 2020")), QStringLiteral("15 2020"));
}

TEST(DateLocaleTranslator, MissingMonthNamesDoNotReadPastTheList)
{
    TFormatLocale l;
    // One name stands where twelve are usual. "Jan" is still translated, and a word that matches
    // nothing gives 0.
    l.ShortMonthNames = {QStringLiteral("Jan")};
    const TDateLocaleTranslator t(l);
    EXPECT_EQ(t.TranslateMonthNames(QStringLiteral("Jan")), QStringLiteral("jan"));
    EXPECT_EQ(t.MonthWordToNumber(QStringLiteral("Dezember")), 0);
}

struct MonthWordCase
{
    const char *Name;
    const char *Word;
    // 1 to 12, or 0 when the word names no month.
    int Month;
};

class MonthWord : public ::testing::TestWithParam<MonthWordCase>
{
};

TEST_P(MonthWord, NamesItsMonthOrNone)
{
    const TDateLocaleTranslator g(GermanLocale());
    EXPECT_EQ(g.MonthWordToNumber(QString::fromUtf8(GetParam().Word)), GetParam().Month);
}

// The translator is German, so "DEC" shows that English words count too, although the locale's own
// abbreviation is "Dez.".
INSTANTIATE_TEST_SUITE_P(
    Words, MonthWord,
    ::testing::Values(MonthWordCase{"EnglishAbbreviation", "DEC", 12},
                      MonthWordCase{"EnglishFullName", "December", 12},
                      MonthWordCase{"EnglishSept", "Sept", 9},
                      MonthWordCase{"LocaleAbbreviationWithoutDot", "OKT", 10},
                      MonthWordCase{"LocaleAbbreviationWithDot", "Okt.", 10},
                      MonthWordCase{"LocaleFullName", "OKTOBER", 10},
                      MonthWordCase{"LocaleUmlaut", "MÄRZ", 3},
                      MonthWordCase{"NoMonth", "XYZ", 0},
                      MonthWordCase{"Empty", "", 0}),
    [](const ::testing::TestParamInfo<MonthWordCase> &info) { return std::string(info.param.Name); });
