// The colour classes of the editor's painting: even numbers 0..24, each a
// (background, foreground) pair of 0xRRGGBB values.
#pragma once

#include <cstdint>

namespace editor {

enum ColourClass : int {
    kClassText = 0,
    kClassComment = 2,
    kClassSelected = 4,
    kClassGenerated = 6,      // the base of lines inside a generated region
    kClassString = 8,         // also Lu section headers and numbered pane lines
    kClassNumber = 10,        // also numbered pane lines of warnings
    kClassKeyword = 12,       // also the register words M0..M100, X0..X100
    kClassUnused14 = 14,
    kClassSecondKeyword = 16, // also bookmarked pane lines
    kClassCurrentMessage = 18,
    kClassUnused20 = 20,
    kClassProductionTest = 22,
    kClassPort = 24,          // the port words P0..P6
};

struct ColourPair {
    uint32_t background;
    uint32_t foreground;
    bool operator==(const ColourPair&) const = default;
};

// The margin of the source views, also the icon margin of other views.
inline constexpr uint32_t kMarginColour = 0xF0F0F0;

// The pair of a class; a class outside the table is ordinary text.
ColourPair ColoursOf(int colourClass);

} // namespace editor
