/*
 * Keeps each root key as a text file of sections and serves TRegistry from a copy in memory. A
 * read goes through inspect, which takes the process mutex, has refreshed load the file again if
 * it changed, and hands back a result. A write goes through modify, which also takes a lock file,
 * changes a copy of the hive, replaces the file and only then adopts the copy. A TRegistry holds
 * just its root, open path and access flags, so several objects share the stores but not an open
 * key.
 */
#include "platform/registry/Registry.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/FileStamp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>
#include <QStandardPaths>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

const QString OdbcDriversKey = QStringLiteral("SOFTWARE\\ODBC\\ODBCINST.INI\\ODBC Drivers");
const QString BuiltInAccessDriverName = QStringLiteral("Microsoft Access Driver (*.mdb, *.accdb)");

namespace {

// ---------------------------------------------------------------------------
// The in-memory form of one root key's file.

struct RegValue
{
    QString name;
    TRegDataType type = TRegDataType::rdString;
    QString text;      // rdString, rdExpandString
    qint32 number = 0; // rdInteger
    QByteArray bytes;  // rdBinary
};

// One section of the file. Value names are matched ignoring case throughout; the pointer find
// returns holds only until the list of values changes.
struct RegKey
{
    QString path;  // spelling of its creation, no leading or trailing "\"
    std::vector<RegValue> values;

    RegValue *find(const QString &name)
    {
        for (RegValue &v : values)
            if (v.name.compare(name, Qt::CaseInsensitive) == 0)
                return &v;
        return nullptr;
    }
};

// A flat list, not a tree: a key's place shows only in its path. The root key "" must stay in it,
// since parse starts by filling the front key; DeleteKey's refusal of an empty path keeps it
// there.
struct Hive
{
    std::vector<RegKey> keys;  // in file order; the root key "" is always first

    Hive() { keys.push_back(RegKey{}); }

    int indexOf(const QString &path) const
    {
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i].path.compare(path, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }

    RegKey *find(const QString &path)
    {
        const int i = indexOf(path);
        return i < 0 ? nullptr : &keys[size_t(i)];
    }

    // Creates the key and every missing key above it.
    RegKey &create(const QString &path)
    {
        // A key already there is returned with its first spelling. Otherwise the parents go in
        // first: "A\B\C" in an empty hive adds "A", "A\B" and then "A\B\C". GetKeyNames counts on
        // no parent being absent.
        if (RegKey *k = find(path))
            return *k;
        const qsizetype cut = path.lastIndexOf(QLatin1Char('\\'));
        if (cut > 0)
            create(path.left(cut));
        // Growing the list may move every key, so a reference or pointer taken before a create
        // must not be used after it.
        keys.push_back(RegKey{path, {}});
        return keys.back();
    }
};

// True at any depth under parent, but not for parent itself. The "\" must stand right behind the
// parent's length, so "Soft\AB" is not below "Soft\A", while "soft\a\x" is.
bool isBelow(const QString &path, const QString &parent)
{
    if (parent.isEmpty())
        return !path.isEmpty();
    return path.size() > parent.size() && path.at(parent.size()) == QLatin1Char('\\')
           && path.startsWith(parent, Qt::CaseInsensitive);
}

// ---------------------------------------------------------------------------
// File format: regedit-like text, one section per key.
//   [Software\Quorvale\Tarnwick]
//   "NotShowLaunch"=dword:00000001
//   "CheckUpdateDate"="2024-01-05"
//   "Path"=expand:"%HOME%\\x"
//   "Blob"=hex:01,ff
//   @="the key's default value"

QString quote(const QString &s)
{
    QString r;
    r.reserve(s.size() + 2);
    r += QLatin1Char('"');
    // A value takes exactly one line of the file, so line breaks in a text have to be escaped:
    // parse splits at "\n" before it looks at quotes, and drops a "\r" at the end of a line.
    for (QChar c : s) {
        switch (c.unicode()) {
        case '\\': r += QLatin1String("\\\\"); break;
        case '"': r += QLatin1String("\\\""); break;
        case '\n': r += QLatin1String("\\n"); break;
        case '\r': r += QLatin1String("\\r"); break;
        case 0: r += QLatin1String("\\0"); break;
        default: r += c;
        }
    }
    r += QLatin1Char('"');
    return r;
}

// Reads a quoted text starting at pos (on the opening quote); pos ends after
// the closing quote. False when the text is not well formed.
bool unquote(const QString &line, qsizetype &pos, QString &out)
{
    if (pos >= line.size() || line.at(pos) != QLatin1Char('"'))
        return false;
    out.clear();
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line.at(pos);
        if (c == QLatin1Char('"')) {
            ++pos;
            return true;
        }
        // The character after a "\" is consumed here, so an escaped quote does not end the text.
        // One without a meaning of its own stands for itself, which is also how "\\" and the
        // escaped quote are read.
        if (c == QLatin1Char('\\') && pos + 1 < line.size()) {
            const QChar e = line.at(++pos);
            switch (e.unicode()) {
            case 'n': out += QLatin1Char('\n'); break;
            case 'r': out += QLatin1Char('\r'); break;
            case '0': out += QChar(0); break;
            default: out += e;
            }
            continue;
        }
        out += c;
    }
    return false;
}

