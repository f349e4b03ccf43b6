#include "formats/UDateFormatParser.h"

#include "formats/UDateFormatDetector.h"
#include "formats/UDateLocaleTranslator.h"
#include "foundation/UStringUtil.h"
#include "platform/rtl/ValueWords.h"

#include <QRegularExpression>
#include <cmath>

namespace {

const QString DefaultRawFormat = QStringLiteral("yyyy-mm-dd hh24:mi:ss");

// Sample rows are only checked against the first row's length; a later row
// that is too short is an error of the caller, never read out of range.
const QString &EntryAt(const QStringList &row, int column)
{
    if (column < 0 || column >= row.size())
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(column));
    return row.at(column);
}

bool FirstRowHasColumn(const TSampleRows &rows, int column)
{
    return !rows.isEmpty() && column >= 0 && column < rows.first().size();
}

QString InvalidDateTimeText(int year, int month, int day, int hour, int minute, int second,
                            int msec)
{
    const QString parts = QStringLiteral("%1-%2-%3 %4:%5:%6.%7")
                              .arg(year).arg(month).arg(day)
                              .arg(hour).arg(minute).arg(second).arg(msec);
    return QStringLiteral("'%1' is not a valid date and time").arg(parts);
}

// The date-time of the parts; 24:00:00.000 is the next midnight.
TDateTime ComposeDateTime(int year, int month, int day, int hour, int minute, int second,
                          int msec)
{
    TDateTime date = 0;
    TDateTime time = 0;
    if (!TryEncodeDate(year, month, day, date) || !TryEncodeTime(hour, minute, second, msec, time))
        throw EConvertError(InvalidDateTimeText(year, month, day, hour, minute, second, msec));
    if (time >= 1.0) {
        date += 1;
        time = 0;
    }
    // Before 1899-12-30 the whole part counts back while the fraction still
    // counts forward from midnight.
    return date >= 0 ? date + time : date - time;
}

int ReadInt(const QString &text, int defaultValue)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : defaultValue;
}

} // namespace

bool IsSkippedSample(const QString &value)
{
    return valuewords::IsSkippedSampleWord(value);
}

