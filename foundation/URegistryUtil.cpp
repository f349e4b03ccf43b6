/*
 * Reads and writes single string values under HKEY_CURRENT_USER, turning registry exceptions into
 * an empty result or a skipped write.
 */
#include "foundation/URegistryUtil.h"

#include "platform/registry/Registry.h"

QString ReadUserRegString(const QString &keyPath, const QString &valueName)
{
    try {
        TRegistry reg(KEY_ALL_ACCESS);
        reg.SetRootKey(HKEY_CURRENT_USER);
        // The true creates a missing key, so even a read asks for full access.
        if (!reg.OpenKey(keyPath, true))
            return QString();
        if (reg.ValueExists(valueName))
            return reg.ReadString(valueName);
        // Reached only when the value is missing, so an existing one is not overwritten.
        reg.WriteString(valueName, QString());
    } catch (const std::exception &) {
        // a value of another type or a store that cannot be written
    }
    return QString();
}

void WriteUserRegString(const QString &keyPath, const QString &valueName, const QString &text)
{
    try {
        TRegistry reg(KEY_ALL_ACCESS);
        reg.SetRootKey(HKEY_CURRENT_USER);
        if (reg.OpenKey(keyPath, true))
            reg.WriteString(valueName, text);
    } catch (const std::exception &) {
    }
}
