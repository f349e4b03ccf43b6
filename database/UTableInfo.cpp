/*
 * Reads a flag text as a boolean: "true" first, then an integer, then a decimal, so "0.5" is true
 * and "" false.
 */
#include "database/UTableInfo.h"

#include "platform/rtl/SysUtils.h"

bool TTableInfo::IsTrueFlag(const QString &text)
{
    const QString value = Trim(text);
    if (SameText(value, QStringLiteral("true")))
        return true;
    qint64 number = 0;
    if (TryStrToInt64(value, number))
        return number != 0;
    double real = 0;
    return TryStrToFloat(value, real, QLatin1Char('.')) && real != 0;
}
