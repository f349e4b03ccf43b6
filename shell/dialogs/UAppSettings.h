// The start dialog's setting: whether it comes up at start. Kept inverted in
// the current user's registry, "Software\Quorvale\Tarnwick" "NotShowLaunch".
#pragma once

class TAppSettings
{
public:
    TAppSettings() = delete;

    static bool ShowLaunch();
    static void SetShowLaunch(bool show);
    // ShowLaunch := not the stored value read as a Boolean (false when
    // missing or unreadable; a missing value is created empty).
    static void Load();
    // Stores "-1" or "0" of not ShowLaunch.
    static void Save();
};
