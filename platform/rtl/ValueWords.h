// The words that stand for a value in a text, declared once for every road
// that reads them: the copy's converter (database/UColumnConverter), the
// engine's bind of a value into a column (platform/dac/AccessTypes, which the
// SQL window and parameters use), the number parser (formats/) and the
// detection of date formats on sample rows. Each road takes the list it is
// meant to take; where two lists differ, the reason stands beside them.
//
// The words are compared as they are written here, ignoring the case of
// ASCII letters (the words beyond ASCII have no case); what is trimmed
// first is said per list.
#pragma once

#include <QString>
#include <QStringView>

namespace valuewords {

// The Yes/No words. In a Yes/No column a text that is one of them (trimmed)
// is Yes or No on every road that writes one: the copy and the engine's
// bind alike. A number column reads only those marked `NumberText`, as 1
// and 0, through the number parser, whose reading of a column's first value
// fixes the form of all its values: "on" and "off" are no number form, so a
// number column refuses them rather than taking them for 1 and 0.
struct TYesNoWord
{
    const char16_t *Word;
    bool Yes;
    bool NumberText;
};
inline constexpr TYesNoWord kYesNoWords[] = {
    {u"true", true, true}, {u"false", false, true}, {u"yes", true, true}, {u"no", false, true},
    {u"y", true, true},    {u"n", false, true},     {u"on", true, false}, {u"off", false, false},
    {u"\u662F", true, true},  // 是
    {u"\u5426", false, true}, // 否
};

// The null words: a text that is exactly one of them (no trimming, letter
// case as written) is null in every column, text columns too.
inline constexpr const char16_t *kNullWords[] = {u"null", u"(null)"};

// The texts that say "no value" in a number or Yes/No column of a copy
// (trimmed, any letter case): null there (No in a Yes/No column). A text
// column keeps them as texts. These, the null words and the no-date words
// are the copy's: the engine's bind (the SQL window, parameters) takes a
// text as a value of its column or refuses it, as Access does.
inline constexpr const char16_t *kNoNumberWords[] = {u"", u"-", u"--", u"n/a", u"na", u"nan", u"null"};

// The texts that say "no date" in a date column (trimmed, any letter case;
// only "N/A" and "null" have letters): null there. The zero dates are words
// of texts only, so a date-time read from a source date column is that date,
// 1899-12-31 and 1900-01-01 too. Longer than any of them, a text is no
// marker.
inline constexpr const char16_t *kNoDateWords[] = {
    u"",           u"N/A",
    u"-",          u"--",
    u"null",       u"1899-12-31",
    u"1899-12-31 00:00:00",
    u"1900-01-01", u"1900-01-01 00:00:00",
    u"0000-00-00 00:00:00.0",
    u"00-00-0000", u"0/0/0 0:0:0.0"};

// The length of the longest word of a list: a longer text is none of them.
template <size_t N>
constexpr qsizetype LongestWord(const char16_t *const (&words)[N])
{
    qsizetype longest = 0;
    for (const char16_t *w : words) {
        qsizetype n = 0;
        while (w[n])
            ++n;
        longest = n > longest ? n : longest;
    }
    return longest;
}
inline constexpr qsizetype kLongestNoDateWord = LongestWord(kNoDateWords);

// The sample values that say nothing of a column's form (untrimmed, any
// letter case): the detection of date formats and number columns on sample
// rows skips them. Fewer than the no-value words: a sample "-" or "null" is
// a text that makes the column no date and no number.
inline constexpr const char16_t *kSkippedSampleWords[] = {u"", u"N/A"};

// Whether the text is the word, ignoring the case of ASCII letters.
bool IsWord(QStringView text, const char16_t *word);

// A Yes/No word of a Yes/No column: true with `yes` set when the trimmed
// text is one (see kYesNoWords).
bool ReadYesNoWord(QStringView trimmed, bool &yes);
// A Yes/No word the number parser takes (the NumberText ones).
bool ReadNumberYesNoWord(QStringView trimmed, bool &yes);

bool IsNullWord(QStringView text);
bool IsNoNumberWord(QStringView trimmed);
bool IsNoDateWord(QStringView trimmed);
bool IsSkippedSampleWord(QStringView text);

}  // namespace valuewords
