// The stored-password cipher: known answers under the default key text (the
// cipher texts were checked with OpenSSL's DES-ECB over the same padded
// bytes), standard DES and MD5 vectors, and the refusals that keep a stored
// password from coming back changed.
#include "foundation/DESUnit.h"
#include "platform/rtl/Exception.h"
#include "tests/support/ExceptionText.h"
#include "foundation/MD5Unit.h"
#include "foundation/UCryptUtil.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

#include <sys/stat.h>

namespace {

using testsupport::MessageOf;

// Restores the process-wide key text whatever a test does with it.
class KeyTextGuard
{
public:
    // Takes whatever key text is in force now, so a test must declare its guard before its first
    // call to SetPasswordKeyText or LoadPasswordKeyText.
    KeyTextGuard() : m_saved(GetPasswordKeyText()) {}
    // Runs on every way out of the test body, a failed ASSERT included, so a key text such as
    // "12345" can not leak into the known answers of a later test.
    ~KeyTextGuard() { SetPasswordKeyText(m_saved); }

private:
    QString m_saved;
};

// One row of the cipher table. The cipher text is upper-case hex, two digits a byte, so each
// 8-byte block takes 16 digits.
struct KnownAnswer
{
    const char *name;
    QString password;
    QString cipherText;
};

class PasswordKnownAnswer : public ::testing::TestWithParam<KnownAnswer>
{
};

// Checks both directions apart: a fault that encryption and decryption shared would pass a round
// trip, but not the fixed cipher text.
TEST_P(PasswordKnownAnswer, EncryptsAndDecrypts)
{
    const KnownAnswer &c = GetParam();
    EXPECT_EQ(EncryptPassword(c.password), c.cipherText);
    EXPECT_EQ(DecryptPassword(c.cipherText), c.password);
    // Encryption writes upper-case digits, but reading has to take either case.
    EXPECT_EQ(DecryptPassword(c.cipherText.toLower()), c.password);
}

// The rows pin the block rule: 6 or 8 characters give one block (16 digits), so a full block gets
// no extra padding block, and 9 characters give two (32 digits). The accented row has three
// characters, each stored as one Latin-1 byte and not as its UTF-8 bytes. The empty password stays
// empty text instead of becoming an encrypted block.
INSTANTIATE_TEST_SUITE_P(
    DefaultKeyText, PasswordKnownAnswer,
    ::testing::Values(
        KnownAnswer{"Empty", QString(), QString()},
        KnownAnswer{"Secret", QStringLiteral("secret"), QStringLiteral("C6C29806552C0F3C")},
        KnownAnswer{"Password", QStringLiteral("password"), QStringLiteral("B092D9E9C0ACB5F4")},
        KnownAnswer{"EightChars", QStringLiteral("12345678"), QStringLiteral("6614E5A4F9D10142")},
        // Shares its first block with the 8-character one: ECB, no chaining.
        KnownAnswer{"NineChars", QStringLiteral("123456789"),
                    QStringLiteral("6614E5A4F9D10142AE7E66022DE41F00")},
        KnownAnswer{"Latin1Chars", QString::fromUtf8("\xC3\xA9t\xC3\xA9"), QStringLiteral("652961487101571F")},
        KnownAnswer{"BlanksKept", QStringLiteral(" pa ss  "), QStringLiteral("B553F46E12B3FA38")}),
    [](const auto &info) { return std::string(info.param.name); });

// Follows the derivation step by step: the key text "80716" is hashed, and the first 8 hex digits
// of the digest, "18F7A3C8", serve as characters of the DES key. The last check must give the same
// cipher text as the "Secret" row above, which ties the steps to EncryptPassword.
TEST(PasswordKeyText, DefaultDerivesTheDocumentedDesKey)
{
    // MD5 over 38 00 30 00 37: five bytes for five characters.
    EXPECT_EQ(MD5Hex(QStringLiteral("80716")), QStringLiteral("18F7A3C834F92FD1111E1E649EB0DF9D"));
    EXPECT_EQ(DefaultPasswordKeyText(), QStringLiteral("80716"));
    EXPECT_EQ(DESEncryptToHex(QStringLiteral("secret"), QStringLiteral("18F7A3C8")),
              QStringLiteral("C6C29806552C0F3C"));
}

// The key text is process-wide state read by both EncryptPassword and DecryptPassword, so a stored
// password can be read back only while the key text it was written under is in force.
TEST(PasswordKeyText, OtherKeyTextGivesOtherCipherAndReadsOnlyUnderIt)
{
    KeyTextGuard guard;
    SetPasswordKeyText(QStringLiteral("12345"));
    EXPECT_EQ(EncryptPassword(QStringLiteral("secret")), QStringLiteral("F42D1F4AFC3D9FBD"));
    EXPECT_EQ(DecryptPassword(QStringLiteral("F42D1F4AFC3D9FBD")), QStringLiteral("secret"));
    // A wrong key is expected to give some other text and no exception; one thrown here would fail
    // the test.
    EXPECT_NE(DecryptPassword(QStringLiteral("C6C29806552C0F3C")), QStringLiteral("secret"));
    // Empty text does not become a key of its own: it puts the default back.
    SetPasswordKeyText(QString());
    EXPECT_EQ(GetPasswordKeyText(), QStringLiteral("80716"));
}

// Goes through three states of one file in order: absent, with a key text, and with a blank one.
// The middle state matters for the last: only because "12345" is in force does the final check
// show that a blank value resets the key text.
TEST(PasswordKeyText, ReadFromTheSettingsFile)
{
    KeyTextGuard guard;
    const QString file = testsupport::freshDir(QStringLiteral("key")) + QStringLiteral("/config.ini");
    // Nothing has written config.ini yet, so this load meets a missing file and must settle on the
    // default without raising.
    LoadPasswordKeyText(file);
    EXPECT_EQ(GetPasswordKeyText(), QStringLiteral("80716"));
    {
        // The inner block closes the file, which flushes Qt's write buffer, before
        // LoadPasswordKeyText reads it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[DBImport]\nDefaultFieldType=Text(255)\n[Security]\nPasswordKeyText=12345\n");
    }
    LoadPasswordKeyText(file);
    EXPECT_EQ(GetPasswordKeyText(), QStringLiteral("12345"));
    EXPECT_EQ(EncryptPassword(QStringLiteral("secret")), QStringLiteral("F42D1F4AFC3D9FBD"));
    {
        // WriteOnly truncates, so the earlier sections and the "12345" line are gone and only the
        // blank value is left.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Security]\nPasswordKeyText=\n");
    }
    LoadPasswordKeyText(file);
    EXPECT_EQ(GetPasswordKeyText(), QStringLiteral("80716"));
}

// Key and blocks are written as 64-bit numbers whose most significant byte is the first byte of
// the DES input.
struct DesVector
{
    const char *name;
    uint64_t key;
    uint64_t plain;
    uint64_t cipher;
};

class DesStandardVector : public ::testing::TestWithParam<DesVector>
{
};

TEST_P(DesStandardVector, BlockRoundTrip)
{
    const DesVector &v = GetParam();
    std::array<uint8_t, 8> key{};
    // Unpacks the key from the top byte down: for 0x133457799BBCDFF1 the shift is 56 at i = 0 and
    // gives 0x13, and 0 at i = 7 and gives 0xF1. The opposite order would build another key and
    // fail the rows whose key bytes differ.
    for (int i = 0; i < 8; ++i)
        key[size_t(i)] = uint8_t(v.key >> (56 - 8 * i));
    // One schedule serves both directions, and it is const, so neither call can leave state behind
    // for the other.
    const TDESKeySchedule schedule(key);
    EXPECT_EQ(schedule.EncryptBlock(v.plain), v.cipher);
    EXPECT_EQ(schedule.DecryptBlock(v.cipher), v.plain);
}

// The last row mirrors the zero-key rows: complementing both key and plain text complements the
// DES result, and 0x7359B2163E4EDC58 is indeed the bitwise complement of 0x8CA64DE9C1B123A7.
INSTANTIATE_TEST_SUITE_P(
    Fips, DesStandardVector,
    ::testing::Values(
        DesVector{"Textbook", 0x133457799BBCDFF1ull, 0x0123456789ABCDEFull, 0x85E813540F0AB405ull},
        DesVector{"NowIsThe", 0x0123456789ABCDEFull, 0x4E6F772069732074ull, 0x3FA40E8A984D4815ull},
        // Parity bits are ignored: 0x01 and 0x00 key bytes are one key.
        DesVector{"ZeroKeyParity", 0x0101010101010101ull, 0x0000000000000000ull, 0x8CA64DE9C1B123A7ull},
        DesVector{"ZeroKeyNoParity", 0x0000000000000000ull, 0x0000000000000000ull, 0x8CA64DE9C1B123A7ull},
        DesVector{"AllOnes", 0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull, 0x7359B2163E4EDC58ull}),
    [](const auto &info) { return std::string(info.param.name); });

// The digest is in lower case here because QByteArray::toHex writes it so; MD5Hex, tested further
// down, writes upper case.
struct Md5Vector
{
    const char *name;
    QByteArray data;
    const char *hex;
};

class Md5StandardVector : public ::testing::TestWithParam<Md5Vector>
{
};

TEST_P(Md5StandardVector, Digest)
{
    EXPECT_EQ(MD5Bytes(GetParam().data).toHex(), QByteArray(GetParam().hex));
}

// The 80-digit row is the one longer than MD5's 64-byte block, so it alone checks that the state
// carries over from one block to the next.
INSTANTIATE_TEST_SUITE_P(
    Rfc1321, Md5StandardVector,
    ::testing::Values(
        Md5Vector{"Empty", QByteArray(), "d41d8cd98f00b204e9800998ecf8427e"},
        Md5Vector{"Abc", QByteArray("abc"), "900150983cd24fb0d6963f7d28e17f72"},
        Md5Vector{"MessageDigest", QByteArray("message digest"), "f96b697d7cb7938d525a2f31aaf161d0"},
        Md5Vector{"Digits80", QByteArray("1234567890").repeated(8), "57edf4a22be3c955ac49da2e2107b67a"}),
    [](const auto &info) { return std::string(info.param.name); });

// The hash takes the character count as its byte count, so it covers just the first half of the
// UTF-16 text. The key derivation rests on this: hashing all the bytes would give another DES key,
// and passwords already stored could no longer be read.
TEST(Md5String, HashesOnlyAsManyUtf16BytesAsCharacters)
{
    // "ab" hashes 61 00, not "ab" and not the four UTF-16 bytes.
    EXPECT_EQ(MD5String(QStringLiteral("ab")), MD5Bytes(QByteArray("a\0", 2)));
    // With no characters there are no bytes to hash, so the result is the digest of empty input,
    // not an empty text.
    EXPECT_EQ(MD5Hex(QString()), QStringLiteral("D41D8CD98F00B204E9800998ECF8427E"));
}

// The expected text is what remains once an incomplete tail has been dropped.
struct DecryptCase
{
    const char *name;
    QString cipherText;
    QString expected;
};

class DecryptTolerance : public ::testing::TestWithParam<DecryptCase>
{
};

TEST_P(DecryptTolerance, IgnoresIncompleteTails)
{
    EXPECT_EQ(DecryptPassword(GetParam().cipherText), GetParam().expected);
}

// How the tails fall away: 17 digits are 8 bytes and a lone digit, which is dropped; 20 digits are
// 10 bytes, of which 2 do not fill a block; 8 digits are only 4 bytes, so no block is left and the
// result is empty.
INSTANTIATE_TEST_SUITE_P(
    Tails, DecryptTolerance,
    ::testing::Values(DecryptCase{"OddDigit", QStringLiteral("C6ADC591F3CD7D077"), QStringLiteral("secret")},
                      DecryptCase{"PartialBlock", QStringLiteral("C6FC4CA0DA5D5131A374"), QStringLiteral("secret")},
                      DecryptCase{"LowerCase", QStringLiteral("c674189085e99f71"), QStringLiteral("secret")},
                      DecryptCase{"ShortOfABlock", QStringLiteral("C671E83E"), QString()}),
    [](const auto &info) { return std::string(info.param.name); });

// Bad digits raise, unlike the short tails above. The second text has its one bad digit at the
// very end, so a good beginning must not be enough to get a result.
TEST(DecryptPassword, RefusesNonHexText)
{
    EXPECT_EQ(MessageOf([] { DecryptPassword(QStringLiteral("ZZ")); }), QStringLiteral("Error: not a Hex String"));
    EXPECT_EQ(MessageOf([] { DecryptPassword(QStringLiteral("C683J53E448YDI8R")); }),
              QStringLiteral("Error: not a Hex String"));
    // An empty pair counts as 0 and does not raise. Mixed case is read digit by digit: 15 * 16 +
    // 15 = 255.
    EXPECT_EQ(HexPairToInt(QString()), 0);
    EXPECT_EQ(HexPairToInt(QStringLiteral("fF")), 255);
}

// U+0173 and U+0073 share the low byte 0x73, so at this level they encrypt alike and the first
// would come back as the second. That is why EncryptPassword needs the check in IsPasswordStorable
// before it gets here.
TEST(DESEncryptText, KeepsTheLowLevelRulesOfTheFormat)
{
    // Below the password check the format's own rules hold: low bytes only,
    // and a trailing code 0 is refused with the format's text.
    EXPECT_EQ(DESEncryptToHex(QString(QChar(char16_t(0x0173))), QStringLiteral("18F7A3C8")),
              DESEncryptToHex(QString(QChar(char16_t(0x0073))), QStringLiteral("18F7A3C8")));
    EXPECT_EQ(MessageOf([] { DESEncryptText(QStringLiteral("ab") + QChar(char16_t(0)), QStringLiteral("k")); }),
              QStringLiteral("Error: the last char is NULL char."));
    // The key is padded with code 0 and only 8 characters count.
    EXPECT_EQ(DESEncryptToHex(QStringLiteral("x"), QStringLiteral("18F7A3C8")),
              DESEncryptToHex(QStringLiteral("x"), QStringLiteral("18F7A3C8ZZZZ")));
    // Two characters and six zeros make the 8 key bytes, so a short key and its zero-padded form
    // are the same key.
    EXPECT_EQ(DESEncryptToHex(QStringLiteral("x"), QStringLiteral("ab")),
              DESEncryptToHex(QStringLiteral("x"), QStringLiteral("ab") + QString(6, QChar(char16_t(0)))));
}

struct RefusedPassword
{
    const char *name;
    QString password;
    QString message;
};

class UnstorablePassword : public ::testing::TestWithParam<RefusedPassword>
{
};

// IsPasswordStorable and EncryptPassword must refuse with the same words, so that a caller may ask
// first or just try and show the same reason.
TEST_P(UnstorablePassword, IsRefusedNotChanged)
{
    const RefusedPassword &c = GetParam();
    QString why;
    EXPECT_FALSE(IsPasswordStorable(c.password, &why));
    EXPECT_EQ(why, c.message);
    EXPECT_EQ(MessageOf([&] { EncryptPassword(c.password); }), c.message);
}

// Cut to the low byte, U+0101 would turn into code 1 and U+20AC into U+00AC. The first row puts
// its character in the middle, so looking at the ends of the text is not enough.
INSTANTIATE_TEST_SUITE_P(
    Refusals, UnstorablePassword,
    ::testing::Values(
        RefusedPassword{"AboveLatin1", QStringLiteral("pa") + QChar(char16_t(0x0101)) + QStringLiteral("ss"),
                        QStringLiteral("The password can not be stored: it contains the character U+0101, "
                                       "and only characters up to U+00FF can be kept.")},
        RefusedPassword{"Euro", QString::fromUtf8("\xE2\x82\xAC"),
                        QStringLiteral("The password can not be stored: it contains the character U+20AC, "
                                       "and only characters up to U+00FF can be kept.")},
        RefusedPassword{"TrailingCodeZero", QStringLiteral("secret") + QChar(char16_t(0)),
                        QStringLiteral("The password can not be stored: it ends in a character of code 0.")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PasswordStorable, InnerCodeZeroAndLatin1Survive)
{
    // Both limits from the accepted side: a code 0 that is not the last character, and U+00FF, the
    // highest character that fits in one byte.
    const QString inner = QStringLiteral("a") + QChar(char16_t(0)) + QStringLiteral("b") + QChar(char16_t(0xFF));
    EXPECT_TRUE(IsPasswordStorable(inner));
    EXPECT_EQ(DecryptPassword(EncryptPassword(inner)), inner);
}

// Covers a file that does not exist yet, one that does, and one that can not be created.
TEST(MakeFileUserOnly, CreatesAndRestrictsFiles)
{
    const QString dir = testsupport::freshDir(QStringLiteral("perm"));
    const QString fresh = dir + QStringLiteral("/new.ini");
    MakeFileUserOnly(fresh);
    ASSERT_TRUE(QFile::exists(fresh));
    // Qt reports the owner's rights under the User flags too when the owner is the current user,
    // so both pairs are masked out. Any bit left over would be a right for group or others, or an
    // execute right.
    EXPECT_EQ(QFileInfo(fresh).permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
              QFile::Permissions());

    const QString existing = dir + QStringLiteral("/old.ini");
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[SourceDB]\nPassword=C6C29806552C0F3C\n");
    }
    ::chmod(QFile::encodeName(existing).constData(), 0644);
    // The file was just set to 0644 explicitly, so it is readable by others here whatever the
    // umask is, and the call has something to take away.
    MakeFileUserOnly(existing);
    struct stat st{};
    ASSERT_EQ(::stat(QFile::encodeName(existing).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The restriction must work on the file in place: creating it anew or truncating it would lose
    // the stored settings.
    EXPECT_EQ(f.readAll(), QByteArray("[SourceDB]\nPassword=C6C29806552C0F3C\n"));

    // The parent directory does not exist, so the call has to fail, and the message must name the
    // path. indexOf gives -1 when the path is not in it.
    EXPECT_NE(MessageOf([&] { MakeFileUserOnly(dir + QStringLiteral("/missing/x.ini")); })
                  .indexOf(QStringLiteral("missing/x.ini")),
              -1);
}

} // namespace
