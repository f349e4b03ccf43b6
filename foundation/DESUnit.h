// DES (FIPS 46) in ECB mode over byte-valued text, as stored passwords use it.
// The byte handling here is part of the stored format: each character of a
// text contributes its low byte, cipher bytes come back as characters whose
// codes are the bytes, and the hex form is upper case with two digits a byte.
// A small DES of our own keeps the format readable however the system's
// crypto library configures (or drops) its legacy ciphers.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

// The 16 round keys of one DES key, 48 bits each in the low bits.
class TDESKeySchedule
{
public:
    explicit TDESKeySchedule(const std::array<uint8_t, 8> &key);

    uint64_t EncryptBlock(uint64_t block) const;
    uint64_t DecryptBlock(uint64_t block) const;

private:
    uint64_t Crypt(uint64_t block, bool decrypt) const;
    std::array<uint64_t, 16> m_roundKeys{};
};

// Encrypt: refuses a text whose last character has code 0, pads the key to 8
// and the text to a multiple of 8 with code-0 characters, one DES block per
// 8 characters (low bytes), result as byte-valued characters.
QString DESEncryptText(const QString &text, const QString &key);
// DESEncryptText with each result character as two upper-case hex digits.
QString DESEncryptToHex(const QString &text, const QString &key);
// The text as a hexadecimal number; "Error: not a Hex String" for any
// character that is not 0-9, A-F or a-f; an empty text gives 0.
int HexPairToInt(const QString &text);
// Reads pairs of hex digits (a last single digit is ignored), then decrypts.
QString DESDecryptFromHex(const QString &text, const QString &key);
// Decrypts each whole block of 8 characters (a shorter rest is ignored) and
// removes every code-0 character at the end of the result.
QString DESDecryptText(const QString &text, const QString &key);
