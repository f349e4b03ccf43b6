#include "formats/UFormatLocale.h"

#include "platform/rtl/MonthNames.h"
#include "foundation/USystemUtil.h"

#include <QLocale>

TFormatLocale TFormatLocale::System()
{
    const QLocale locale = QLocale::system();
    TFormatLocale result;
    // The separator the run-time number routines read and write with, so a
    // number text made for the database reads back with them.
    result.DecimalSeparator = SystemDecimalSeparator();
    result.AmWord = locale.amText();
    result.PmWord = locale.pmText();
    for (int month = 1; month <= 12; ++month) {
        result.ShortMonthNames << locale.monthName(month, QLocale::ShortFormat);
        result.LongMonthNames << locale.monthName(month, QLocale::LongFormat);
    }
    return result;
}

TFormatLocale TFormatLocale::English(QChar decimalSeparator)
{
    TFormatLocale result;
    result.DecimalSeparator = decimalSeparator;
    result.ShortMonthNames = EnglishShortMonthNames();
    result.LongMonthNames = EnglishLongMonthNames();
    return result;
}
