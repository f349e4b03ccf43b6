// The one object through which the program handles date and time texts for a
// destination: it detects the format of a value or of a column of samples,
// offers the format choices shown to the user, converts a value text by a
// chosen or detected format into the text the destination accepts, and parses
// a value into a date-time.
//
// A destination kind subclasses it (found by class name) to add its own
// special formats, clean-up steps and display names. Because the display names
// and the special formats are made through virtual hooks, construction has two
// phases: construct, then Init(). Whoever makes a parser calls Init() before
// handing it out (NewDateFormatParser does both); every other public operation
// refuses to run on a parser whose Init() has not run.
#pragma once

#include "platform/rtl/RtlObject.h"
#include "platform/rtl/SysUtils.h"
#include "formats/UFormatLocale.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>

class TDateFormatDetector;
class TDateLocaleTranslator;

// Shared words. Callers compare "Auto Detect" lower-cased, "CANNOT DETECT"
// upper-cased and "detect per record" lower-cased.
inline const QString AutoDetectFormat = QStringLiteral("Auto Detect");
inline const QString CannotDetectColumnFormat = QStringLiteral("CANNOT DETECT");

// A sample value that tells nothing of its column's date format or kind
// (empty, or "N/A" in any letter case): the detection on sample rows skips it.
bool IsSkippedSample(const QString &value);
inline const QString DetectPerRecordFormat = QStringLiteral("detect per record");

// Sample rows: one string list per row, one entry per column.
using TSampleRows = QList<QStringList>;

class TDateFormatParser : public TObject
{
public:
    explicit TDateFormatParser(const TFormatLocale &locale = TFormatLocale::System());
    ~TDateFormatParser() override;
    TDateFormatParser(const TDateFormatParser &) = delete;
    TDateFormatParser &operator=(const TDateFormatParser &) = delete;

    // Second construction phase: the lists in their fixed order, the hooks of
    // the subclass included. Running it twice does nothing.
    void Init();
    bool IsInitialized() const { return m_initialized; }

    // The display name of "yyyy-mm-dd hh24:mi:ss".
    QString GetDefaultFormat() const;

    // --- detection
    // Empties the translation caches, then detects one value (format name or
    // "Cannot Detect").
    QString DetectFormat(const QString &value);
    // The display name of the detected format, the default one when nothing
    // is detected.
    virtual QString DetectDisplayFormat(const QString &value);
    // The display name of the column's format; the last value that is neither
    // empty nor "N/A" decides. A row shorter than the first one raises.
    QString DetectColumnFormat(const TSampleRows &rows, int column);
    // The raw format of the column's last non-empty value, "Cannot Detect"
    // when it has none, "CANNOT DETECT" when the column holds no value.
    QString DetectColumnRawFormat(const TSampleRows &rows, int column);
    // "Auto Detect", then every display name in table order.
    QStringList GetFormatChoices() const;

    virtual QString FormatToDisplay(const QString &format) const;
    // The raw format a display name stands for; "" for no display name.
    QString DisplayToFormat(const QString &displayName) const;

    // --- conversion
    // The value rewritten for the destination by the format (a display name,
    // a raw format, or "detect per record"); unknown formats only get the
    // clean-up steps.
    QString ConvertValue(const QString &value, const QString &format);
    // The date-time a value stands for under a format (a raw format or a
    // display name). Raises EConvertError for an unknown format, a value that
    // does not have the format's shape, an unknown month word and invalid
    // dates or times.
    TDateTime ParseDateTime(const QString &value, const QString &format);

    // The format text the destination's date conversion uses for a field of
    // the given field type (the data-access layer's TFieldType as int); the
    // base returns the format unchanged.
    virtual QString GetDBDateFormat(const QString &format, int fieldType) const;

    // Forget which formats needed month or AM/PM translation (done before a
    // new run of statements).
    void ClearTranslationCaches();

    const QString &GetChosenFormat() const { return ChosenFormat; }
    const QString &GetCurrentFormat() const { return CurrentFormat; }
    const QString &GetCurrentValue() const { return CurrentValue; }
    const TDateLocaleTranslator &Translator() const { return *m_translator; }

protected:
    // Hooks of a destination kind (the base does nothing / keeps the format).
    virtual void InitSpecialFormats();
    virtual void ConvertSpecialFormat();
    virtual void CleanValue();

    void InitTokenRegexes();
    void InitFormatRegexes();
    void InitDisplayFormats();
    void InitFormatChoices();

    // Spreadsheet serial numbers (days since 1899-12-30) as date texts.
    void ExcelSerialToText();
    // "Excel DateTime", "Excel Date" or "Excel Time".
    static bool IsExcelFormat(const QString &format);
    // A serial number read with "." whatever the locale; raises for a text
    // that is no number or lies outside the date range.
    static TDateTime ReadExcelSerial(const QString &value);

    // Clean-up steps for subclasses: each reads CurrentFormat and rewrites
    // CurrentValue.
    bool IsSpecialFormat(const QString &format) const;
    bool HasFraction() const;
    void StripFraction();
    bool HasTimeZone() const;
    void StripTimeZone();
    bool IsISODate() const;
    void UnwrapISODate();
    void ReplaceTSeparator();
    void StripTrailingZ();
    bool HasDayName() const;
    void StripDayName();
    bool NeedsAmPmTranslation();
    void TranslateAmPm();
    bool NeedsMonthTranslation();
    void TranslateMonthNames();

    QStringList SpecialFormats;
    QString ChosenFormat;
    QString CurrentFormat;
    QString CurrentValue;

private:
    void RequireInit() const;
    int FormatRow(const QString &format) const;
    QString ResolveFormat(const QString &format) const;
    int ParseRow(const QString &value, const QString &format) const;
    const QStringList &RowTokens(int row);
    int MonthOfWord(const QString &word, const QString &value) const;
    int HourOfDay(int hour, const QString &value) const;

    struct TNameValue
    {
        QString Name;
        QString Value;
    };

    struct TRegexes;

    std::unique_ptr<TDateFormatDetector> m_detector;
    std::unique_ptr<TDateLocaleTranslator> m_translator;
    std::unique_ptr<TRegexes> m_regexes;
    QList<TNameValue> m_tokenRegexes;          // group pattern = token
    QHash<QString, QString> m_tokenByPattern;  // lower-cased pattern -> token
    QHash<QString, int> m_formatRows;          // lower-cased format -> table row
    QList<TNameValue> m_displayFormats;        // display name = format
    QHash<QString, int> m_displayIndex;        // lower-cased display name -> index
    QStringList m_choices;
    QStringList m_groupTexts;                     // groups of the last parsed format
    QHash<int, QStringList> m_groupTextsByRow;    // table row -> its group texts
    QHash<int, QStringList> m_groupTokensByRow;   // table row -> the groups' tokens
    QStringList m_monthCache;
    QStringList m_amPmCache;
    bool m_initialized = false;
};

// Make a parser of type T and run its second construction phase; a failing
// Init frees the half-built parser.
template <class T = TDateFormatParser, class... Args>
std::unique_ptr<T> NewDateFormatParser(Args &&...args)
{
    auto parser = std::make_unique<T>(std::forward<Args>(args)...);
    parser->Init();
    return parser;
}
