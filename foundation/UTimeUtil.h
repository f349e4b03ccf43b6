// Texts of elapsed times, date macros in file names, dates and SQL time stamps.
#pragma once

#include "platform/rtl/SysUtils.h"

#include <QString>

// "hh:mm:ss" of a duration in milliseconds: rounded to whole seconds first
// (halves to even), so 3,599,500 gives "01:00:00"; hours above 99 in full.
QString FormatElapsedTime(double milliseconds);
// elapsed / (done / total) - elapsed, in the unit of elapsed; 0 when done or
// total is 0.
double EstimateRemainingTime(double elapsed, double done, double total);
// "#yyyy#", "#mm#" (month), "#dd#", "#hh#", "#mi#" (minute), "#ss#" replaced
// by the current local time, ignoring case; one clock reading per call.
QString ExpandDateMacros(const QString &text);

QString DateToText(TDateTime value);      // yyyy-mm-dd
QString TimeToText(TDateTime value);      // hh:nn:ss
QString DateTimeToText(TDateTime value);  // yyyy-mm-dd hh:nn:ss

struct TSQLTimeStamp
{
    qint16 Year = 0;
    quint16 Month = 0;
    quint16 Day = 0;
    quint16 Hour = 0;
    quint16 Minute = 0;
    quint16 Second = 0;
    quint32 Fractions = 0;
};

struct TSQLTimeStampOffset : TSQLTimeStamp
{
    qint16 TimeZoneHour = 0;
    qint16 TimeZoneMinute = 0;
};

// "%.4d-%.2d-%.2d %.2d:%.2d:%.2d.%d" (the fractions as stored).
QString SQLTimeStampToText(const TSQLTimeStamp &value);
// The same followed by " %.2d:%.2d" of the zone hour and minute.
QString SQLTimeStampOffsetToText(const TSQLTimeStampOffset &value);
