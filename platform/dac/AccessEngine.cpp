/*
 * Recognises database files by their first bytes, creates new ones as SQLite files and checks
 * their passwords. Creation writes a small meta table into the file, with a format row and, when a
 * password is given, a text holding salt and hash. The password check reads that text back,
 * computes it anew from the entered password and compares the two, so both sides must build it the
 * same way. The reader for genuine Jet/ACE files is one process-wide function held without a lock,
 * to be set before connections ask for it. The SQLite library setup takes effect only before the
 * library's first use, so creation runs it first.
 */
#include "platform/dac/AccessEngine.h"

#include "platform/dac/DacEngine.h"
#include "platform/dac/EngineMemory.h"
#include "platform/registry/Registry.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <sqlite3.h>

namespace dac {

namespace {

TGenuineFileOpener &genuineOpener()
{
    // Built at the first call, so an opener can be registered even while other static objects are
    // still being constructed.
    static TGenuineFileOpener opener;
    return opener;
}

// "TWK1": marks a database written by this program.
constexpr int kApplicationId = 0x54574B31;
// This count is part of the stored verifier and is compared at logon: with another value here,
// files that already have a password would be refused as damaged.
constexpr int kPasswordIterations = 20000;
const char *const kMetaTable = "tw.meta";

QByteArray pbkdf2(const QByteArray &password, const QByteArray &salt, int iterations)
{
    // PBKDF2-HMAC-SHA256, one 32-byte block.
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    mac.addData(salt);
    // The block number 1 as four big-endian bytes. The explicit length matters, since the bytes
    // begin with zeros that would end a C string.
    mac.addData(QByteArray("\x00\x00\x00\x01", 4));
    QByteArray u = mac.result();
    QByteArray out = u;
    // Starts at 1 because the first round is already in out. Each round hashes the previous
    // result, and reset() keeps the password as the key.
    for (int i = 1; i < iterations; ++i) {
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (int k = 0; k < out.size(); ++k)
            out[k] = char(out[k] ^ u[k]);
    }
    return out;
}

// Gives "pbkdf2-sha256$20000$", 32 hex digits of salt, "$" and 64 hex digits of hash. The text has
// no quote character, so CreateAccessDatabase can put it straight into its SQL.
QString verifier(const QString &password, const QByteArray &salt, int iterations)
{
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(pbkdf2(password.toUtf8(), salt, iterations).toHex()));
}

QString storedPassword(sqlite3 *db)
{
    sqlite3_stmt *s = nullptr;
    // The quotes make tw.meta one table name; without them SQLite would read it as table meta in a
    // schema tw.
    const QByteArray sql = QByteArray("SELECT value FROM \"") + kMetaTable + "\" WHERE name = 'password'";
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr) != SQLITE_OK)
        return QString();  // no table: a file without a password
    QString value;
    if (sqlite3_step(s) == SQLITE_ROW)
        value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    return value;
}

}  // namespace

TDatabaseFileKind DetectDatabaseFile(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists() || info.isDir())
        return TDatabaseFileKind::Missing;
    if (info.size() == 0)
        return TDatabaseFileKind::Empty;
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return TDatabaseFileKind::Unknown;
    const QByteArray head = f.read(32);
    // The length 16 takes in the zero byte that ends the SQLite signature.
    if (head.startsWith(QByteArray("SQLite format 3\0", 16)))
        return TDatabaseFileKind::SQLite;
    // The name stands at offset 4, after four bytes that are not checked. 0x15 bytes are needed
    // because the Jet version is read at offset 0x14.
    if (head.size() >= 0x15 && head.mid(4, 15) == "Standard Jet DB")
        return head.at(0x14) == 0 ? TDatabaseFileKind::GenuineJet3 : TDatabaseFileKind::GenuineJet4;
    if (head.size() >= 0x15 && head.mid(4, 15) == "Standard ACE DB")
        return TDatabaseFileKind::GenuineAce;
    return TDatabaseFileKind::Unknown;
}

QString DatabaseFileKindName(TDatabaseFileKind kind)
{
    switch (kind) {
    case TDatabaseFileKind::GenuineJet3: return QStringLiteral("Jet 3");
    case TDatabaseFileKind::GenuineJet4: return QStringLiteral("Jet 4");
    case TDatabaseFileKind::GenuineAce: return QStringLiteral("ACE");
    case TDatabaseFileKind::SQLite: return QStringLiteral("SQLite");
    case TDatabaseFileKind::Empty: return QStringLiteral("empty");
    case TDatabaseFileKind::Missing: return QStringLiteral("missing");
    case TDatabaseFileKind::Unknown: break;
    }
    return QStringLiteral("unknown");
}

