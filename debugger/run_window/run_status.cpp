/*
 * Picks the text for a status code, with the download run state overriding the code asked for; the
 * returned line carries the code really chosen, so the caller can store it.
 */
#include "run_window/run_status.h"

#include <cstdio>

namespace debugger {

RunStatusLine RunStatusText(int code, int runState, const RunFigures& figures)
{
    RunStatusLine line;
    line.code = runState == kRunStateDownload ? kRunStatusDownload : code;
    char text[128];
    switch (line.code) {
    case kRunStatusRunning:
        line.text = "        Run ..       ";
        break;
    case kRunStatusHalted:
        line.text = "        Halt ..      ";
        break;
    case kRunStatusSleeping:
        line.text = "  The uC has sleep,\n User must wakeup it.";
        break;
    case kRunStatusCycles:
        // %12X pads on the left: 0x1234 cycles print as eight spaces and 1234.
        std::snprintf(text, sizeof text, "Cycles : %12X\nCycs/Sec : %10u", figures.cycles, figures.cyclesPerSecond);
        line.text = text;
        break;
    case kRunStatusCyclesAndTime:
        std::snprintf(text, sizeof text, "Cycles : %12X\nmS : %16d\nCycs/Sec : %10u", figures.cycles,
                      figures.simTimeMs, figures.cyclesPerSecond);
        line.text = text;
        break;
    case kRunStatusDownload:
        line.text = "      Download ..    ";
        line.showStopButton = true;
        break;
    case kRunStatusInitialize:
        line.text = "     Initialize ..   ";
        line.showStopButton = true;
        break;
    // Code 3 and unknown codes leave text without a value, so the window keeps what it shows.
    default:
        break;
    }
    return line;
}

} // namespace debugger
