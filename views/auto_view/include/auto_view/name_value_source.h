// What a name/value view reads and changes: the debugger's lists of named
// values, the build's symbols they resolve against, the target's values
// (reads for the rows, the target for edits) and whether a debug session
// holds the target. The program's debugger stands behind it. Qt-free.
#pragma once

#include "debug_target/debug_target.h"

namespace assembler {
struct AsmState;
}
namespace debugger {
class DebugLists;
class TargetValues;
} // namespace debugger

namespace views {

class NameValueSource {
public:
    virtual ~NameValueSource() = default;
    // Values show and change only while a session holds the target.
    virtual bool SessionActive() = 0;
    // Both null before the assembler's state exists.
    virtual debugger::DebugLists* Lists() = 0;
    virtual assembler::AsmState* State() = 0;
    virtual debugger::TargetValues& Values() = 0;
    virtual DebugTarget& Target() = 0;
};

} // namespace views
