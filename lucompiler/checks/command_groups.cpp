/*
 * Sums how many brackets and braces a text leaves open, passing over other bytes through a table
 * built at compile time.
 */
#include "checks/command_groups.h"

#include <array>

namespace lubrik {
namespace {

// The bytes that change a balance; most commands hold none.
constexpr std::array<bool, 256> kBrackets = [] {
    std::array<bool, 256> brackets{};
    for (char c : std::string_view("[]{}"))
        brackets[static_cast<unsigned char>(c)] = true;
    return brackets;
}();

} // namespace

void AddBalances(std::string_view text, int& square, int& brace)
{
    for (char c : text) {
        if (!kBrackets[static_cast<unsigned char>(c)])
            continue;
        // Only the table's four bytes get here, so the default is '}'. A lone ']' gives -1.
        switch (c) {
        case '[': ++square; break;
        case ']': --square; break;
        case '{': ++brace; break;
        default: --brace; break;
        }
    }
}

} // namespace lubrik
