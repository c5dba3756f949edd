// How the audio targets run a converter of vawen: inside the guard that every
// entry of the library runs its work in, then its failure log said (see
// Said()) and what it wrote held to a limit far beyond any real output.
#pragma once

#include "fuzz_workspace.h"

#include "dispatcher/entry_guard.h"

#include <string>

namespace fuzz {

inline constexpr std::uintmax_t kConverterOutputLimit = 64u << 20;

template <typename Body> void RunAsVawenEntry(const std::string& subject, Body body)
{
    vawen::GuardedEntry("convert", subject.c_str(), 0, [&] {
        body();
        return 0;
    });
    Workspace::Get().SayWorkFile("error#XO.log");
    Workspace::Get().CheckOutputSize(kConverterOutputLimit);
}

} // namespace fuzz
