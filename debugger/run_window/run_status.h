// The run status window's status text: which text a status code shows and
// when a new code rewrites it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace debugger {

// The figures that codes 4 and 5 show.
struct RunFigures {
    uint32_t cycles = 0;
    int32_t simTimeMs = 0;
    uint32_t cyclesPerSecond = 0;
};

inline constexpr int kRunStatusRunning = 0;
inline constexpr int kRunStatusHalted = 1;
inline constexpr int kRunStatusSleeping = 2;
inline constexpr int kRunStatusKeepText = 3;
inline constexpr int kRunStatusCycles = 4;
inline constexpr int kRunStatusCyclesAndTime = 5;
inline constexpr int kRunStatusDownload = 6;
inline constexpr int kRunStatusInitialize = 7;

// The run-state word while a download runs.
inline constexpr int kRunStateDownload = 6;

struct RunStatusLine {
    int code = 0;                    // the code shown, after the run-state rule
    std::optional<std::string> text; // none: the text stays as it is
    bool showStopButton = false;
};

RunStatusLine RunStatusText(int code, int runState, const RunFigures& figures);

// The status code the window keeps; a repeated code below 3 changes nothing.
class RunStatusCode {
public:
    // True when the text must be written again.
    bool Set(int code)
    {
        if (code == code_ && code < kRunStatusKeepText)
            return false;
        code_ = code;
        return true;
    }
    int Code() const { return code_; }

private:
    int code_ = kRunStatusRunning;
};

} // namespace debugger
