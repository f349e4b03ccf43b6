#include "platform/gui/USqlHighlighter.h"

#include <QSet>

namespace {

enum TBlockState { NormalState = 0, InComment = 1 };

} // namespace

TSqlHighlighter::TSqlHighlighter(QTextDocument *document) : QSyntaxHighlighter(document)
{
    m_keyword.setForeground(QColor(0, 0, 160));
    m_keyword.setFontWeight(QFont::Bold);
    m_string.setForeground(QColor(160, 0, 160));
    m_name.setForeground(QColor(0, 110, 110));
    m_comment.setForeground(QColor(0, 128, 0));
    m_comment.setFontItalic(true);
    m_number.setForeground(QColor(160, 80, 0));
}

bool TSqlHighlighter::IsKeyword(const QString &word)
{
    // Built once, at the first call. The words are all in lower case, and the lookup lowers its
    // argument to match; a word added here with a capital would never be found.
    static const QSet<QString> words = [] {
        QSet<QString> s;
        for (const char *w :
             {"add", "all", "alter", "and", "any", "as", "asc", "autoincrement", "avg", "between", "binary", "bit",
              "by", "byte", "case", "check", "column", "constraint", "count", "counter", "create", "currency",
              "database", "datetime", "default", "define", "delete", "desc", "distinct", "distinctrow", "double",
              "drop", "else", "end", "exists", "false", "first", "foreign", "from", "full", "group", "guid",
              "having", "in", "index", "inner", "insert", "integer", "into", "is", "join", "key", "last", "left",
              "like", "long", "longbinary", "longtext", "max", "memo", "min", "not", "null", "on", "or", "order",
              "outer", "percent", "pivot", "pragma", "primary", "references", "right", "select", "set", "single",
              "smallint", "sum", "table", "text", "then", "top", "transform", "true", "union", "unique", "update",
              "values", "varchar", "view", "when", "where", "with", "yesno"})
            s.insert(QString::fromLatin1(w));
        return s;
    }();
    return words.contains(word.toLower());
}

void TSqlHighlighter::highlightBlock(const QString &text)
{
    const int n = int(text.size());
    int i = 0;
    // Set before any early return, so a line whose comment has been closed does not hand InComment
    // on to the next one.
    setCurrentBlockState(NormalState);
    if (previousBlockState() == InComment) {
        const int close = int(text.indexOf(QLatin1String("*/")));
        if (close < 0) {
            setFormat(0, n, m_comment);
            setCurrentBlockState(InComment);
            return;
        }
        setFormat(0, close + 2, m_comment);
        i = close + 2;
    }
    while (i < n) {
        const QChar c = text[i];
        if (c == QLatin1Char('-') && i + 1 < n && text[i + 1] == QLatin1Char('-')) {
            setFormat(i, n - i, m_comment);
            return;
        }
        if (c == QLatin1Char('/') && i + 1 < n && text[i + 1] == QLatin1Char('*')) {
            const int close = int(text.indexOf(QLatin1String("*/"), i + 2));
            if (close < 0) {
                setFormat(i, n - i, m_comment);
                setCurrentBlockState(InComment);
                return;
            }
            setFormat(i, close + 2 - i, m_comment);
            i = close + 2;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A doubled quote inside is the quote itself.
            int j = i + 1;
            // In 'it''s' the quotes at 3 and 4 are stepped over as a pair, and the one at 6 ends
            // the text.
            while (j < n) {
                if (text[j] == c) {
                    if (j + 1 < n && text[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // A text without its closing quote is coloured to the end of the line only; no state
            // is kept for it.
            const int end = j < n ? j + 1 : n;
            setFormat(i, end - i, m_string);
            i = end;
            continue;
        }
        if (c == QLatin1Char('[')) {
            const int close = int(text.indexOf(QLatin1Char(']'), i + 1));
            const int end = close < 0 ? n : close + 1;
            setFormat(i, end - i, m_name);
            i = end;
            continue;
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            int j = i + 1;
            // The whole word is taken before it is looked up, so "selected" does not light up as
            // "select", and the digit in "tab1" is not coloured as a number.
            while (j < n && (text[j].isLetterOrNumber() || text[j] == QLatin1Char('_')))
                ++j;
            if (IsKeyword(text.mid(i, j - i)))
                setFormat(i, j - i, m_keyword);
            i = j;
            continue;
        }
        if (c.isDigit()) {
            int j = i + 1;
            while (j < n && (text[j].isDigit() || text[j] == QLatin1Char('.')))
                ++j;
            setFormat(i, j - i, m_number);
            i = j;
            continue;
        }
        ++i;
    }
}
