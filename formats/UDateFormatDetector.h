// Recognises the shape of one date or time text by an ordered table of regular
// expressions. The same table is the parsing template of every format: the
// capturing groups of a row are the date and time fields of its format, so the
// parser reads the rows by position as well.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QList>
#include <QRegularExpression>
#include <QString>

// The detector's answer for a text that no row matches.
inline const QString CannotDetectFormat = QStringLiteral("Cannot Detect");

struct TDateFormatRow
{
    QString Format;      // format name, e.g. "yyyy-mm-dd hh24:mi:ss"
    QString Expression;  // the row's regular expression as written
};

// The rows in table order. The order is part of the behaviour: an ambiguous
// text takes the first row that matches it.
const QList<TDateFormatRow> &DateFormatRows();

class TDateFormatDetector : public TObject
{
public:
    TDateFormatDetector();

    // The format name of the first row that matches, or "Cannot Detect".
    QString Detect(const QString &value) const;

    int RowCount() const { return m_rowCount; }
    const TDateFormatRow &Row(int index) const { return DateFormatRows().at(index); }
    // The compiled expression of a row, for the calling thread.
    const QRegularExpression &Expression(int index) const;

    // The text as detection sees it: trimmed, ASCII letters upper-cased, and
    // taken out of one pair of closed double quotes, then single quotes.
    static QString PrepareValue(const QString &value);

private:
    void InitFormatTable();

    int m_rowCount = 0;
};
