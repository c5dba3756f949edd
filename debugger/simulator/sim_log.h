// The log commands of a simulated program: a plot point logged to the build
// target's .LOG, a refresh of the views, a hexadecimal dump of RAM cells,
// RAM cells and sound words into its .SND, and the log closed into the
// next LOG%02d.DAT. An instruction engine gives each command a range of
// code words that name RAM addresses. Run worker; the run bracket closes
// the files.
#pragma once

#include "hosts/shell_services.h"
#include "simulator/sim_exec_state.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace debugger {

enum SimLogCommandCode : int {
    kLogPlot = 1,
    kLogRefresh = 2,
    kLogDump = 3,
    kLogSound = 4,
    kLogClose = 5,
};

// A plot log holds this many lines; then the run stops.
inline constexpr int32_t kPlotLogLines = 2048;

struct SimLogHooks {
    std::function<uint16_t(int32_t address)> codeWord;
    // The host RAM image's cell, and the ICE's RAM shadow while it is connected.
    std::function<uint32_t(uint32_t address)> ramImage;
    std::function<uint32_t(uint32_t address)> iceRamShadow;
    // The run window's plot display.
    std::function<void()> enterPlot;
    std::function<void(int x, int y)> plotPoint;
    // The frame's refresh after a step (code 2).
    std::function<void()> refreshViews;
    // The date and time the log's heading shows; the local time when empty.
    std::function<std::string()> now;
};

class SimLog {
public:
    SimLog(SimExecState& sim, DebugRunState& run, ShellServices& shell, SimLogHooks hooks)
        : sim_(sim), run_(run), shell_(shell), hooks_(std::move(hooks))
    {
    }

    // Command 1..5 over the code words first..last (inclusive), at pc.
    void SimLogCommand(int command, int32_t first, int32_t last);
    // One little-endian word into the .SND file; false when it cannot be written.
    bool SimWriteSoundWord(uint16_t word);

private:
    uint32_t RamValue(uint32_t address) const;
    // Opens the .LOG for appending, with its heading; false when it cannot.
    bool OpenLog();
    // Text with its line ends as CR LF.
    void WriteLog(std::string_view text);
    bool OpenSound();
    void Plot();
    void Dump(int32_t first, int32_t last);
    void WriteSoundBytes(int32_t first, int32_t last);
    void CloseIntoDatFile();

    SimExecState& sim_;
    DebugRunState& run_;
    ShellServices& shell_;
    SimLogHooks hooks_;
};

} // namespace debugger
