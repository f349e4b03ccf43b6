// The one-line form in which a whole field map is kept inside other session
// keys (one entry per source table in a many-tables copy): rows joined by "|",
// each row five parts joined by ";": include ("-1"/"0"), source field,
// destination field, format, flag ("-1"/"0"). Names are written as they are,
// so a name holding "|" or ";" cannot be kept in this form.
#pragma once

#include <QList>
#include <QString>

struct TFieldMapRow
{
    bool Include = false;
    QString SourceField;
    QString DestField;
    QString Format;
    bool Flag = false;

    bool operator==(const TFieldMapRow &other) const = default;
};

class TFieldMapText
{
public:
    TFieldMapText() = delete;

    static QString RowText(const TFieldMapRow &row);
    // The rows joined by "|", none after the last.
    static QString Format(const QList<TFieldMapRow> &rows);
    // The whole text is trimmed and split at "|" (the rest after the last "|"
    // is always a row, so "" is one empty row); each row is trimmed and split
    // at ";". A row needs at least three parts; the format and the flag may be
    // left out. Raises for a short row or a part that is no Boolean.
    static QList<TFieldMapRow> Parse(const QString &text);
    // "-1", any other non-zero number or "true" (any case) is true; "0" or
    // "false" is false; anything else raises "'x' is not a valid boolean value".
    static bool ReadBoolean(const QString &text);
    static QString BooleanText(bool value);
    // The field name a source column is given where no map names one: ".",
    // ":" and "\\" become "_" (they cannot stand in an Access field name).
    static QString NormalizeFieldName(const QString &name);
};
