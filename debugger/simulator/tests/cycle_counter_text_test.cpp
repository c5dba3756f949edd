/*
 * Checks the cycle counter's text against complete expected strings, and checks that a stop
 * request sets the stop flag, the marker and the message together. Each stop case starts from
 * fresh state, so no flag carries over from the case before.
 */
#include "simulator/cycle_counter_text.h"
#include "simulator/sim_run_error_text.h"
#include "simulator/sim_stop_request.h"

#include <gtest/gtest.h>

namespace debugger {
namespace {

TEST(CycleCounterText, TheIceAndTheSimulatorText)
{
    struct Case {
        CycleFigures figures;
        const char* text;
    };
    // The last flag drops the mS line when true. A trace word of 0 still prints 0/    0, whereas
    // kNoTracePosition removes the Trace line; (2 << 16) | 9 prints as 2 of 9.
    const Case cases[] = {
        {{0, 0, 0, 0, true}, "Cyc:             0\nCyc/Sec:         0\nTrace:     0/    0"},
        {{0x1A2B, 1234, 999908, kNoTracePosition, false}, "Cyc:          1A2B\nmS:           1234\nCyc/Sec:    999908"},
        {{0xFFFFFFFF, 0, 5, kNoTracePosition, true}, "Cyc:      FFFFFFFF\nCyc/Sec:         5"},
        {{7, 3, 2, (2u << 16) | 9, false}, "Cyc:             7\nmS:              3\nCyc/Sec:         2\nTrace:     2/    9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CycleCounterText(c.figures), c.text);
}

TEST(SimStopRequest, StopsTheRunWithTheErrorsText)
{
    struct Case {
        int code;
        bool quiet;
        const char* text;
    };
    // Code 13 is the first one past the table.
    const Case cases[] = {
        {9, false, "The code can't be decoded !!!"},
        {0, true, "Stack Over Range !!!"},
        {13, false, "Unknow Error happen in Simulate !!!"},
    };
    for (const Case& c : cases) {
        SimExecState sim;
        DebugRunState run;
        EXPECT_EQ(SimRunErrorText(sim), "No Code Here, please check code !!!");
        if (c.quiet)
            RequestSimStopQuiet(sim, run, c.code);
        else
            RequestSimStop(sim, run, c.code);
        EXPECT_EQ(SimRunErrorText(sim), c.text) << c.code;
        EXPECT_EQ(run.stopFlag, 1);
        // A quiet request leaves the margin marker untouched.
        EXPECT_EQ(sim.pcLineMarker, c.quiet ? 0 : kPcLineErrorMarker);
    }
}

} // namespace
} // namespace debugger
