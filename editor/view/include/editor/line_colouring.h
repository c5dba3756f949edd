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

// What the colouring of a source line is in the middle of at a cell.
enum class ColourState : uint8_t { Code, BlockComment, String, LineComment, SemicolonComment };
ColourState LineStartState(uint32_t flags);

// A cell from which colouring can start again part way along a line, in
// the state it is in there, and give the colours a walk from the line's
// start gives.
struct ColourRestart {
    int column = 0; // display column of the line
    ColourState state = ColourState::Code;
    bool operator==(const ColourRestart&) const = default;
};

// A line of a source view; `flags` holds the lexer state the line starts in.
LineColours ColourSourceLine(std::string_view expanded, uint32_t flags, LineSelection selection,
                             const EditorKeywordHash& keywords, uint32_t scheme = 0);
// The cells of a line from a restart at `start` on (the selection in the
// line's display columns; the runs count from the first cell). Of `flags`
// only the generated-code bit counts here.
LineColours ColourSourceCells(std::string_view cells, uint32_t flags, ColourRestart start, LineSelection selection,
                              const EditorKeywordHash& keywords, uint32_t scheme = 0);
// The restarts in `cells`, which start at `start`: the first at or after
// each multiple of `spacing` display columns. Where the cells end before the
// line, a restart in their last cells may not hold (its token goes on).
std::vector<ColourRestart> FindColourRestarts(std::string_view cells, uint32_t flags, ColourRestart start,
                                              int spacing, const EditorKeywordHash& keywords, uint32_t scheme = 0);

// A line of an output pane: its mark, and whether it is a message's
// (numbered) line, a warning's standing apart.
enum class PaneLineKind { Plain, Bookmarked, CurrentMessage };
enum class PaneMessageLine { None, Message, Warning };
LineColours ColourPaneLine(std::string_view expanded, PaneMessageLine message, PaneLineKind kind,
                           LineSelection selection, int startColumn = 0);

} // namespace editor