QString serialise(const Hive &hive, const QString &rootName)
{
    QString text = QStringLiteral("; Registry store of ") + rootName + QStringLiteral("\n");
    for (const RegKey &key : hive.keys) {
        // An empty root needs no section, as every Hive starts with one. Other keys are written
        // even without values, or they would be gone at the next load.
        if (key.path.isEmpty() && key.values.empty())
            continue;
        text += QStringLiteral("\n[") + key.path + QStringLiteral("]\n");
        for (const RegValue &v : key.values) {
            text += v.name.isEmpty() ? QStringLiteral("@") : quote(v.name);
            text += QLatin1Char('=');
            switch (v.type) {
            case TRegDataType::rdInteger:
                // Written as unsigned, eight digits wide: 1 is 00000001 and -1 is ffffffff.
                text += QStringLiteral("dword:%1").arg(quint32(v.number), 8, 16, QLatin1Char('0'));
                break;
            case TRegDataType::rdExpandString:
                text += QStringLiteral("expand:") + quote(v.text);
                break;
            case TRegDataType::rdBinary: {
                QStringList parts;
                for (char b : v.bytes)
                    parts << QStringLiteral("%1").arg(uchar(b), 2, 16, QLatin1Char('0'));
                text += QStringLiteral("hex:") + parts.join(QLatin1Char(','));
                break;
            }
            default:
                text += quote(v.text);
            }
            text += QLatin1Char('\n');
        }
    }
    return text;
}

// Reads what serialise writes for one value. The type words stand outside the quotes, so a plain
// string whose text is dword:1 is not taken for a number. On false v may be half filled, and parse
// throws it away.
bool parseValue(const QString &line, RegValue &v)
{
    qsizetype pos = 0;
    if (line.startsWith(QLatin1Char('@'))) {
        v.name.clear();
        pos = 1;
    } else if (!unquote(line, pos, v.name)) {
        return false;
    }
    if (pos >= line.size() || line.at(pos) != QLatin1Char('='))
        return false;
    ++pos;
    const QStringView rest = QStringView(line).mid(pos);
    if (rest.startsWith(QLatin1String("dword:"))) {
        bool ok = false;
        v.type = TRegDataType::rdInteger;
        // Read as unsigned first, because ffffffff does not fit a signed number; the cast then
        // brings back -1.
        v.number = qint32(rest.mid(6).toUInt(&ok, 16));
        return ok;
    }
    if (rest.startsWith(QLatin1String("hex:"))) {
        v.type = TRegDataType::rdBinary;
        v.bytes.clear();
        const QStringView hex = rest.mid(4);
        // Empty data is valid. Splitting it would give one empty part, which is no number, and the
        // value would be lost.
        if (hex.isEmpty())
            return true;
        for (QStringView part : hex.split(QLatin1Char(','))) {
            bool ok = false;
            const uint b = part.toUInt(&ok, 16);
            if (!ok || b > 255)
                return false;
            v.bytes.append(char(b));
        }
        return true;
    }
    if (rest.startsWith(QLatin1String("expand:"))) {
        v.type = TRegDataType::rdExpandString;
        // Steps over the seven characters of the type word, to the opening quote.
        qsizetype p = pos + 7;
        return unquote(line, p, v.text);
    }
    v.type = TRegDataType::rdString;
    return unquote(line, pos, v.text);
}

