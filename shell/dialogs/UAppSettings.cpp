/*
 * Keeps the start dialog's show flag in memory, true until Load or SetShowLaunch changes it; only
 * Load and Save touch the registry.
 */
#include "shell/dialogs/UAppSettings.h"
#include "foundation/URegistryKeys.h"

#include "platform/rtl/SysUtils.h"
#include "foundation/URegistryUtil.h"

namespace {

bool &showLaunch()
{
    static bool value = true;
    return value;
}

const QString Key = ProgramRegistryKey();
const QString Value = QStringLiteral("NotShowLaunch");

} // namespace

bool TAppSettings::ShowLaunch()
{
    return showLaunch();
}

void TAppSettings::SetShowLaunch(bool show)
{
    showLaunch() = show;
}

void TAppSettings::Load()
{
    // A stored "-1" reads as true, so ShowLaunch becomes false.
    showLaunch() = !StrToBoolDef(ReadUserRegString(Key, Value), false);
}

void TAppSettings::Save()
{
    WriteUserRegString(Key, Value, BoolToStr(!showLaunch()));
}
