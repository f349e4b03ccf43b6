/*
 * Converts field maps between row structures and one line of text, and holds the Boolean and field
 * name rules that go with them. Format joins what RowText gives for each row; Parse reads it back
 * and raises on the first bad row, so a caller gets the complete list or none.
 */
#include "wizards/models/UFieldMapText.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "foundation/UStringUtil.h"

QString TFieldMapText::BooleanText(bool value)
{
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

bool TFieldMapText::ReadBoolean(const QString &text)
{
    return StrToBool(text);
}

QString TFieldMapText::RowText(const TFieldMapRow &row)
{
    const QChar sep = QLatin1Char(';');
    // An included row from ID to Key, without format or flag, reads "-1;ID;Key;;0".
    return BooleanText(row.Include) + sep + row.SourceField + sep + row.DestField + sep + row.Format + sep
           + BooleanText(row.Flag);
}

QString TFieldMapText::Format(const QList<TFieldMapRow> &rows)
{
    QStringList texts;
    texts.reserve(rows.size());
    for (const TFieldMapRow &row : rows)
        texts << RowText(row);
    return texts.join(QLatin1Char('|'));
}

QList<TFieldMapRow> TFieldMapText::Parse(const QString &text)
{
    QList<TFieldMapRow> rows;
    const QStringList rowTexts = SplitText(text, QLatin1Char('|'));
    for (int i = 0; i < rowTexts.size(); ++i) {
        // Only the outer ends of the row lose their blanks; spaces beside an inner ";" stay part
        // of the names.
        const QString rowText = Trim(rowTexts.at(i));
        const QStringList parts = rowText.split(QLatin1Char(';'));
        // An empty text arrives as one row with a single part and is refused here. The message
        // counts rows from 1.
        if (parts.size() < 3)
            throw Exception(QStringLiteral("Field map row ") + QString::number(i + 1) + QStringLiteral(" \"") + rowText
                            + QStringLiteral("\" needs at least 3 parts separated by \";\"."));
        TFieldMapRow row;
        row.Include = ReadBoolean(parts.at(0));
        row.SourceField = parts.at(1);
        row.DestField = parts.at(2);
        // A row without these parts keeps the empty format and the false flag it was created with.
        if (parts.size() > 3)
            row.Format = parts.at(3);
        if (parts.size() > 4)
            row.Flag = ReadBoolean(parts.at(4));
        rows << row;
    }
    return rows;
}

QString TFieldMapText::NormalizeFieldName(const QString &name)
{
    QString normal = name;
    // Changes the copy in place, one character for one: "a.b:c" gives "a_b_c".
    for (QChar &c : normal)
        if (c == QLatin1Char('.') || c == QLatin1Char(':') || c == QLatin1Char('\\'))
            c = QLatin1Char('_');
    return normal;
}
