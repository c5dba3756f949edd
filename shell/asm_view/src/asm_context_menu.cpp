/*
 * Looks a word up in the symbol table, then builds a pop-up copy from the result. The two steps
 * share only the InspectedSymbol value, so the menu can be built without the assembler state.
 */
#include "asm_view/asm_context_menu.h"

#include "assembler/symbol_lookup.h"
#include "assembler/symbol_services.h"
#include "commands/menu_command_ids.h"

namespace shell {

std::optional<InspectedSymbol> InspectSymbol(assembler::AsmState& state, std::string_view word)
{
    if (word.empty())
        return std::nullopt;
    assembler::SymbolRecord* symbol = assembler::LookupSymbol(state, word);
    if (!symbol)
        return std::nullopt;
    // This must come before the position is read: GetInspectedSymbolPos takes only the state and
    // answers for the symbol noted here.
    assembler::NoteInspectedSymbol(state, *symbol);
    return InspectedSymbol{std::string(word), assembler::GetInspectedSymbolPos(state)};
}

MenuEntry AsmContextMenu(bool sessionActive, const std::optional<InspectedSymbol>& symbol)
{
    const MenuBarList menus = MenuBarOf(kContextMenu);
    // A copy, so the texts changed below stay in this pop-up. Both titles must exist in the menu
    // list, since the result is dereferenced at once.
    MenuEntry popup = *FindPopup(menus, sessionActive ? "View-Simu" : "View-Edit");
    if (!symbol)
        return popup;
    for (MenuEntry& entry : popup.entries) {
        if (entry.id == ID_GOTO_DEFINITION && symbol->definition != 0)
            entry.text = "Go to &Definition of " + symbol->name;
        if (entry.id == ID_ADD_TO_WATCH && sessionActive)
            entry.text = "Add to &Watch of " + symbol->name;
    }
    return popup;
}

} // namespace shell
