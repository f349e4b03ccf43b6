// The run-time library routines, with the exact behaviour that stored files
// and session keys rely on: Trim that strips only control characters and
// blanks, ASCII case functions, integer texts with "$" and "0x" hex, floats through the
// locale's decimal separator with 15 significant digits, Boolean texts "-1"/"0",
// date-times as days since 1899-12-30 and their format patterns, and file-name
// functions that look at the last dot of the file-name part only.
// Every unit uses these instead of the near-miss Qt equivalents.
#pragma once

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

// ---------------------------------------------------------------------------
// Format settings: the locale-dependent characters and names, in one place so
// that tests can run under "." and "," without touching the process locale.
struct TFormatSettings
{
    QChar DecimalSeparator = QLatin1Char('.');
    QChar ThousandSeparator = QLatin1Char(',');
    QChar DateSeparator = QLatin1Char('/');
    QChar TimeSeparator = QLatin1Char(':');
    QString ShortDateFormat = QStringLiteral("m/d/yyyy");
    QString LongDateFormat = QStringLiteral("dddd, mmmm d, yyyy");
    QString ShortTimeFormat = QStringLiteral("h:nn AMPM");
    QString LongTimeFormat = QStringLiteral("h:nn:ss AMPM");
    QString TimeAMString = QStringLiteral("AM");
    QString TimePMString = QStringLiteral("PM");
    QStringList ShortMonthNames;  // 12 entries
    QStringList LongMonthNames;   // 12 entries
    QStringList ShortDayNames;    // 7 entries, Sunday first
    QStringList LongDayNames;     // 7 entries, Sunday first

    // English names and the given separators.
    static TFormatSettings English();
    // English names with the separators of the system locale (LC_NUMERIC).
    static TFormatSettings FromSystemLocale();
};

// The process-wide settings every routine below uses (initialised from the
// system locale on first use).
TFormatSettings &FormatSettings();

// Replaces the process-wide settings for the lifetime of the object; tests use
// it to run a case under "," and restore the previous settings afterwards.
class TFormatSettingsScope
{
public:
    explicit TFormatSettingsScope(const TFormatSettings &settings);
    ~TFormatSettingsScope();
    TFormatSettingsScope(const TFormatSettingsScope &) = delete;
    TFormatSettingsScope &operator=(const TFormatSettingsScope &) = delete;

private:
    TFormatSettings m_saved;
};

// ---------------------------------------------------------------------------
// Texts

// Strip characters <= U+0020 (control characters and blank) from both ends;
// unlike QString::trimmed it keeps U+00A0 and U+3000 and strips U+0001.
QString Trim(const QString &s);
QString TrimLeft(const QString &s);
QString TrimRight(const QString &s);

// Case functions over ASCII letters only; other characters are left alone.
QString LowerCase(const QString &s);
QString UpperCase(const QString &s);
bool SameText(const QString &a, const QString &b);
// <0, 0, >0 after upper-casing ASCII letters (ordinal otherwise).
int CompareText(const QString &a, const QString &b);

// Full Unicode case functions.
QString AnsiLowerCase(const QString &s);
bool AnsiSameText(const QString &a, const QString &b);

// 'text' with every ' doubled.
QString QuotedStr(const QString &s);
// The text between quote characters with every quote doubled.
QString AnsiQuotedStr(const QString &s, QChar quote);
// When s begins with the quote and has its closing quote, the text between
// them with doubled quotes made single (anything after the closing quote is
// dropped); otherwise s unchanged.
QString AnsiDequotedStr(const QString &s, QChar quote);

enum TReplaceFlag { rfReplaceAll = 1, rfIgnoreCase = 2 };
// Replace the first (or every) occurrence; rfIgnoreCase compares ASCII
// letters ignoring case. An empty pattern leaves the text unchanged.
QString StringReplace(const QString &s, const QString &oldPattern, const QString &newPattern,
                      int flags);

// ---------------------------------------------------------------------------
// Numbers

QString IntToStr(qint64 value);
// Upper-case hex with at least `digits` digits (two's complement for negatives).
QString IntToHex(quint64 value, int digits);
QString IntToHex(int value, int digits);

// Integer texts: leading blanks, an optional sign, decimal digits, or hex after
// "$", "0x", "0X", "x" or "X". A text that does not read raises
// EConvertError "'x' is not a valid integer value"; the 32-bit forms raise on
// values outside their range as well.
int StrToInt(const QString &s);
int StrToIntDef(const QString &s, int defaultValue);
bool TryStrToInt(const QString &s, int &value);
qint64 StrToInt64(const QString &s);
qint64 StrToInt64Def(const QString &s, qint64 defaultValue);
bool TryStrToInt64(const QString &s, qint64 &value);