Hive parse(const QString &text)
{
    Hive hive;
    // Values that come before any section belong to the root key.
    RegKey *current = &hive.keys.front();
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // The pointer is set anew after each create, which may have moved the keys. A section
            // that appears twice goes on filling the same key.
            current = &hive.create(line.mid(1, line.size() - 2));
            continue;
        }
        RegValue v;
        if (parseValue(line, v)) {
            // Of two lines with the same name the later one wins, in the place of the first.
            if (RegValue *old = current->find(v.name))
                *old = v;
            else
                current->values.push_back(v);
        }
        // A line that does not read is left out rather than stopping the
        // whole store from loading.
    }
    return hive;
}

// What a root holds while it has no file. The driver entry is only in memory until the first write
// to that root saves it along with the change; from then on the file alone counts, so a deleted
// driver key does not come back.
Hive seededHive(HKEY root)
{
    Hive hive;
    if (root == HKEY_LOCAL_MACHINE) {
        RegKey &drivers = hive.create(OdbcDriversKey);
        RegValue v;
        v.name = BuiltInAccessDriverName;
        v.text = QStringLiteral("Installed");
        drivers.values.push_back(v);
    }
    return hive;
}

// ---------------------------------------------------------------------------
// The process-wide cache of the stores, with the file locking of writes.

struct Store
{
    // Tells whether hive still matches the file; both are used only with the store mutex held.
    TFileCache cache;
    Hive hive;
};

// Not recursive: code run inside inspect or modify must not call either of them again, or it waits
// for itself for good.
QMutex &storeMutex()
{
    static QMutex m;
    return m;
}

// Keyed by file name rather than by root. An entry is made at first use and filled by refreshed.
QHash<QString, Store> &stores()
{
    static QHash<QString, Store> s;
    return s;
}

QString rootName(HKEY root)
{
    switch (root) {
    case HKEY_CLASSES_ROOT: return QStringLiteral("HKEY_CLASSES_ROOT");
    case HKEY_LOCAL_MACHINE: return QStringLiteral("HKEY_LOCAL_MACHINE");
    case HKEY_USERS: return QStringLiteral("HKEY_USERS");
    case HKEY_CURRENT_CONFIG: return QStringLiteral("HKEY_CURRENT_CONFIG");
    default: return QStringLiteral("HKEY_CURRENT_USER");
    }
}

// The store of a root, read again when its file changed. Call with the
// store mutex held.
Store &refreshed(HKEY root)
{
    const QString file = TRegistry::StoreFileName(root);
    Store &store = stores()[file];
    QByteArray bytes;
    switch (store.cache.Refresh(file, bytes)) {
    case TFileCache::TRefresh::Current:
        break;
    case TFileCache::TRefresh::Missing:
        store.hive = seededHive(root);
        break;
    // Reads then find no keys but the root, and modify refuses to write: a change made to this
    // empty hive would replace whatever the file holds.
    case TFileCache::TRefresh::Unreadable:
        store.hive = Hive();
        break;
    case TFileCache::TRefresh::Read:
        store.hive = parse(QString::fromUtf8(bytes));
        break;
    }
    return store;
}

// Runs a change under the process lock and the lock file, on the file's
// current content, and writes the result. False when the store cannot be
// locked or written (the change is then not kept).
bool modify(HKEY root, const std::function<bool(Hive &)> &change)
{
    // The mutex comes before the lock file, so threads of this process queue here and one at a
    // time deals with other processes. Reads wait too while a write waits for the lock file.
    QMutexLocker lock(&storeMutex());
    const QString file = TRegistry::StoreFileName(root);
    const QString folder = QFileInfo(file).absolutePath();
    // The folder has to exist before the lock file can be created in it.
    if (!QDir().mkpath(folder))
        return false;
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QLockFile fileLock(file + QStringLiteral(".lock"));
    // Both times are in milliseconds: a lock file older than ten seconds may be taken over as left
    // behind, and a write gives up after waiting as long for a live one.
    fileLock.setStaleLockTime(10000);
    if (!fileLock.tryLock(10000))
        return false;
    // Only now, under the lock file, is the content sure to include the last write of another
    // process that takes the same lock.
    Store &store = refreshed(root);
    if (store.cache.Unreadable)
        return false;
    // The change works on a copy, so a failed write leaves the hive in memory equal to the file.
    Hive working = store.hive;
    // A change that returns false wants no write, and its copy is dropped. That still counts as
    // success, so callers who must tell "not found" from "done" keep a flag of their own.
    if (!change(working))
        return true;  // nothing to write
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // Narrowed before the content goes in, so the new file is not readable by others even for a
    // moment.
    out.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    out.write(serialise(working, rootName(root)).toUtf8());
    // Also reports an error of the write above; the old file then stays as it was.
    if (!out.commit())
        return false;
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    store.hive = std::move(working);
    // Records the file just written as the known one. It belongs with the line before it: cache
    // and hive must speak of the same content.
    store.cache.Written(file);
    return true;
}

