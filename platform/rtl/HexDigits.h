// One hexadecimal digit's value: 0-9, A-F, a-f give 0 to 15, anything else -1.
// The number readers, the cipher's hex texts and the binary values written
// from hex texts all read digits through it.
#pragma once

#include <QChar>

inline int HexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}
