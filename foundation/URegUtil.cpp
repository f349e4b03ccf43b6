/*
 * Lists value names under HKEY_LOCAL_MACHINE; the overload that fills a list relies on the one
 * returning names, where a registry exception ends as an empty result.
 */
#include "foundation/URegUtil.h"

#include "platform/rtl/Classes.h"
#include "platform/registry/Registry.h"

QStringList ReadMachineRegValueNames(const QString &keyPath)
{
    try {
        TRegistry reg(KEY_READ);
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        if (reg.OpenKeyReadOnly(keyPath))
            return reg.GetValueNames();
    } catch (const std::exception &) {
    }
    return {};
}

void ReadMachineRegValueNames(const QString &keyPath, TStringList &list)
{
    list.Clear();
    list.AddStrings(ReadMachineRegValueNames(keyPath));
}
