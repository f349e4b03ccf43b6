/*
 * Keeps a short list of file names as numbered text values under one key of HKEY_CURRENT_USER.
 * Nothing is cached: Items reads the key afresh, and Add and Remove change that copy and hand it
 * to Store, which writes the whole list back. With an empty key path the list reads as empty and
 * changes are dropped.
 */
#include "convert/URecentFileList.h"
#include "foundation/URegistryKeys.h"

#include "platform/registry/Registry.h"

TRecentFileList::TRecentFileList(const QString &keyPath) : FKeyPath(keyPath) {}

TRecentFileList::~TRecentFileList() = default;

QString TRecentFileList::SessionListKey(const QString &subKey)
{
    return ProgramRegistryKey() + QLatin1Char('\\') + subKey;
}

QStringList TRecentFileList::Items() const
{
    QStringList files;
    if (FKeyPath.isEmpty())
        return files;
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_CURRENT_USER);
    if (!reg.OpenKeyReadOnly(FKeyPath))
        return files;
    // The first missing or non-text number ends the list: with "0", "1" and "3" stored, "3" is not
    // reached.
    for (int i = 0; i < Capacity; ++i) {
        const QString name = QString::number(i);
        if (!reg.ValueExists(name) || reg.GetDataType(name) != TRegDataType::rdString)
            break;
        const QString file = reg.ReadString(name);
        if (!file.isEmpty() && !files.contains(file))
            files.append(file);
    }
    return files;
}

void TRecentFileList::Store(const QStringList &files) const
{
    TRegistry reg;
    reg.SetRootKey(HKEY_CURRENT_USER);
    if (!reg.OpenKey(FKeyPath, true))
        return;
    // The whole list in one write: each write of the store is a locked,
    // synced and renamed file.
    QStringList names;
    // The cut falls on the oldest entries: with a Capacity of 10, an eleventh file pushes out the
    // last one.
    const QStringList kept = files.mid(0, Capacity);
    for (int i = 0; i < kept.size(); ++i)
        names << QString::number(i);
    reg.ReplaceValuesWithStrings(names, kept);
}

void TRecentFileList::Add(const QString &fileName)
{
    if (FKeyPath.isEmpty() || fileName.isEmpty())
        return;
    QStringList files = Items();
    files.removeAll(fileName);
    files.prepend(fileName);
    Store(files);
}

void TRecentFileList::Remove(const QString &fileName)
{
    if (FKeyPath.isEmpty())
        return;
    QStringList files = Items();
    // An unknown name removes nothing, so the registry is not written.
    if (files.removeAll(fileName) > 0)
        Store(files);
}

void TRecentFileList::Clear()
{
    if (!FKeyPath.isEmpty())
        Store(QStringList());
}
