/*
 * Turns passwords into hexadecimal DES cipher text and back, under a key derived from one key text
 * shared by the whole process. Both directions fetch that text through GetPasswordKeyText, hash it
 * with MD5 and hand the digest to the DES routines, so a new key text counts from the next call
 * on. Loading the setting therefore has to come before the first password is read or written.
 */
#include "foundation/UCryptUtil.h"

#include "foundation/DESUnit.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/IniFiles.h"
#include "foundation/MD5Unit.h"
#include "foundation/USystemUtil.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QMutex &KeyMutex()
{
    static QMutex mutex;
    return mutex;
}

// The reference outlives the call, so callers hold KeyMutex for as long as they use it.
QString &KeyTextStore()
{
    static QString keyText = DefaultPasswordKeyText();
    return keyText;
}

} // namespace

QString DefaultPasswordKeyText()
{
    return QStringLiteral("80716");
}

QString GetPasswordKeyText()
{
    QMutexLocker lock(&KeyMutex());
    return KeyTextStore();
}

void SetPasswordKeyText(const QString &keyText)
{
    QMutexLocker lock(&KeyMutex());
    KeyTextStore() = keyText.isEmpty() ? DefaultPasswordKeyText() : keyText;
}

void LoadPasswordKeyText(const QString &configFile)
{
    const TIniFile ini(configFile);
    SetPasswordKeyText(ini.ReadString(QStringLiteral("Security"), QStringLiteral("PasswordKeyText"), QString()));
}

void LoadPasswordKeyText()
{
    LoadPasswordKeyText(AppDataSubFolder(QStringLiteral("Tarnwick")) + QStringLiteral("config.ini"));
}

bool IsPasswordStorable(const QString &password, QString *why)
{
    // The loop sees UTF-16 units, so a character above U+FFFF is reported by its first surrogate:
    // U+1F600 shows as U+D83D.
    for (QChar c : password) {
        if (c.unicode() > 0xFF) {
            if (why)
                *why = QStringLiteral("The password can not be stored: it contains the character U+%1, "
                                      "and only characters up to U+00FF can be kept.")
                           .arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')));
            return false;
        }
    }
    // A code 0 further inside passes; only the end is tested.
    if (!password.isEmpty() && password.back().unicode() == 0) {
        if (why)
            *why = QStringLiteral("The password can not be stored: it ends in a character of code 0.");
        return false;
    }
    return true;
}

QString EncryptPassword(const QString &password)
{
    QString why;
    // Checked before any byte conversion: the cipher itself would silently
    // keep only the low byte of each character.
    if (!IsPasswordStorable(password, &why))
        throw Exception(why);
    return DESEncryptToHex(password, MD5Hex(GetPasswordKeyText()));
}

QString DecryptPassword(const QString &cipherText)
{
    return DESDecryptFromHex(cipherText, MD5Hex(GetPasswordKeyText()));
}

void MakeFileUserOnly(const QString &fileName)
{
    const QByteArray path = QFile::encodeName(fileName);
    // O_CREAT with 0600 so a new file is never visible to others, not even
    // between its creation and the chmod.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    // The mode given to open counts only for a file it creates, so fchmod narrows one that already
    // existed; without O_TRUNC its contents stay.
    if (fd < 0 || ::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
        if (fd >= 0)
            ::close(fd);
        throw Exception(QStringLiteral("Can not make file \"%1\" readable by its owner only.").arg(fileName));
    }
    ::close(fd);
}
