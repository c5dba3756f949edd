// The expression shapes: a class letter per operand, the delimiters as they
// stand. Each shape names the macro line that its expression becomes.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace lubrik {

struct PatternRow {
    std::string_view shape;
    const char* format;           // "%s" places filled in order
    std::array<int, 3> operands;  // 1-based operand numbers; 0 ends the list
};

std::span<const PatternRow> PatternTable();
// The 1-based row of the first shape equal to `shape` without regard to
// case, or 0.
int FindPattern(std::string_view shape);

} // namespace lubrik