// The expressions of the parsing and clean-up steps, compiled once per parser
// so that parsers on different threads share no expression object.
struct TDateFormatParser::TRegexes
{
    // The capturing groups of a detection expression.
    QRegularExpression GroupText{QStringLiteral(R"re(\([^\(]*\))re")};
    // The fraction is the part after a whole time hh:mi:ss (":" or "."
    // separated); without that anchor the seconds of a value that has no
    // fraction would be cut instead.
    QRegularExpression Fraction{QStringLiteral(
        R"re((?:^|\D)\d{1,2}[:.]\d{1,2}[:.]\d{1,2}([\:|\.]\d{1,9})\s?[A|a|P|p]?[M|m]?$)re")};
    // A zone is an offset that follows a whole time (and its fraction), after
    // blanks, a "GMT"/"UTC" word or its sign; the digits of a value without a
    // zone (its seconds, its day) are never taken for one.
    QRegularExpression TimeZone{QStringLiteral(
        R"re(\d{1,2}[:.]\d{1,2}[:.]\d{1,2}(?:[:.]\d{1,9})?)re"
        R"re((\s*(?:GMT|UTC)?(?:\s+[+|-]?|[+|-])(?:2[0-4]|1[0-9]|0?[0-9]):?(?:[0-5]?[0-9])?)$)re")};
    // What detection accepts as the wrapper: any letter case, double or
    // single quotes (or none) inside.
    QRegularExpression ISODate{QStringLiteral(R"re(^ISODATE\s*\(\s*(["']?)(.*?)\1\s*\)$)re"),
                               QRegularExpression::CaseInsensitiveOption};
    // Only the letter between the date and the time; the T of "TUE", "OCT"
    // or "UTC" is part of a word.
    QRegularExpression TSeparator{QStringLiteral(R"re((?<=\d)[Tt](?=\d))re")};
};

TDateFormatParser::TDateFormatParser(const TFormatLocale &locale)
    : m_detector(std::make_unique<TDateFormatDetector>()),
      m_translator(std::make_unique<TDateLocaleTranslator>(locale)),
      m_regexes(std::make_unique<TRegexes>())
{
}

TDateFormatParser::~TDateFormatParser() = default;

void TDateFormatParser::Init()
{
    if (m_initialized)
        return;
    InitTokenRegexes();
    InitFormatRegexes();
    InitDisplayFormats();
    InitSpecialFormats();
    InitFormatChoices();
    m_initialized = true;
}

void TDateFormatParser::RequireInit() const
{
    if (!m_initialized)
        throw Exception(QStringLiteral("%1 is used before its Init has run").arg(ClassName()));
}

void TDateFormatParser::InitTokenRegexes()
{
    m_tokenRegexes = {
        {QStringLiteral(R"re((\d{4}))re"), QStringLiteral("YEAR_4_REG")},
        {QStringLiteral(R"re((\d{2}))re"), QStringLiteral("YEAR_2_REG")},
        {QStringLiteral(R"re((1[0-2]|0?[0-9]))re"), QStringLiteral("MONTH_D_REG")},
        {QStringLiteral(R"re((1[0-2]|0[0-9]))re"), QStringLiteral("MONTH_D_2_REG")},
        {QStringLiteral(R"re(([^\d\s\-\\]*))re"), QStringLiteral("MONTH_W_REG")},
        {QStringLiteral(R"re(([1|2][0-9]|3[0-1]|0?[0-9]))re"), QStringLiteral("DAY_REG")},
        {QStringLiteral(R"re(([1|2][0-9]|3[0-1]|0[0-9]))re"), QStringLiteral("DAY_2_REG")},
        {QStringLiteral(R"re((2[0-4]|1[0-9]|0?[0-9]))re"), QStringLiteral("HOUR_REG")},
        {QStringLiteral(R"re(([0-5]?[0-9]))re"), QStringLiteral("MINUTE_REG")},
        {QStringLiteral(R"re((0?[0-9]|[1-5][0-9]))re"), QStringLiteral("SECOND_REG")},
        {QStringLiteral(R"re((\d{3}))re"), QStringLiteral("F3_REG")},
        {QStringLiteral(R"re((\d{6}))re"), QStringLiteral("F6_REG")},
        {QStringLiteral(R"re((\d{7}))re"), QStringLiteral("F7_REG")},
        {QStringLiteral(R"re((\d{9}))re"), QStringLiteral("F9_REG")},
    };
    m_tokenByPattern.clear();
    for (const TNameValue &token : m_tokenRegexes)
        m_tokenByPattern.insert(token.Name.toLower(), token.Value);
}

void TDateFormatParser::InitFormatRegexes()
{
    m_formatRows.clear();
    for (int i = 0; i < m_detector->RowCount(); ++i)
        m_formatRows.insert(m_detector->Row(i).Format.toLower(), i);
}

void TDateFormatParser::InitDisplayFormats()
{
    m_displayFormats.clear();
    m_displayIndex.clear();
    for (int i = 0; i < m_detector->RowCount(); ++i) {
        const QString format = m_detector->Row(i).Format;
        const QString display = FormatToDisplay(format);
        const QString key = display.toLower();
        // A later format with the same display name takes over the earlier
        // one's place.
        auto it = m_displayIndex.constFind(key);
        if (it != m_displayIndex.constEnd()) {
            m_displayFormats[*it].Value = format;
        } else {
            m_displayIndex.insert(key, int(m_displayFormats.size()));
            m_displayFormats.append({display, format});
        }
    }
}

void TDateFormatParser::InitSpecialFormats()
{
}

void TDateFormatParser::InitFormatChoices()
{
    m_choices.clear();
    m_choices << AutoDetectFormat;
    for (const TNameValue &entry : m_displayFormats)
        m_choices << entry.Name;
}

QString TDateFormatParser::FormatToDisplay(const QString &format) const
{
    return format;
}

QString TDateFormatParser::DisplayToFormat(const QString &displayName) const
{
    RequireInit();
    auto it = m_displayIndex.constFind(displayName.toLower());
    return it == m_displayIndex.constEnd() ? QString() : m_displayFormats.at(*it).Value;
}

int TDateFormatParser::FormatRow(const QString &format) const
{
    return m_formatRows.value(format.toLower(), -1);
}

QString TDateFormatParser::ResolveFormat(const QString &format) const
{
    const QString raw = DisplayToFormat(format);
    return raw.isEmpty() ? format : raw;
}

QString TDateFormatParser::GetDefaultFormat() const
{
    return FormatToDisplay(DefaultRawFormat);
}

QString TDateFormatParser::GetDBDateFormat(const QString &format, int /*fieldType*/) const
{
    return format;
}

void TDateFormatParser::ClearTranslationCaches()
{
    m_monthCache.clear();
    m_amPmCache.clear();
}

bool TDateFormatParser::IsExcelFormat(const QString &format)
{
    return format == QLatin1String("Excel DateTime") || format == QLatin1String("Excel Date")
           || format == QLatin1String("Excel Time");
}

// ---------------------------------------------------------------------------
// Detection

QString TDateFormatParser::DetectFormat(const QString &value)
{
    RequireInit();
    ClearTranslationCaches();
    return m_detector->Detect(value);
}

QString TDateFormatParser::DetectDisplayFormat(const QString &value)
{
    const QString format = DetectFormat(value);
    if (UpperCase(format) == CannotDetectColumnFormat)
        return GetDefaultFormat();
    return FormatToDisplay(format);
}

QString TDateFormatParser::DetectColumnFormat(const TSampleRows &rows, int column)
{
    RequireInit();
    const QString defaultFormat = GetDefaultFormat();
    if (!FirstRowHasColumn(rows, column))
        return defaultFormat;
    QString result = defaultFormat;
    for (const QStringList &row : rows) {
        const QString &entry = EntryAt(row, column);
        if (IsSkippedSample(entry))
            continue;
        result = DetectFormat(entry);
    }
    if (UpperCase(result) == CannotDetectColumnFormat)
        result = defaultFormat;
    if (result != defaultFormat)
        result = FormatToDisplay(result);
    return result;
}

QString TDateFormatParser::DetectColumnRawFormat(const TSampleRows &rows, int column)
{
    RequireInit();
    QString result = CannotDetectColumnFormat;
    if (!FirstRowHasColumn(rows, column))
        return result;
    for (const QStringList &row : rows) {
        const QString &entry = EntryAt(row, column);
        if (!entry.isEmpty())
            result = DetectFormat(entry);
    }
    return result;
}

QStringList TDateFormatParser::GetFormatChoices() const
{
    RequireInit();
    return m_choices;
}

// ---------------------------------------------------------------------------
// Conversion

QString TDateFormatParser::ConvertValue(const QString &value, const QString &format)
{
    RequireInit();
    CurrentValue = value;
    if (value.isEmpty())
        return value;
    ChosenFormat = format;
    if (LowerCase(format) != DetectPerRecordFormat)
        CurrentFormat = ResolveFormat(format);
    else
        CurrentFormat = m_detector->Detect(value);

    if (IsSpecialFormat(CurrentFormat))
        ConvertSpecialFormat();
    else if (IsExcelFormat(CurrentFormat))
        ExcelSerialToText();
    CleanValue();
    return CurrentValue;
}

void TDateFormatParser::ConvertSpecialFormat()
{
}

void TDateFormatParser::CleanValue()
{
}

TDateTime TDateFormatParser::ReadExcelSerial(const QString &value)
{
    const QString text = TDateFormatDetector::PrepareValue(value);
    const double serial = StrToFloat(text, QLatin1Char('.'));
    // The range of the date-time type: 0001-01-01 to 9999-12-31.
    if (!(serial >= -693593.0 && serial < 2958466.0))
        throw EConvertError(QStringLiteral("'%1' is not a valid date and time")
                                .arg(FloatToStr(serial, QLatin1Char('.'))));
    return serial;
}

void TDateFormatParser::ExcelSerialToText()
{
    // Serial numbers are written with "." whatever the machine's locale (the
    // detector only recognises them with "."), and a value that is no number
    // must fail rather than turn into midnight.
    const double serial = ReadExcelSerial(CurrentValue);

    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    DecodeDate(serial, year, month, day);
    DecodeTime(serial, hour, minute, second, msec);
    const QString time = QString::asprintf("%02d:%02d:%02d", hour, minute, second);
    const QString date = QString::asprintf("%04d-%02d-%02d", year, month, day);
    if (serial < 1)
        CurrentValue = time;
    else if (CurrentValue.contains(QLatin1Char('.')))
        CurrentValue = date + QLatin1Char(' ') + time;
    else
        CurrentValue = date;
}

// ---------------------------------------------------------------------------
// Clean-up steps

bool TDateFormatParser::IsSpecialFormat(const QString &format) const
{
    return SpecialFormats.contains(format, Qt::CaseInsensitive);
}

bool TDateFormatParser::HasFraction() const
{
    return CurrentFormat.contains(QLatin1Char('f')) || CurrentFormat.contains(QLatin1String("ISODate"));
}

void TDateFormatParser::StripFraction()
{
    if (!HasFraction())
        return;
    const QRegularExpressionMatch m = m_regexes->Fraction.match(CurrentValue);
    if (m.hasMatch())
        CurrentValue.remove(m.capturedStart(1), m.capturedLength(1));
}

bool TDateFormatParser::HasTimeZone() const
{
    return CurrentFormat.contains(QLatin1String("TZR")) || CurrentFormat.contains(QLatin1String("ISODate"));
}

void TDateFormatParser::StripTimeZone()
{
    if (!HasTimeZone())
        return;
    const QRegularExpressionMatch m = m_regexes->TimeZone.match(CurrentValue);
    if (m.hasMatch())
        CurrentValue.truncate(m.capturedStart(1));
    for (const QString &word : {QStringLiteral("GMT"), QStringLiteral("UTC")}) {
        if (CurrentValue.endsWith(word))
            CurrentValue = TrimRight(TextBefore(CurrentValue, word));
    }
}

bool TDateFormatParser::IsISODate() const
{
    return CurrentFormat.contains(QLatin1String("ISODate"));
}

void TDateFormatParser::UnwrapISODate()
{
    if (!IsISODate())
        return;
    // The whole value may be quoted once more, as detection allows.
    QString inner = Trim(CurrentValue);
    inner = AnsiDequotedStr(inner, QLatin1Char('"'));
    inner = AnsiDequotedStr(inner, QLatin1Char('\''));
    const QRegularExpressionMatch m = m_regexes->ISODate.match(inner);
    // Anything else that merely begins like the wrapper is left as it is,
    // for the destination to refuse, rather than emptied.
    if (m.hasMatch())
        CurrentValue = Trim(m.captured(2));
}

void TDateFormatParser::ReplaceTSeparator()
{
    const QRegularExpressionMatch m = m_regexes->TSeparator.match(CurrentValue);
    if (m.hasMatch())
        CurrentValue.replace(m.capturedStart(), 1, QLatin1Char(' '));
}

void TDateFormatParser::StripTrailingZ()
{
    CurrentValue = RemoveTrailingChar(CurrentValue, QLatin1Char('Z'));
}

bool TDateFormatParser::HasDayName() const
{
    return CurrentFormat.contains(QLatin1String("dy"));
}

void TDateFormatParser::StripDayName()
{
    if (!HasDayName())
        return;
    if (CurrentFormat.contains(QLatin1String("dy,")))
        CurrentValue = Trim(TextAfter(CurrentValue, QStringLiteral(",")));
    else
        CurrentValue = Trim(TextAfter(CurrentValue, QStringLiteral(" ")));
}

bool TDateFormatParser::NeedsAmPmTranslation()
{
    if (m_amPmCache.contains(CurrentFormat, Qt::CaseInsensitive))
        return true;
    if (CurrentFormat.contains(QLatin1String("AM")) && m_translator->HasLocaleAmPm(CurrentValue)) {
        m_amPmCache << CurrentFormat;
        return true;
    }
    return false;
}

void TDateFormatParser::TranslateAmPm()
{
    if (NeedsAmPmTranslation())
        CurrentValue = m_translator->TranslateAmPm(CurrentValue);
}

bool TDateFormatParser::NeedsMonthTranslation()
{
    if (m_monthCache.contains(CurrentFormat, Qt::CaseInsensitive))
        return true;
    if (UpperCase(CurrentFormat).contains(QLatin1String("MON"))
        && m_translator->HasLocaleMonthName(CurrentValue)) {
        m_monthCache << CurrentFormat;
        return true;
    }
    return false;
}

void TDateFormatParser::TranslateMonthNames()
{
    if (NeedsMonthTranslation())
        CurrentValue = m_translator->TranslateMonthNames(CurrentValue);
}

// ---------------------------------------------------------------------------
// Parsing to a date-time: every capturing group of the format's detection
// expression is recognised by its own pattern text and read as the field that
// pattern stands for.

int TDateFormatParser::ParseRow(const QString &value, const QString &format) const
{
    // A column left to detection has no one format: each value brings its own.
    const QString lower = LowerCase(format);
    const bool perValue = lower == DetectPerRecordFormat || lower == LowerCase(AutoDetectFormat);
    const int row = FormatRow(perValue ? m_detector->Detect(value) : ResolveFormat(format));
    if (row < 0 && perValue)
        throw EConvertError(QStringLiteral("'%1' is not a date or time of a known format").arg(value));
    if (row < 0)
        throw EConvertError(QStringLiteral("'%1' is not a known date format").arg(format));
    return row;
}

const QStringList &TDateFormatParser::RowTokens(int row)
{
    // The group texts and their tokens depend on the row only; they are
    // worked out once per row, since this runs for every date value of a copy.
    auto cached = m_groupTokensByRow.constFind(row);
    if (cached == m_groupTokensByRow.constEnd()) {
        QStringList texts, tokens;
        auto groups = m_regexes->GroupText.globalMatch(m_detector->Row(row).Expression);
        while (groups.hasNext()) {
            texts << groups.next().captured(0);
            tokens << m_tokenByPattern.value(texts.last().toLower());
        }
        m_groupTextsByRow.insert(row, texts);
        cached = m_groupTokensByRow.insert(row, tokens);
    }
    m_groupTexts = m_groupTextsByRow.value(row);
    return *cached;
}

int TDateFormatParser::MonthOfWord(const QString &word, const QString &value) const
{
    // Abbreviations become their number through the locale words; a full name
    // ("December") or a word that is no month at all must not fall back to
    // January.
    const int month = ReadInt(m_translator->MonthNameToNumber(word), 0);
    if (month >= 1 && month <= 12)
        return month;
    if (const int named = m_translator->MonthWordToNumber(word))
        return named;
    throw EConvertError(QStringLiteral("'%1' is not a valid month name in '%2'").arg(word, value));
}

TDateTime TDateFormatParser::ParseDateTime(const QString &value, const QString &format)
{
    RequireInit();
    const int row = ParseRow(value, format);
    const QRegularExpressionMatch match = m_detector->Expression(row).match(value);
    if (!match.hasMatch())
        throw EConvertError(QStringLiteral("'%1' does not have the date format '%2'")
                                .arg(value, m_detector->Row(row).Format));
    // A serial number is the date-time itself; its expression has no field
    // groups, and reading it by them would give 1900-01-01 for every value.
    if (IsExcelFormat(m_detector->Row(row).Format))
        return ReadExcelSerial(value);

    const QStringList &tokens = RowTokens(row);
    QString yearText, monthText, dayText, hourText, minuteText, secondText, fractionText;
    const int last = std::min<int>(int(tokens.size()), match.lastCapturedIndex());
    for (int i = 1; i <= last; ++i) {
        const QString &token = tokens.at(i - 1);
        const QString text = Trim(match.captured(i));
        if (token == QLatin1String("YEAR_4_REG")) {
            if (yearText.isNull())
                yearText = text;
        } else if (token == QLatin1String("YEAR_2_REG")) {
            if (yearText.isNull()) {
                const bool century = i >= 2 && m_groupTexts.at(i - 2) == QLatin1String("(19|20)");
                yearText = (century ? Trim(match.captured(i - 1)) : QStringLiteral("20")) + text;
            }
        } else if (token == QLatin1String("MONTH_D_REG") || token == QLatin1String("MONTH_D_2_REG")) {
            monthText = text;
        } else if (token == QLatin1String("MONTH_W_REG")) {
            monthText = QString::number(MonthOfWord(text, value));
        } else if (token == QLatin1String("DAY_REG") || token == QLatin1String("DAY_2_REG")) {
            dayText = text;
        } else if (token == QLatin1String("HOUR_REG")) {
            // A later hour or minute group is the zone's.
            if (hourText.isNull())
                hourText = text;
        } else if (token == QLatin1String("MINUTE_REG")) {
            if (minuteText.isNull())
                minuteText = text;
        } else if (token == QLatin1String("SECOND_REG")) {
            secondText = text;
        } else if (token.contains(QLatin1Char('F'))) {
            fractionText = text;
        }
    }
    const int hour = ReadInt(hourText, 0);
    return ComposeDateTime(ReadInt(yearText, 1900), ReadInt(monthText, 1), ReadInt(dayText, 1),
                           hourText.isNull() ? hour : HourOfDay(hour, value), ReadInt(minuteText, 0),
                           ReadInt(secondText, 0), ReadInt(fractionText.left(3), 0));
}

int TDateFormatParser::HourOfDay(int hour, const QString &value) const
{
    // The locale's own designators count as well as "AM"/"PM"; 12 AM is the
    // hour after midnight, 12 PM stays noon.
    const QString words = UpperCase(m_translator->TranslateAmPm(value));
    if (words.contains(QLatin1String("PM")))
        return hour >= 1 && hour <= 11 ? hour + 12 : hour;
    if (words.contains(QLatin1String("AM")) && hour == 12)
        return 0;
    return hour;
}
