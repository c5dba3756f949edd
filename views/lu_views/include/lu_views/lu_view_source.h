// What the Lu views read: the Lu debug information, RAM cells through the
// RAM window accessor and I/O registers by name. They bind to no list of
// the debugger, so the name/value base's list commands act on nothing.
// Qt-free.
#pragma once

#include "auto_view/name_value_source.h"

#include <cstdint>
#include <string_view>

namespace debugger {
class LuDebugInfo;
}

namespace views {

class LuViewSource : public NameValueSource {
public:
    virtual debugger::LuDebugInfo& LuInfo() = 0;
    // The RAM window accessor's read; 0 outside the RAM.
    virtual std::uint32_t ReadRam(std::uint32_t address) = 0;
    // The ICE register table's row of that name (exact case); 0 when none.
    virtual std::uint32_t ReadIoRegisterByName(std::string_view name) = 0;

    debugger::DebugLists* Lists() final { return nullptr; }
    assembler::AsmState* State() final { return nullptr; }
};

} // namespace views
