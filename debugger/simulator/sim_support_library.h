// The binding of the outside simulator support library: tried once per run
// of the program; a failure is shown by the binder and not tried again.
#pragma once

#include "simulator/sim_exec_state.h"

#include <functional>

namespace debugger {

inline constexpr const char* kSimSupportLibrary = "sorvan";
inline constexpr const char* kSimSupportHandshake = "SS_Tran_Var";

// `bind` binds the library (kSimSupportLibrary, kSimSupportHandshake) with a
// table filler that writes nothing; true when bound.
inline bool BindSimSupportLibrary(SimExecState& sim, const std::function<bool()>& bind)
{
    if (sim.supportLibraryState == 1)
        return true;
    if (sim.supportLibraryState == -1)
        return false;
    sim.supportLibraryState = -1;
    if (!bind || !bind())
        return false;
    sim.supportLibraryState = 1;
    return true;
}

} // namespace debugger
