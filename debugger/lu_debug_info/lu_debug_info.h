// Lu source-level debug information: the .DBG of the last Lu build, the chip
// facts of LuDebugging.ini and the breakpoints set in the Lu script. The
// program keeps one object for its whole run.
#pragma once

#include "lu_debug_info/dbg_file_reader.h"
#include "lu_debug_info/lu_breakpoint_map.h"
#include "lu_debug_info/lu_debug_tables.h"
#include "lu_debug_settings/lu_chip_section.h"
#include "lu_debug_settings/lu_variables_reader.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace debugger {

// Set by the shell after each Lu translation, cleared by a complete Load;
// the debug start reloads the .DBG while it is set.
extern std::atomic<bool> LuDebugInfoStale;

class LuDebugInfo {
public:
    LuDebugInfo();
    // The reader calls back into this object, so it stays where it was made.
    LuDebugInfo(const LuDebugInfo&) = delete;
    LuDebugInfo& operator=(const LuDebugInfo&) = delete;

    // Reads the .DBG. Does nothing when it or LuDebugging.ini is missing.
    // Breakpoints survive a load of the same path and go with another one.
    void Load(std::string_view dbgPath);
    // Why the last load took no variables from LuDebugging.ini ("file(line):
    // ..."); empty when nothing was wrong.
    const std::string& VariablesError() const { return variables_.error; }

    // Where the CPU type of the current chip model comes from (the device
    // settings); the port variables take their parts from that section.
    void SetDeviceCpuTypeSource(DeviceCpuTypeSource source) { deviceCpuType_ = std::move(source); }

    std::filesystem::path SettingsFilePath() const;
    bool IniFileExists() const;
    const std::string& LastPath() const { return lastPath_; }

    // Look-ups; see LuDebugTables.
    bool SourceOfAsmLine(std::uint32_t asmLine, LuLineEntry& position) const
    {
        return data_.tables.SourceOfAsmLine(asmLine, position);
    }
    std::uint32_t AsmLineOfSource(std::uint32_t luLine, std::uint32_t column) const
    {
        return data_.tables.AsmLineOfSource(luLine, column);
    }
    std::uint32_t LuLineOfInlineAsm(std::uint32_t asmLine) const { return data_.tables.LuLineOfInlineAsm(asmLine); }
    bool IsStepIntoEntry(std::uint32_t asmLine) const { return data_.tables.IsStepIntoEntry(asmLine); }
    bool IsStepTarget(std::uint32_t asmLine) const { return data_.tables.IsStepTarget(asmLine); }
    const LuDebugTables& Tables() const { return data_.tables; }

    // Breakpoints; column and line counted from 0 as the editor gives them.
    bool ToggleBreakpoint(std::uint32_t asmLine, std::uint32_t column, std::uint32_t line, int& slot)
    {
        return breakpoints_.Toggle(asmLine, column, line, slot);
    }
    int GetBreakpointSlot(std::uint32_t asmLine) const { return breakpoints_.SlotOf(asmLine); }
    void ClearBreakpoints() { breakpoints_.Clear(); }
    bool NextBreakpoint(LuBreakpointPosition& position) { return breakpoints_.Next(position); }

    // Configuration of the compiled product.
    std::int32_t GetRandomLimit(std::size_t i) const
    {
        return i < data_.configuration.randomLimits.size() ? data_.configuration.randomLimits[i] : 0;
    }
    std::int32_t GetDebounce() const { return data_.configuration.debounce; }
    const std::string& GetIrConfig() const { return data_.configuration.irConfig; }
    std::uint32_t GetKeyScanValue() const { return data_.configuration.keyScan; }
    std::uint32_t GetKeyDirectValue() const { return data_.configuration.keyDirect; }
    // Group i, none when i is not below the number of groups.
    const InputStateGroup* GetInputStateGroup(std::size_t i) const
    {
        return i < data_.inputStates.size() ? &data_.inputStates[i] : nullptr;
    }
    std::size_t GetWidestName() const { return data_.widestName; }

    // Chip facts of LuDebugging.ini.
    std::uint32_t GetMemory4BitModeSize() const { return chip_.memory4BitModeSize; }
    std::uint32_t GetMemory8BitModeSize() const { return chip_.memory8BitModeSize; }
    std::uint32_t GetMemoryStartAddr() const { return chip_.memoryStartAddr; }
    std::uint32_t GetIrInMemoryMap() const { return chip_.irInMemoryMap; }
    const std::vector<std::string>& GetPorts() const { return chip_.ports; }
    const std::vector<std::string>& GetInputPorts() const { return chip_.inputPorts; }
    const std::vector<std::string>& GetOutputPorts() const { return chip_.outputPorts; }
    const std::vector<std::uint32_t>& GetInputStateMemMap() const { return chip_.inputStateMemMap; }

    // Set by each complete load; the key display clears it when it takes
    // the new lists.
    bool TakeNewData() { return std::exchange(newData_, false); }

    std::uint32_t GetVariableCount() const { return variables_.count; }
    LuDebugVariable* GetVariable(std::size_t i)
    {
        return i < variables_.variables.size() ? &variables_.variables[i] : nullptr;
    }
    // The list itself: the variable view drops the port variables the chip lacks.
    std::vector<LuDebugVariable>& GetVariables() { return variables_.variables; }

private:
    LuDebugDescription data_;
    LuChipValues chip_;
    LuVariableList variables_;
    LuBreakpointMap breakpoints_;
    DbgFileReader reader_;
    DeviceCpuTypeSource deviceCpuType_;
    std::string lastPath_;
    bool newData_ = false;
};

} // namespace debugger
