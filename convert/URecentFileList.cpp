#include "convert/URecentFileList.h"
#include "foundation/URegistryKeys.h"

#include "platform/registry/Registry.h"

TRecentFileList::TRecentFileList(const QString &KeyPath) : FKeyPath(KeyPath) {}

TRecentFileList::~TRecentFileList() = default;

QString TRecentFileList::SessionListKey(const QString &SubKey)
{
    return ProgramRegistryKey() + QLatin1Char('\\') + SubKey;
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

void TRecentFileList::Store(const QStringList &Files) const
{
    TRegistry reg;
    reg.SetRootKey(HKEY_CURRENT_USER);
    if (!reg.OpenKey(FKeyPath, true))
        return;
    // The whole list in one write: each write of the store is a locked,
    // synced and renamed file.
    QStringList names;
    const QStringList kept = Files.mid(0, Capacity);
    for (int i = 0; i < kept.size(); ++i)
        names << QString::number(i);
    reg.ReplaceValuesWithStrings(names, kept);
}

void TRecentFileList::Add(const QString &FileName)
{
    if (FKeyPath.isEmpty() || FileName.isEmpty())
        return;
    QStringList files = Items();
    files.removeAll(FileName);
    files.prepend(FileName);
    Store(files);
}

void TRecentFileList::Remove(const QString &FileName)
{
    if (FKeyPath.isEmpty())
        return;
    QStringList files = Items();
    if (files.removeAll(FileName) > 0)
        Store(files);
}

void TRecentFileList::Clear()
{
    if (!FKeyPath.isEmpty())
        Store(QStringList());
}
