// The texts of the file decoded from UTF-8 with every character kept. Qt's
// decoding drops a byte-order mark at the start of what it decodes, so a text
// that begins with U+FEFF (or a rest of a text decoded from such a place)
// would lose it; every decoding of a stored text goes through here instead.
#pragma once

#include <cstring>

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

namespace dac {

inline QString DecodeUtf8(const char *data, qsizetype size)
{
    const auto *s = reinterpret_cast<const unsigned char *>(data);
    if (size >= 3 && s[0] == 0xEF && s[1] == 0xBB && s[2] == 0xBF) {
        // Rare: the decoder that keeps the mark costs more than the plain one.
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        return decoder.decode(QByteArrayView(data, size));
    }
    return QString::fromUtf8(data, size);
}

inline QString DecodeUtf8(QByteArrayView bytes)
{
    return DecodeUtf8(bytes.data(), bytes.size());
}

// A name, a default or a message SQLite or the genuine file's reader hands as
// a C string, decoded as every stored text is; a null string for none.
inline QString EngineText(const char *s)
{
    return s ? DecodeUtf8(s, qsizetype(std::strlen(s))) : QString();
}

}  // namespace dac
