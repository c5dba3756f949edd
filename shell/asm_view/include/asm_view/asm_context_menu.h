// The assembly view's right-click menu: the symbol inspector's reading of
// the word under the pointer (its symbol in the last build's table, noted
// as the inspected one, and its definition) and the pop-up of menu 206 it
// chooses: "View-Edit" outside a debug session, "View-Simu" during one,
// with the symbol's name in the Go to Definition and Add to Watch entries.
#pragma once

#include "commands/menu_lists.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace assembler {
struct AsmState;
}

namespace shell {

struct InspectedSymbol {
    std::string name;
    uint32_t definition = 0; // packed source position, 0 none
};

// None when the word names no symbol of the table.
std::optional<InspectedSymbol> InspectSymbol(assembler::AsmState& state, std::string_view word);

MenuEntry AsmContextMenu(bool sessionActive, const std::optional<InspectedSymbol>& symbol);

} // namespace shell
