/*
 * Keeps a short list of file paths in the registry, newest first. Each addition reads the stored
 * list, moves the path to the front, trims the end and writes the numbered values back, so no copy
 * stays in memory between calls.
 */
#include "shell/sql/USqlMruList.h"
#include "foundation/URegistryKeys.h"

#include "platform/registry/Registry.h"

const QString TSqlMruList::RegistryKey = ProgramRegistryKey() + QStringLiteral("\\SqlFileList");

TSqlMruList::TSqlMruList() = default;

TSqlMruList::~TSqlMruList() = default;

QStringList TSqlMruList::Items() const
{
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_CURRENT_USER);
    QStringList items;
    if (!reg.OpenKeyReadOnly(RegistryKey))
        return items;
    // The first missing number ends the list, while an empty value is merely skipped.
    for (int i = 1; i <= MaxItems; ++i) {
        const QString name = QString::number(i);
        if (!reg.ValueExists(name))
            break;
        const QString file = reg.ReadString(name);
        if (!file.isEmpty())
            items << file;
    }
    return items;
}

void TSqlMruList::AddFile(const QString &fileName)
{
    if (fileName.isEmpty())
        return;
    QStringList items = Items();
    // Linux paths differ by letter case, so only the same spelling is one entry.
    items.removeAll(fileName);
    items.prepend(fileName);
    while (items.size() > MaxItems)
        items.removeLast();
    write(items);
}

void TSqlMruList::write(const QStringList &items) const
{
    TRegistry reg;
    reg.SetRootKey(HKEY_CURRENT_USER);
    if (!reg.OpenKey(RegistryKey, true))
        return;
    // Goes through all the numbers, not just the filled ones: with three items, leftover values
    // "4" to "10" are deleted.
    for (int i = 1; i <= MaxItems; ++i) {
        const QString name = QString::number(i);
        if (i <= items.size())
            reg.WriteString(name, items[i - 1]);
        else if (reg.ValueExists(name))
            reg.DeleteValue(name);
    }
}