// Runs a read on the current content.
template <class R>
R inspect(HKEY root, const std::function<R(Hive &)> &read)
{
    // The result is returned by value, and must not hold pointers into the hive, which another
    // thread may replace once the mutex is free. The callback should leave the hive as it is,
    // since nothing here saves it.
    QMutexLocker lock(&storeMutex());
    return read(refreshed(root).hive);
}

// Strips "\" at both ends only, so "\A\B\" becomes "A\B" and "\" becomes "", the root.
QString normalised(const QString &path)
{
    QString p = path;
    while (p.startsWith(QLatin1Char('\\')))
        p.remove(0, 1);
    while (p.endsWith(QLatin1Char('\\')))
        p.chop(1);
    return p;
}

} // namespace

// ===========================================================================

QString TRegistry::StoreFileName(HKEY root)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Quorvale/")
           + rootName(root) + QStringLiteral(".ini");
}

TRegistry::TRegistry(quint32 access) : Access(access) {}

TRegistry::~TRegistry() = default;

void TRegistry::SetRootKey(HKEY root)
{
    // The open path belongs to the old root and would name some other key, or none, under the new
    // one.
    CloseKey();
    m_root = root;
}

// With "A\B" open, "C" gives "A\B\C", "\C" gives "C" and "" gives "A\B" itself.
QString TRegistry::resolve(const QString &key) const
{
    if (key.startsWith(QLatin1Char('\\')) || m_currentPath.isEmpty())
        return normalised(key);
    const QString rest = normalised(key);
    return rest.isEmpty() ? m_currentPath : m_currentPath + QLatin1Char('\\') + rest;
}

// Changes the object only on success: when it returns false, the key opened before stays open with
// its flags.
bool TRegistry::OpenKey(const QString &key, bool canCreate)
{
    const QString path = resolve(key);
    // Paths are written into the section line without escapes, so a line break in one would tear
    // the file's structure apart.
    for (QChar c : path)
        if (c.unicode() < 0x20)
            return false;
    bool exists = inspect<bool>(m_root, [&](Hive &h) { return h.find(path) != nullptr; });
    if (!exists && canCreate)
        exists = modify(m_root, [&](Hive &h) {
            // Looked up again under the lock file, since another process may have made the key
            // after the check above. Returning false then skips the write, and modify still
            // reports success.
            if (h.find(path))
                return false;
            h.create(path);
            return true;
        });
    if (!exists)
        return false;
    m_currentPath = path;
    m_open = true;
    m_readOnly = false;
    return true;
}

bool TRegistry::OpenKeyReadOnly(const QString &key)
{
    if (!OpenKey(key, false))
        return false;
    m_readOnly = true;
    return true;
}

// The value methods go by m_currentPath alone, so after this they work on the values of the root
// key.
void TRegistry::CloseKey()
{
    m_currentPath.clear();
    m_open = false;
    m_readOnly = false;
}

// A key that is already there gives true as well, without a write. The open key stays the same.
bool TRegistry::CreateKey(const QString &key)
{
    const QString path = resolve(key);
    if (path.isEmpty())
        return false;
    for (QChar c : path)
        if (c.unicode() < 0x20)
            return false;
    return modify(m_root, [&](Hive &h) {
        if (h.find(path))
            return false;
        h.create(path);
        return true;
    });
}

