/*
 * Chooses the version text from the device settings and passes it to SetApplicationVersion. A
 * non-empty TITLE is used when VERSION equals kDefaultVersionText; otherwise that default stands.
 */
#include "settings/version_text.h"

#include "paths/app_message.h"
#include "platform/no_case.h"

namespace shell {

std::string ReadVersionText(const platform::IniFile& device)
{
    if (platform::EqualsNoCase(device.ReadString("INI", "VERSION"), kDefaultVersionText)) {
        std::string title = device.ReadString("INI", "TITLE");
        if (!title.empty())
            return title;
    }
    return kDefaultVersionText;
}

void LoadApplicationVersion(const platform::IniFile& device)
{
    SetApplicationVersion(ReadVersionText(device));
}

} // namespace shell
