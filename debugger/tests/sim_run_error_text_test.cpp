/*
 * Checks how a simulator state's two error flags and its error code turn into the text for a stop.
 */
#include "simulator/sim_run_error_text.h"

#include <gtest/gtest.h>

namespace debugger {
namespace {

TEST(SimRunErrorText, NamesTheErrorCodeOnlyWhileAnErrorFlagIsSet)
{
    struct Case {
        int stopByError;
        int quiet;
        int code;
        std::string_view text;
    };
    // With both flags 0 the code is ignored, so 3 gives the no-code text. Either flag alone brings
    // in the code, and 13 and -1 get the unknown-error text.
    const Case cases[] = {
        {0, 0, 3, "No Code Here, please check code !!!"},
        {1, 0, 0, "Stack Over Range !!!"},
        {0, 1, 9, "The code can't be decoded !!!"},
        {1, 0, 12, "CPU be set at reserved status !!!"},
        {1, 0, 13, "Unknow Error happen in Simulate !!!"},
        {1, 0, -1, "Unknow Error happen in Simulate !!!"},
    };
    for (const Case& c : cases) {
        SimExecState sim;
        sim.stopByError = c.stopByError;
        sim.stopByErrorQuiet = c.quiet;
        sim.errorCode = c.code;
        EXPECT_EQ(SimRunErrorText(sim), c.text) << c.code;
    }
}

} // namespace
} // namespace debugger
