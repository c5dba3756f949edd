/*
 * Picks the message for a stop from the run-error flags first and the error code second.
 */
#include "simulator/sim_run_error_text.h"

#include <array>

namespace debugger {

std::string_view SimRunErrorText(const SimExecState& sim)
{
    // The position is the error code, so the order must stay as it is.
    static constexpr std::array<std::string_view, 13> kTexts = {
        "Stack Over Range !!!",
        "Stack Under Range !!!",
        "Interrupt happen, Stack Over Range !!!",
        "The IP of RETx does not exist !!!",
        "IP Over 16K Range !!!",
        "IP jump over range !!!",
        "The ram can not be accessed !!!",
        "The ram can not be writted !!!",
        "The command access to undefined ROM !!!",
        "The code can't be decoded !!!",
        "Watch dog overflow !!!",
        "Clock can't stop, because port wake up !!!",
        "CPU be set at reserved status !!!",
    };
    // The flags decide, since code 0 is both the initial value and a real error, the first text.
    if (!sim.stopByError && !sim.stopByErrorQuiet)
        return "No Code Here, please check code !!!";
    const int32_t code = sim.errorCode;
    // Codes outside 0 to 12 get a general text instead of reading past the table.
    if (code < 0 || code >= static_cast<int32_t>(kTexts.size()))
        return "Unknow Error happen in Simulate !!!";
    return kTexts[static_cast<size_t>(code)];
}

} // namespace debugger
