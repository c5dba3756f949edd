// The message of the last simulator stop, shown when a run stops where no
// source line is.
#pragma once

#include "simulator/sim_exec_state.h"

#include <string_view>

namespace debugger {

// The error code's text while a run-error flag is set, else the no-code text.
std::string_view SimRunErrorText(const SimExecState& sim);

} // namespace debugger
