// Binds a field-map page to the right date format parser: is this target field
// a date field, and which format do these sample values of its source column
// have. Table destinations always get a display name; file destinations get
// none for undetectable values, plain numbers and six-digit year-month values.
#pragma once

#include "platform/rtl/RtlObject.h"
#include "formats/UDateFormatParser.h"

#include <QString>
#include <QStringList>

// What a matcher reads of a table structure. The structure of a copy side
// implements it; the parser it hands out may be replaced whenever the
// structure's database kind changes, so matchers ask for it on every call and
// never keep it.
class IDateFormatSource
{
public:
    virtual ~IDateFormatSource() = default;
    // The date format parser of the structure's database kind (may be null).
    virtual TDateFormatParser *GetDateFormatParser() const = 0;
    // Whether the named column holds dates, times or date-times.
    virtual bool IsDateTimeField(const QString &fieldName) const = 0;
};

class TDateFormatMatcher : public TObject
{
public:
    explicit TDateFormatMatcher(TDateFormatParser *parser = nullptr);

    // "" unless this matcher can match, the field is a date field and there
    // is a parser; otherwise the column's format from the samples.
    QString MatchColumnFormat(const QString &fieldName, int columnIndex, const TSampleRows &rows);
    // "Auto Detect" and the parser's display names; empty without a parser.
    QStringList GetFormatChoices();

    virtual TDateFormatParser *GetParser();
    virtual QString DetectColumnFormat(int columnIndex, const TSampleRows &rows);
    virtual bool CanMatch() const;
    virtual bool IsDateField(const QString &fieldName);

protected:
    TDateFormatParser *Parser;  // borrowed
};

class TTableDateFormatMatcher : public TDateFormatMatcher
{
public:
    explicit TTableDateFormatMatcher(IDateFormatSource *tableStruct);

    TDateFormatParser *GetParser() override;
    bool CanMatch() const override;
    bool IsDateField(const QString &fieldName) override;

protected:
    IDateFormatSource *TableStruct;  // borrowed
};

class TFileDateFormatMatcher : public TDateFormatMatcher
{
public:
    explicit TFileDateFormatMatcher(IDateFormatSource *tableStruct);

    TDateFormatParser *GetParser() override;
    QString DetectColumnFormat(int columnIndex, const TSampleRows &rows) override;
    bool CanMatch() const override;
    bool IsDateField(const QString &fieldName) override;

protected:
    IDateFormatSource *TableStruct;  // borrowed
};
