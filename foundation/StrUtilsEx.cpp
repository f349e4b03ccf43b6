/*
 * Replaces text by first collecting the match positions and then building the result, and finds a
 * pattern by 1-based positions, with 0 for not found.
 */
#include "foundation/StrUtilsEx.h"

#include <vector>

namespace {

// Upper-casing one code unit at a time keeps the length, so a position found
// in the upper-cased copy is the same position in the text ("ß" stays "ß"
// where QString::toUpper would make "SS" and shift everything after it).
QString upperKeepingLength(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        c = c.toUpper();
    return r;
}

} // namespace

QString StringReplaceEx(const QString &text, const QString &oldPattern, const QString &newPattern, int flags)
{
    if (text.isEmpty())
        return QString();
    if (oldPattern.isEmpty())
        return text;
    const bool all = flags & rfExReplaceAll;
    QString hay = text;
    QString needle = oldPattern;
    if (flags & rfExIgnoreCase) {
        needle = upperKeepingLength(oldPattern);
        // A pattern without cased letters, such as "12-", matches the same either way, so the text
        // need not be upper-cased.
        bool hasLetters = false;
        for (QChar c : oldPattern)
            if (c.toUpper() != c.toLower()) {
                hasLetters = true;
                break;
            }
        if (hasLetters)
            hay = upperKeepingLength(text);
    }
    std::vector<qsizetype> matches;
    matches.reserve(32);
    for (qsizetype from = 0;;) {
        const qsizetype at = hay.indexOf(needle, from);
        if (at < 0)
            break;
        matches.push_back(at);
        // Resuming behind the match keeps matches from overlapping: "aa" is found once in "aaa".
        from = at + needle.size();
        if (!all)
            break;
    }
    if (matches.empty())
        return text;
    // Equal lengths shift nothing, so the collected positions stay valid while replacing in place.
    if (oldPattern.size() == newPattern.size()) {
        QString r = text;
        for (qsizetype at : matches)
            r.replace(at, newPattern.size(), newPattern);
        return r;
    }
    QString r;
    // This is the exact final length: "a-b-c" with "-" replaced by "--" gives 5 + 2 * 1 = 7.
    r.reserve(text.size() + qsizetype(matches.size()) * (newPattern.size() - oldPattern.size()));
    qsizetype from = 0;
    for (qsizetype at : matches) {
        r.append(QStringView(text).mid(from, at - from));
        r.append(newPattern);
        from = at + oldPattern.size();
    }
    r.append(QStringView(text).mid(from));
    return r;
}

int FastPos(const QString &pattern, const QString &text, int start)
{
    if (pattern.isEmpty() || text.isEmpty() || start < 1)
        return 0;
    if (qsizetype(start) - 1 + pattern.size() > text.size())
        return 0;
    // Converts to a 0-based index and back: "b" in "abcb" with start 3 searches from index 2,
    // finds index 3 and returns 4; a miss gives -1 + 1 = 0.
    return int(text.indexOf(pattern, start - 1)) + 1;
}
