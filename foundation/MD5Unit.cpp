/*
 * Hashes through Qt's QCryptographicHash; the hex form builds on the text digest, which writes
 * each code unit low byte first before handing the bytes on.
 */
#include "foundation/MD5Unit.h"

#include <QCryptographicHash>

QByteArray MD5Bytes(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Md5);
}

QByteArray MD5String(const QString &text)
{
    QByteArray utf16le;
    utf16le.reserve(text.size() * 2);
    for (QChar c : text) {
        utf16le.append(char(c.unicode() & 0xFFu));
        utf16le.append(char(c.unicode() >> 8));
    }
    return MD5Bytes(utf16le.left(text.size()));
}

QString MD5Hex(const QString &text)
{
    return QString::fromLatin1(MD5String(text).toHex().toUpper());
}
