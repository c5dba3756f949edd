// The fixed special commands (DA, IRIN_ON, TEMPO=, ...): how each is
// recognised and how its code is written. Shared by their encoder and by
// the writer of kind-32 commands.
#pragma once

#include <span>
#include <string_view>

namespace lubrik {

class TextOutput;

struct FixedCommandRow {
    enum class Form { Plain, Variable, HalfVariable, Value14 };
    std::string_view name; // a literal, so also a C string
    Form form;
    int minimum; // value rows only
    int maximum;
    const char* plainText;                       // Plain rows: the line written
    void (*writeCode)(int value, TextOutput& out); // the other rows
};

// Rows 1 to 9, in the order they are tried.
std::span<const FixedCommandRow> FixedCommandTable();

} // namespace lubrik
