/*
 * Reads and writes a project's settings as keys in the sections of an INI file, and supplies the
 * texts of the lists they are chosen from. Types and sizes are stored as list indexes, so the
 * order of the texts is part of the file format: a new entry in the middle would change the
 * meaning of stored projects. Reading and writing have to agree on section and key names.
 */
#include "dormant/new_project_settings.h"

#include "platform/ini_file.h"

#include <cstdio>

namespace dormant {
namespace {

std::string Key(const char* prefix, int index)
{
    // Key("CS", 2) gives "CS2".
    return prefix + std::to_string(index);
}

} // namespace

NewProjectSettings ReadNewProjectSettings(const std::filesystem::path& targetFile)
{
    const platform::IniFile file(targetFile);
    NewProjectSettings settings;
    settings.mainFile = file.ReadString("INI", "MAIN_FILE");
    settings.openFile = file.ReadString("INI", "OPEN_FILE");
    for (int i = 0; i < 4; ++i) {
        settings.includeFiles[size_t(i)] = file.ReadString("EXT_CODE", Key("CS", i));
        settings.segmentTypes[size_t(i)] = int(file.ReadInt("EXT_CODE", Key("TYPE_CS", i), 0));
        // 8 is the index of the last size, "64 M Bits".
        settings.segmentSizes[size_t(i)] = int(file.ReadInt("EXT_CODE", Key("SIZE_CS", i), 8));
    }
    settings.internalType = int(file.ReadInt("INT_CODE", "TYPE", 0));
    settings.asmSelection = int(file.ReadInt("INT_CODE", "ASM_SEL", 0));
    settings.romSelection = int(file.ReadInt("INT_CODE", "ROM_SEL", 0));
    return settings;
}

bool WriteNewProjectSettings(const std::filesystem::path& targetFile, const NewProjectSettings& settings)
{
    platform::IniFile file(targetFile);
    // The first failed write stops all that follow, here and below, and makes the result false.
    bool ok = file.WriteString("INI", "MAIN_FILE", settings.mainFile)
        && file.WriteString("INI", "OPEN_FILE", settings.openFile);
    for (int i = 0; i < 4 && ok; ++i)
        ok = file.WriteString("EXT_CODE", Key("CS", i), settings.includeFiles[size_t(i)])
            && file.WriteString("EXT_CODE", Key("TYPE_CS", i), std::to_string(settings.segmentTypes[size_t(i)]))
            && file.WriteString("EXT_CODE", Key("SIZE_CS", i), std::to_string(settings.segmentSizes[size_t(i)]));
    return ok && file.WriteString("INT_CODE", "TYPE", std::to_string(settings.internalType))
        && file.WriteString("INT_CODE", "ASM_SEL", std::to_string(settings.asmSelection))
        && file.WriteString("INT_CODE", "ROM_SEL", std::to_string(settings.romSelection));
}

std::vector<std::string> SegmentTypeTexts(int segment)
{
    std::vector<std::string> texts = {"8 M Bits", "16 M Bits", "32 M Bits"};
    // Segment 0 has no fourth type, so index 3 is valid for segments 1 to 3 only.
    if (segment > 0)
        texts.push_back("64 M Bits");
    return texts;
}

std::vector<std::string> SegmentSizeTexts()
{
    return {"0 M Bits", "4 M Bits", "8 M Bits", "12 M Bits", "16 M Bits",
            "24 M Bits", "32 M Bits", "48 M Bits", "64 M Bits"};
}

std::vector<std::string> SystemCodeTexts(const std::filesystem::path& deviceSettingsFile)
{
    const long count = platform::IniFile(deviceSettingsFile).ReadInt("INI", "SYSTEM_CODE", 0);
    std::vector<std::string> texts;
    // A count below 2 gives an empty list, which makes the new project dialog disable the system
    // code choice. A count of 3 gives the suffixes 001 to 003. The limit of 999 keeps the number
    // at three digits, so the text fits the buffer.
    for (long i = 1; count >= 2 && i <= count && i <= 999; ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "TL310_%03ld", i);
        texts.push_back(text);
    }
    return texts;
}

} // namespace dormant
