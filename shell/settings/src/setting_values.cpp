/*
 * Turns words from the settings files into numbers, ignoring case. Text that is not recognised
 * gives the caller's default in ParseProtectMode and the answer chosen by `mode` in
 * ReadYesNoSetting.
 */
#include "settings/setting_values.h"

#include "platform/no_case.h"

namespace shell {

int ParseProtectMode(std::string_view text, int defaultValue)
{
    using platform::EqualsNoCase;
    if (EqualsNoCase(text, "Enable"))
        return 0;
    if (EqualsNoCase(text, "Disable"))
        return 1;
    if (EqualsNoCase(text, "Once"))
        return 2;
    // The misspelt form is what older settings files hold.
    if (EqualsNoCase(text, "Waring") || EqualsNoCase(text, "Warning"))
        return 3;
    return defaultValue;
}

int ReadYesNoSetting(std::string_view section, std::string_view key, platform::IniFile& file, int mode)
{
    std::string value = file.ReadString(section, key);
    if (platform::EqualsNoCase(value, "YES"))
        return 1;
    if (platform::EqualsNoCase(value, "NO"))
        return 0;
    // Reached for a missing key and for a value such as "maybe" alike, so the two writing modes
    // also replace an unrecognised value.
    switch (mode) {
    case kYesNoDefaultYes:
        return 1;
    case kYesNoWriteNo:
        file.WriteString(section, key, "NO");
        return 0;
    case kYesNoWriteYes:
        file.WriteString(section, key, "YES");
        return 1;
    default:
        return 0;
    }
}

} // namespace shell
