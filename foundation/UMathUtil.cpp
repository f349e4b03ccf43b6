/*
 * Tells hexadecimal text from plain decimal in one pass, stopping at the first foreign character.
 */
#include "foundation/UMathUtil.h"

bool IsHexNotDecimal(const QString &text)
{
    bool letter = false;
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (u >= 'A' && u <= 'F')
            letter = true;
        else if (u < '0' || u > '9')
            return false;
    }
    return letter;
}
