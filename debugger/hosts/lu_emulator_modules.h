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

    virtual void SimReset() {}
    virtual void SimSetBreakpoint(int32_t /*address*/) {}
    virtual void SimClearBreakpoint(int32_t /*address*/) {}
    // Runs until a breakpoint or a stop.
    virtual void SimRun() {}
    virtual int32_t SimGetPc() { return 0; }
    virtual void StopSimulator() {}
};

} // namespace debugger
