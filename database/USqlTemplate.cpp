/*
 * Cuts a statement once into fixed pieces and placeholder slots, then builds each row's statement
 * by joining the pieces with the slots' current texts. Parse scans from left to right, steps over
 * quoted sections and files each slot under its column, so SetLiteral finds a column's slots
 * without searching any text. A slot keeps its literal until it is set again or Reset restores the
 * template text. Parse has to run before Text, which reads the last piece and so needs at least
 * one.
 */
#include "database/USqlTemplate.h"

bool IsParamNameChar(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_')
        return true;
    return u >= 0x80 && c.isLetterOrNumber();
}

namespace {

// Index just past a quoted section that starts at i (the opening character),
// with doubled closing characters read as part of the section.
qsizetype SkipQuoted(const QString &s, qsizetype i, QChar close)
{
    const qsizetype n = s.size();
    ++i;
    while (i < n) {
        if (s.at(i) == close) {
            // In 'it''s' the two inner quotes are stepped over as a pair, so the section ends at
            // the last quote.
            if (i + 1 < n && s.at(i + 1) == close && close != QLatin1Char(']')) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    // An unclosed section runs to the end of the text, so nothing after its opening character
    // counts as a placeholder.
    return n;
}

} // namespace

void TSqlTemplate::Parse(const QString &sql, const QStringList &paramNames, const QStringList &valueExprs)
{
    FSource = sql;
    FPieces.clear();
    FSlots.clear();
    FSlotsOfColumn.clear();
    FSlotsOfColumn.resize(paramNames.size());

    QHash<QString, int> columnOf;
    // When a name occurs twice, its first column gets the slots.
    for (int i = 0; i < paramNames.size(); ++i)
        if (!columnOf.contains(paramNames.at(i)))
            columnOf.insert(paramNames.at(i), i);

    const qsizetype n = sql.size();
    qsizetype pieceStart = 0;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'')) {
            i = SkipQuoted(sql, i, QLatin1Char('\''));
            continue;
        }
        if (c == QLatin1Char('"')) {
            i = SkipQuoted(sql, i, QLatin1Char('"'));
            continue;
        }
        if (c == QLatin1Char('[')) {
            i = SkipQuoted(sql, i, QLatin1Char(']'));
            continue;
        }
        // The second colon of "::" starts no parameter, so a cast such as x::date stays fixed
        // text.
        if (c != QLatin1Char(':') || (i > 0 && sql.at(i - 1) == QLatin1Char(':'))) {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        // The name is read to its end before the lookup, so ":p_1" is not found inside ":p_10".
        while (end < n && IsParamNameChar(sql.at(end)))
            ++end;
        const auto found = columnOf.constFind(sql.mid(i + 1, end - i - 1));
        if (end == i + 1 || found == columnOf.constEnd()) {
            i = end;
            continue;
        }
        const int column = found.value();
        Slot slot;
        slot.Column = column;
        qsizetype slotStart = i;
        qsizetype slotEnd = end;
        if (column < valueExprs.size()) {
            const QString &expr = valueExprs.at(column);
            const QString marker = QLatin1Char(':') + paramNames.at(column);
            const qsizetype at = expr.indexOf(marker);
            if (at >= 0) {
                const QString prefix = expr.left(at);
                const QString suffix = expr.mid(at + marker.size());
                // For the expression f(:a, 1) the prefix is "f(" and the suffix ", 1)"; both must
                // surround the marker for the slot to grow. The pieceStart test stops a slot from
                // reaching back into text that an earlier slot took. Otherwise the slot is the
                // marker alone.
                if (i - prefix.size() >= pieceStart
                    && QStringView(sql).mid(i - prefix.size(), prefix.size()) == prefix
                    && QStringView(sql).mid(end, suffix.size()) == suffix) {
                    slotStart = i - prefix.size();
                    slotEnd = end + suffix.size();
                    slot.Prefix = prefix;
                    slot.Suffix = suffix;
                }
            }
        }
        slot.Expr = sql.mid(slotStart, slotEnd - slotStart);
        slot.Current = slot.Expr;
        FPieces.append(sql.mid(pieceStart, slotStart - pieceStart));
        FSlotsOfColumn[column].append(int(FSlots.size()));
        FSlots.append(slot);
        pieceStart = slotEnd;
        i = slotEnd;
    }
    // Added even when empty, which keeps one piece more than there are slots.
    FPieces.append(sql.mid(pieceStart));
    FFixedLength = 0;
    for (const QString &p : std::as_const(FPieces))
        FFixedLength += int(p.size());
}

void TSqlTemplate::Reset()
{
    for (Slot &s : FSlots)
        s.Current = s.Expr;
}

void TSqlTemplate::SetLiteral(int column, const TSqlLiteral &literal)
{
    if (column < 0 || column >= FSlotsOfColumn.size())
        return;
    for (int k : std::as_const(FSlotsOfColumn[column])) {
        Slot &s = FSlots[k];
        s.Current = literal.ReplacesExpr ? literal.Text : s.Prefix + literal.Text + s.Suffix;
    }
}

QString TSqlTemplate::Text() const
{
    qsizetype length = FFixedLength;
    for (const Slot &s : FSlots)
        length += s.Current.size();
    QString out;
    out.reserve(length);
    for (qsizetype k = 0; k < FSlots.size(); ++k) {
        out += FPieces.at(k);
        out += FSlots.at(k).Current;
    }
    out += FPieces.last();
    return out;
}
