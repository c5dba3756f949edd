/*
 * Builds the menu from made-up symbols and checks the pop-up's title and three of its entries by
 * id. No assembler state is needed, as the menu takes the looked-up symbol as a plain value.
 */
#include "asm_view/asm_context_menu.h"

#include "commands/menu_command_ids.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

// Gives the text of the first entry with this id, or "(none)" so that a missing entry can be
// compared like any other text.
std::string TextOf(const MenuEntry& popup, int id)
{
    for (const MenuEntry& entry : popup.entries)
        if (entry.id == id)
            return entry.text;
    return "(none)";
}

TEST(AsmContextMenuTest, TheSymbolsNameGoesIntoTheEntriesItServes)
{
    struct Case {
        bool session;
        std::optional<InspectedSymbol> symbol;
        std::string title;
        std::string definition;
        std::string watch;
    };
    // A definition of 0 leaves the Go to Definition text plain, as "port" and "x" show, yet "x"
    // still gets its name into Add to Watch. The View-Edit pop-up has no watch entry at all.
    const Case cases[] = {
        {false, std::nullopt, "View-Edit", "Go to &Definition", "(none)"},
        {false, InspectedSymbol{"main", 0x00100007}, "View-Edit", "Go to &Definition of main", "(none)"},
        {false, InspectedSymbol{"port", 0}, "View-Edit", "Go to &Definition", "(none)"},
        {true, InspectedSymbol{"count", 0x00200003}, "View-Simu", "Go to &Definition of count", "Add to &Watch of count"},
        {true, InspectedSymbol{"x", 0}, "View-Simu", "Go to &Definition", "Add to &Watch of x"},
    };
    for (const Case& c : cases) {
        const MenuEntry menu = AsmContextMenu(c.session, c.symbol);
        EXPECT_EQ(menu.text, c.title);
        EXPECT_EQ(TextOf(menu, ID_GOTO_DEFINITION), c.definition) << c.title;
        EXPECT_EQ(TextOf(menu, ID_ADD_TO_WATCH), c.watch) << c.title;
        // An entry that does not depend on the symbol keeps its text in both pop-ups.
        EXPECT_EQ(TextOf(menu, ID_CODE_GENERATOR), "Code &Generator");
    }
}

} // namespace
} // namespace shell
