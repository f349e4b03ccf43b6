#include "platform/dac/AccessSql.h"
#include "platform/dac/Utf8Text.h"

#include <QSet>

#include <algorithm>
#include <functional>
#include <limits>

namespace dac {

namespace {

// The translation walks parentheses and operator chains recursively; deeper
// input is refused with a message before it can exhaust the stack. SQLite
// refuses expressions deeper than this anyway.
constexpr int kMaxNesting = 1000;
// SQLite's own limit of selects in one compound (SQLITE_MAX_COMPOUND_SELECT):
// a longer chain is refused before it is translated, with SQLite's words,
// since SQLite would refuse the translation anyway.
constexpr int kMaxCompoundTerms = 500;

const QString kSyntaxMissingOperator = QStringLiteral("Syntax error (missing operator) in query expression '%1'.");

bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The lexer's steps: each reads one kind of token that starts at `start`
// and returns the index just after it.

int scanBlanks(const QString &sql, int start)
{
    const int n = int(sql.size());
    int i = start;
    while (i < n && sql.at(i).unicode() <= 32)
        ++i;
    return i;
}

// "--" to the end of the line, or "/* ... */" (to the end of the text when
// it is not closed): lexed as one token so that no rewrite looks inside.
int scanComment(const QString &sql, int start)
{
    const int n = int(sql.size());
    int i = start;
    if (sql.at(i) == QLatin1Char('-')) {
        while (i < n && sql.at(i) != QLatin1Char('\n'))
            ++i;
        return i;
    }
    const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
    return end < 0 ? n : int(end) + 2;
}

// '...' or "..." with a doubled quote standing for one. Access reads both as
// text; SQLite would read "..." as a name, so the value is kept for the
// emitter to write as a literal. `closed` is false when the text runs off
// the end of the statement.
int scanQuoted(const QString &sql, int start, QString &value, bool &closed)
{
    const int n = int(sql.size());
    const QChar c = sql.at(start);
    int i = start + 1;
    closed = false;
    while (i < n) {
        if (sql.at(i) == c) {
            if (i + 1 < n && sql.at(i + 1) == c) {
                value += c;
                i += 2;
                continue;
            }
            ++i;
            closed = true;
            break;
        }
        value += sql.at(i++);
    }
    return i;
}

// [name] or `name`: Access quotes names with either, and a name so quoted
// may hold blanks and signs; the emitter writes every quoted name in one
// form, SQLite's standard double quotes. -1 when the name is not closed.
int scanBracketed(const QString &sql, int start)
{
    const QChar close = sql.at(start) == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('`');
    const qsizetype end = sql.indexOf(close, start + 1);
    return end < 0 ? -1 : int(end) + 1;
}

// #date#: Access's date literal, which SQLite does not have; it becomes the
// engine's stored date-time text so that it compares with stored dates.
// -1 when no closing "#" on the same line encloses a date.
int scanDateLiteral(const QString &sql, int start, TDateTime &d)
{
    const int n = int(sql.size());
    qsizetype end = -1;
    for (int j = start + 1; j < n && j < start + 64; ++j) {
        if (sql.at(j) == QLatin1Char('#')) {
            end = j;
            break;
        }
        if (sql.at(j) == QLatin1Char('\n') || sql.at(j) == QLatin1Char('\r'))
            break;
    }
    if (end > 0 && ParseAccessDateTime(sql.mid(start + 1, end - start - 1), d))
        return int(end) + 1;
    return -1;
}

// Digits, an optional fraction and an optional exponent ("1.5E-3"); an "E"
// with no digits after it is left for the next token.
int scanNumber(const QString &sql, int start)
{
    const int n = int(sql.size());
    int i = start;
    while (i < n && isDigit(sql.at(i)))
        ++i;
    if (i < n && sql.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < n && isDigit(sql.at(i)))
            ++i;
    }
    if (i < n && (sql.at(i) == QLatin1Char('e') || sql.at(i) == QLatin1Char('E'))) {
        int j = i + 1;
        if (j < n && (sql.at(j) == QLatin1Char('+') || sql.at(j) == QLatin1Char('-')))
            ++j;
        if (j < n && isDigit(sql.at(j))) {
            i = j;
            while (i < n && isDigit(sql.at(i)))
                ++i;
        }
    }
    return i;
}

int scanName(const QString &sql, int start)
{
    const int n = int(sql.size());
    int i = start;
    while (i < n && isNameChar(sql.at(i)))
        ++i;
    return i;
}

// An operator of one or two characters.
int scanOperator(const QString &sql, int start)
{
    const int n = int(sql.size());
    static const char *twoChar[] = {"<>", "<=", ">=", "!=", "==", "||", "<<", ">>"};
    int len = 1;
    for (const char *op : twoChar)
        if (start + 1 < n && sql.at(start) == QLatin1Char(op[0]) && sql.at(start + 1) == QLatin1Char(op[1]))
            len = 2;
    return start + len;
}

}  // namespace

