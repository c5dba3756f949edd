// The debugger's part of a project file (or, without a project, of the IDE
// state file): the watch lists, the register group, the breakpoints, the
// register breakpoint and the project's file lists, in this order.
#pragma once

#include "watch/debug_lists.h"

#include <functional>

namespace platform {
class IniFile;
}

namespace debugger {

// [WATCH_0]..[WATCH_3], keys VAR_0, VAR_1, ...: a load reads up to the
// first missing or empty key and marks the list clean; a save writes only
// the lists their windows changed.
void SerializeWatchLists(DebugLists& lists, bool load, platform::IniFile& file);
// [REGISTER_0], one line of names a line: a load takes "PC" for a missing
// or empty section and asks for the rows to be rebuilt; a save writes only
// a group that was edited or changed.
void SerializeRegisterGroups(RegisterGroup& group, bool load, platform::IniFile& file);

// What the other parts of the program keep in the same file.
struct DebugStateParts {
    std::function<void(bool load, platform::IniFile&)> breakpoints;
    std::function<void(bool load, platform::IniFile&)> registerBreaks;
    std::function<void()> projectLists;
};
void SerializeDebugState(DebugLists& lists, bool load, platform::IniFile& file, const DebugStateParts& parts);

} // namespace debugger
