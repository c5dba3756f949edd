/*
 * Reads a section of a Lu source as plain lines and tells whether a section exists, opening the
 * file anew on each call.
 */
#include "lu_project/lu_source_lists.h"

#include "platform/ini_file.h"
#include "platform/no_case.h"

#include <algorithm>

namespace shell {

std::vector<std::string> ReadLuSection(const std::filesystem::path& luSource, std::string_view section)
{
    std::vector<std::string> lines;
    // An entry without a key comes back as its bare value, while a keyed one is joined again with
    // '='.
    for (const auto& [key, value] : platform::IniFile(luSource).ReadSection(section))
        lines.push_back(key.empty() ? value : key + "=" + value);
    return lines;
}

bool HasLuSection(const std::filesystem::path& luSource, std::string_view section)
{
    const std::vector<std::string> names = platform::IniFile(luSource).SectionNames();
    return std::any_of(names.begin(), names.end(),
                       [section](const std::string& name) { return platform::EqualsNoCase(name, section); });
}

} // namespace shell
