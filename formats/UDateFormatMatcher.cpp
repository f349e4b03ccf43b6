/*
 * Answers which date format a column's samples have by passing the request to a parser, with
 * virtual methods deciding whether to ask at all. MatchColumnFormat runs the gates first, then
 * DetectColumnFormat; an empty string means no format. The parser must have had its Init run, or
 * its detection and choice list throw.
 */
#include "formats/UDateFormatMatcher.h"

TDateFormatMatcher::TDateFormatMatcher(TDateFormatParser *parser) : Parser(parser)
{
}

QString TDateFormatMatcher::MatchColumnFormat(const QString &fieldName, int columnIndex,
                                              const TSampleRows &rows)
{
    if (!CanMatch() || !IsDateField(fieldName) || !GetParser())
        return QString();
    return DetectColumnFormat(columnIndex, rows);
}

QStringList TDateFormatMatcher::GetFormatChoices()
{
    // CanMatch is not consulted here, so even a matcher that never matches lists its parser's
    // choices.
    TDateFormatParser *parser = GetParser();
    return parser ? parser->GetFormatChoices() : QStringList();
}

TDateFormatParser *TDateFormatMatcher::GetParser()
{
    return Parser;
}

QString TDateFormatMatcher::DetectColumnFormat(int columnIndex, const TSampleRows &rows)
{
    TDateFormatParser *parser = GetParser();
    return parser ? parser->DetectColumnFormat(rows, columnIndex) : QString();
}

bool TDateFormatMatcher::CanMatch() const
{
    // The base class refuses every column; a subclass has to override both this and IsDateField to
    // get a result.
    return false;
}

bool TDateFormatMatcher::IsDateField(const QString & /*fieldName*/)
{
    return false;
}

// ---------------------------------------------------------------------------

TTableDateFormatMatcher::TTableDateFormatMatcher(IDateFormatSource *tableStruct)
    : TableStruct(tableStruct)
{
}

// The inherited Parser stays null here, so base methods must go through this override.
TDateFormatParser *TTableDateFormatMatcher::GetParser()
{
    return TableStruct ? TableStruct->GetDateFormatParser() : nullptr;
}

bool TTableDateFormatMatcher::CanMatch() const
{
    return true;
}

bool TTableDateFormatMatcher::IsDateField(const QString &fieldName)
{
    return TableStruct && TableStruct->IsDateTimeField(fieldName);
}

// ---------------------------------------------------------------------------

TFileDateFormatMatcher::TFileDateFormatMatcher(IDateFormatSource *tableStruct)
    : TableStruct(tableStruct)
{
}

TDateFormatParser *TFileDateFormatMatcher::GetParser()
{
    return TableStruct ? TableStruct->GetDateFormatParser() : nullptr;
}

QString TFileDateFormatMatcher::DetectColumnFormat(int columnIndex, const TSampleRows &rows)
{
    TDateFormatParser *parser = GetParser();
    if (!parser)
        return QString();
    // The raw call reports failure instead of substituting the default format; the last non-empty
    // sample decides.
    const QString raw = parser->DetectColumnRawFormat(rows, columnIndex);
    const QString upper = UpperCase(raw);
    // Plain numbers and six-digit year-month values are no dates for a file.
    if (upper == CannotDetectColumnFormat || upper.contains(QLatin1String("EXCEL"))
        || raw == QLatin1String("yyyymm"))
        return QString();
    return parser->FormatToDisplay(raw);
}

bool TFileDateFormatMatcher::CanMatch() const
{
    return true;
}

bool TFileDateFormatMatcher::IsDateField(const QString & /*fieldName*/)
{
    // Every field passes, leaving the rejection to DetectColumnFormat.
    return true;
}
