// The Lu key display's two tables for one input state: which key of the
// script sits on which port pin, as a matrix (input pins crossed with output
// pins) and as direct keys, with their texts, pixel places and grids. Qt-free.
#pragma once

#include "line_views/display_list.h"

#include <cstdint>
#include <string>
#include <vector>

namespace views {

// Keys are blue; "X" marks a pin without one.
inline constexpr Colour kKeyColour = Colour::Of(0, 0, 255);
inline constexpr const char* kNoKeyText = "X";
inline constexpr int kKeyCellHeight = 16;

struct KeyDisplayFacts {
    const std::vector<std::string>& ports;
    const std::vector<std::string>& inputPorts;
    const std::vector<std::string>& outputPorts;
    std::uint32_t keyScan = 0;   // matrix keys
    std::uint32_t keyDirect = 0; // direct keys
    std::string stateName;
    const std::vector<std::string>& keys; // the state's keys, matrix keys first
};

struct KeyCell {
    std::string text;
    bool key = false; // a key name, not a label or "X"
    bool operator==(const KeyCell&) const = default;
};

// Row 0 holds the title alone; rows × columns cells below and beside it.
struct KeyTable {
    std::string title;
    std::vector<std::vector<KeyCell>> cells;
    int Rows() const { return static_cast<int>(cells.size()); }
    int Columns() const { return cells.empty() ? 0 : static_cast<int>(cells[0].size()); }
};

struct KeyDisplayTables {
    // Direct rows: titles, then per input or output port a label row (odd)
    // and a key row (even); 4 columns.
    KeyTable direct;
    // Matrix rows: title, output pin labels, 4 per input port; column 0
    // holds "Input" and the input pin labels.
    KeyTable matrix;
};

// The keys go to the matrix first (column by column, four input pins per
// column), then to the direct cells; the list running out gives "X".
KeyDisplayTables LayOutKeyTables(const KeyDisplayFacts& facts);

struct KeyDisplayPicture {
    DisplayList list;
    int width = 0;  // the scroll size
    int height = 0;
};

// The direct table at the top, the matrix one row below it.
KeyDisplayPicture DrawKeyTables(const KeyDisplayTables& tables, int cellWidth);

} // namespace views