// False for the root and for a key that does not exist. An object that has the deleted key open
// keeps its path; its next value write creates the key again.
bool TRegistry::DeleteKey(const QString &key)
{
    const QString path = resolve(key);
    if (path.isEmpty())
        return false;
    // Needed beside modify's result, which is true even when there was nothing to delete.
    bool found = false;
    const bool written = modify(m_root, [&](Hive &h) {
        const auto before = h.keys.size();
        std::erase_if(h.keys, [&](const RegKey &k) {
            return k.path.compare(path, Qt::CaseInsensitive) == 0 || isBelow(k.path, path);
        });
        found = h.keys.size() != before;
        return found;
    });
    return written && found;
}

bool TRegistry::KeyExists(const QString &key) const
{
    const QString path = resolve(key);
    return inspect<bool>(m_root, [&](Hive &h) { return h.find(path) != nullptr; });
}

// Lists direct children only. With "A" open, "A\B" leaves "B" and is listed, while "A\B\C" leaves
// "B\C" and is passed over.
QStringList TRegistry::GetKeyNames() const
{
    const QString path = m_currentPath;
    return inspect<QStringList>(m_root, [&](Hive &h) {
        QStringList names;
        for (const RegKey &k : h.keys) {
            if (!isBelow(k.path, path))
                continue;
            const QString rest = path.isEmpty() ? k.path : k.path.mid(path.size() + 1);
            if (!rest.contains(QLatin1Char('\\')))
                names << rest;
        }
        return names;
    });
}

QStringList TRegistry::GetValueNames() const
{
    const QString path = m_currentPath;
    return inspect<QStringList>(m_root, [&](Hive &h) {
        QStringList names;
        if (RegKey *k = h.find(path))
            for (const RegValue &v : k->values)
                names << v.name;
        return names;
    });
}

bool TRegistry::ValueExists(const QString &name) const
{
    return GetDataType(name) != TRegDataType::rdUnknown;
}

// A missing key and a missing value both give rdUnknown, which ValueExists relies on.
TRegDataType TRegistry::GetDataType(const QString &name) const
{
    const QString path = m_currentPath;
    return inspect<TRegDataType>(m_root, [&](Hive &h) {
        RegKey *k = h.find(path);
        RegValue *v = k ? k->find(name) : nullptr;
        return v ? v->type : TRegDataType::rdUnknown;
    });
}

bool TRegistry::DeleteValue(const QString &name)
{
    if (m_readOnly)
        return false;
    const QString path = m_currentPath;
    bool found = false;
    const bool written = modify(m_root, [&](Hive &h) {
        RegKey *k = h.find(path);
        if (!k)
            return false;
        const auto before = k->values.size();
        std::erase_if(k->values, [&](const RegValue &v) { return v.name.compare(name, Qt::CaseInsensitive) == 0; });
        found = k->values.size() != before;
        return found;
    });
    return written && found;
}

namespace {

// A copy of the value, or nothing.
std::optional<RegValue> readValue(HKEY root, const QString &path, const QString &name)
{
    return inspect<std::optional<RegValue>>(root, [&](Hive &h) -> std::optional<RegValue> {
        RegKey *k = h.find(path);
        RegValue *v = k ? k->find(name) : nullptr;
        if (!v)
            return std::nullopt;
        // A copy, so the readers below can test and use it after the mutex is released.
        return *v;
    });
}

[[noreturn]] void raiseGet(const QString &name)
{
    throw ERegistryException(QStringLiteral("Failed to get data for '%1'").arg(name));
}

[[noreturn]] void raiseType(const QString &name)
{
    throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
}

} // namespace

QString TRegistry::ReadString(const QString &name) const
{
    const auto v = readValue(m_root, m_currentPath, name);
    // A missing value is no error here, unlike in the number readers, which call raiseGet.
    if (!v)
        return QString();
    if (v->type != TRegDataType::rdString && v->type != TRegDataType::rdExpandString)
        raiseType(name);
    return v->text;
}

int TRegistry::ReadInteger(const QString &name) const
{
    const auto v = readValue(m_root, m_currentPath, name);
    if (!v)
        raiseGet(name);
    if (v->type != TRegDataType::rdInteger)
        raiseType(name);
    return v->number;
}

bool TRegistry::ReadBool(const QString &name) const
{
    return ReadInteger(name) != 0;
}