// The static initialiser runs once, even with several threads calling. The memory functions are
// installed only if the first setting was accepted.
void ConfigureEngineLibrary()
{
    // Refused (and harmless) once the library is in use.
    static const bool configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK && InstallEngineMemory();
    Q_UNUSED(configured);
}

void CreateAccessDatabase(const QString &fileName, const QString &password)
{
    ConfigureEngineLibrary();
    // Must come before the open: fail() deletes the file by name, which would destroy a database
    // that was already there.
    if (QFileInfo::exists(fileName))
        throw Exception(QStringLiteral("Database already exists."));
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(fileName.toUtf8().constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto fail = [&](const QString &why) {
        // The message is read before the close, because it belongs to the connection. fail()
        // always throws, so the code after a call to it does not run.
        const QString message = why.isEmpty() ? QString::fromUtf8(sqlite3_errmsg(db)) : why;
        sqlite3_close_v2(db);
        QFile::remove(fileName);
        QFile::remove(fileName + QStringLiteral("-wal"));
        QFile::remove(fileName + QStringLiteral("-shm"));
        throw Exception(message);
    };
    if (rc != SQLITE_OK)
        fail(QString());
    // As every connection of the layer: nothing may leave the file unopenable.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // Written now so the file has a real header (an empty file is no
    // database to Connect) and is in WAL mode from the start.
    QString sql = QStringLiteral("PRAGMA application_id=%1; PRAGMA journal_mode=WAL; "
                                 "CREATE TABLE \"%2\" (name TEXT PRIMARY KEY, value TEXT); "
                                 "INSERT INTO \"%2\" VALUES ('format', '1');")
                      .arg(kApplicationId)
                      .arg(QLatin1String(kMetaTable));
    if (!password.isEmpty()) {
        QByteArray salt(16, '\0');
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), 4);
        QString v = verifier(password, salt, kPasswordIterations);
        sql += QStringLiteral("INSERT INTO \"%1\" VALUES ('password', '%2');").arg(QLatin1String(kMetaTable), v);
    }
    char *err = nullptr;
    rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        // Copied before the SQLite buffer is freed. An empty text makes fail() ask the connection
        // for its message instead.
        const QString why = QString::fromUtf8(err ? err : "");
        sqlite3_free(err);
        fail(why);
    }
    // Moves the content from the write-ahead log into the main file and cuts the log to zero
    // length.
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
}

namespace {

// The verifier as this program writes it: the scheme, its iteration count, a
// 16-byte salt and a 32-byte hash in hexadecimal. Anything else (another
// count above all, which would make every logon compute for as long as the
// file asks) is a damaged file, refused before any hash is computed.
bool IsWrittenVerifier(const QStringList &parts)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]*$"));
    // The part count is tested first, as it guards the indexes. 32 and 64 digits are the 16 and 32
    // bytes in hexadecimal.
    return parts.size() == 4 && parts[0] == QLatin1String("pbkdf2-sha256")
           && parts[1] == QString::number(kPasswordIterations) && parts[2].size() == 32 && parts[3].size() == 64
           && hex.match(parts[2]).hasMatch() && hex.match(parts[3]).hasMatch();
}

}  // namespace

void CheckDatabasePassword(sqlite3 *db, const QString &fileName, const QString &password)
{
    const QString stored = storedPassword(db);
    if (stored.isEmpty())
        return;
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (!IsWrittenVerifier(parts))
        throw Exception(
            QStringLiteral("The database '%1' is damaged: its password record is not one this program writes.")
                .arg(fileName));
    const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
    // The whole text is rebuilt with the stored salt and compared, which works because the hex
    // digits are lower case on both sides. An empty password is refused without hashing.
    if (password.isEmpty() || verifier(password, salt, kPasswordIterations) != stored)
        throw Exception(QStringLiteral("Not a valid password for the database '%1'.").arg(fileName));
}

void SetGenuineFileOpener(TGenuineFileOpener opener)
{
    genuineOpener() = std::move(opener);
}

bool HasGenuineFileOpener()
{
    return bool(genuineOpener());
}

// Check HasGenuineFileOpener first: calling an empty std::function throws std::bad_function_call.
void CallGenuineFileOpener(sqlite3 *db, const QString &fileName, TDatabaseFileKind kind)
{
    genuineOpener()(db, fileName, kind);
}

// A value that is already there is left alone. When the key cannot be opened, the function returns
// without reporting it.
void RegisterAccessOdbcDriver()
{
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    if (!reg.OpenKey(OdbcDriversKey, true))
        return;
    if (!reg.ValueExists(BuiltInAccessDriverName))
        reg.WriteString(BuiltInAccessDriverName, QStringLiteral("Installed"));
}

}  // namespace dac
