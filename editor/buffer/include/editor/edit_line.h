// One line of a document or an output pane as its store hands it out, and
// the meaning of its flag bits.
#pragma once

#include <cstdint>
#include <string_view>

namespace editor {

inline constexpr uint32_t kLineSlotMask = 0x3FF;       // marker slot number, 0 none
inline constexpr uint32_t kLineBookmark = 1u << 24;
inline constexpr uint32_t kLineWarning = 1u << 25;     // an output pane's message of a warning
inline constexpr uint32_t kLineInString = 1u << 29;    // the line starts inside a string
inline constexpr uint32_t kLineInComment = 1u << 30;   // ... inside a block comment
inline constexpr uint32_t kLineInGenerated = 1u << 31; // ... inside a generated region
inline constexpr uint32_t kLexerStateMask = kLineInString | kLineInComment | kLineInGenerated;

struct EditLine {
    std::string_view text; // without its line break; valid until the store changes
    uint32_t flags = 0;
    // The 1-based number at the last open or save, 0 for a line inserted
    // since; in an output pane the message number.
    int number = 0;

    int MarkerSlot() const { return static_cast<int>(flags & kLineSlotMask); }
};

} // namespace editor
