/*
 * Keeps one fetch size for the whole process in an atomic integer, so threads can read it while
 * Load or SetReadBuffer replaces it.
 */
#include "database/UDBReadSettings.h"

#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "foundation/USystemUtil.h"

#include <atomic>

namespace {
std::atomic<int> &Buffer()
{
    static std::atomic<int> value{50};
    return value;
}
} // namespace

int TDBReadSettings::ReadBuffer()
{
    return Buffer().load();
}

void TDBReadSettings::SetReadBuffer(int value)
{
    Buffer().store(value);
}

void TDBReadSettings::Load()
{
    // Without a settings file this default is stored, replacing a value set earlier.
    int value = 50;
    const QString file = AppDataSubFolder(QStringLiteral("Tarnwick")) + QStringLiteral("config.ini");
    if (FileExists(file)) {
        TIniFile ini(file);
        value = ini.ReadInteger(QStringLiteral("DBRead"), QStringLiteral("ReadBuffer"), 50);
        // A 50 counts as not set, even when written explicitly: [DBRead] 50 with [Unload] 200
        // gives 200.
        if (value == 50)
            value = ini.ReadInteger(QStringLiteral("Unload"), QStringLiteral("ReadBuffer"), 50);
    }
    Buffer().store(value);
}
