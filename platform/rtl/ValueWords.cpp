/*
 * Tests a text against the lists of marker words in the header. For the Yes/No, no-number, no-date
 * and sample lists a length check comes first, so a long value is turned away before IsWord
 * compares it word by word. The null words skip that step and must match exactly. Nothing is
 * trimmed here: where a parameter is called trimmed, the caller has to have done it.
 */
#include "platform/rtl/ValueWords.h"

namespace valuewords {

bool IsWord(QStringView text, const char16_t *word)
{
    qsizetype i = 0;
    for (; word[i]; ++i) {
        // The text ended inside the word: "n" against "no" stops at i = 1.
        if (i >= text.size())
            return false;
        char16_t u = text.at(i).unicode();
        char16_t w = word[i];
        if (u >= u'A' && u <= u'Z')
            u = char16_t(u + 32);
        if (w >= u'A' && w <= u'Z')
            w = char16_t(w + 32);
        if (u != w)
            return false;
    }
    // The word is used up, so the text must be too; otherwise "not" would pass for "no".
    return i == text.size();
}

namespace {

constexpr qsizetype longestYesNoWord()
{
    qsizetype longest = 0;
    for (const TYesNoWord &w : kYesNoWords) {
        // LongestWord takes an array of pointers, so each word goes in as an array of one.
        const char16_t *const word[] = {w.Word};
        longest = LongestWord(word) > longest ? LongestWord(word) : longest;
    }
    return longest;
}

constexpr qsizetype kLongestYesNoWord = longestYesNoWord();
constexpr qsizetype kLongestNoNumberWord = LongestWord(kNoNumberWords);
constexpr qsizetype kLongestSkippedSampleWord = LongestWord(kSkippedSampleWords);

// Leaves yes untouched when it returns false. With numberTextOnly set, "on" is passed over and
// refused, while "yes" still reads as true.
bool readYesNo(QStringView trimmed, bool &yes, bool numberTextOnly)
{
    // Most values are longer than every word.
    if (trimmed.isEmpty() || trimmed.size() > kLongestYesNoWord)
        return false;
    for (const TYesNoWord &w : kYesNoWords) {
        if ((!numberTextOnly || w.NumberText) && IsWord(trimmed, w.Word)) {
            yes = w.Yes;
            return true;
        }
    }
    return false;
}

template <size_t N>
bool isOneOf(QStringView text, const char16_t *const (&words)[N])
{
    for (const char16_t *w : words)
        if (IsWord(text, w))
            return true;
    return false;
}

}  // namespace

bool ReadYesNoWord(QStringView trimmed, bool &yes)
{
    return readYesNo(trimmed, yes, false);
}

bool ReadNumberYesNoWord(QStringView trimmed, bool &yes)
{
    return readYesNo(trimmed, yes, true);
}

bool IsNullWord(QStringView text)
{
    // Exact: "NULL" in a text column is a text.
    for (const char16_t *w : kNullWords)
        if (text == QStringView(w))
            return true;
    return false;
}

bool IsNoNumberWord(QStringView trimmed)
{
    // Most values are numbers longer than the longest of these words.
    return trimmed.size() <= kLongestNoNumberWord && isOneOf(trimmed, kNoNumberWords);
}

bool IsNoDateWord(QStringView trimmed)
{
    // Most values are real dates: only texts of a marker's length can match.
    return trimmed.size() <= kLongestNoDateWord && isOneOf(trimmed, kNoDateWords);
}

bool IsSkippedSampleWord(QStringView text)
{
    return text.size() <= kLongestSkippedSampleWord && isOneOf(text, kSkippedSampleWords);
}

}  // namespace valuewords
