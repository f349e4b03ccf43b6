/*
 * Writes durations, dates and SQL time stamps as text, fills date macros and estimates remaining
 * time. Dates go through FormatDateTime with fixed patterns, while both time stamp forms share
 * timeStampText and take their time separator from the format settings. Only the macros read the
 * clock.
 */
#include "foundation/UTimeUtil.h"

#include "foundation/StrUtilsEx.h"

#include <cmath>

QString FormatElapsedTime(double milliseconds)
{
    // Rounding the whole value before splitting it keeps 59.5 seconds from
    // printing as "60"; nearbyint rounds halves to even, so 2.5 s shows as 2 s
    // and 3.5 s as 4 s, the times the logs have always shown.
    const qint64 total = qint64(std::nearbyint(milliseconds / 1000.0));
    // Negative durations show as "00:00:00". For the rest, 3,661 seconds give 1 hour, 3661 / 60 %
    // 60 = 1 minute and 1 second.
    const qint64 seconds = total < 0 ? 0 : total;
    return QString::asprintf("%.2lld:%.2lld:%.2lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

double EstimateRemainingTime(double elapsed, double done, double total)
{
    if (done == 0 || total == 0)
        return 0;
    // Assumes a steady pace: 30 seconds for 25 of 100 items give 30 / 0.25 - 30 = 90 seconds to
    // go.
    return elapsed / (done / total) - elapsed;
}

QString ExpandDateMacros(const QString &text)
{
    if (text.isEmpty() || !text.contains(QLatin1Char('#')))
        return text;
    // Date and time come from the same reading, so a name made at midnight cannot join the old day
    // to the new hour.
    const QDateTime now = NowQDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    const int flags = rfExReplaceAll | rfExIgnoreCase;
    QString r = text;
    r = StringReplaceEx(r, QStringLiteral("#yyyy#"), QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0')), flags);
    r = StringReplaceEx(r, QStringLiteral("#mm#"), two(d.month()), flags);
    r = StringReplaceEx(r, QStringLiteral("#dd#"), two(d.day()), flags);
    r = StringReplaceEx(r, QStringLiteral("#hh#"), two(t.hour()), flags);
    r = StringReplaceEx(r, QStringLiteral("#mi#"), two(t.minute()), flags);
    r = StringReplaceEx(r, QStringLiteral("#ss#"), two(t.second()), flags);
    return r;
}

QString DateToText(TDateTime value)
{
    return FormatDateTime(QStringLiteral("yyyy-mm-dd"), value);
}

QString TimeToText(TDateTime value)
{
    // Minutes are written nn, since mm is the month in these patterns.
    return FormatDateTime(QStringLiteral("hh:nn:ss"), value);
}

QString DateTimeToText(TDateTime value)
{
    return FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), value);
}

namespace {

QString timeStampText(const TSQLTimeStamp &v)
{
    const QChar sep = FormatSettings().TimeSeparator;
    return QString::asprintf("%.4d-%.2d-%.2d %.2d", int(v.Year), int(v.Month), int(v.Day), int(v.Hour)) + sep
           + QString::asprintf("%.2d", int(v.Minute)) + sep
           + QString::asprintf("%.2d.%u", int(v.Second), uint(v.Fractions));
}

} // namespace

QString SQLTimeStampToText(const TSQLTimeStamp &value)
{
    return timeStampText(value);
}

QString SQLTimeStampOffsetToText(const TSQLTimeStampOffset &value)
{
    // The precision counts digits without the sign: -5 gives "-05", and 2 gives "02" with no plus.
    return timeStampText(value) + QString::asprintf(" %.2d", int(value.TimeZoneHour))
           + FormatSettings().TimeSeparator + QString::asprintf("%.2d", int(value.TimeZoneMinute));
}
