// The option commands of the main frame: each keeps its value for the run
// and writes it into the IDE state file at once. The update handlers check
// the entry of the current value.
#pragma once

#include "platform/ini_file.h"

#include <string>
#include <string_view>

namespace shell {

class IdeOptions {
public:
    // Every value starts at 0 in each run; OPTIMIZATION is read at start-up.
    explicit IdeOptions(platform::IniFile ideState) : ideState_(std::move(ideState)) {}

    // Each answers false when the id is not one of its commands or the file
    // could not be written (the value is kept for the run all the same).
    bool SetEvPower(int commandId);
    // The previous read-break mode is left in `previous`, so that the caller
    // can tell a change between DISABLE and the other two.
    bool SetReadBreakMode(int commandId, int* previous = nullptr);
    bool SetOptimization(int commandId);
    bool SetEvClock(int clock, int clockSelection);
    bool SetAddPort(unsigned port);
    void LoadOptimization(); // [INI] OPTIMIZATION, "NO" when missing, nothing written

    // The check mark of an option command's menu entry.
    bool IsChecked(int commandId) const;

    int EvPower() const { return evPower_; }
    int ReadBreakMode() const { return readBreakMode_; }
    int Optimization() const { return optimization_; }
    int EvClock() const { return evClock_; }
    int EvClockSelection() const { return evClockSelection_; }
    unsigned AddPort() const { return addPort_; }
    std::string AddPortText() const; // "0x%X", as the dialog shows it

private:
    platform::IniFile ideState_;
    int evPower_ = 0;
    int readBreakMode_ = 0;
    int optimization_ = 0;
    int evClock_ = 0;
    int evClockSelection_ = 0;
    unsigned addPort_ = 0;
};

// [INI] Project of the IDE state file at exit: the open project's path, or
// empty without one. False when the file could not be written.
bool SaveLastProjectSetting(platform::IniFile& ideState, std::string_view openProjectPath);

} // namespace shell
