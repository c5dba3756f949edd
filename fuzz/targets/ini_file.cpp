// INI files: the input read as a settings file (every section, key and
// integer), then written to as the program writes its settings. A value
// written must read back as written, and the other sections must keep
// their entries.
#include "fuzz_workspace.h"

#include "platform/ini_file.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Workspace& workspace = fuzz::Workspace::Get();
    const std::filesystem::path path = workspace.StartInput("FUZZ.INI", fuzz::AsText(data, size));

    platform::IniFile ini(path);
    const platform::IniSnapshot snapshot = ini.Snapshot();
    const std::vector<std::string> sections = snapshot.SectionNames();
    for (const std::string& section : sections) {
        for (const auto& [key, value] : snapshot.ReadSection(section)) {
            snapshot.ReadString(section, key);
            snapshot.ReadInt(section, key, -1);
        }
    }

    const std::string section = sections.empty() ? "Fuzz" : sections.front();
    const std::string other = sections.size() > 1 ? sections.back() : std::string();
    const platform::IniEntries otherBefore = other.empty() ? platform::IniEntries() : snapshot.ReadSection(other);
    if (ini.WriteString(section, "FuzzKey", "written value")) {
        if (ini.ReadString(section, "FuzzKey") != "written value")
            __builtin_trap();
        if (!other.empty() && other != section && ini.ReadSection(other) != otherBefore)
            __builtin_trap();
    }
    ini.DeleteKey(section, "FuzzKey");
    ini.ReplaceSection("Replaced", {{"A", "1"}, {"B", "2"}});
    if (!sections.empty())
        ini.DeleteSection(sections.front());
    return 0;
}
