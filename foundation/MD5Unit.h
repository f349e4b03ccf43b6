// MD5 (RFC 1321) of a text the way the password key is hashed: over the
// text's UTF-16LE code units, of which only the first n bytes count, n being
// the number of characters. For "80716" that is 38 00 30 00 37. This quirk
// is part of the stored-password format, so it is kept on purpose.
#pragma once

#include <QByteArray>
#include <QString>

// The 16 digest bytes of any byte sequence.
QByteArray MD5Bytes(const QByteArray &data);
// The digest of the first length() bytes of the text's UTF-16LE buffer.
QByteArray MD5String(const QString &text);
// MD5String as 32 upper-case hexadecimal digits, high nibble first.
QString MD5Hex(const QString &text);
