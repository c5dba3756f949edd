// The source editor's tip for the word under the mouse: what the build's
// symbol of that name is and, for locations, the value the target holds.
#pragma once

#include "hosts/target_values.h"

#include <string>
#include <string_view>

namespace assembler {
struct AsmState;
}

namespace debugger {

// The build flags a tip depends on.
struct TipBuildState {
    bool buildRunning = false;
    bool buildFinished = false; // a build has ended since the program started
};

// The tip for the name at the start of `text`; `line` is 0-based in the
// document of `path`. Empty while a build runs, before the first build, and
// for anything the symbols do not know. Notes the symbol it described.
std::string DescribeSymbolAtCursor(assembler::AsmState& state, TargetValues& target, const TipBuildState& build,
                                   std::string_view text, std::string_view path, int line);

} // namespace debugger