// Floating point texts with the decimal separator of FormatSettings(); blanks
// around the number are allowed, thousand separators are not. Raises
// EConvertError "'x' is not a valid floating point value".
double StrToFloat(const QString &s);
double StrToFloat(const QString &s, QChar decimalSeparator);
double StrToFloatDef(const QString &s, double defaultValue);
bool TryStrToFloat(const QString &s, double &value);
bool TryStrToFloat(const QString &s, double &value, QChar decimalSeparator);

// Shortest general form with up to 15 significant digits: fixed notation while
// the integer part has at most 15 digits and the value is at least 0.00001,
// otherwise "1E15", "1.5E-6" (no exponent sign for positive, no padding).
QString FloatToStr(double value);
QString FloatToStr(double value, QChar decimalSeparator);

// The format-string form of FormatFloat: sections separated by ";" (positive,
// negative, zero), "0" and "#" digit places, "." decimal point, "," thousand
// separators, "E+"/"E-"/"e+"/"e-" exponents, quoted literals. Halves round
// away from zero on the decimal value of the number.
QString FormatFloat(const QString &format, double value);

// "%.Nf" as Format rounds it: half away from zero on the
// 15-significant-digit decimal value (so 0.125 -> "0.13", 2.675 -> "2.68").
QString FormatFixed(double value, int decimals);

// ---------------------------------------------------------------------------
// Booleans

// "-1"/"0", or with useBoolStrs "True"/"False".
QString BoolToStr(bool value, bool useBoolStrs = false);
// A number (non-zero = true) or "True"/"False" ignoring case; raises
// EConvertError "'x' is not a valid boolean value".
bool StrToBool(const QString &s);
bool StrToBoolDef(const QString &s, bool defaultValue);
bool TryStrToBool(const QString &s, bool &value);

// ---------------------------------------------------------------------------
// Date and time: see platform/rtl/DateTime.h.

// Raise EConvertError "Invalid argument to date encode" / "... time encode".
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int min, int sec, int msec);
bool TryEncodeDate(int year, int month, int day, TDateTime &value);
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime &value);
void DecodeDate(TDateTime value, int &year, int &month, int &day);
void DecodeTime(TDateTime value, int &hour, int &min, int &sec, int &msec);
TDateTime DateOf(TDateTime value);
bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);
int DayOfWeek(TDateTime value);  // 1 = Sunday ... 7 = Saturday

// Local wall-clock conversions, to the nearest millisecond.
QDateTime DateTimeToQDateTime(TDateTime value);
TDateTime QDateTimeToDateTime(const QDateTime &value);

// The clock. Tests inject a fixed or stepping clock; nullptr restores the
// system clock.
using TClock = std::function<QDateTime()>;
void SetClock(TClock clock);
QDateTime NowQDateTime();
TDateTime Now();
TDateTime Date();

// The date-time patterns: yyyy yy m mm mmm mmmm d dd ddd dddd ddddd
// dddddd h hh n nn s ss z zzz t tt c am/pm a/p ampm / : and quoted literals.
// "m"/"mm" right after an hour means minutes.
QString FormatDateTime(const QString &format, TDateTime value);
QString FormatDateTime(const QString &format, TDateTime value, const TFormatSettings &settings);

// ---------------------------------------------------------------------------
// Files and paths. Paths are joined with "/"; the extension and name functions
// look only at the file-name part after the last "/".

const QChar PathDelim = QLatin1Char('/');

// ".ext" of the last dot of the file-name part, "" when there is none.
QString ExtractFileExt(const QString &fileName);
// The name with its extension replaced (or the extension appended).
QString ChangeFileExt(const QString &fileName, const QString &extension);
QString ExtractFileName(const QString &fileName);
// The folder with its trailing "/", "" for a bare name.
QString ExtractFilePath(const QString &fileName);
// The folder without a trailing "/" (but "/" for the root).
QString ExtractFileDir(const QString &fileName);
QString IncludeTrailingPathDelimiter(const QString &path);
QString ExcludeTrailingPathDelimiter(const QString &path);
QString ExpandFileName(const QString &fileName);

bool FileExists(const QString &fileName);       // a file, not a folder
bool DirectoryExists(const QString &path);
bool ForceDirectories(const QString &path);     // creates the missing parents too
bool CreateDir(const QString &path);            // one level
bool DeleteFile(const QString &fileName);

// The text of a file's bytes: a UTF-8, UTF-16 LE or UTF-16 BE byte-order mark
// selects the encoding (and is dropped); otherwise UTF-8, or Latin-1 for bytes
// that are not valid UTF-8.
QString DecodeTextBytes(const QByteArray &bytes);
