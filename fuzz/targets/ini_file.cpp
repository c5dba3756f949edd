// INI files: the input read as a settings file (every section, key and
// integer, and the first key of the first sections as the program reads its
// settings, a key at a time), then written to as the program writes its
// settings. A key read alone must read as in the whole file's read, a value
// written must read back as written, and the other sections must keep their
// entries.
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
    // A file just written is read again at each key: a few keys are enough.
    constexpr size_t kKeysReadAlone = 8;
    for (size_t i = 0; i < sections.size(); ++i) {
        const platform::IniEntries entries = snapshot.ReadSection(sections[i]);
        for (const auto& [key, value] : entries) {
            snapshot.ReadString(sections[i], key);
            snapshot.ReadInt(sections[i], key, -1);
        }
        if (i < kKeysReadAlone && !entries.empty() &&
            platform::IniFile(path).ReadString(sections[i], entries.front().first) !=
                snapshot.ReadString(sections[i], entries.front().first))
            __builtin_trap();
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
