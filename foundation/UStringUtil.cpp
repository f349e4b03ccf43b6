/*
 * Cuts, pads and unquotes texts by returning changed copies; the arguments stay as they were,
 * except the list that one form of SplitText fills. That form and TextBetween are built from other
 * functions here, so a change to those shows in them too.
 */
#include "foundation/UStringUtil.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"

QStringList SplitText(const QString &text, QChar separator)
{
    return Trim(text).split(separator, Qt::KeepEmptyParts);
}

void SplitText(const QString &text, QChar separator, TStringList &list)
{
    // AddStrings appends, so old items have to go first.
    list.Clear();
    list.AddStrings(SplitText(text, separator));
}

QString DequoteText(const QString &text, QChar quote)
{
    QString s = text;
    if (s.startsWith(quote)) {
        QString inner;
        bool closed = false;
        // With ' as the quote, 'it''s' x gives it's: the doubled quote adds one, the next single
        // one closes, and " x" is dropped.
        for (qsizetype i = 1; i < s.size(); ++i) {
            if (s.at(i) == quote) {
                if (i + 1 < s.size() && s.at(i + 1) == quote) {
                    inner += quote;
                    ++i;
                    continue;
                }
                closed = true;
                break;
            }
            inner += s.at(i);
        }
        // Without a closing quote the collected text is ignored; 'abc then loses only its first
        // character below.
        if (closed)
            s = inner;
    }
    if (s.startsWith(quote) && !s.endsWith(quote))
        s.remove(0, 1);
    if (s.endsWith(quote) && !s.startsWith(quote))
        s.chop(1);
    // Six quotes in a row reach this point as two, and end up empty.
    if (s.size() == 2 && s.at(0) == quote && s.at(1) == quote)
        s.clear();
    return s;
}

QString BytesToHexText(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QString TextAfter(const QString &text, const QString &separator)
{
    const qsizetype p = text.indexOf(separator);
    return p < 0 ? QString() : text.mid(p + separator.size());
}

QString TextBefore(const QString &text, const QString &separator)
{
    const qsizetype p = text.indexOf(separator);
    return p < 0 ? QString() : text.left(p);
}

QString TextBetween(const QString &text, const QString &first, const QString &second)
{
    // The second separator is looked for only behind the first: "]a[b]" with "[" and "]" gives
    // "b".
    return TextBefore(TextAfter(text, first), second);
}

QString PadLeftText(const QString &text, int width, QChar fill)
{
    if (text.size() >= width)
        return text;
    return QString(width - text.size(), fill) + text;
}

QString LineBreaksToBlanks(const QString &text)
{
    QString r = text;
    for (QChar &c : r)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return r;
}

QString RightText(const QString &text, int count)
{
    // QString::right returns the whole text for a negative length, hence this check.
    if (count <= 0)
        return QString();
    return text.right(count);
}

QString DropRightText(const QString &text, int count)
{
    if (count <= 0)
        return text;
    if (count >= text.size())
        return QString();
    return text.left(text.size() - count);
}

QString RemoveTrailingChar(const QString &text, QChar c)
{
    // Removes one character at most: "a,," becomes "a,".
    return text.endsWith(c) ? text.left(text.size() - 1) : text;
}
