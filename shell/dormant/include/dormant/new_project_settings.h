// What the New Project dialog (dialog 210) reads from and writes to the
// build target's file, and the texts of its lists. Nothing in the program
// opens it.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace dormant {

struct NewProjectSettings {
    std::string mainFile;          // [INI] MAIN_FILE
    std::string openFile;          // [INI] OPEN_FILE
    std::array<std::string, 4> includeFiles;  // [EXT_CODE] CS0-CS3
    std::array<int, 4> segmentTypes{};        // [EXT_CODE] TYPE_CS%d: list indexes
    std::array<int, 4> segmentSizes{8, 8, 8, 8}; // [EXT_CODE] SIZE_CS%d: list indexes, 8 when absent
    int internalType = 0;          // [INT_CODE] TYPE
    int asmSelection = 0;          // [INT_CODE] ASM_SEL
    int romSelection = 0;          // [INT_CODE] ROM_SEL
};

NewProjectSettings ReadNewProjectSettings(const std::filesystem::path& targetFile);
// False when the file could not be written.
bool WriteNewProjectSettings(const std::filesystem::path& targetFile, const NewProjectSettings& settings);

// "8 M Bits", "16 M Bits", "32 M Bits", and "64 M Bits" for CS1 to CS3.
std::vector<std::string> SegmentTypeTexts(int segment);
// "0 M Bits" to "64 M Bits".
std::vector<std::string> SegmentSizeTexts();
// "TL310_001" up to the [INI] SYSTEM_CODE count of the device settings
// file; a count below 2 gives none.
std::vector<std::string> SystemCodeTexts(const std::filesystem::path& deviceSettingsFile);

} // namespace dormant
