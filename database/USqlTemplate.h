// A statement text split once at its parameter placeholders, so that the rows
// of a copy are assembled from fixed pieces and one literal per slot.
//
// Values are never searched for placeholders: a text value that happens to
// read ":p_b_0" stays a literal, and no value can change the statement. The
// scanner also steps over quoted names ([..], "..") and string literals ('..'),
// so a placeholder-like text inside a column name or an earlier literal is
// left alone.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// The SQL literal of one value. Most literals take the place of the
// placeholder marker alone; a null in a column whose value expression wraps
// the marker (a string-to-date function call) takes the place of the whole
// expression.
struct TSqlLiteral
{
    QString Text;
    bool ReplacesExpr = false;
};

class TSqlTemplate
{
public:
    // Splits sql at every marker ":" + paramNames[i] that stands as a whole
    // parameter name outside quotes. valueExprs[i] (optional; same length as
    // paramNames when given) is the column's value expression; where the text
    // around a marker is that expression, the slot covers the whole expression.
    void Parse(const QString &sql, const QStringList &paramNames,
               const QStringList &valueExprs = QStringList());

    // Back to the template text (every slot holds its own expression).
    void Reset();
    // Sets the literal of every slot of the column (no slot: nothing happens).
    void SetLiteral(int column, const TSqlLiteral &literal);
    // The statement with the literals set since the last Reset.
    QString Text() const;
    // The template itself.
    const QString &Source() const { return FSource; }

    int SlotCount() const { return int(FSlots.size()); }

private:
    struct Slot
    {
        int Column = -1;
        QString Expr;   // the template text of the slot (expression or marker)
        QString Prefix; // text of the expression before the marker
        QString Suffix; // text of the expression after the marker
        QString Current;
    };
    QString FSource;
    QStringList FPieces; // FPieces.size() == FSlots.size() + 1
    QVector<Slot> FSlots;
    QVector<QVector<int>> FSlotsOfColumn;
    int FFixedLength = 0;
};

// True for a character that continues a parameter name after ":".
bool IsParamNameChar(QChar c);
