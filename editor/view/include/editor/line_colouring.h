// How one expanded line (ExpandLine) is coloured: runs of colour classes over
// its display columns. Source views tokenise the line (comments, strings,
// keywords, numbers, port and register words, Lu section headers); output
// panes colour a line as a whole. The selected part is always class 4.
#pragma once

#include "editor/colour_classes.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace editor {

class EditorKeywordHash;

struct ColourRun {
    int start = 0; // display column
    int length = 0;
    int colourClass = kClassText;
    bool operator==(const ColourRun&) const = default;
};

// The selected display columns of a line: all of it, or [start, end).
struct LineSelection {
    int start = 0;
    int end = 0;
    bool whole = false;
};

struct LineColours {
    std::vector<ColourRun> runs; // cover the expanded line in order
    int paddingClass = kClassText; // the rest of the row
};

// A line of a source view; `flags` holds the lexer state the line starts in.
LineColours ColourSourceLine(std::string_view expanded, uint32_t flags, LineSelection selection,
                             const EditorKeywordHash& keywords, uint32_t scheme = 0);

// A line of an output pane.
enum class PaneLineKind { Plain, Bookmarked, CurrentMessage };
LineColours ColourPaneLine(std::string_view expanded, bool numbered, PaneLineKind kind, LineSelection selection);

} // namespace editor
