// The register group: a text of register names, each with an optional
// format suffix (",b" binary, ",d" decimal, ",c" character), its parse and
// the rows built from it.
#pragma once

#include "watch/watch_slot.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assembler {
struct AsmState;
}

namespace debugger {

// Lines of the group text are separated by this byte in memory.
inline constexpr char kGroupLineSeparator = '\x01';
inline constexpr std::string_view kDefaultRegisterGroup = "PC";

enum RegisterGroupState : uint8_t {
    kGroupLoaded = 0,
    kGroupTextEdited = 1,
    kGroupChanged = 2, // reset to default, or changed through its window
};

struct RegisterGroup {
    std::string text{kDefaultRegisterGroup};
    uint8_t state = kGroupLoaded;
    bool rebuild = true; // the text is not parsed yet
    // The parse of the text: names, their encoded addresses and formats.
    std::vector<std::string> names;
    std::vector<uint32_t> addresses;
    std::vector<uint8_t> formats;
    WatchSlotList items;
};

// Clears the parsed lists and reads the group text again; names that are no
// symbol are dropped with their format letter.
void ParseRegisterGroupText(const assembler::AsmState& state, RegisterGroup& group);

// The group text as the Edit dialog shows it (lines by CR LF) and back.
std::string RegisterGroupEditText(std::string_view groupText);
std::string RegisterGroupFromEditText(std::string_view editText);

// The Edit dialog titled "Register" on the group text; nothing on Cancel.
using EditValuePrompt = std::function<std::optional<std::string>(std::string_view title, std::string_view text)>;
// True when the user confirmed: the text is stored, the state becomes
// "text edited" and the text is parsed again (the rows stay).
bool EditRegisterGroup(const assembler::AsmState& state, RegisterGroup& group, const EditValuePrompt& prompt);

// The section lines a save writes: the edited text's lines, or the rows
// (five a line, blank-separated, with their format suffixes).
std::vector<std::string> RegisterGroupSectionLines(const RegisterGroup& group);

} // namespace debugger
