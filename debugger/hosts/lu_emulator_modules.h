// The module manager's operations that session start, Stop Debugging and the
// Go on a Lu source use: the emulator plug-in modules. The defaults are
// those of a program whose modules never load.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace debugger {

class LuEmulatorModules {
public:
    virtual ~LuEmulatorModules() = default;

    // `keyboardPanel`: the keyboard-panel file, nothing without the panel.
    virtual bool LoadModules(const std::string& /*deviceSettings*/, const std::string& /*chipProfile*/,
                             const std::optional<std::string>& /*keyboardPanel*/)
    {
        return false;
    }
    virtual void UnloadModules() {}
    virtual bool ConnectModules(const std::optional<std::string>& /*keyboardPanel*/) { return false; }

    // Each simulator operation answers false after saying the module's error text.
    virtual bool SimAttach() { return false; }
    // The ROM image the simulator runs: the last Lu build's.
    virtual bool SimLoadImage(const std::string& /*path*/) { return false; }
    virtual bool SimReset() { return false; }
    virtual bool SimSetBreakpoint(int32_t /*address*/) { return false; }
    virtual bool SimClearBreakpoint(int32_t /*address*/) { return false; }
    // Runs until a breakpoint or a stop.
    virtual bool SimRun() { return false; }
    // Ends a run; the keyboard panel stays.
    virtual bool SimStop() { return false; }
    virtual bool SimStep(int /*count*/) { return false; }
    // The program counter as the simulator reads it.
    virtual int32_t SimGetPc() { return 0; }
    virtual bool SimReadMemory(uint32_t /*address*/, uint32_t* /*buffer*/, uint32_t /*count*/) { return false; }
    // False too when the simulator writes no memory.
    virtual bool SimWriteMemory(uint32_t /*address*/, const uint32_t* /*buffer*/, uint32_t /*count*/) { return false; }
    virtual bool ReadItemValue(uint32_t /*index*/, uint32_t* /*value*/) { return false; }

    // The chip's registers: 0 and none without a connect.
    virtual uint32_t GetItemCount() { return 0; }
    virtual const char* GetItemName(uint32_t /*index*/) { return nullptr; }
    // Writes nothing for an index that has no item.
    virtual void GetItemInitialValue(uint32_t /*index*/, uint32_t* /*value*/) {}
    virtual void StopSimulator() {}
};

} // namespace debugger
