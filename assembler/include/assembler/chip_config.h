// The device an assembly is for: its section of the device settings file
// VARLO40K.INI, the code image set up for it, and the PROGRAM resource list
// that follows the CHIP statement.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class IniFile;
}

namespace assembler {

struct AsmState;

inline constexpr uint32_t kMaxRamSize = 512;
inline constexpr uint32_t kMaxRomSize = 0x1000000;
inline constexpr uint32_t kMaxCodeSize = 0x40000;
// The family keyword table that every chip of the system uses.
inline constexpr uint32_t kFamilyTableId = 36;

// One entry of the PROGRAM resource list: a file the report step converts
// and merges behind the program.
struct ProgramResource {
    std::string name;          // as written in the source
    uint32_t position = 0;     // packed source position of its line
    std::optional<uint32_t> startAddress; // set when merged
    uint32_t references = 0;   // play operands waiting for the start address (a reference list)
};

// Reset before every assembly. ROM and CODE size and the device name live
// in the code image state (CodeImageState) that the emitters read.
struct ChipConfig {
    uint32_t ramSize = 0;
    uint32_t chipDefined = 0;  // 0 before CHIP, else the family table's id
    std::string cpuType;       // names the .SYM / .BOL of the instruction set
    std::string preIncludeName;
    int32_t audioMode = 0;     // PLAY_USED
    std::vector<ProgramResource> resources;
};

// What a device section holds, read and checked.
struct DeviceSettings {
    std::string deviceName;    // in capitals
    std::string cpuType;
    uint32_t ramSize = 0;
    uint32_t romSize = 0;
    uint32_t codeSize = 0;     // not yet reduced to the ROM size
    int32_t audioMode = 0;
    bool audioModeHasTrailingText = false;
    std::string preIncludeName;
};

// The device settings file in the program folder.
std::filesystem::path DeviceSettingsPath();

// A size key: a decimal number (leading digits, the rest ignored) whose
// last character K or M (any case) multiplies it by 1024 or 1048576.
// Nothing when the number or its product does not fit in 64 bits.
std::optional<uint64_t> ReadSizeSetting(const platform::IniFile& ini, std::string_view section,
                                        std::string_view key, uint64_t defaultValue);
std::optional<uint64_t> ParseSizeSetting(std::string_view text);

// PLAY_USED: a signed decimal number, 0 when empty; `trailing` tells
// whether characters followed it.
int32_t ParsePlayUsed(std::string_view text, bool& trailing);

// Reads the device's section. On failure answers nothing and sets `error`
// to the error-table index to raise (A0082 or A0077).
std::optional<DeviceSettings> ReadDeviceSettings(const platform::IniFile& ini, std::string_view deviceName,
                                                 int& error);

// What the chip set-up needs from the instruction-set and symbol layers.
class ChipSetup {
public:
    virtual ~ChipSetup() = default;
    // Compiles <cpuType>.SYM of the program folder in memory when it is
    // present (its .BOL is brought up to date when the folder allows), else
    // loads <cpuType>.BOL; false when no instruction set can be loaded.
    virtual bool LoadInstructionSet(AsmState& state, std::string_view cpuType) = 0;
    // Enters the chip's keyword tables (from state.chip.chipDefined) and the
    // chip's names, and sets the text symbol "@VRL_CPU_NAME" to the device name.
    virtual void ApplyChipTables(AsmState& state) = 0;
};

// The CHIP statement's work once its device name has been read (and the
// statement layer has checked that nothing follows it): reads the device
// section, loads the instruction set, clears the code image for the device
// and applies the settings. A second CHIP raises A0083; every failure is
// fatal (A0082, A0077). True when the device is set up.
bool ConfigureChip(AsmState& state, std::string_view deviceName, ChipSetup& setup);

// The device's pre-include file in the program folder, which the statement
// layer then assembles in place. A missing TEST_CODE or file is fatal.
std::optional<std::filesystem::path> FindPreInclude(AsmState& state);

// ClearCodeImage: the code records and page words of the code area and of
// every address where an earlier build wrote a record (data words past CODE
// SIZE keep records too, a link brings them from module files, and another
// device had another code area), the used-block bitmap and the ROM words of
// the ROM area.
void ClearCodeImage(AsmState& state);

// A line of the resource list after CHIP that names a file. True when the
// name is "Program" (any case), which ends the list. A name already listed
// (without regard to case) reports A0123 and is not added again.
bool AddProgramResource(AsmState& state, std::string_view name, uint32_t position);

// The 0-based index of a listed resource by its name (without regard to
// case), or by its 1-based number as a "#n" operand gives it.
std::optional<size_t> FindResourceByName(const AsmState& state, std::string_view name);
std::optional<size_t> FindResourceByNumber(const AsmState& state, long long number);

// The text of the fatal message when the list runs out without "Program".
inline constexpr std::string_view kNeedProgramText = "Need PROGRAM after CHIP defined !!!";

} // namespace assembler