void ScanAccessSql(const QString &sql, const TTokenSink &sink)
{
    const int n = int(sql.size());
    int i = 0;
    auto push = [&](TTokenKind kind, int from, int to, const QString &value = QString()) { sink(kind, from, to, value); };
    while (i < n) {
        const QChar c = sql.at(i);
        const int start = i;
        if (c.unicode() <= 32) {
            i = scanBlanks(sql, start);
            push(TTokenKind::Space, start, i);
        } else if ((c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) ||
                   (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*'))) {
            i = scanComment(sql, start);
            push(TTokenKind::Comment, start, i);
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString value;
            bool closed = false;
            i = scanQuoted(sql, start, value, closed);
            if (!closed)
                push(TTokenKind::Other, start, i);
            else
                push(c == QLatin1Char('\'') ? TTokenKind::String : TTokenKind::DqString, start, i, value);
        } else if (c == QLatin1Char('[') || c == QLatin1Char('`')) {
            const int end = scanBracketed(sql, start);
            if (end < 0) {
                i = n;
                push(TTokenKind::Other, start, i);
            } else {
                i = end;
                push(TTokenKind::Name, start, i, sql.mid(start + 1, end - start - 2));
            }
        } else if (c == QLatin1Char('#')) {
            // A date literal, or else the character itself (SQLite then
            // refuses it).
            TDateTime d = 0;
            const int end = scanDateLiteral(sql, start, d);
            if (end > 0) {
                i = end;
                push(TTokenKind::Date, start, i, DateTimeToStorageText(d));
            } else {
                ++i;
                push(TTokenKind::Op, start, i);
            }
        } else if (c == QLatin1Char(':') && i + 1 < n && isNameChar(sql.at(i + 1))) {
            i = scanName(sql, start + 1);
            push(TTokenKind::Param, start, i, sql.mid(start + 1, i - start - 1));
        } else if (c == QLatin1Char('?')) {
            ++i;
            push(TTokenKind::QMark, start, i);
        } else if (isDigit(c) || (c == QLatin1Char('.') && i + 1 < n && isDigit(sql.at(i + 1)))) {
            i = scanNumber(sql, start);
            push(TTokenKind::Number, start, i);
        } else if (isNameStart(c)) {
            i = scanName(sql, start);
            push(TTokenKind::Word, start, i);
        } else if (c == QLatin1Char('(')) {
            push(TTokenKind::LParen, start, ++i);
        } else if (c == QLatin1Char(')')) {
            push(TTokenKind::RParen, start, ++i);
        } else if (c == QLatin1Char(',')) {
            push(TTokenKind::Comma, start, ++i);
        } else if (c == QLatin1Char(';')) {
            push(TTokenKind::Semicolon, start, ++i);
        } else {
            i = scanOperator(sql, start);
            push(TTokenKind::Op, start, i);
        }
    }
}

QList<TToken> LexAccessSql(const QString &sql)
{
    QList<TToken> out;
    ScanAccessSql(sql, [&](TTokenKind kind, int from, int to, const QString &value) {
        TToken t;
        t.Kind = kind;
        t.Text = sql.mid(from, to - from);
        t.Value = value;
        t.Pos = from;
        out.push_back(std::move(t));
    });
    return out;
}

QString QuoteSqliteName(const QString &name)
{
    QString s = name;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString IndexStorageName(const QString &table, const QString &index)
{
    return table + QLatin1Char('.') + index;
}

QString IndexAccessName(const QString &table, const QString &storageName)
{
    if (storageName.size() <= table.size() + 1 ||
        !storageName.startsWith(table + QLatin1Char('.'), Qt::CaseInsensitive))
        return QString();
    const QString rest = storageName.mid(table.size() + 1);
    // The engine's own indexes carry a second "." that an Access name cannot.
    if (rest.contains(QLatin1Char('.')))
        return QString();
    return rest;
}

QString CheckName(const QString &kind, const QString &column)
{
    return QStringLiteral("tw_%1:%2").arg(kind, column);
}

namespace {

// ---------------------------------------------------------------------------
// Token tree: parenthesised groups nest.

struct TItem
{
    const TToken *Tok = nullptr;  // the token, or the "(" of a group
    const TToken *Close = nullptr;  // the ")" of a closed group
    bool Group = false;
    bool Closed = true;
    std::vector<TItem> Children;
};

using TItems = std::vector<TItem>;

TItems buildTree(const QList<TToken> &tokens, int &pos, bool nested)
{
    TItems items;
    while (pos < tokens.size()) {
        const TToken &t = tokens[pos];
        if (t.Kind == TTokenKind::RParen && nested)
            return items;
        if (t.Kind == TTokenKind::LParen) {
            TItem g;
            g.Tok = &t;
            g.Group = true;
            ++pos;
            g.Children = buildTree(tokens, pos, true);
            g.Closed = pos < tokens.size();
            if (g.Closed)
                g.Close = &tokens[pos];
            ++pos;  // the ")"
            items.push_back(std::move(g));
            continue;
        }
        TItem it;
        it.Tok = &t;
        items.push_back(std::move(it));
        ++pos;
    }
    return items;
}

bool isSpace(const TItem &it)
{
    return !it.Group && (it.Tok->Kind == TTokenKind::Space || it.Tok->Kind == TTokenKind::Comment);
}

bool isWord(const TItem &it, const char *word)
{
    return !it.Group && it.Tok->Kind == TTokenKind::Word && it.Tok->Text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isKind(const TItem &it, TTokenKind kind)
{
    return !it.Group && it.Tok->Kind == kind;
}

bool isOp(const TItem &it, const char *op)
{
    return !it.Group && it.Tok->Kind == TTokenKind::Op && it.Tok->Text == QLatin1String(op);
}

int nextSig(const TItems &items, int i, int end = -1)
{
    if (end < 0)
        end = int(items.size());
    for (++i; i < end; ++i)
        if (!isSpace(items[size_t(i)]))
            return i;
    return end;
}

int firstSig(const TItems &items, int from = 0, int end = -1)
{
    return nextSig(items, from - 1, end);
}

// The significant items, without blanks and comments.
std::vector<const TItem *> significant(const TItems &items, int from = 0, int to = -1)
{
    if (to < 0)
        to = int(items.size());
    std::vector<const TItem *> out;
    for (int i = from; i < to; ++i)
        if (!isSpace(items[size_t(i)]))
            out.push_back(&items[size_t(i)]);
    return out;
}

// Significant items split at commas.
std::vector<std::vector<const TItem *>> splitCommas(const TItems &items)
{
    std::vector<std::vector<const TItem *>> parts(1);
    for (const TItem &it : items) {
        if (isSpace(it))
            continue;
        if (isKind(it, TTokenKind::Comma))
            parts.emplace_back();
        else
            parts.back().push_back(&it);
    }
    if (parts.size() == 1 && parts[0].empty())
        parts.clear();
    return parts;
}

QString sourceText(const TItem &it)
{
    if (!it.Group)
        return it.Tok->Text;
    QString s = QStringLiteral("(");
    for (const TItem &c : it.Children)
        s += sourceText(c);
    if (it.Closed)
        s += QLatin1Char(')');
    return s;
}

QString sourceText(const TItems &items, int from, int to)
{
    QString s;
    for (int i = from; i < to; ++i)
        s += sourceText(items[size_t(i)]);
    return s;
}

// A name as written: a word or a bracketed name.
bool itemName(const TItem *it, QString &name)
{
    if (!it || it->Group)
        return false;
    if (it->Tok->Kind == TTokenKind::Word) {
        name = it->Tok->Text;
        return true;
    }
    if (it->Tok->Kind == TTokenKind::Name) {
        name = it->Tok->Value;
        return true;
    }
    return false;
}

const QSet<QString> &boundaryKeywords()
{
    static const QSet<QString> words = [] {
        QSet<QString> s;
        for (const char *w :
             {"SELECT", "DISTINCT", "DISTINCTROW", "ALL", "TOP", "PERCENT", "FROM", "WHERE", "AND", "OR", "NOT",
              "XOR", "EQV", "IMP", "IS", "IN", "LIKE", "GLOB", "BETWEEN", "ESCAPE", "AS", "ON", "JOIN", "INNER",
              "LEFT", "RIGHT", "OUTER", "FULL", "CROSS", "NATURAL", "USING", "GROUP", "BY", "ORDER", "HAVING",
              "UNION", "EXCEPT", "INTERSECT", "ASC", "DESC", "LIMIT", "OFFSET", "EXISTS", "CASE", "WHEN", "THEN",
              "ELSE", "END", "SET", "VALUES", "INTO", "INSERT", "UPDATE", "DELETE", "CREATE", "TABLE", "INDEX",
              "VIEW", "DROP", "ALTER", "ADD", "COLUMN", "CONSTRAINT", "PRIMARY", "KEY", "UNIQUE", "REFERENCES",
              "DEFAULT", "COLLATE", "WITH", "RECURSIVE", "PRAGMA", "TRANSFORM", "PIVOT", "PARAMETERS", "FOREIGN",
              "CHECK", "OVER", "PARTITION", "WINDOW", "FILTER", "RETURNING", "REPLACE", "OR", "IGNORE", "ABORT",
              "FAIL", "ROLLBACK"})
            s.insert(QString::fromLatin1(w));
        return s;
    }();
    return words;
}

bool isKeyword(const TItem &it)
{
    return !it.Group && it.Tok->Kind == TTokenKind::Word && boundaryKeywords().contains(it.Tok->Text.toUpper());
}

// ---------------------------------------------------------------------------
// Translation context

// The exact numbers the engine's own functions compare, sort and sum:
// currency amounts (CurrencySqlFunctions.h) and the values of decimal
// columns that keep every digit (DecimalSqlFunctions.h). Where both meet,
// the decimal's key holds both exactly.
enum class TExactKind { None, Currency, Decimal };

struct TContext
{
    // Whether the list being emitted is a condition (WHERE a = 1 AND ...):
    // there only truth counts, so comparisons stay as they are and keep the
    // indexes usable. Everywhere else a comparison is a value and must give
    // Access's -1 for true.
    bool ListIsCondition = false;
    // Set for the next group emitted when it stands alone in a condition.
    bool NextGroupIsCondition = false;
    const TSchemaLookup *Schema = nullptr;
    QStringList ParamNames;
    QStringList ParamColumns;
    QHash<QString, int> ParamIndex;  // lower-case name -> index
    QString TargetTable;
    QHash<const TToken *, QString> Slots;  // value token -> column of TargetTable
    QSet<const TToken *> NegatedSlots;     // slot numbers written after a minus
    bool AllValuesInSlots = false;
    bool UncheckedLiteral = false;
    // Currency amounts and decimals compare, sort and sum as numbers: off
    // for statements the file keeps (views), which the stock sqlite3 tool
    // must read without the program.
    bool ExactNumbers = false;
    // The tables the statement names, each once, in order, and the table
    // each alias (or name) stands for: the first one named so. Keys are
    // case-folded.
    QStringList Tables;
    QSet<QString> TableKeys;
    QHash<QString, QString> TableOfAlias;
    // Whether an unqualified column (case-folded) is a currency or an exact
    // decimal column: the answer of the first table that has it, asked once
    // per name, so that a long statement naming one table many times does
    // not ask every mention of it again for every column.
    mutable QHash<QString, TExactKind> ExactColumns;
    // Set for the value list of "amount IN (...)": its members are keyed
    // as the amount is.
    TExactKind NextListKind = TExactKind::None;
    // Set while the select list's lone exact aggregate is emitted: it
    // keeps the name the plain aggregate gives its column.
    bool NameAggregate = false;
    // The list is a compound select, whose sort keys must be its columns.
    bool InCompound = false;
    // The marks around each token written (see marked()); null when the
    // statement holds both characters itself.
    QChar MarkOpen;
    QChar MarkClose;

    int paramNumber(const TToken &t)
    {
        const QString key = t.Value.toLower();
        auto it = ParamIndex.constFind(key);
        int index;
        if (it == ParamIndex.constEnd()) {
            index = int(ParamNames.size());
            ParamIndex.insert(key, index);
            ParamNames << t.Value;
            ParamColumns << QString();
        } else {
            index = it.value();
        }
        const auto slot = Slots.constFind(&t);
        if (slot != Slots.constEnd() && ParamColumns[index].isEmpty())
            ParamColumns[index] = slot.value();
        return index + 1;
    }
};

QString emitList(const TItems &items, TContext &ctx);

// ---------------------------------------------------------------------------
// Where the translation comes from. Each token is written between marks that
// name its place in the statement as typed: open, the position, open, the
// token's text, close. One pass at the end takes the marks out and keeps the
// spans (unmarked()), so that an error SQLite finds in the translation can
// quote what the user typed there. The marks are two of Unicode's
// noncharacters, which are meant for a program's inside and which no text
// the translation writes holds unless the statement does; a statement that
// holds all of them is translated without marks.

void chooseMarks(const QString &sql, TContext &ctx)
{
    constexpr char16_t first = 0xFDD0, last = 0xFDEF;
    quint32 used = 0;
    for (const QChar c : sql)
        if (c.unicode() >= first && c.unicode() <= last)
            used |= 1u << (c.unicode() - first);
    QChar *marks[] = {&ctx.MarkOpen, &ctx.MarkClose};
    int found = 0;
    for (char16_t c = first; c <= last && found < 2; ++c)
        if (!(used & (1u << (c - first))))
            *marks[found++] = QChar(c);
    if (found < 2)
        ctx.MarkOpen = ctx.MarkClose = QChar();
}

// The text written for a token, marked with the token's place.
QString marked(const TToken &t, const QString &text, const TContext &ctx)
{
    if (ctx.MarkOpen.isNull())
        return text;
    return ctx.MarkOpen + QString::number(t.Pos) + ctx.MarkOpen + text + ctx.MarkClose;
}

// The statement without its marks, and the spans they marked, in order.
QString unmarked(const QString &text, const TContext &ctx, QVector<TSourceSpan> &spans)
{
    if (ctx.MarkOpen.isNull())
        return text;
    QString out;
    out.reserve(text.size());
    std::vector<int> open;  // the spans being written (a quoted alias can hold others)
    const QChar *p = text.constData();
    const QChar *const end = p + text.size();
    while (p < end) {
        if (*p == ctx.MarkOpen) {
            int pos = 0;
            for (++p; p < end && *p != ctx.MarkOpen; ++p)
                pos = pos * 10 + (p->unicode() - u'0');
            ++p;
            open.push_back(int(spans.size()));
            spans.push_back({int(out.size()), int(out.size()), pos});
            continue;
        }
        if (*p == ctx.MarkClose) {
            if (!open.empty()) {
                spans[open.back()].OutEnd = int(out.size());
                open.pop_back();
            }
            ++p;
            continue;
        }
        const QChar *run = p;
        while (p < end && *p != ctx.MarkOpen && *p != ctx.MarkClose)
            ++p;
        out.append(run, p - run);
    }
    return out;
}

bool literalValue(const TToken &t, QVariant &v)
{
    switch (t.Kind) {
    case TTokenKind::String:
    case TTokenKind::DqString:
    case TTokenKind::Date:
        v = t.Value;
        return true;
    case TTokenKind::Number: {
        bool ok = false;
        const qint64 n = t.Text.toLongLong(&ok);
        if (ok)
            v = n;
        else
            v = t.Text.toDouble();
        return true;
    }
    case TTokenKind::Word:
        if (t.Text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0) {
            v = qint64(-1);
            return true;
        }
        if (t.Text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) {
            v = qint64(0);
            return true;
        }
        if (t.Text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) {
            v = QVariant();
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool isWholeNumberType(TAccessType type)
{
    switch (type) {
    case TAccessType::Byte:
    case TAccessType::SmallInt:
    case TAccessType::Integer:
    case TAccessType::BigInt:
    case TAccessType::Counter:
        return true;
    default:
        return false;
    }
}

// One token as SQLite text. `standalone` words are not part of a name chain.
QString tokenText(const TToken &t, TContext &ctx, bool standalone)
{
    // A literal written into a column is checked and stored as the column
    // keeps it (a date in its stored form, Yes as -1 ...): Access converts a
    // value to its column's type or refuses it, where SQLite's loose column
    // types would store the text as written.
    const auto slot = ctx.Slots.constFind(&t);
    if (slot != ctx.Slots.constEnd() && t.Kind != TTokenKind::Param && ctx.Schema) {
        QVariant v;
        TColumnType type;
        if (literalValue(t, v) && ctx.Schema->FindColumn(ctx.TargetTable, slot.value(), type)) {
            const bool negated = ctx.NegatedSlots.contains(&t);
            // A currency amount or a decimal is read from its digits: a
            // double would change the 16th and later ones. So is a whole
            // number for a column of whole numbers, with its sign:
            // -9223372036854775808 is a Large Number, and one more digit no
            // number the column can hold rather than a double rounded to the
            // nearest.
            if (t.Kind == TTokenKind::Number && (type.Type == TAccessType::Currency ||
                                                 type.Type == TAccessType::Numeric || isWholeNumberType(type.Type)))
                v = negated ? QLatin1Char('-') + t.Text : t.Text;
            else if (negated)
                v = v.typeId() == QMetaType::LongLong ? QVariant(-v.toLongLong()) : QVariant(-v.toDouble());
            return SqlLiteral(CoerceForColumn(v, type, ctx.TargetTable, slot.value()));
        }
        ctx.UncheckedLiteral = true;
    }
    switch (t.Kind) {
    case TTokenKind::Space:
        return t.Text;
    case TTokenKind::Comment:
        // A blank in its place: a "--" comment left in would swallow what
        // the translation appends after it (a LIMIT).
        return QStringLiteral(" ");
    case TTokenKind::Name:
        return QuoteSqliteName(t.Value);
    case TTokenKind::DqString:
    case TTokenKind::Date:
        // "text" is text in Access but a name in SQLite (whose fallback to
        // text is switched off); a date literal has no SQLite form at all.
        return SqlLiteral(t.Value);
    case TTokenKind::Param:
        // Access binds a parameter by name, once for all its uses; SQLite's
        // numbered ?N lets every use of one name share one bound value.
        return QStringLiteral("?%1").arg(ctx.paramNumber(t));
    case TTokenKind::QMark:
        // Access has no positional markers; SQLite would take "?" and
        // number it silently, binding the wrong values.
        throw Exception(QStringLiteral("Parameter markers \"?\" are not supported; name the parameter (:name)."));
    case TTokenKind::Word: {
        if (standalone) {
            // Access's True is -1 where SQLite's is 1; SQLite knows neither
            // DISTINCTROW (DISTINCT is the nearest it has) nor the word Mod.
            const QString u = t.Text.toUpper();
            if (u == QLatin1String("TRUE"))
                return QStringLiteral("-1");
            if (u == QLatin1String("FALSE"))
                return QStringLiteral("0");
            if (u == QLatin1String("DISTINCTROW"))
                return QStringLiteral("DISTINCT");
            if (u == QLatin1String("MOD"))
                return QStringLiteral("%");
        }
        return t.Text;
    }
    case TTokenKind::Op:
        // Access's table!field is SQLite's table.field.
        if (t.Text == QLatin1String("!"))
            return QStringLiteral(".");
        return t.Text;
    default:
        return t.Text;
    }
}

// The token's text marked with its place; blanks and comments are no place
// an error is found at and stay unmarked, so that the rewrites still see
// them as blanks.
QString emitToken(const TToken &t, TContext &ctx, bool standalone)
{
    const QString text = tokenText(t, ctx, standalone);
    if (t.Kind == TTokenKind::Space || t.Kind == TTokenKind::Comment)
        return text;
    return marked(t, text, ctx);
}

// ---------------------------------------------------------------------------
// Expressions: a segment between boundary items (commas, comparisons,
// keywords) is parsed for the arithmetic and concatenation operators, whose
// Access meaning SQLite does not share.

struct TExpr
{
    enum Kind { Leaf, Unary, Binary } K = Leaf;
    QString Op;
    std::vector<const TItem *> Items;  // Leaf: its items
    std::unique_ptr<TExpr> L, R;
    int Depth = 1;  // of the tree below and including this node
};

// A node over its operands, refused when the tree grows deeper than the
// translation's limit.
std::unique_ptr<TExpr> exprNode(TExpr::Kind kind, const QString &op, std::unique_ptr<TExpr> l,
                                std::unique_ptr<TExpr> r = nullptr)
{
    auto e = std::make_unique<TExpr>();
    e->K = kind;
    e->Op = op;
    e->Depth = 1 + std::max(l->Depth, r ? r->Depth : 0);
    e->L = std::move(l);
    e->R = std::move(r);
    if (e->Depth > kMaxNesting)
        throw Exception(QStringLiteral("The expression is too long: more than %1 operators in a row.").arg(kMaxNesting));
    return e;
}

class TSegmentParser
{
public:
    TSegmentParser(std::vector<const TItem *> items) : m_items(std::move(items)) {}

    std::unique_ptr<TExpr> Parse(QString &alias, std::vector<const TItem *> &aliasItems)
    {
        auto e = binary(1);
        if (!e)
            return nullptr;
        if (m_pos < m_items.size()) {
            // A trailing alias: "a + b Total".
            if (m_pos + 1 == m_items.size() && !m_items[m_pos]->Group &&
                (m_items[m_pos]->Tok->Kind == TTokenKind::Word || m_items[m_pos]->Tok->Kind == TTokenKind::Name) &&
                !isKeyword(*m_items[m_pos])) {
                aliasItems.push_back(m_items[m_pos]);
                alias = m_items[m_pos]->Tok->Text;
                return e;
            }
            return nullptr;
        }
        return e;
    }

private:
    const TItem *peek() const { return m_pos < m_items.size() ? m_items[m_pos] : nullptr; }

    static int precedence(const TItem *it, QString &op)
    {
        if (!it || it->Group)
            return 0;
        if (it->Tok->Kind == TTokenKind::Word && it->Tok->Text.compare(QLatin1String("MOD"), Qt::CaseInsensitive) == 0) {
            op = QStringLiteral("mod");
            return 3;
        }
        if (it->Tok->Kind != TTokenKind::Op)
            return 0;
        op = it->Tok->Text;
        if (op == QLatin1String("*") || op == QLatin1String("/"))
            return 5;
        if (op == QLatin1String("\\"))
            return 4;
        if (op == QLatin1String("%")) {
            op = QStringLiteral("mod");
            return 3;
        }
        if (op == QLatin1String("+") || op == QLatin1String("-"))
            return 2;
        if (op == QLatin1String("&"))
            return 1;
        return 0;
    }

    std::unique_ptr<TExpr> binary(int minPrec)
    {
        auto lhs = unary();
        if (!lhs)
            return nullptr;
        for (;;) {
            QString op;
            const int prec = precedence(peek(), op);
            if (prec == 0 || prec < minPrec)
                return lhs;
            ++m_pos;
            auto rhs = binary(prec + 1);
            if (!rhs)
                return nullptr;
            lhs = exprNode(TExpr::Binary, op, std::move(lhs), std::move(rhs));
        }
    }

    std::unique_ptr<TExpr> unary()
    {
        const TItem *it = peek();
        if (it && !it->Group && it->Tok->Kind == TTokenKind::Op &&
            (it->Tok->Text == QLatin1String("-") || it->Tok->Text == QLatin1String("+"))) {
            ++m_pos;
            // Counted before the recursion: a run of signs builds no node
            // until its operand is read.
            if (++m_signs > kMaxNesting)
                throw Exception(
                    QStringLiteral("The expression is too long: more than %1 operators in a row.").arg(kMaxNesting));
            auto operand = unary();
            --m_signs;
            if (!operand)
                return nullptr;
            return exprNode(TExpr::Unary, it->Tok->Text, std::move(operand));
        }
        return power();
    }

    std::unique_ptr<TExpr> power()
    {
        auto lhs = primary();
        if (!lhs)
            return nullptr;
        while (peek() && !peek()->Group && peek()->Tok->Kind == TTokenKind::Op && peek()->Tok->Text == QLatin1String("^")) {
            ++m_pos;
            std::unique_ptr<TExpr> rhs;
            const TItem *n = peek();
            if (n && !n->Group && n->Tok->Kind == TTokenKind::Op &&
                (n->Tok->Text == QLatin1String("-") || n->Tok->Text == QLatin1String("+")))
                rhs = unary();
            else
                rhs = primary();
            if (!rhs)
                return nullptr;
            lhs = exprNode(TExpr::Binary, QStringLiteral("^"), std::move(lhs), std::move(rhs));
        }
        return lhs;
    }

    std::unique_ptr<TExpr> primary()
    {
        const TItem *it = peek();
        if (!it)
            return nullptr;
        auto leaf = std::make_unique<TExpr>();
        if (it->Group) {
            leaf->Items.push_back(it);
            ++m_pos;
            return leaf;
        }
        switch (it->Tok->Kind) {
        case TTokenKind::Number:
        case TTokenKind::String:
        case TTokenKind::DqString:
        case TTokenKind::Date:
        case TTokenKind::Param:
            leaf->Items.push_back(it);
            ++m_pos;
            return leaf;
        case TTokenKind::Word:
        case TTokenKind::Name: {
            const bool word = it->Tok->Kind == TTokenKind::Word;
            const QString u = it->Tok->Text.toUpper();
            const bool function = word && m_pos + 1 < m_items.size() && m_items[m_pos + 1]->Group;
            if (word && isKeyword(*it) && !(function && (u == QLatin1String("LEFT") || u == QLatin1String("RIGHT") ||
                                                          u == QLatin1String("REPLACE"))))
                return nullptr;
            leaf->Items.push_back(it);
            ++m_pos;
            if (function) {
                leaf->Items.push_back(m_items[m_pos++]);
                return leaf;
            }
            // A name chain: a.b, a!b, a.*
            while (m_pos + 1 < m_items.size() && !m_items[m_pos]->Group && m_items[m_pos]->Tok->Kind == TTokenKind::Op &&
                   (m_items[m_pos]->Tok->Text == QLatin1String(".") || m_items[m_pos]->Tok->Text == QLatin1String("!"))) {
                const TItem *next = m_items[m_pos + 1];
                if (next->Group || !(next->Tok->Kind == TTokenKind::Word || next->Tok->Kind == TTokenKind::Name ||
                                     (next->Tok->Kind == TTokenKind::Op && next->Tok->Text == QLatin1String("*"))))
                    break;
                leaf->Items.push_back(m_items[m_pos]);
                leaf->Items.push_back(next);
                m_pos += 2;
            }
            return leaf;
        }
        default:
            return nullptr;
        }
    }

    std::vector<const TItem *> m_items;
    size_t m_pos = 0;
    int m_signs = 0;  // signs being read in a row
};

// ---------------------------------------------------------------------------
// Currency and decimals: a value with more digits than a double holds is
// kept as exact text, which SQLite would compare after every number and sum
// as a double. Comparisons, sort keys and aggregates of currency and exact
// decimal columns go through the engine's exact functions instead
// (CurrencySqlFunctions.h, DecimalSqlFunctions.h).

// The tables a statement reads or writes, found after FROM, JOIN, UPDATE,
// INTO and the commas of a FROM list, at every nesting level, with their
// aliases ("[Orders] AS o", "[Orders] o").
void collectTables(const TItems &items, TContext &ctx, bool atTable)
{
    static const QSet<QString> joinWords = {QStringLiteral("INNER"), QStringLiteral("LEFT"),  QStringLiteral("RIGHT"),
                                            QStringLiteral("OUTER"), QStringLiteral("FULL"),  QStringLiteral("CROSS"),
                                            QStringLiteral("NATURAL"), QStringLiteral("ON"), QStringLiteral("USING"),
                                            QStringLiteral("AS")};
    const auto sig = significant(items);
    bool inFrom = atTable;
    for (size_t k = 0; k < sig.size(); ++k) {
        const TItem *it = sig[k];
        if (it->Group) {
            collectTables(it->Children, ctx, inFrom && atTable);
            atTable = false;
            continue;
        }
        if (isWord(*it, "FROM") || isWord(*it, "JOIN") || isWord(*it, "UPDATE") || isWord(*it, "INTO")) {
            inFrom = atTable = true;
            continue;
        }
        if (inFrom && isKind(*it, TTokenKind::Comma)) {
            atTable = true;
            continue;
        }
        QString table;
        if (atTable && !isKeyword(*it) && itemName(it, table)) {
            QString alias = table;
            size_t a = k + 1;
            if (a < sig.size() && isWord(*sig[a], "AS"))
                ++a;
            QString name;
            if (a < sig.size() && !isKeyword(*sig[a]) && itemName(sig[a], name)) {
                alias = name;
                k = a;
            }
            if (!ctx.TableOfAlias.contains(alias.toCaseFolded()))
                ctx.TableOfAlias.insert(alias.toCaseFolded(), table);
            if (!ctx.TableKeys.contains(table.toCaseFolded())) {
                ctx.TableKeys.insert(table.toCaseFolded());
                ctx.Tables << table;
            }
            atTable = false;
            continue;
        }
        atTable = false;
        if (isKeyword(*it) && !joinWords.contains(it->Tok->Text.toUpper()))
            inFrom = false;
    }
}

// The exact numbers a column of this type keeps.
TExactKind exactKindOf(const TColumnType &type)
{
    if (type.Type == TAccessType::Currency)
        return TExactKind::Currency;
    if (type.Type == TAccessType::Numeric && type.ExactDigits)
        return TExactKind::Decimal;
    return TExactKind::None;
}

// The exact numbers of the column the items refer to ("c", "[c]", "t.c",
// "t!c", the table found by its alias or its name), None when they name no
// currency or exact decimal column. An unqualified name is the column of
// the first table that has one of that name.
TExactKind exactColumn(const std::vector<const TItem *> &sig, const TContext &ctx, QString &column)
{
    if (!ctx.ExactNumbers || !ctx.Schema)
        return TExactKind::None;
    TColumnType type;
    if (sig.size() == 1) {
        if (isKeyword(*sig[0]) || !itemName(sig[0], column))
            return TExactKind::None;
        const QString key = column.toCaseFolded();
        const auto known = ctx.ExactColumns.constFind(key);
        if (known != ctx.ExactColumns.constEnd())
            return known.value();
        TExactKind kind = TExactKind::None;
        for (const QString &table : ctx.Tables)
            if (ctx.Schema->FindColumn(table, column, type)) {
                kind = exactKindOf(type);
                break;
            }
        ctx.ExactColumns.insert(key, kind);
        return kind;
    }
    QString qualifier;
    if (sig.size() != 3 || !itemName(sig[0], qualifier) || !(isOp(*sig[1], ".") || isOp(*sig[1], "!")) ||
        !itemName(sig[2], column))
        return TExactKind::None;
    const QString table = ctx.TableOfAlias.value(qualifier.toCaseFolded(), qualifier);
    return ctx.Schema->FindColumn(table, column, type) ? exactKindOf(type) : TExactKind::None;
}

struct TExactAggregate
{
    QString Function;  // the engine's exact aggregate
    QString Column;    // for the overflow message
    bool Distinct = false;
    TExactKind Kind = TExactKind::None;
};

// Whether the items are Sum, Avg, Min or Max of one currency or exact
// decimal column ("Sum([Amount])", "Max(DISTINCT o.Amount)").
bool exactAggregate(const std::vector<const TItem *> &sig, const TContext &ctx, TExactAggregate &aggregate)
{
    if (sig.size() != 2 || sig[0]->Group || sig[0]->Tok->Kind != TTokenKind::Word || !sig[1]->Group ||
        !sig[1]->Closed)
        return false;
    static const QHash<QString, QString> functions = {{QStringLiteral("SUM"), QStringLiteral("sum")},
                                                      {QStringLiteral("AVG"), QStringLiteral("avg")},
                                                      {QStringLiteral("MIN"), QStringLiteral("min")},
                                                      {QStringLiteral("MAX"), QStringLiteral("max")}};
    const auto f = functions.constFind(sig[0]->Tok->Text.toUpper());
    if (f == functions.constEnd())
        return false;
    auto arg = significant(sig[1]->Children);
    aggregate.Distinct = !arg.empty() && isWord(*arg[0], "DISTINCT");
    if (!arg.empty() && (aggregate.Distinct || isWord(*arg[0], "ALL")))
        arg.erase(arg.begin());
    aggregate.Kind = exactColumn(arg, ctx, aggregate.Column);
    if (aggregate.Kind == TExactKind::None)
        return false;
    aggregate.Function = (aggregate.Kind == TExactKind::Currency ? QStringLiteral("tw_cur") : QStringLiteral("tw_dec")) +
                         f.value();
    return true;
}

// The exact numbers of an operand that is a currency or exact decimal
// column or an aggregate of one; None for any other.
TExactKind exactOperand(const std::vector<const TItem *> &sig, const TContext &ctx)
{
    QString column;
    const TExactKind kind = exactColumn(sig, ctx, column);
    if (kind != TExactKind::None)
        return kind;
    TExactAggregate aggregate;
    return exactAggregate(sig, ctx, aggregate) ? aggregate.Kind : TExactKind::None;
}

// The key function that compares and sorts values of this kind exactly.
QString exactKeyFunction(TExactKind kind)
{
    return kind == TExactKind::Decimal ? QStringLiteral("tw_deckey") : QStringLiteral("tw_curkey");
}

// A number literal with its sign, as written ("-922337203685477.5807"):
// the key function reads its digits, which a double would change.
QString numberLiteral(const std::vector<const TItem *> &sig)
{
    if (sig.size() == 1 && isKind(*sig[0], TTokenKind::Number))
        return sig[0]->Tok->Text;
    if (sig.size() == 2 && (isOp(*sig[0], "-") || isOp(*sig[0], "+")) && isKind(*sig[1], TTokenKind::Number))
        return (isOp(*sig[0], "-") ? QStringLiteral("-") : QString()) + sig[1]->Tok->Text;
    return QString();
}

// "fn(text)", or "fn(core)" in the text's place, with the blanks around
// the text kept outside.
QString wrappedIn(const QString &fn, const QString &text, const QString &core = QString())
{
    int a = 0;
    while (a < text.size() && text.at(a).isSpace())
        ++a;
    int b = int(text.size());
    while (b > a && text.at(b - 1).isSpace())
        --b;
    return text.left(a) + fn + QLatin1Char('(') + (core.isEmpty() ? text.mid(a, b - a) : core) + QLatin1Char(')') +
           text.mid(b);
}

QString emitItem(const TItem &it, TContext &ctx, bool standalone);

QString emitGroup(const TItem &g, TContext &ctx)
{
    const bool saved = ctx.ListIsCondition;
    ctx.ListIsCondition = ctx.NextGroupIsCondition;
    ctx.NextGroupIsCondition = false;
    const QString inner = emitList(g.Children, ctx);
    ctx.ListIsCondition = saved;
    return marked(*g.Tok, QStringLiteral("("), ctx) + inner +
           (g.Closed ? marked(*g.Close, QStringLiteral(")"), ctx) : QString());
}

// Access function names that SQLite cannot take as they are: Left and Right
// are join words to SQLite and no functions, so the engine registers Access's
// string functions under names of its own.
QString functionName(const QString &name)
{
    const QString u = name.toUpper();
    if (u == QLatin1String("LEFT"))
        return QStringLiteral("tw_left");
    if (u == QLatin1String("RIGHT"))
        return QStringLiteral("tw_right");
    return name;
}

// "tw_cursum(x, '[x]')" for "Sum(x)"; the plain aggregate's text names
// its column when it stands alone in a select list, as it did before.
QString emitExactAggregate(const TExpr &e, const TExactAggregate &aggregate, TContext &ctx)
{
    const bool name = ctx.NameAggregate;
    ctx.NameAggregate = false;
    const QString args = emitGroup(*e.Items[1], ctx);
    QString out = marked(*e.Items[0]->Tok, aggregate.Function, ctx) + args;
    if (aggregate.Function.endsWith(QLatin1String("sum")) && !aggregate.Distinct)
        out.insert(out.lastIndexOf(QLatin1Char(')')),
                   QStringLiteral(", ") + SqlLiteral(QLatin1Char('[') + aggregate.Column + QLatin1Char(']')));
    // The marks inside the name go with the others: the name is the same.
    if (name)
        out += QStringLiteral(" AS ") + QuoteSqliteName(e.Items[0]->Tok->Text + args);
    return out;
}

QString emitLeaf(const TExpr &e, TContext &ctx)
{
    if (e.Items.size() == 2 && !e.Items[0]->Group && e.Items[0]->Tok->Kind == TTokenKind::Word && e.Items[1]->Group) {
        TExactAggregate aggregate;
        if (exactAggregate(e.Items, ctx, aggregate))
            return emitExactAggregate(e, aggregate, ctx);
        return marked(*e.Items[0]->Tok, functionName(e.Items[0]->Tok->Text), ctx) + emitGroup(*e.Items[1], ctx);
    }
    QString s;
    const bool single = e.Items.size() == 1;
    for (const TItem *it : e.Items)
        s += emitItem(*it, ctx, single);
    return s;
}

bool isNumberLeaf(const TExpr &e)
{
    return e.K == TExpr::Leaf && e.Items.size() == 1 && !e.Items[0]->Group &&
           e.Items[0]->Tok->Kind == TTokenKind::Number;
}

// The operators become the engine's functions, which apply Access's type
// rules where SQLite's operators have others: + adds numbers but joins two
// texts, and adds days to a date; / always divides as floating point (SQLite
// truncates integers); \ and Mod round their operands half to even first;
// ^ is a power (SQLite has none); & joins texts with Null as "" (to SQLite
// it is a bitwise and); a division by zero is an error, not SQLite's Null.
// Unary minus of a literal number stays as it is, so that constants
// keep their plain form.
QString emitExpr(const TExpr &e, TContext &ctx)
{
    switch (e.K) {
    case TExpr::Leaf:
        return emitLeaf(e, ctx);
    case TExpr::Unary:
        if (e.Op == QLatin1String("+"))
            return emitExpr(*e.L, ctx);
        if (isNumberLeaf(*e.L)) {
            // A number written into a column carries its sign in its checked literal.
            if (ctx.NegatedSlots.contains(e.L->Items[0]->Tok))
                return emitExpr(*e.L, ctx);
            return QLatin1Char('-') + emitExpr(*e.L, ctx);
        }
        return QStringLiteral("tw_neg(") + emitExpr(*e.L, ctx) + QLatin1Char(')');
    case TExpr::Binary: {
        const char *fn = nullptr;
        if (e.Op == QLatin1String("+"))
            fn = "tw_add";
        else if (e.Op == QLatin1String("-"))
            fn = "tw_sub";
        else if (e.Op == QLatin1String("*"))
            fn = "tw_mul";
        else if (e.Op == QLatin1String("/"))
            fn = "tw_div";
        else if (e.Op == QLatin1String("\\"))
            fn = "tw_idiv";
        else if (e.Op == QLatin1String("mod"))
            fn = "tw_mod";
        else if (e.Op == QLatin1String("^"))
            fn = "tw_pow";
        else
            fn = "tw_cat";
        return QLatin1String(fn) + QLatin1Char('(') + emitExpr(*e.L, ctx) + QStringLiteral(", ") + emitExpr(*e.R, ctx) +
               QLatin1Char(')');
    }
    }
    return QString();
}

QString emitItem(const TItem &it, TContext &ctx, bool standalone)
{
    if (it.Group)
        return emitGroup(it, ctx);
    return emitToken(*it.Tok, ctx, standalone);
}

bool isComparison(const TItem &it)
{
    if (it.Group || it.Tok->Kind != TTokenKind::Op)
        return false;
    static const QSet<QString> ops = {QStringLiteral("="),  QStringLiteral("<"),  QStringLiteral(">"),
                                      QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>"),
                                      QStringLiteral("!="), QStringLiteral("==")};
    return ops.contains(it.Tok->Text);
}

bool isBoundary(const TItems &items, int i)
{
    const TItem &it = items[size_t(i)];
    if (it.Group)
        return false;
    switch (it.Tok->Kind) {
    case TTokenKind::Comma:
    case TTokenKind::Semicolon:
        return true;
    case TTokenKind::Op:
        return isComparison(it) || it.Tok->Text == QLatin1String("||");
    case TTokenKind::Word: {
        if (!isKeyword(it))
            return false;
        const QString u = it.Tok->Text.toUpper();
        if (u == QLatin1String("LEFT") || u == QLatin1String("RIGHT") || u == QLatin1String("REPLACE")) {
            const int n = nextSig(items, i);
            if (n < int(items.size()) && items[size_t(n)].Group)
                return false;  // the function, not the join or the conflict clause
        }
        return true;
    }
    default:
        return false;
    }
}

QString emitSegment(const TItems &items, int from, int to, const std::vector<bool> &skip, TContext &ctx)
{
    std::vector<const TItem *> sig;
    for (int i = from; i < to; ++i)
        if (!skip[size_t(i)] && !isSpace(items[size_t(i)]))
            sig.push_back(&items[size_t(i)]);
    QString alias;
    std::vector<const TItem *> aliasItems;
    TSegmentParser parser(sig);
    std::unique_ptr<TExpr> e = sig.empty() ? nullptr : parser.Parse(alias, aliasItems);
    if (e) {
        // Keep the blanks before and after the expression.
        QString lead, trail;
        int a = from, b = to;
        while (a < b && (skip[size_t(a)] || isSpace(items[size_t(a)]))) {
            if (!skip[size_t(a)])
                lead += emitItem(items[size_t(a)], ctx, true);
            ++a;
        }
        while (b > a && (skip[size_t(b - 1)] || isSpace(items[size_t(b - 1)]))) {
            if (!skip[size_t(b - 1)])
                trail.prepend(emitItem(items[size_t(b - 1)], ctx, true));
            --b;
        }
        QString out = lead + emitExpr(*e, ctx);
        if (!aliasItems.empty())
            out += QLatin1Char(' ') + emitItem(*aliasItems.front(), ctx, false);
        return out + trail;
    }
    // Not an expression of operands and operators (a select list's "*", an
    // alias without AS...): the items one by one, unless they hold an
    // operator whose meaning would silently change.
    QString out;
    for (int i = from; i < to; ++i) {
        if (skip[size_t(i)])
            continue;
        const TItem &it = items[size_t(i)];
        if (!it.Group && it.Tok->Kind == TTokenKind::Op &&
            (it.Tok->Text == QLatin1String("&") || it.Tok->Text == QLatin1String("\\") ||
             it.Tok->Text == QLatin1String("^") || it.Tok->Text == QLatin1String("+") ||
             it.Tok->Text == QLatin1String("/")))
            throw Exception(kSyntaxMissingOperator.arg(sourceText(items, from, to).trimmed()));
        if (!it.Group && it.Tok->Kind == TTokenKind::Word && i + 1 < to) {
            const int n = nextSig(items, i, to);
            if (n < to && items[size_t(n)].Group) {
                out += marked(*it.Tok, functionName(it.Tok->Text), ctx);
                continue;
            }
        }
        out += emitItem(it, ctx, true);
    }
    return out;
}


// Words whose result is a truth value: as a value, Access gives -1 for it.
bool isPredicateWord(const QString &upper)
{
    static const QSet<QString> words = {QStringLiteral("AND"), QStringLiteral("OR"),      QStringLiteral("NOT"),
                                        QStringLiteral("XOR"), QStringLiteral("EQV"),     QStringLiteral("IMP"),
                                        QStringLiteral("IS"),  QStringLiteral("IN"),      QStringLiteral("LIKE"),
                                        QStringLiteral("GLOB"), QStringLiteral("BETWEEN"), QStringLiteral("ESCAPE"),
                                        QStringLiteral("EXISTS")};
    return words.contains(upper);
}

// What the items after a keyword are: a condition, a value, or the
// assignments of UPDATE ... SET and PRAGMA (whose first "=" is no
// comparison; what follows it is a value).
enum class TClause { Value, Condition, Assignments };

TClause clauseAfter(const TItem &keyword, TClause current)
{
    static const QSet<QString> conditions = {QStringLiteral("WHERE"), QStringLiteral("ON"), QStringLiteral("HAVING"),
                                             QStringLiteral("WHEN")};
    // Besides the predicates, words inside a select list's head or a sort
    // key: the clause goes on.
    static const QSet<QString> within = {QStringLiteral("DISTINCT"), QStringLiteral("DISTINCTROW"),
                                         QStringLiteral("ALL"),      QStringLiteral("AS"),
                                         QStringLiteral("ASC"),      QStringLiteral("DESC"),
                                         QStringLiteral("COLLATE")};
    const QString word = keyword.Tok->Text.toUpper();
    if (conditions.contains(word))
        return TClause::Condition;
    if (isPredicateWord(word) || within.contains(word))
        return current;
    if (word == QLatin1String("SET") || word == QLatin1String("PRAGMA"))
        return TClause::Assignments;
    return TClause::Value;
}


// One emitted piece of a sequence: an operand (a segment), a comparison
// operator, a keyword, or a comma.
struct TPiece
{
    QString Text;
    bool Operand = false;
    bool ValueComparison = false;  // a comparison whose result is a value
    bool ValuePredicate = false;   // AND, IS, IN ... whose result is a value
    bool Separator = false;        // ends a value: a comma or another keyword
    bool Comparison = false;       // =, <, <> ... (not the "=" of an assignment)
    QString Keyword;               // the keyword, upper-cased
    TExactKind Exact = TExactKind::None;  // an operand that is an amount or a decimal
    QString Literal;                      // an operand that is a number literal: its digits
    TExactKind Keyed = TExactKind::None;  // the operand compares through that kind's exact key
    bool Blank = false;            // an operand of blanks alone, between two keywords
};

// "-(text)" with the blanks around the text kept outside.
QString negated(const QString &text)
{
    return wrappedIn(QStringLiteral("-"), text);
}

// SQLite gives 1 for true; where a truth is a value (a select list, an
// operand, a sort key, a value written into a column) Access gives -1,
// so such a truth is negated. In a condition only truth counts and the
// comparison stays as written, which keeps SQLite's indexes usable. Comparisons first, left to right as
// Access reads a = b = c; then each value holding AND, OR, NOT, IS, IN,
// LIKE, BETWEEN or EXISTS as a whole.
QString joinPieces(std::vector<TPiece> pieces)
{
    // A chain a = b = c becomes -(-(a = b) = c), each "-(" put before the
    // first operand's text and each ")" after an operand's, blanks kept
    // outside. The "-(" are counted and written once the chain ends, so that
    // a long chain costs its length, not its length squared.
    std::vector<TPiece> folded;
    QString lead, body;
    int wraps = 0;  // comparisons folded into folded.back() so far
    auto endChain = [&]() {
        if (wraps > 0)
            folded.back().Text = lead + QStringLiteral("-(").repeated(wraps) + body;
        wraps = 0;
    };
    for (size_t k = 0; k < pieces.size(); ++k) {
        TPiece &p = pieces[k];
        if (p.ValueComparison && !folded.empty() && folded.back().Operand && k + 1 < pieces.size() &&
            pieces[k + 1].Operand) {
            if (wraps == 0) {
                const QString &first = folded.back().Text;
                int a = 0;
                while (a < first.size() && first.at(a).isSpace())
                    ++a;
                lead = first.left(a);
                body = first.mid(a);
            }
            const QString &operand = pieces[k + 1].Text;
            int b = int(operand.size());
            while (b > 0 && operand.at(b - 1).isSpace())
                --b;
            body += p.Text;
            body += QStringView(operand).left(b);
            body += QLatin1Char(')');
            body += QStringView(operand).mid(b);
            ++wraps;
            ++k;
            continue;
        }
        endChain();
        folded.push_back(std::move(p));
    }
    endChain();
    QString out;
    size_t start = 0;
    while (start < folded.size()) {
        if (folded[start].Separator) {
            out += folded[start++].Text;
            continue;
        }
        size_t end = start;
        bool predicate = false;
        QString value;
        for (; end < folded.size() && !folded[end].Separator; ++end) {
            predicate = predicate || folded[end].ValuePredicate;
            value += folded[end].Text;
        }
        out += predicate ? negated(value) : value;
        start = end;
    }
    return out;
}

// The segment [from, to) is one parenthesised group and nothing else.
bool isLoneGroup(const TItems &items, int from, int to, const std::vector<bool> &skip)
{
    int groups = 0;
    for (int i = from; i < to; ++i) {
        if (skip[size_t(i)] || isSpace(items[size_t(i)]))
            continue;
        if (!items[size_t(i)].Group)
            return false;
        ++groups;
    }
    return groups == 1;
}

// The significant items of [from, to), without the skipped ones.
std::vector<const TItem *> segmentItems(const TItems &items, int from, int to, const std::vector<bool> &skip)
{
    std::vector<const TItem *> sig;
    for (int i = from; i < to; ++i)
        if (!skip[size_t(i)] && !isSpace(items[size_t(i)]))
            sig.push_back(&items[size_t(i)]);
    return sig;
}

bool isOperandAt(const std::vector<TPiece> &pieces, int k)
{
    return k >= 0 && k < int(pieces.size()) && pieces[size_t(k)].Operand;
}

bool isKeywordAt(const std::vector<TPiece> &pieces, int k, const char *word)
{
    return k >= 0 && k < int(pieces.size()) && pieces[size_t(k)].Keyword == QLatin1String(word);
}

// The piece before k, past the blanks between two keywords ("NOT  IN").
int pieceBefore(const std::vector<TPiece> &pieces, int k)
{
    for (--k; k >= 0 && pieces[size_t(k)].Blank; --k) {
    }
    return k;
}

// The operand before a predicate keyword, past a NOT ("x NOT IN"); -1 if none.
int operandBefore(const std::vector<TPiece> &pieces, int keyword)
{
    int k = pieceBefore(pieces, keyword);
    if (isKeywordAt(pieces, k, "NOT"))
        k = pieceBefore(pieces, k);
    return isOperandAt(pieces, k) ? k : -1;
}

// Operands that are exact numbers, or are compared with one, compare
// through the exact key (the decimal's where a decimal takes part): both
// sides of a comparison, the three of a BETWEEN. Sort keys and the members
// of an IN list were marked while they were emitted.
void keyExactNumbers(std::vector<TPiece> &pieces)
{
    const int n = int(pieces.size());
    for (int k = 0; k < n; ++k) {
        std::vector<int> operands;
        if (pieces[size_t(k)].Comparison && isOperandAt(pieces, k - 1) && isOperandAt(pieces, k + 1))
            operands = {k - 1, k + 1};
        else if (pieces[size_t(k)].Keyword == QLatin1String("BETWEEN") && operandBefore(pieces, k) >= 0 &&
                 isOperandAt(pieces, k + 1) && isKeywordAt(pieces, k + 2, "AND") && isOperandAt(pieces, k + 3))
            operands = {operandBefore(pieces, k), k + 1, k + 3};
        TExactKind kind = TExactKind::None;
        for (int o : operands)
            kind = std::max(kind, pieces[size_t(o)].Exact);
        if (kind != TExactKind::None)
            for (int o : operands)
                pieces[size_t(o)].Keyed = std::max(pieces[size_t(o)].Keyed, kind);
    }
    for (TPiece &p : pieces) {
        if (p.Keyed == TExactKind::None)
            continue;
        p.Text = wrappedIn(exactKeyFunction(p.Keyed), p.Text, p.Literal.isEmpty() ? QString() : SqlLiteral(p.Literal));
    }
}

// Where an emitted operand stands in its select: in the select list, as a
// sort key, or elsewhere. The select list's exact items and their aliases
// are remembered, so that a sort by the alias is a sort by number.
struct TSelectState
{
    bool InSelectList = false;
    bool InSortKeys = false;
    TExactKind PendingAlias = TExactKind::None;  // an exact item was followed by AS
    QHash<QString, TExactKind> ExactAliases;     // lower-case
    QString PreviousKeyword;

    void Keyword(const QString &word, bool compound)
    {
        static const QSet<QString> listEnds = {
            QStringLiteral("FROM"),  QStringLiteral("INTO"),   QStringLiteral("WHERE"),     QStringLiteral("GROUP"),
            QStringLiteral("ORDER"), QStringLiteral("HAVING"), QStringLiteral("UNION"),     QStringLiteral("EXCEPT"),
            QStringLiteral("INTERSECT"), QStringLiteral("LIMIT"), QStringLiteral("WINDOW")};
        if (word == QLatin1String("SELECT"))
            InSelectList = true;
        else if (listEnds.contains(word))
            InSelectList = false;
        if (word == QLatin1String("BY"))
            // A compound select sorts by its columns alone: no key there.
            InSortKeys = PreviousKeyword == QLatin1String("GROUP") ||
                         (PreviousKeyword == QLatin1String("ORDER") && !compound);
        else if (word != QLatin1String("ASC") && word != QLatin1String("DESC") && word != QLatin1String("COLLATE"))
            InSortKeys = false;
        if (word != QLatin1String("AS"))
            PendingAlias = TExactKind::None;
        PreviousKeyword = word;
    }

    // The operand just emitted: an exact number, a number literal, a sort
    // key that is an exact number or the alias of one, an alias given to one.
    void Operand(TPiece &piece, const std::vector<const TItem *> &sig, bool aliasFollows, const TContext &ctx)
    {
        piece.Operand = true;
        piece.Blank = sig.empty();
        piece.Exact = exactOperand(sig, ctx);
        piece.Literal = numberLiteral(sig);
        QString name;
        const bool single = sig.size() == 1 && itemName(sig[0], name);
        if (InSelectList && PendingAlias != TExactKind::None && single)
            ExactAliases.insert(name.toLower(), PendingAlias);
        PendingAlias = InSelectList && aliasFollows ? piece.Exact : TExactKind::None;
        // "Sum(x) Total": an alias without AS.
        if (InSelectList && sig.size() > 1 && !isKeyword(*sig.back()) && itemName(sig.back(), name)) {
            const TExactKind aliased = exactOperand(std::vector<const TItem *>(sig.begin(), sig.end() - 1), ctx);
            if (aliased != TExactKind::None)
                ExactAliases.insert(name.toLower(), aliased);
        }
        if (InSortKeys && ctx.ExactNumbers)
            piece.Keyed = piece.Exact != TExactKind::None
                              ? piece.Exact
                              : (single ? ExactAliases.value(name.toLower(), TExactKind::None) : TExactKind::None);
    }
};

// The kind of exact number whose IN the segment about to be emitted is the
// value list of ("x IN (1, 2.5)", not a subquery); the operand is then
// keyed too. None for any other segment.
TExactKind listOfExactNumbersFollows(std::vector<TPiece> &pieces, const std::vector<const TItem *> &sig)
{
    const int last = pieceBefore(pieces, int(pieces.size()));
    const int operand = isKeywordAt(pieces, last, "IN") ? operandBefore(pieces, last) : -1;
    if (operand < 0 || pieces[size_t(operand)].Exact == TExactKind::None || sig.size() != 1 || !sig[0]->Group)
        return TExactKind::None;
    const TItems &members = sig[0]->Children;
    const int first = firstSig(members);
    if (first < int(members.size()) &&
        (isWord(members[size_t(first)], "SELECT") || isWord(members[size_t(first)], "WITH")))
        return TExactKind::None;
    TPiece &p = pieces[size_t(operand)];
    p.Keyed = std::max(p.Keyed, p.Exact);
    return p.Exact;
}

// Whether the operand that ends before items[end] is a whole item of a
// select list, with no alias: after SELECT (DISTINCT, ALL) or a comma,
// before a comma, FROM or the end.
bool wholeSelectItem(const TItems &items, const std::vector<TPiece> &pieces, int end, int to)
{
    const int before = pieceBefore(pieces, int(pieces.size()));
    const bool starts = isKeywordAt(pieces, before, "SELECT") || isKeywordAt(pieces, before, "DISTINCT") ||
                        isKeywordAt(pieces, before, "DISTINCTROW") || isKeywordAt(pieces, before, "ALL") ||
                        (before >= 0 && pieces[size_t(before)].Separator && pieces[size_t(before)].Keyword.isEmpty());
    const bool ends = end >= to || isKind(items[size_t(end)], TTokenKind::Comma) ||
                      isWord(items[size_t(end)], "FROM") || isWord(items[size_t(end)], "INTO");
    return starts && ends;
}

QString emitSeq(const TItems &items, int from, int to, const std::vector<bool> &skip, TContext &ctx)
{
    std::vector<TPiece> pieces;
    TClause clause = ctx.ListIsCondition ? TClause::Condition : TClause::Value;
    bool awaitingAssignment = false;
    bool afterComparison = false;
    const TExactKind listKind = ctx.NextListKind;
    ctx.NextListKind = TExactKind::None;
    TSelectState select;
    int i = from;
    while (i < to) {
        if (skip[size_t(i)]) {
            ++i;
            continue;
        }
        const TItem &it = items[size_t(i)];
        if (isBoundary(items, i)) {
            TPiece piece{emitItem(it, ctx, true)};
            if (isComparison(it) && clause == TClause::Assignments && awaitingAssignment) {
                // "SET a = <value>": the "=" ends the name, the value follows.
                piece.Separator = true;
                awaitingAssignment = false;
            } else if (isComparison(it)) {
                piece.ValueComparison = clause != TClause::Condition;
                piece.Comparison = true;
            } else if (isKeyword(it)) {
                const bool predicate = isPredicateWord(it.Tok->Text.toUpper());
                piece.ValuePredicate = predicate && clause != TClause::Condition;
                piece.Separator = !predicate;
                piece.Keyword = it.Tok->Text.toUpper();
                clause = clauseAfter(it, clause);
                awaitingAssignment = clause == TClause::Assignments;
                select.Keyword(piece.Keyword, ctx.InCompound);
            } else {
                piece.Separator = true;  // a comma or a semicolon
                awaitingAssignment = clause == TClause::Assignments;
                select.PendingAlias = TExactKind::None;
            }
            afterComparison = isComparison(it);
            pieces.push_back(std::move(piece));
            ++i;
            continue;
        }
        int j = i;
        while (j < to && (skip[size_t(j)] || !isBoundary(items, j)))
            ++j;
        const auto sig = segmentItems(items, i, j, skip);
        ctx.NextListKind = ctx.ExactNumbers ? listOfExactNumbersFollows(pieces, sig) : TExactKind::None;
        ctx.NameAggregate = ctx.ExactNumbers && sig.size() == 2 && select.InSelectList &&
                            wholeSelectItem(items, pieces, j, to) && exactOperand(sig, ctx) != TExactKind::None;
        // "(a = 1 OR b = 2)" alone in a condition is a condition itself.
        ctx.NextGroupIsCondition = clause == TClause::Condition && !afterComparison &&
                                   !(j < to && isComparison(items[size_t(j)])) && isLoneGroup(items, i, j, skip);
        TPiece piece{emitSegment(items, i, j, skip, ctx)};
        ctx.NextGroupIsCondition = false;
        ctx.NextListKind = TExactKind::None;
        ctx.NameAggregate = false;
        select.Operand(piece, sig, j < to && isWord(items[size_t(j)], "AS"), ctx);
        if (ctx.ExactNumbers)
            piece.Keyed = std::max(piece.Keyed, listKind);
        pieces.push_back(std::move(piece));
        afterComparison = false;
        i = j;
    }
    if (ctx.ExactNumbers)
        keyExactNumbers(pieces);
    return joinPieces(std::move(pieces));
}

struct TTop
{
    int Select;
    qint64 N;
};

// A list at one nesting level: SELECT ... TOP n becomes a limit of its select.
// SQLite has no TOP; its LIMIT stands at the end of the select instead, and
// a member of a compound select (UNION ...) cannot have a LIMIT of its own.
// TOP ... PERCENT has no SQLite counterpart and is refused.
QString emitListAt(const TItems &items, TContext &ctx);

QString emitList(const TItems &items, TContext &ctx)
{
    const bool saved = ctx.InCompound;
    ctx.InCompound = false;
    for (const TItem &it : items)
        ctx.InCompound = ctx.InCompound || isWord(it, "UNION") || isWord(it, "EXCEPT") || isWord(it, "INTERSECT") ||
                         isWord(it, "MINUS");
    const QString out = emitListAt(items, ctx);
    ctx.InCompound = saved;
    return out;
}

QString emitListAt(const TItems &items, TContext &ctx)
{
    const int n = int(items.size());
    std::vector<bool> skip(size_t(n), false);
    std::vector<TTop> tops;
    std::vector<int> compound;  // indexes of UNION/EXCEPT/INTERSECT
    for (int i = 0; i < n; ++i) {
        const TItem &it = items[size_t(i)];
        if (isWord(it, "UNION") || isWord(it, "EXCEPT") || isWord(it, "INTERSECT") || isWord(it, "MINUS"))
            compound.push_back(i);
        if (!isWord(it, "SELECT"))
            continue;
        int j = nextSig(items, i);
        if (j < n && (isWord(items[size_t(j)], "ALL") || isWord(items[size_t(j)], "DISTINCT") ||
                      isWord(items[size_t(j)], "DISTINCTROW")))
            j = nextSig(items, j);
        if (j >= n || !isWord(items[size_t(j)], "TOP"))
            continue;
        const int k = nextSig(items, j);
        if (k >= n || !isKind(items[size_t(k)], TTokenKind::Number))
            continue;
        bool ok = false;
        const qint64 count = items[size_t(k)].Tok->Text.toLongLong(&ok);
        if (!ok || count < 0)
            continue;
        int after = nextSig(items, k);
        if (after < n && isWord(items[size_t(after)], "PERCENT"))
            throw Exception(QStringLiteral("TOP ... PERCENT is not supported by this engine."));
        for (int s = j; s <= k; ++s)
            skip[size_t(s)] = true;
        tops.push_back({i, count});
    }
    if (tops.empty())
        return emitSeq(items, 0, n, skip, ctx);
    if (compound.empty()) {
        QString out = emitSeq(items, 0, n, skip, ctx);
        while (out.endsWith(QLatin1Char(' ')) || out.endsWith(QLatin1Char('\n')) || out.endsWith(QLatin1Char('\r')) ||
               out.endsWith(QLatin1Char('\t')))
            out.chop(1);
        return out + QStringLiteral(" LIMIT %1").arg(tops.front().N);
    }
    // A member of a compound select cannot carry a limit of its own: it
    // becomes a derived table.
    QString out;
    int start = 0;
    std::vector<int> bounds = compound;
    bounds.push_back(n);
    size_t nextTop = 0;  // the tops and the members both go in order
    for (size_t m = 0; m < bounds.size(); ++m) {
        int end = bounds[m];
        int tailFrom = end;
        if (m + 1 == bounds.size()) {
            // The compound's ORDER BY stays outside the last member.
            for (int i = start; i < end; ++i)
                if (isWord(items[size_t(i)], "ORDER")) {
                    const int b = nextSig(items, i);
                    if (b < end && isWord(items[size_t(b)], "BY")) {
                        tailFrom = i;
                        break;
                    }
                }
        }
        const TTop *top = nullptr;
        for (; nextTop < tops.size() && tops[nextTop].Select < end; ++nextTop)
            if (tops[nextTop].Select >= start)
                top = &tops[nextTop];
        if (top)
            out += QStringLiteral(" SELECT * FROM (") + emitSeq(items, start, tailFrom, skip, ctx) +
                   QStringLiteral(" LIMIT %1) ").arg(top->N);
        else
            out += emitSeq(items, start, tailFrom, skip, ctx);
        out += emitSeq(items, tailFrom, end, skip, ctx);
        if (m + 1 < bounds.size()) {
            // The keyword (and a following ALL) between members.
            int k = end;
            out += emitItem(items[size_t(k)], ctx, true);
            start = k + 1;
            const int a = nextSig(items, k);
            if (a < n && isWord(items[size_t(a)], "ALL")) {
                for (int b = k + 1; b <= a; ++b)
                    out += emitItem(items[size_t(b)], ctx, true);
                start = a + 1;
            }
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// Slots: values written into columns by INSERT ... VALUES and UPDATE ... SET.
// Access converts each to its column's type (or refuses it with its own
// message); SQLite would store it as written. The translation records which
// column every literal and parameter goes into, so that the literal is
// converted here and the parameter when it is bound.

void findSlots(const TItems &items, TContext &ctx)
{
    const auto sig = significant(items);
    if (sig.size() < 3)
        return;
    QString table;
    if (isWord(*sig[0], "INSERT") && isWord(*sig[1], "INTO") && itemName(sig[2], table)) {
        ctx.TargetTable = table;
        size_t i = 3;
        QStringList columns;
        bool explicitColumns = false;
        if (i < sig.size() && sig[i]->Group) {
            explicitColumns = true;
            for (const auto &part : splitCommas(sig[i]->Children)) {
                QString c;
                if (part.size() != 1 || !itemName(part[0], c))
                    return;
                columns << c;
            }
            ++i;
        }
        if (i + 1 >= sig.size() || !isWord(*sig[i], "VALUES") || !sig[i + 1]->Group)
            return;
        if (!explicitColumns && ctx.Schema)
            columns = ctx.Schema->TableColumns(table);
        const auto values = splitCommas(sig[i + 1]->Children);
        bool all = i + 2 == sig.size() && values.size() == size_t(columns.size());
        for (size_t v = 0; v < values.size() && v < size_t(columns.size()); ++v) {
            const auto &value = values[v];
            if (value.size() == 1 && !value[0]->Group) {
                ctx.Slots.insert(value[0]->Tok, columns[int(v)]);
            } else if (value.size() == 2 && !value[0]->Group && !value[1]->Group &&
                       (isOp(*value[0], "-") || isOp(*value[0], "+")) && isKind(*value[1], TTokenKind::Number)) {
                // A signed number ("-12.5") is one value for the column.
                ctx.Slots.insert(value[1]->Tok, columns[int(v)]);
                if (isOp(*value[0], "-"))
                    ctx.NegatedSlots.insert(value[1]->Tok);
            } else {
                all = false;
            }
        }
        ctx.AllValuesInSlots = all;
        return;
    }
    if (isWord(*sig[0], "UPDATE") && itemName(sig[1], table) && isWord(*sig[2], "SET")) {
        ctx.TargetTable = table;
        size_t i = 3;
        bool all = true;
        while (i + 2 < sig.size()) {
            QString c;
            if (!itemName(sig[i], c) || !isOp(*sig[i + 1], "="))
                return;
            const TItem *value = sig[i + 2];
            auto endsAt = [&](size_t k) {
                return k >= sig.size() || isKind(*sig[k], TTokenKind::Comma) || isWord(*sig[k], "WHERE");
            };
            if (endsAt(i + 3) && !value->Group) {
                ctx.Slots.insert(value->Tok, c);
            } else if (endsAt(i + 4) && !value->Group && (isOp(*value, "-") || isOp(*value, "+")) &&
                       isKind(*sig[i + 3], TTokenKind::Number)) {
                // A signed number ("-12.5") is one value for the column.
                ctx.Slots.insert(sig[i + 3]->Tok, c);
                if (isOp(*value, "-"))
                    ctx.NegatedSlots.insert(sig[i + 3]->Tok);
            } else {
                all = false;
            }
            // On to the next assignment.
            size_t j = i + 2;
            while (j < sig.size() && !isKind(*sig[j], TTokenKind::Comma) && !isWord(*sig[j], "WHERE"))
                ++j;
            if (j >= sig.size() || isWord(*sig[j], "WHERE")) {
                ctx.AllValuesInSlots = all;
                return;
            }
            i = j + 1;
        }
        return;
    }
    if (isWord(*sig[0], "DELETE")) {
        for (size_t i = 1; i + 1 < sig.size(); ++i)
            if (isWord(*sig[i], "FROM") && itemName(sig[i + 1], table)) {
                ctx.TargetTable = table;
                return;
            }
    }
}

// ---------------------------------------------------------------------------
// DDL: Access's type words become SQLite declarations with named checks,
// because SQLite stores any value in any column where Access refuses a value
// that does not fit its field's type, size or range; the checks' names let
// the engine answer a violation with Access's message.

void checkName(const QString &name)
{
    if (!IsValidAccessName(name))
        throw Exception(InvalidNameText(name));
}

const TItem *at(const std::vector<const TItem *> &v, size_t i)
{
    return i < v.size() ? v[i] : nullptr;
}

bool wordAt(const std::vector<const TItem *> &v, size_t i, const char *w)
{
    return i < v.size() && isWord(*v[i], w);
}

// "name [ASC|DESC], ..." of a column-list group.
struct TIndexColumn
{
    QString Name;
    QString Order;
};

std::vector<TIndexColumn> columnList(const TItem *group)
{
    std::vector<TIndexColumn> cols;
    if (!group || !group->Group)
        throw Exception(QStringLiteral("Syntax error in CONSTRAINT clause."));
    for (const auto &part : splitCommas(group->Children)) {
        TIndexColumn c;
        if (part.empty() || !itemName(part[0], c.Name) || part.size() > 2)
            throw Exception(QStringLiteral("Syntax error in CONSTRAINT clause."));
        if (part.size() == 2) {
            if (isWord(*part[1], "ASC") || isWord(*part[1], "DESC"))
                c.Order = part[1]->Tok->Text.toUpper();
            else
                throw Exception(QStringLiteral("Syntax error in CONSTRAINT clause."));
        }
        cols.push_back(c);
    }
    if (cols.empty())
        throw Exception(QStringLiteral("Syntax error in CONSTRAINT clause."));
    return cols;
}

QString columnListSql(const std::vector<TIndexColumn> &cols)
{
    QStringList parts;
    for (const auto &c : cols)
        parts << (c.Order.isEmpty() ? QuoteSqliteName(c.Name) : QuoteSqliteName(c.Name) + QLatin1Char(' ') + c.Order);
    return parts.join(QStringLiteral(", "));
}

struct TColumnDef
{
    QString Name;
    TColumnType Type;
    bool NotNull = false;
    bool PrimaryKey = false;
    QString PrimaryKeyName;
    bool Unique = false;
    QString UniqueName;
    QString Default;  // SQL, "" when none
    QStringList Extra;  // REFERENCES ..., CHECK (...)
};

struct TTableDef
{
    QString Name;
    std::vector<TColumnDef> Columns;
    QStringList PrimaryKey;
    QString PrimaryKeyName;
    struct TUnique
    {
        QString Name;
        std::vector<TIndexColumn> Columns;
    };
    std::vector<TUnique> Uniques;
    QStringList TableConstraints;  // FOREIGN KEY ..., CHECK ...
};

bool isConstraintWord(const TItem *it)
{
    return it && (isWord(*it, "NOT") || isWord(*it, "NULL") || isWord(*it, "DEFAULT") || isWord(*it, "PRIMARY") ||
                  isWord(*it, "UNIQUE") || isWord(*it, "CONSTRAINT") || isWord(*it, "REFERENCES") ||
                  isWord(*it, "WITH") || isWord(*it, "CHECK") || isWord(*it, "COLLATE"));
}

QString emitItemsSql(const std::vector<const TItem *> &items, TContext &ctx)
{
    QString s;
    for (size_t i = 0; i < items.size(); ++i) {
        const TItem *it = items[i];
        const bool call = !it->Group && it->Tok->Kind == TTokenKind::Word && i + 1 < items.size() && items[i + 1]->Group;
        if (!s.isEmpty() && !it->Group)
            s += QLatin1Char(' ');
        s += call ? marked(*it->Tok, functionName(it->Tok->Text), ctx) : emitItem(*it, ctx, true);
    }
    return s;
}

// REFERENCES t [(cols)] [ON DELETE|UPDATE action]...; returns the index after it.
size_t parseReferences(const std::vector<const TItem *> &v, size_t i, TContext &ctx, QString &sql)
{
    QString table;
    if (!itemName(at(v, i + 1), table))
        throw Exception(QStringLiteral("Syntax error in CONSTRAINT clause."));
    sql = QStringLiteral("REFERENCES ") + QuoteSqliteName(table);
    i += 2;
    if (at(v, i) && v[i]->Group) {
        sql += QStringLiteral(" (") + columnListSql(columnList(v[i])) + QLatin1Char(')');
        ++i;
    }
    while (wordAt(v, i, "ON") && (wordAt(v, i + 1, "DELETE") || wordAt(v, i + 1, "UPDATE"))) {
        sql += QStringLiteral(" ON ") + v[i + 1]->Tok->Text.toUpper();
        i += 2;
        if (wordAt(v, i, "CASCADE") || wordAt(v, i, "RESTRICT")) {
            sql += QLatin1Char(' ') + v[i]->Tok->Text.toUpper();
            ++i;
        } else if (wordAt(v, i, "SET") && (wordAt(v, i + 1, "NULL") || wordAt(v, i + 1, "DEFAULT"))) {
            sql += QStringLiteral(" SET ") + v[i + 1]->Tok->Text.toUpper();
            i += 2;
        } else if (wordAt(v, i, "NO") && wordAt(v, i + 1, "ACTION")) {
            sql += QStringLiteral(" NO ACTION");
            i += 2;
        } else {
            throw Exception(QStringLiteral("Syntax error in CONSTRAINT clause."));
        }
    }
    Q_UNUSED(ctx);
    return i;
}

TColumnDef parseColumnDef(const std::vector<const TItem *> &v, TContext &ctx)
{
    TColumnDef c;
    if (!itemName(at(v, 0), c.Name))
        throw Exception(QStringLiteral("Syntax error in field definition."));
    checkName(c.Name);
    size_t i = 1;
    QStringList words;
    while (i < v.size() && !v[i]->Group && v[i]->Tok->Kind == TTokenKind::Word && !isConstraintWord(v[i]))
        words << v[i++]->Tok->Text.toUpper();
    QList<qint64> numbers;
    if (i < v.size() && v[i]->Group) {
        for (const auto &part : splitCommas(v[i]->Children)) {
            bool ok = part.size() == 1 && isKind(*part[0], TTokenKind::Number);
            const qint64 n = ok ? part[0]->Tok->Text.toLongLong(&ok) : 0;
            if (!ok)
                throw Exception(QStringLiteral("Syntax error in field definition."));
            numbers << n;
        }
        ++i;
    }
    if (words.isEmpty())
        throw Exception(QStringLiteral("Syntax error in field definition."));
    if (!AccessTypeFromDdl(words.join(QLatin1Char(' ')), numbers, c.Type)) {
        TColumnType plain;
        if (AccessTypeFromDdl(words.join(QLatin1Char(' ')), {}, plain) && !numbers.isEmpty())
            throw Exception(QStringLiteral("Size of field '%1' is too long.").arg(c.Name));
        throw Exception(QStringLiteral("Syntax error in field definition: unknown type '%1' for the field [%2].")
                            .arg(sourceText(*v[1]) + (words.size() > 1 ? QStringLiteral(" ...") : QString()), c.Name));
    }
    QString pendingName;
    while (i < v.size()) {
        if (wordAt(v, i, "NOT") && wordAt(v, i + 1, "NULL")) {
            c.NotNull = true;
            i += 2;
        } else if (wordAt(v, i, "NULL")) {
            ++i;
        } else if (wordAt(v, i, "CONSTRAINT")) {
            if (!itemName(at(v, i + 1), pendingName))
                throw Exception(QStringLiteral("Syntax error in CONSTRAINT clause."));
            checkName(pendingName);
            i += 2;
            continue;
        } else if (wordAt(v, i, "PRIMARY") && wordAt(v, i + 1, "KEY")) {
            c.PrimaryKey = true;
            c.PrimaryKeyName = pendingName;
            i += 2;
            if (wordAt(v, i, "ASC") || wordAt(v, i, "DESC"))
                ++i;
        } else if (wordAt(v, i, "UNIQUE")) {
            c.Unique = true;
            c.UniqueName = pendingName;
            ++i;
        } else if (wordAt(v, i, "DEFAULT")) {
            size_t j = i + 1;
            std::vector<const TItem *> expr;
            while (j < v.size() && (expr.empty() || !isConstraintWord(v[j])))
                expr.push_back(v[j++]);
            if (expr.empty())
                throw Exception(QStringLiteral("Syntax error in field definition."));
            QVariant lit;
            if (expr.size() == 1 && !expr[0]->Group && literalValue(*expr[0]->Tok, lit)) {
                c.Default = SqlLiteral(lit.isNull() ? lit : CoerceForColumn(lit, c.Type, QString(), c.Name));
            } else if (expr.size() == 2 && isOp(*expr[0], "-") && isKind(*expr[1], TTokenKind::Number)) {
                c.Default = QLatin1Char('-') + expr[1]->Tok->Text;
            } else {
                c.Default = QLatin1Char('(') + emitItemsSql(expr, ctx) + QLatin1Char(')');
            }
            i = j;
        } else if (wordAt(v, i, "REFERENCES")) {
            QString sql;
            i = parseReferences(v, i, ctx, sql);
            c.Extra << (pendingName.isEmpty() ? sql : QStringLiteral("CONSTRAINT %1 %2").arg(QuoteSqliteName(pendingName), sql));
        } else if (wordAt(v, i, "CHECK") && at(v, i + 1) && v[i + 1]->Group) {
            const QString sql = QStringLiteral("CHECK ") + emitGroup(*v[i + 1], ctx);
            c.Extra << (pendingName.isEmpty() ? sql : QStringLiteral("CONSTRAINT %1 %2").arg(QuoteSqliteName(pendingName), sql));
            i += 2;
        } else if (wordAt(v, i, "WITH") && (wordAt(v, i + 1, "COMPRESSION") || wordAt(v, i + 1, "COMP"))) {
            i += 2;  // Unicode compression: a storage detail without meaning here
        } else if (wordAt(v, i, "COLLATE") && at(v, i + 1)) {
            i += 2;  // text columns always compare ignoring case, as in Access
        } else {
            throw Exception(QStringLiteral("Syntax error in field definition."));
        }
        pendingName.clear();
    }
    return c;
}

QString lengthOf(const QString &q)
{
    return QStringLiteral("length(%1)").arg(q);
}

// What a decimal column that keeps every digit holds: an integer, a double,
// or the canonical text of a number ("-12.5": digits, one "." between
// digits, a leading "-").
QString exactDecimalTypeSql(const QString &q)
{
    return QStringLiteral("%1 IS NULL OR typeof(%1) = 'integer' OR typeof(%1) = 'real' OR "
                          "(typeof(%1) = 'text' AND %1 GLOB '*[0-9]' AND (%1 GLOB '[0-9]*' OR %1 GLOB '-[0-9]*') AND "
                          "%1 NOT GLOB '?*[^0-9.]*' AND %1 NOT GLOB '*.*.*')")
        .arg(q);
}

// The column's precision and scale: at most precision - scale digits
// before the point (leading zeros aside), and in a text at most scale
// decimals.
QString exactDecimalRangeSql(const QString &q, int precision, int scale)
{
    const int whole = precision - scale;
    // Every 64-bit integer has at most 19 digits.
    const QString largest = whole == 0 ? QStringLiteral("0") : QString(whole, QLatin1Char('9'));
    const QString integers = whole <= 18 ? QStringLiteral("%1 BETWEEN -%2 AND %2").arg(q, largest) : QStringLiteral("1");
    const QString unsignedText = QStringLiteral("ltrim(%1, '-')").arg(q);
    return QStringLiteral("%1 IS NULL OR CASE typeof(%1) WHEN 'integer' THEN %2 WHEN 'real' THEN %1 > -1e%3 AND %1 < 1e%3 "
                          "WHEN 'text' THEN length(ltrim(substr(%4, 1, instr(%4 || '.', '.') - 1), '0')) <= %3 AND "
                          "(instr(%1, '.') = 0 OR length(%1) - instr(%1, '.') <= %5) ELSE 1 END")
        .arg(q, integers)
        .arg(whole)
        .arg(unsignedText)
        .arg(scale);
}

struct TOwnCheck
{
    QString Name;  // CheckName(kind, column)
    QString Expr;  // the condition, without its parentheses
};

// The named checks the engine puts on a column of a type: the rules of
// Access's types that SQLite does not keep (type, range, length, date).
// They are the only checks the engine may leave out of a write, where it
// proves the same rule for every value it binds (HasOnlyOwnChecks).
std::vector<TOwnCheck> ownColumnChecks(const QString &column, const TColumnType &t, bool rowIdKey)
{
    const QString q = QuoteSqliteName(column);
    std::vector<TOwnCheck> checks;
    auto check = [&](const QString &kind, const QString &expr) { checks.push_back({CheckName(kind, column), expr}); };
    // The checks are plain comparisons: an IN list would make SQLite build a
    // small table for every row written.
    switch (t.Type) {
    case TAccessType::VarChar:
        check(QStringLiteral("type"), QStringLiteral("%1 IS NULL OR typeof(%1) = 'text'").arg(q));
        check(QStringLiteral("len"), QStringLiteral("%1 <= %2").arg(lengthOf(q)).arg(t.Length));
        break;
    case TAccessType::LongChar:
        check(QStringLiteral("type"), QStringLiteral("%1 IS NULL OR typeof(%1) = 'text'").arg(q));
        break;
    case TAccessType::Byte:
    case TAccessType::SmallInt:
    case TAccessType::Integer:
    case TAccessType::BigInt:
    case TAccessType::Counter: {
        if (rowIdKey)
            break;
        check(QStringLiteral("type"), QStringLiteral("%1 IS NULL OR typeof(%1) = 'integer'").arg(q));
        QString range;
        if (t.Type == TAccessType::Byte)
            range = QStringLiteral("%1 BETWEEN 0 AND 255");
        else if (t.Type == TAccessType::SmallInt)
            range = QStringLiteral("%1 BETWEEN -32768 AND 32767");
        else if (t.Type != TAccessType::BigInt)
            range = QStringLiteral("%1 BETWEEN -2147483648 AND 2147483647");
        if (!range.isEmpty())
            check(QStringLiteral("range"), range.arg(q));
        break;
    }
    case TAccessType::Real:
    case TAccessType::Double:
    case TAccessType::Currency:
    case TAccessType::Numeric:
        if (t.Type == TAccessType::Numeric && t.ExactDigits) {
            check(QStringLiteral("type"), exactDecimalTypeSql(q));
            check(QStringLiteral("range"), exactDecimalRangeSql(q, t.Precision, t.Scale));
            break;
        }
        if (t.ExactDigits) {
            // An amount a double cannot hold is kept as its plain decimal text.
            check(QStringLiteral("type"), QStringLiteral("%1 IS NULL OR typeof(%1) = 'real' OR typeof(%1) = 'integer' OR "
                                                         "(typeof(%1) = 'text' AND %1 GLOB '*[0-9].[0-9]*' AND "
                                                         "%1 NOT GLOB '*[^0-9.-]*' AND length(%1) <= 21)")
                                              .arg(q));
            break;
        }
        check(QStringLiteral("type"), QStringLiteral("%1 IS NULL OR typeof(%1) = 'real' OR typeof(%1) = 'integer'").arg(q));
        break;
    case TAccessType::DateTime:
        check(QStringLiteral("date"), StoredDateTimeCheckSql(q));
        break;
    case TAccessType::Bit:
        check(QStringLiteral("bit"), QStringLiteral("%1 = 0 OR %1 = -1").arg(q));
        break;
    case TAccessType::LongBinary:
        check(QStringLiteral("type"), QStringLiteral("%1 IS NULL OR typeof(%1) = 'blob'").arg(q));
        break;
    case TAccessType::Binary:
        check(QStringLiteral("type"), QStringLiteral("%1 IS NULL OR typeof(%1) = 'blob'").arg(q));
        check(QStringLiteral("len"), QStringLiteral("%1 <= %2").arg(lengthOf(q)).arg(t.Length));
        break;
    case TAccessType::Guid: {
        const QString h = QStringLiteral("[0-9A-F]");
        const QString pattern = QStringLiteral("{") + h.repeated(8) + QLatin1Char('-') + h.repeated(4) + QLatin1Char('-') +
                                h.repeated(4) + QLatin1Char('-') + h.repeated(4) + QLatin1Char('-') + h.repeated(12) +
                                QStringLiteral("}");
        check(QStringLiteral("guid"), QStringLiteral("%1 IS NULL OR %1 GLOB '%2'").arg(q, pattern));
        break;
    }
    case TAccessType::Unknown:
        break;
    }
    return checks;
}

// The column as SQLite declares it: type, collation, NOT NULL, default and
// the named checks that keep what Access keeps. Text and GUID columns
// compare ignoring case, as Access's do; a Yes/No column is never Null and
// defaults to No, as in Access.
QString columnSql(const TColumnDef &c, bool rowIdKey, bool notNull)
{
    const QString q = QuoteSqliteName(c.Name);
    QStringList parts;
    parts << q;
    const TColumnType &t = c.Type;
    if (rowIdKey) {
        parts << QStringLiteral("INTEGER");
        parts << (c.PrimaryKeyName.isEmpty() ? QString() : QStringLiteral("CONSTRAINT ") + QuoteSqliteName(c.PrimaryKeyName));
        parts << QStringLiteral("PRIMARY KEY AUTOINCREMENT NOT NULL");
    } else {
        parts << DeclaredType(t);
        // NOCASE, which the engine replaces by its own comparison (case
        // ignored beyond ASCII): other SQLite tools then read, check and
        // compare the file with their built-in NOCASE (the same on ASCII
        // texts) or, with the program's SQLite extension loaded, exactly as
        // the program does. Older files name the comparison TWNOCASE.
        if (t.IsText() || t.Type == TAccessType::Guid)
            parts << QStringLiteral("COLLATE NOCASE");
        if (notNull)
            parts << QStringLiteral("NOT NULL");
    }
    QString def = c.Default;
    if (def.isEmpty() && t.Type == TAccessType::Bit)
        def = QStringLiteral("0");
    if (!def.isEmpty())
        parts << QStringLiteral("DEFAULT ") + def;
    // The column's own clauses come before the engine's checks: SQLite gives
    // an unnamed check the name of the constraint before it in the column,
    // and a rule of the column's own must not carry one of the engine's.
    parts << c.Extra;
    for (const TOwnCheck &own : ownColumnChecks(c.Name, t, rowIdKey))
        parts << QStringLiteral("CONSTRAINT %1 CHECK (%2)").arg(QuoteSqliteName(own.Name), own.Expr);
    parts.removeAll(QString());
    return parts.join(QLatin1Char(' '));
}

// Counters that are not a table's sole key: the engine numbers a row
// inserted without a value from the highest number in the column. SQLite
// numbers only a row-id key by itself; the trigger gives the other counters
// Access's numbering.
QStringList counterSql(const QString &table, const TColumnDef &c)
{
    const QString t = QuoteSqliteName(table);
    const QString q = QuoteSqliteName(c.Name);
    const QString own = QuoteSqliteName(table + QStringLiteral(".tw.counter.") + c.Name);
    return {QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(own, t, q),
            QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 FOR EACH ROW WHEN new.%3 IS NULL BEGIN "
                           "UPDATE %2 SET %3 = (SELECT coalesce(max(%3), %4) + 1 FROM %2) WHERE rowid = new.rowid; END")
                .arg(own, t, q)
                .arg(c.Type.Seed - 1)};
}

TTranslation translateCreateTable(const std::vector<const TItem *> &sig, size_t nameAt, TContext &ctx)
{
    TTableDef def;
    if (!itemName(at(sig, nameAt), def.Name))
        throw Exception(QStringLiteral("Syntax error in CREATE TABLE statement."));
    checkName(def.Name);
    const TItem *body = at(sig, nameAt + 1);
    if (!body || !body->Group || !body->Closed || sig.size() > nameAt + 2)
        throw Exception(QStringLiteral("Syntax error in CREATE TABLE statement."));
    for (const auto &part : splitCommas(body->Children)) {
        if (part.empty())
            throw Exception(QStringLiteral("Syntax error in CREATE TABLE statement."));
        size_t i = 0;
        QString cname;
        if (isWord(*part[0], "CONSTRAINT")) {
            if (!itemName(at(part, 1), cname))
                throw Exception(QStringLiteral("Syntax error in CONSTRAINT clause."));
            checkName(cname);
            i = 2;
        }
        if (wordAt(part, i, "PRIMARY") && wordAt(part, i + 1, "KEY")) {
            if (!def.PrimaryKey.isEmpty())
                throw Exception(QStringLiteral("Primary key already exists."));
            for (const auto &c : columnList(at(part, i + 2)))
                def.PrimaryKey << c.Name;
            def.PrimaryKeyName = cname;
        } else if (wordAt(part, i, "UNIQUE")) {
            def.Uniques.push_back({cname, columnList(at(part, i + 1))});
        } else if (wordAt(part, i, "FOREIGN") && wordAt(part, i + 1, "KEY")) {
            const auto cols = columnList(at(part, i + 2));
            QString ref;
            const size_t end = parseReferences(part, i + 3, ctx, ref);
            if (end != part.size() || !wordAt(part, i + 3, "REFERENCES"))
                throw Exception(QStringLiteral("Syntax error in CONSTRAINT clause."));
            def.TableConstraints << (cname.isEmpty() ? QString() : QStringLiteral("CONSTRAINT ") + QuoteSqliteName(cname) + QLatin1Char(' ')) +
                                        QStringLiteral("FOREIGN KEY (") + columnListSql(cols) + QStringLiteral(") ") + ref;
        } else if (wordAt(part, i, "CHECK") && at(part, i + 1) && part[i + 1]->Group) {
            def.TableConstraints << (cname.isEmpty() ? QString() : QStringLiteral("CONSTRAINT ") + QuoteSqliteName(cname) + QLatin1Char(' ')) +
                                        QStringLiteral("CHECK ") + emitGroup(*part[i + 1], ctx);
        } else if (i == 0) {
            def.Columns.push_back(parseColumnDef(part, ctx));
        } else {
            throw Exception(QStringLiteral("Syntax error in CONSTRAINT clause."));
        }
    }
    if (def.Columns.empty())
        throw Exception(QStringLiteral("Syntax error in CREATE TABLE statement."));
    for (const auto &c : def.Columns) {
        if (c.PrimaryKey) {
            if (!def.PrimaryKey.isEmpty())
                throw Exception(QStringLiteral("Primary key already exists."));
            def.PrimaryKey << c.Name;
            def.PrimaryKeyName = c.PrimaryKeyName;
        }
    }
    auto findColumn = [&](const QString &name) -> TColumnDef * {
        for (auto &c : def.Columns)
            if (c.Name.compare(name, Qt::CaseInsensitive) == 0)
                return &c;
        return nullptr;
    };
    for (const QString &k : def.PrimaryKey)
        if (!findColumn(k))
            throw Exception(QStringLiteral("Column '%1' not found in [%2].").arg(k, def.Name));
    // A counter that is the whole key is the row id: numbered by SQLite,
    // explicit values kept, the next number after the highest ever given
    // (AUTOINCREMENT: like Access, SQLite then never hands out a deleted
    // row's number again). A seed other than 1 is set in SQLite's sequence.
    TColumnDef *rowIdKey = nullptr;
    if (def.PrimaryKey.size() == 1) {
        TColumnDef *c = findColumn(def.PrimaryKey.front());
        if (c->Type.Type == TAccessType::Counter) {
            rowIdKey = c;
            c->PrimaryKeyName = def.PrimaryKeyName;
        }
    }
    QStringList lines;
    QStringList after;
    for (const auto &c : def.Columns) {
        const bool inKey = def.PrimaryKey.contains(c.Name, Qt::CaseInsensitive);
        const bool isRowId = &c == rowIdKey;
        // Other counters take a null for "number it" and are filled after
        // the insert, so SQLite must let the null in.
        const bool notNull = (c.NotNull || inKey) && c.Type.Type != TAccessType::Counter;
        lines << columnSql(c, isRowId, notNull || (c.Type.Type == TAccessType::Bit));
        if (c.Type.Type == TAccessType::Counter && !isRowId)
            after << counterSql(def.Name, c);
        if (c.Unique)
            after << QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
                         .arg(QuoteSqliteName(IndexStorageName(def.Name, c.UniqueName.isEmpty() ? c.Name : c.UniqueName)),
                              QuoteSqliteName(def.Name), QuoteSqliteName(c.Name));
    }
    if (!def.PrimaryKey.isEmpty() && !rowIdKey) {
        QStringList q;
        for (const QString &k : def.PrimaryKey)
            q << QuoteSqliteName(findColumn(k)->Name);
        lines << QStringLiteral("CONSTRAINT %1 PRIMARY KEY (%2)")
                     .arg(QuoteSqliteName(def.PrimaryKeyName.isEmpty() ? QStringLiteral("PrimaryKey") : def.PrimaryKeyName),
                          q.join(QStringLiteral(", ")));
    }
    lines << def.TableConstraints;
    int uniqueNo = 0;
    for (const auto &u : def.Uniques) {
        const QString name = u.Name.isEmpty() ? QStringLiteral("Unique%1").arg(++uniqueNo) : u.Name;
        after << QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
                     .arg(QuoteSqliteName(IndexStorageName(def.Name, name)), QuoteSqliteName(def.Name), columnListSql(u.Columns));
    }
    if (rowIdKey && rowIdKey->Type.Seed != 1)
        after << QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (%1, %2)")
                     .arg(SqlLiteral(def.Name))
                     .arg(rowIdKey->Type.Seed - 1);
    TTranslation tr;
    tr.Kind = TStatementKind::Ddl;
    tr.SchemaChange = true;
    tr.TargetTable = def.Name;
    tr.Statements << QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(QuoteSqliteName(def.Name), lines.join(QStringLiteral(",\n  ")));
    tr.Statements << after;
    return tr;
}

// Access index names are per table, SQLite's per database: the stored name
// carries the table's. WITH PRIMARY cannot be had afterwards in SQLite (a key
// is part of the table), and DISALLOW / IGNORE NULL change nothing here.
TTranslation translateCreateIndex(const std::vector<const TItem *> &sig, TContext &ctx)
{
    // CREATE [UNIQUE] INDEX name ON table (cols) [WITH PRIMARY|DISALLOW NULL|IGNORE NULL]
    size_t i = 1;
    const bool unique = wordAt(sig, i, "UNIQUE");
    if (unique)
        ++i;
    ++i;  // INDEX
    QString name, table;
    if (!itemName(at(sig, i), name) || !wordAt(sig, i + 1, "ON") || !itemName(at(sig, i + 2), table))
        throw Exception(QStringLiteral("Syntax error in CREATE INDEX statement."));
    checkName(name);
    const auto cols = columnList(at(sig, i + 3));
    size_t j = i + 4;
    if (j < sig.size()) {
        if (!wordAt(sig, j, "WITH"))
            throw Exception(QStringLiteral("Syntax error in CREATE INDEX statement."));
        if (wordAt(sig, j + 1, "PRIMARY"))
            throw Exception(QStringLiteral("Cannot make the index '%1' the primary key of [%2]: declare the key when "
                                           "the table is created.").arg(name, table));
        if (!((wordAt(sig, j + 1, "DISALLOW") || wordAt(sig, j + 1, "IGNORE")) && wordAt(sig, j + 2, "NULL")) ||
            j + 3 != sig.size())
            throw Exception(QStringLiteral("Syntax error in CREATE INDEX statement."));
    }
    if (ctx.Schema && !ctx.Schema->PrimaryKeyName(table).isEmpty() &&
        ctx.Schema->PrimaryKeyName(table).compare(name, Qt::CaseInsensitive) == 0)
        throw Exception(QStringLiteral("Index already exists."));
    TTranslation tr;
    tr.Kind = TStatementKind::Ddl;
    tr.SchemaChange = true;
    tr.TargetTable = table;
    tr.Statements << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                         .arg(unique ? QStringLiteral("UNIQUE ") : QString(),
                              QuoteSqliteName(IndexStorageName(table, name)), QuoteSqliteName(table), columnListSql(cols));
    return tr;
}

// Access's DROP INDEX name ON table names the index's table; SQLite's
// index name carries it.
TTranslation translateDropIndex(const std::vector<const TItem *> &sig, TContext &ctx)
{
    QString name, table;
    if (!itemName(at(sig, 2), name) || !wordAt(sig, 3, "ON") || !itemName(at(sig, 4), table) || sig.size() != 5)
        throw Exception(QStringLiteral("Syntax error in DROP TABLE or DROP INDEX."));
    if (ctx.Schema && ctx.Schema->PrimaryKeyName(table).compare(name, Qt::CaseInsensitive) == 0)
        throw Exception(QStringLiteral("Cannot drop the primary key index '%1' of [%2].").arg(name, table));
    TTranslation tr;
    tr.Kind = TStatementKind::Ddl;
    tr.SchemaChange = true;
    tr.TargetTable = table;
    tr.Statements << QStringLiteral("DROP INDEX %1").arg(QuoteSqliteName(IndexStorageName(table, name)));
    return tr;
}

// SQLite can neither add nor drop a constraint of an existing table: a
// UNIQUE constraint is added and dropped as the unique index Access keeps
// for it. A column dropped takes the counter trigger and index the engine
// made for it along, which SQLite would otherwise refuse to leave.
TTranslation translateAlterTable(const std::vector<const TItem *> &sig, TContext &ctx)
{
    QString table;
    if (!itemName(at(sig, 2), table))
        throw Exception(QStringLiteral("Syntax error in ALTER TABLE statement."));
    TTranslation tr;
    tr.Kind = TStatementKind::Ddl;
    tr.SchemaChange = true;
    tr.TargetTable = table;
    const QString t = QuoteSqliteName(table);
    size_t i = 3;
    if (wordAt(sig, i, "ADD") && wordAt(sig, i + 1, "CONSTRAINT")) {
        QString cname;
        if (!itemName(at(sig, i + 2), cname) || !wordAt(sig, i + 3, "UNIQUE") || sig.size() != i + 5)
            throw Exception(QStringLiteral("This engine can add only UNIQUE constraints to an existing table."));
        checkName(cname);
        tr.Statements << QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
                             .arg(QuoteSqliteName(IndexStorageName(table, cname)), t, columnListSql(columnList(sig[i + 4])));
        return tr;
    }
    if (wordAt(sig, i, "ADD")) {
        ++i;
        if (wordAt(sig, i, "COLUMN"))
            ++i;
        std::vector<const TItem *> rest(sig.begin() + long(i), sig.end());
        TColumnDef c = parseColumnDef(rest, ctx);
        if (c.PrimaryKey)
            throw Exception(QStringLiteral("Cannot add a primary key to the existing table [%1].").arg(table));
        const bool notNull = c.NotNull && c.Type.Type != TAccessType::Counter;
        tr.Statements << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(t, columnSql(c, false, notNull || c.Type.Type == TAccessType::Bit));
        if (c.Type.Type == TAccessType::Counter) {
            // Existing rows are numbered in their order, as Access does.
            tr.Statements << QStringLiteral("UPDATE %1 SET %2 = rowid + %3").arg(t, QuoteSqliteName(c.Name)).arg(c.Type.Seed - 1);
            tr.Statements << counterSql(table, c);
        }
        if (c.Unique)
            tr.Statements << QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
                                 .arg(QuoteSqliteName(IndexStorageName(table, c.UniqueName.isEmpty() ? c.Name : c.UniqueName)), t,
                                      QuoteSqliteName(c.Name));
        return tr;
    }
    if (wordAt(sig, i, "DROP") && wordAt(sig, i + 1, "CONSTRAINT")) {
        QString cname;
        if (!itemName(at(sig, i + 2), cname) || sig.size() != i + 3)
            throw Exception(QStringLiteral("Syntax error in ALTER TABLE statement."));
        if (ctx.Schema && ctx.Schema->PrimaryKeyName(table).compare(cname, Qt::CaseInsensitive) == 0)
            throw Exception(QStringLiteral("Cannot drop the primary key index '%1' of [%2].").arg(cname, table));
        tr.Statements << QStringLiteral("DROP INDEX %1").arg(QuoteSqliteName(IndexStorageName(table, cname)));
        return tr;
    }
    if (wordAt(sig, i, "DROP")) {
        ++i;
        if (wordAt(sig, i, "COLUMN"))
            ++i;
        QString col;
        if (!itemName(at(sig, i), col) || sig.size() != i + 1)
            throw Exception(QStringLiteral("Syntax error in ALTER TABLE statement."));
        const QString own = QuoteSqliteName(table + QStringLiteral(".tw.counter.") + col);
        tr.Statements << QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(own)
                      << QStringLiteral("DROP INDEX IF EXISTS %1").arg(own)
                      << QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(t, QuoteSqliteName(col));
        return tr;
    }
    throw Exception(QStringLiteral("This engine cannot change the columns of an existing table (ALTER COLUMN)."));
}

// The tokens of the statement, without a closing ";": anything but blanks
// after a ";" is Access's error, and deeper nesting than the translation
// follows is refused.
QList<TToken> statementTokens(const QString &sql)
{
    const QList<TToken> tokens = LexAccessSql(sql);
    int end = int(tokens.size());
    int depth = 0;
    // The selects of the compound being read in each open group.
    std::vector<int> terms(1, 1);
    for (int i = 0; i < tokens.size(); ++i) {
        const TTokenKind k = tokens[i].Kind;
        if (k == TTokenKind::LParen) {
            if (++depth > kMaxNesting)
                throw Exception(
                    QStringLiteral("The statement nests too deeply: more than %1 levels of parentheses.").arg(kMaxNesting));
            terms.push_back(1);
        } else if (k == TTokenKind::RParen) {
            --depth;
            if (terms.size() > 1)
                terms.pop_back();
        } else if (k == TTokenKind::Word && (tokens[i].Text.compare(QLatin1String("UNION"), Qt::CaseInsensitive) == 0 ||
                                             tokens[i].Text.compare(QLatin1String("EXCEPT"), Qt::CaseInsensitive) == 0 ||
                                             tokens[i].Text.compare(QLatin1String("INTERSECT"), Qt::CaseInsensitive) == 0)) {
            if (++terms.back() > kMaxCompoundTerms)
                throw Exception(QStringLiteral("too many terms in compound SELECT"));
        } else if (k == TTokenKind::Semicolon && depth <= 0) {
            for (int j = i + 1; j < tokens.size(); ++j)
                if (tokens[j].Kind != TTokenKind::Space && tokens[j].Kind != TTokenKind::Comment &&
                    tokens[j].Kind != TTokenKind::Semicolon)
                    throw Exception(QStringLiteral("Characters found after end of SQL statement."));
            end = i;
            break;
        }
    }
    return tokens.mid(0, end);
}

// DELETE * FROM t and DELETE t.* FROM t: Access's optional column part,
// which SQLite's DELETE does not have.
void dropDeleteColumns(TItems &body)
{
    const int d = firstSig(body);
    if (d >= int(body.size()) || !isWord(body[size_t(d)], "DELETE"))
        return;
    int f = nextSig(body, d);
    int j = f;
    while (j < int(body.size()) && !isWord(body[size_t(j)], "FROM"))
        j = nextSig(body, j);
    if (j < int(body.size()) && j != f)
        body.erase(body.begin() + f, body.begin() + j);
}

TTranslation translateMarked(const QString &sql, TContext &ctx)
{
    const QList<TToken> stmt = statementTokens(sql);
    int pos = 0;
    const TItems items = buildTree(stmt, pos, false);
    const auto sig = significant(items);
    const TSchemaLookup *schema = ctx.Schema;
    TTranslation tr;
    if (sig.empty())
        return tr;
    // SQLite would read TRUNCATE as an unknown word too, but with a message
    // Access does not give.
    if (isWord(*sig[0], "TRUNCATE"))
        throw Exception(QStringLiteral("Invalid SQL statement; expected 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT', or 'UPDATE'."));
    if (isWord(*sig[0], "CREATE")) {
        size_t i = 1;
        if (wordAt(sig, i, "TEMP") || wordAt(sig, i, "TEMPORARY"))
            ++i;
        if (wordAt(sig, i, "TABLE"))
            return translateCreateTable(sig, i + 1, ctx);
        if (wordAt(sig, 1, "INDEX") || (wordAt(sig, 1, "UNIQUE") && wordAt(sig, 2, "INDEX")))
            return translateCreateIndex(sig, ctx);
    }
    if (isWord(*sig[0], "DROP") && wordAt(sig, 1, "INDEX"))
        return translateDropIndex(sig, ctx);
    if (isWord(*sig[0], "ALTER") && wordAt(sig, 1, "TABLE"))
        return translateAlterTable(sig, ctx);

    TItems body = items;
    dropDeleteColumns(body);
    findSlots(body, ctx);
    // What the file keeps (a view, a trigger) must read without the program.
    ctx.ExactNumbers = schema && !isWord(*sig[0], "CREATE") && !isWord(*sig[0], "ALTER");
    if (ctx.ExactNumbers)
        collectTables(body, ctx, false);
    tr.Statements << emitList(body, ctx).trimmed();
    tr.ParamNames = ctx.ParamNames;
    tr.ParamColumns = ctx.ParamColumns;
    tr.TargetTable = ctx.TargetTable;
    tr.ValuesChecked = ctx.AllValuesInSlots && !ctx.UncheckedLiteral;
    const QString first = sig[0]->Group ? QString() : sig[0]->Tok->Text.toUpper();
    if (first == QLatin1String("SELECT") || first == QLatin1String("WITH") || sig[0]->Group)
        tr.Kind = TStatementKind::Select;
    else if (first == QLatin1String("INSERT") || first == QLatin1String("REPLACE"))
        tr.Kind = TStatementKind::Insert;
    else if (first == QLatin1String("UPDATE"))
        tr.Kind = TStatementKind::Update;
    else if (first == QLatin1String("DELETE"))
        tr.Kind = TStatementKind::Delete;
    else if (first == QLatin1String("CREATE") || first == QLatin1String("DROP") || first == QLatin1String("ALTER")) {
        tr.Kind = TStatementKind::Ddl;
        tr.SchemaChange = true;
        if (first == QLatin1String("DROP") && wordAt(sig, 1, "TABLE")) {
            QString t;
            if (itemName(at(sig, 2), t))
                tr.TargetTable = t;
        }
    }
    return tr;
}

// The statement with Access's spellings put into SQLite's and none of the
// translation's rewrites: names, texts, dates and parameters as SQLite
// writes them; Mod, the backslash, ^ and ! as SQLite's operators; Left and
// Right as the engine's functions; TOP n and DELETE's column part left out.
// SQLite reads it token for token as the user wrote it, so the first place
// it cannot read is the user's own fault, where a rewrite ("tw_mul(" before
// the operands, "-(" before a comparison) can make SQLite stop earlier.
void emitPlain(const TItems &items, TContext &ctx, QString &out)
{
    const TItem *previous = nullptr;  // the significant item before
    for (size_t i = 0; i < items.size(); ++i) {
        const TItem &it = items[i];
        const int next = nextSig(items, int(i));
        const TItem *after = next < int(items.size()) ? &items[size_t(next)] : nullptr;
        if (it.Group) {
            out += marked(*it.Tok, QStringLiteral("("), ctx);
            emitPlain(it.Children, ctx, out);
            if (it.Closed)
                out += marked(*it.Close, QStringLiteral(")"), ctx);
        } else if (isWord(it, "TOP") && previous &&
                   (isWord(*previous, "SELECT") || isWord(*previous, "DISTINCT") ||
                    isWord(*previous, "DISTINCTROW") || isWord(*previous, "ALL")) &&
                   after && isKind(*after, TTokenKind::Number)) {
            out += QLatin1Char(' ');
            i = size_t(next);  // the count goes too
        } else if (it.Tok->Kind == TTokenKind::Word && after && after->Group) {
            out += marked(*it.Tok, functionName(it.Tok->Text), ctx);
        } else if (isOp(it, "\\") || isOp(it, "^")) {
            out += marked(*it.Tok, isOp(it, "^") ? QStringLiteral("*") : QStringLiteral("/"), ctx);
        } else {
            out += emitToken(*it.Tok, ctx, true);
        }
        if (!isSpace(it))
            previous = &it;
    }
}

// The marks taken out of every statement, their spans kept.
void unmarkStatements(TTranslation &tr, const TContext &ctx)
{
    for (QString &statement : tr.Statements) {
        QVector<TSourceSpan> spans;
        statement = unmarked(statement, ctx, spans);
        tr.Spans << spans;
    }
}

// The plain form of a statement other than DDL (whose type words SQLite
// does not read); none when the statement cannot be read at all.
TTranslation plainStatement(const QString &sql)
{
    TTranslation plain;
    try {
        const QList<TToken> stmt = statementTokens(sql);
        int pos = 0;
        TItems body = buildTree(stmt, pos, false);
        const int first = firstSig(body);
        if (first >= int(body.size()) || isWord(body[size_t(first)], "CREATE") ||
            isWord(body[size_t(first)], "ALTER") || isWord(body[size_t(first)], "DROP"))
            return plain;
        dropDeleteColumns(body);
        TContext ctx;
        chooseMarks(sql, ctx);
        QString out;
        emitPlain(body, ctx, out);
        plain.Statements << out.trimmed();
        unmarkStatements(plain, ctx);
    } catch (const std::exception &) {
        plain = TTranslation();
    }
    return plain;
}

}  // namespace

TTranslation TranslateAccessSql(const QString &sql, const TSchemaLookup *schema)
{
    TContext ctx;
    ctx.Schema = schema;
    chooseMarks(sql, ctx);
    TTranslation tr = translateMarked(sql, ctx);
    unmarkStatements(tr, ctx);
    return tr;
}

namespace {

// The span SQLite's fault at `offset` (a character of the translation)
// belongs to: the token written there, or else the first one after it, for
// the translation's own text stands before the token it was written for
// ("tw_mul(" before the first operand). Null past the last token.
const TSourceSpan *spanAt(const QVector<TSourceSpan> &spans, int offset)
{
    auto after = std::upper_bound(spans.begin(), spans.end(), offset,
                                  [](int o, const TSourceSpan &s) { return o < s.OutStart; });
    if (after != spans.begin() && offset < std::prev(after)->OutEnd)
        return &*std::prev(after);
    return after == spans.end() ? nullptr : &*after;
}

// Where SQLite found a fault in a statement of a translation.
struct TFault
{
    QString Message;
    bool Known = false;                 // SQLite named a place
    const TSourceSpan *Span = nullptr;  // null past the user's last token

    TFault(const TTranslation &tr, int index, const QString &message, int byteOffset) : Message(message)
    {
        if (byteOffset < 0 || index < 0 || index >= tr.Statements.size() || index >= tr.Spans.size())
            return;
        const QByteArray utf8 = tr.Statements[index].toUtf8();
        const int offset = int(DecodeUtf8(utf8.constData(), std::min<qsizetype>(byteOffset, utf8.size())).size());
        Known = true;
        Span = spanAt(tr.Spans[index], offset);
    }

    // The place in the statement as typed; the end past the last token.
    int Place() const
    {
        if (!Known)
            return Message == QLatin1String("incomplete input") ? std::numeric_limits<int>::max() : -1;
        return Span ? Span->SourcePos : std::numeric_limits<int>::max();
    }
};

bool isSyntaxError(const QString &message)
{
    return (message.startsWith(QLatin1String("near \"")) && message.endsWith(QLatin1String("\": syntax error"))) ||
           message.startsWith(QLatin1String("unrecognized token: \"")) || message == QLatin1String("incomplete input");
}

// The token of the statement as typed that starts at `pos`.
QString typedToken(const QList<TToken> &tokens, int pos)
{
    auto it = std::lower_bound(tokens.begin(), tokens.end(), pos, [](const TToken &t, int p) { return t.Pos < p; });
    return it != tokens.end() && it->Pos == pos ? it->Text : QString();
}

// "(line 2, column 7)" of a place in a statement of several lines.
QString linePlace(const QString &sql, int pos)
{
    const int line = 1 + int(QStringView(sql).left(pos).count(QLatin1Char('\n')));
    const int column = pos - int(sql.lastIndexOf(QLatin1Char('\n'), pos - 1));
    return QStringLiteral(" (line %1, column %2)").arg(line).arg(column);
}

// SQLite quotes the token at the fault: "near "x": syntax error",
// "unrecognized token: "x"". The quoted text becomes `typed`.
bool requoted(QString &message, const QString &typed)
{
    static const QString nearHead = QStringLiteral("near \""), nearTail = QStringLiteral("\": syntax error");
    static const QString tokenHead = QStringLiteral("unrecognized token: \"");
    if (message.startsWith(nearHead) && message.endsWith(nearTail)) {
        message = nearHead + typed + nearTail;
        return true;
    }
    if (message.startsWith(tokenHead) && message.endsWith(QLatin1Char('"'))) {
        message = tokenHead + typed + QLatin1Char('"');
        return true;
    }
    return false;
}

// The fault's message quoting the statement as typed.
QString typedMessage(const QString &sql, const QList<TToken> &tokens, const TFault &fault)
{
    QString out = fault.Message;
    if (!fault.Known)
        return out;
    if (!fault.Span) {
        // What the translation wrote after the user's last token: the
        // statement ended too early.
        if (requoted(out, QString()))
            out = QStringLiteral("incomplete input");
    } else if (requoted(out, typedToken(tokens, fault.Span->SourcePos)) && sql.contains(QLatin1Char('\n'))) {
        out += linePlace(sql, fault.Span->SourcePos);
    }
    return out;
}

}  // namespace

QString SourceErrorMessage(const QString &sql, const TTranslation &tr, int index, const QString &message,
                           int byteOffset, const TStatementCheck &check)
{
    const QList<TToken> tokens = LexAccessSql(sql);
    TFault fault(tr, index, message, byteOffset);
    QString out;
    TTranslation plain;
    if (check && isSyntaxError(message) && tr.Kind != TStatementKind::Ddl && tr.Statements.size() == 1)
        plain = plainStatement(sql);
    QString plainMessage;
    int plainOffset = -1;
    if (!plain.Statements.isEmpty() && !check(plain.Statements.front(), plainMessage, plainOffset) &&
        isSyntaxError(plainMessage)) {
        // The plain form is read as typed; where the translation's own text
        // made SQLite stop before the user's fault, the plain form's place
        // is the one to name.
        const TFault plainFault(plain, 0, plainMessage, plainOffset);
        if (plainFault.Place() >= fault.Place())
            out = typedMessage(sql, tokens, plainFault);
    }
    if (out.isEmpty())
        out = typedMessage(sql, tokens, fault);
    // A function the engine provides under a name of its own is named as
    // the user wrote it ("wrong number of arguments to function Left()").
    if (out.contains(QLatin1String("tw_")) && index >= 0 && index < tr.Spans.size()) {
        const QString &text = tr.Statements[index];
        for (const TSourceSpan &span : tr.Spans[index]) {
            const QString written = text.mid(span.OutStart, span.OutEnd - span.OutStart);
            if (written.startsWith(QLatin1String("tw_")) && out.contains(written))
                out.replace(written, typedToken(tokens, span.SourcePos));
        }
    }
    return out;
}

bool HasOnlyOwnChecks(const QString &createSql, const std::vector<std::pair<QString, TColumnType>> &columns)
{
    // Each check the engine writes, as "name" LF "condition": the current
    // ones, and the date check of older files (tw_isdate keeps the same rule).
    QSet<QString> own;
    const QChar lf = QLatin1Char('\n');
    for (const auto &[column, type] : columns) {
        for (const TOwnCheck &check : ownColumnChecks(column, type, false))
            own.insert(check.Name + lf + check.Expr);
        if (type.Type == TAccessType::DateTime)
            own.insert(CheckName(QStringLiteral("date"), column) + lf +
                       QStringLiteral("%1 IS NULL OR tw_isdate(%1)").arg(QuoteSqliteName(column)));
    }
    QList<TToken> sig;
    try {
        for (const TToken &t : LexAccessSql(createSql))
            if (t.Kind != TTokenKind::Space && t.Kind != TTokenKind::Comment)
                sig << t;
    } catch (const std::exception &) {
        return false;  // a text this reader cannot follow keeps every check
    }
    for (int i = 0; i < sig.size(); ++i) {
        if (sig[i].Kind != TTokenKind::Word || sig[i].Text.compare(QLatin1String("CHECK"), Qt::CaseInsensitive) != 0)
            continue;
        // Named as the engine names its checks, or none of the engine's.
        if (i < 2 || sig[i - 2].Kind != TTokenKind::Word ||
            sig[i - 2].Text.compare(QLatin1String("CONSTRAINT"), Qt::CaseInsensitive) != 0)
            return false;
        const TToken &name = sig[i - 1];
        const QString checkName = name.Kind == TTokenKind::Word ? name.Text : name.Value;
        if (i + 1 >= sig.size() || sig[i + 1].Kind != TTokenKind::LParen)
            return false;
        int depth = 0;
        int close = -1;
        for (int j = i + 1; j < sig.size() && close < 0; ++j) {
            if (sig[j].Kind == TTokenKind::LParen)
                ++depth;
            else if (sig[j].Kind == TTokenKind::RParen && --depth == 0)
                close = j;
        }
        if (close < 0)
            return false;
        const int from = sig[i + 1].Pos + 1;
        if (!own.contains(checkName + lf + createSql.mid(from, sig[close].Pos - from)))
            return false;
        i = close;
    }
    return true;
}

}  // namespace dac
