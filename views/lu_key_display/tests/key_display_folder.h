// A program folder of its own for the key display's tests: the chip facts
// of a small chip (keys on P1, lamps on P2, the input state in RAM 16 and
// 17), and .DBG files of the given key counts and input states.
#pragma once

#include "lu_debug_info/lu_debug_info.h"
#include "platform/paths.h"
#include "platform/temporary_folder.h"

#include <string>

namespace views {

class KeyDisplayFolder {
public:
    KeyDisplayFolder() : saved_(platform::ProgramFolder())
    {
        platform::SetProgramFolder(folder_.Path());
        folder_.Write("LuDebugging.ini", "[Variables]\r\nCount=0\r\n\r\n[CHIP]\r\nPorts=P0,P1,P2\r\n"
                                         "InputPorts=P1\r\nOutputPorts=P2\r\nInputStateMemMap=16,17\r\n");
    }
    ~KeyDisplayFolder() { platform::SetProgramFolder(saved_); }
    KeyDisplayFolder(const KeyDisplayFolder&) = delete;
    KeyDisplayFolder& operator=(const KeyDisplayFolder&) = delete;

    // `key` is "scan,direct"; `states` the [input_states] lines.
    void Load(debugger::LuDebugInfo& info, const std::string& key, const std::string& states) const
    {
        const std::string dbg = "[General]\r\nCPU_TYPE=CHIP\r\n[Configure]\r\nKey=" + key + "\r\n[input_states]\r\n" + states;
        info.Load(folder_.Write("s.DBG", dbg).string());
    }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return folder_ / relative; }

private:
    platform::TemporaryFolder folder_;
    std::filesystem::path saved_;
};

} // namespace views