double TRegistry::ReadFloat(const QString &name) const
{
    const auto v = readValue(m_root, m_currentPath, name);
    if (!v)
        raiseGet(name);
    // A double is stored as its raw bytes, so the length must match before they are copied; any
    // other binary value raises.
    if (v->type != TRegDataType::rdBinary || v->bytes.size() != int(sizeof(double)))
        raiseType(name);
    double d = 0;
    std::memcpy(&d, v->bytes.constData(), sizeof d);
    return d;
}

// Either bar is enough: a key opened read-only, or an Access without the bit 0x0002. KEY_WRITE
// (0x20006) has that bit, KEY_READ (0x20019) does not. Access is public and is looked at on each
// write, so a later change of it counts.
void TRegistry::checkWritable(const QString &name) const
{
    if (m_readOnly || !(Access & 0x0002))
        throw ERegistryException(QStringLiteral("Failed to set data for '%1'").arg(name));
}

namespace {

// The common end of the single-value writers, which call checkWritable first. It creates the key
// if it has been deleted since it was opened, and turns a failed modify into the exception the
// header promises.
void writeValue(HKEY root, const QString &path, const RegValue &value)
{
    const bool ok = modify(root, [&](Hive &h) {
        RegKey &k = h.create(path);
        if (RegValue *old = k.find(value.name)) {
            // Writing "path" over "Path" changes type and data but leaves the name "Path".
            const QString spelling = old->name;  // the value keeps its first spelling
            *old = value;
            old->name = spelling;
        } else {
            k.values.push_back(value);
        }
        return true;
    });
    if (!ok)
        throw ERegistryException(QStringLiteral("Failed to set data for '%1'").arg(value.name));
}

} // namespace

void TRegistry::WriteString(const QString &name, const QString &value)
{
    checkWritable(name);
    RegValue v;
    v.name = name;
    v.type = TRegDataType::rdString;
    v.text = value;
    writeValue(m_root, m_currentPath, v);
}

void TRegistry::WriteInteger(const QString &name, int value)
{
    checkWritable(name);
    RegValue v;
    v.name = name;
    v.type = TRegDataType::rdInteger;
    v.number = value;
    writeValue(m_root, m_currentPath, v);
}

void TRegistry::WriteBool(const QString &name, bool value)
{
    WriteInteger(name, value ? 1 : 0);
}

// Stores the bytes in the machine's own order, as ReadFloat takes them back. The check for write
// access happens in WriteBinaryData.
void TRegistry::WriteFloat(const QString &name, double value)
{
    QByteArray bytes(sizeof value, Qt::Uninitialized);
    std::memcpy(bytes.data(), &value, sizeof value);
    WriteBinaryData(name, bytes);
}

void TRegistry::WriteBinaryData(const QString &name, const QByteArray &value)
{
    checkWritable(name);
    RegValue v;
    v.name = name;
    v.type = TRegDataType::rdBinary;
    v.bytes = value;
    writeValue(m_root, m_currentPath, v);
}

void TRegistry::ReplaceValuesWithStrings(const QStringList &names, const QStringList &texts)
{
    // Serves the error messages only; it is "" when the list is empty.
    const QString first = names.value(0);
    checkWritable(first);
    const QString path = m_currentPath;
    const bool ok = modify(m_root, [&](Hive &h) {
        RegKey &k = h.create(path);
        std::vector<RegValue> values;
        for (qsizetype i = 0; i < names.size(); ++i) {
            RegValue v;
            v.name = names.at(i);
            v.type = TRegDataType::rdString;
            // A text list shorter than the names gives "" for the rest.
            v.text = texts.value(i);
            values.push_back(std::move(v));
        }
        // Names that differ only in case count as the same, so a new spelling alone is not saved.
        // Length and order do matter. An empty list for a key that does not exist also compares
        // equal, and the key created in the working copy is then dropped with it.
        const auto same = [](const RegValue &a, const RegValue &b) {
            return a.type == b.type && a.text == b.text && a.name.compare(b.name, Qt::CaseInsensitive) == 0;
        };
        // An unchanged list costs no write (a session opened again while
        // already first on its list).
        if (std::equal(values.begin(), values.end(), k.values.begin(), k.values.end(), same))
            return false;
        // The whole list is replaced, so the values take the names as given here, where writeValue
        // would keep the old spelling.
        k.values = std::move(values);
        return true;
    });
    if (!ok)
        throw ERegistryException(QStringLiteral("Failed to set data for '%1'").arg(first));
}
