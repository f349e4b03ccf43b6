#include "platform/dac/NoCaseCollation.h"
#include "platform/dac/Utf8Text.h"

#include <QString>

#include <algorithm>

namespace dac {

int CompareNoCase(const char *a, int na, const char *b, int nb)
{
    int i = 0;
    const int n = std::min(na, nb);
    for (; i < n; ++i) {
        unsigned char ca = static_cast<unsigned char>(a[i]);
        unsigned char cb = static_cast<unsigned char>(b[i]);
        if (ca >= 0x80 || cb >= 0x80)
            break;
        if (ca >= 'A' && ca <= 'Z')
            ca = static_cast<unsigned char>(ca + 32);
        if (cb >= 'A' && cb <= 'Z')
            cb = static_cast<unsigned char>(cb + 32);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (i == n)  // one text is a prefix of the other (ignoring case)
        return na == nb ? 0 : (na < nb ? -1 : 1);
    // Beyond ASCII: compare the rest as Unicode text folded for case.
    const QString ra = dac::DecodeUtf8(a + i, na - i);
    const QString rb = dac::DecodeUtf8(b + i, nb - i);
    const int c = ra.compare(rb, Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CollateNoCase(void *, int na, const void *a, int nb, const void *b)
{
    return CompareNoCase(static_cast<const char *>(a), na, static_cast<const char *>(b), nb);
}

}  // namespace dac
