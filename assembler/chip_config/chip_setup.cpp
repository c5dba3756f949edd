#include "assembler/chip_config.h"

#include "assembler/asm_state.h"
#include "assembler/diagnostics.h"
#include "platform/ini_file.h"
#include "platform/paths.h"

#include <algorithm>
#include <cstring>
#include <system_error>

namespace assembler {

void ClearCodeImage(AsmState& state)
{
    SimulatorMemory& memory = state.memory;
    // A record an earlier build left would be taken for this build's word:
    // beside the code area, every record an earlier build wrote goes.
    const uint32_t tableCount = std::min(std::max(state.code.codeSize, state.code.recordsEnd), kCodeTableSize);
    const size_t recordBytes = tableCount * sizeof(CodeRecord);
    const size_t pageWordBytes = tableCount * sizeof(uint16_t);
    const size_t codeWordBytes = std::min(state.code.romSize, kCodeWordCount) * sizeof(uint16_t);
    memory.PrepareFill(memory.codeRecords, recordBytes);
    memory.PrepareFill(memory.pageWords, pageWordBytes);
    memory.PrepareFill(memory.codeWords, codeWordBytes);
    // Whole ranges of one byte value: a compiler that instruments every
    // store (the sanitizers, the fuzzers' coverage) keeps a loop of fills
    // a loop, where memset checks the range once.
    static_assert(kNoPageWord == 0xFFFF, "page words are cleared by bytes");
    std::memset(static_cast<void*>(memory.codeRecords), 0, recordBytes);
    std::memset(memory.pageWords, 0xFF, pageWordBytes);
    std::memset(memory.usedBlocks, 0, kUsedBlockWords * sizeof(uint32_t));
    std::memset(memory.codeWords, 0, codeWordBytes);
    state.code.recordsEnd = 0;
}

bool ConfigureChip(AsmState& state, std::string_view deviceName, ChipSetup& setup)
{
    if (state.chip.chipDefined != 0) {
        RaiseAsmError(state, Chip_Redefined);
        return false;
    }
    int error = 0;
    const platform::IniFile ini(DeviceSettingsPath());
    std::optional<DeviceSettings> settings = ReadDeviceSettings(ini, deviceName, error);
    if (!settings) {
        RaiseAsmError(state, error);
        return false;
    }
    if (!setup.LoadInstructionSet(state, settings->cpuType)) {
        RaiseAsmError(state, INI_Error);
        return false;
    }
    ChipConfig& chip = state.chip;
    chip.ramSize = settings->ramSize;
    chip.cpuType = settings->cpuType;
    chip.preIncludeName = settings->preIncludeName;
    chip.audioMode = settings->audioMode;
    chip.chipDefined = kFamilyTableId;

    CodeImageState& code = state.code;
    code.chipName = settings->deviceName;
    code.romSize = settings->romSize;
    code.codeSize = settings->codeSize;
    ClearCodeImage(state);
    code.codeSize = std::min(code.codeSize, code.romSize);
    setup.ApplyChipTables(state);
    // The device is set up all the same; the build fails on the message.
    if (settings->audioModeHasTrailingText)
        ReportError(state, Detrop_Char);
    return true;
}

std::optional<std::filesystem::path> FindPreInclude(AsmState& state)
{
    const std::string& name = state.chip.preIncludeName;
    if (name.empty()) {
        ReportFatalText(state, "INI : Loss pre-include file");
        return std::nullopt;
    }
    std::filesystem::path path = platform::ResolveUserPath(name, platform::ProgramFolder());
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        ReportFatalText(state, "Loss pre-include file");
        return std::nullopt;
    }
    return path;
}

} // namespace assembler
