#include "commands/menu_lists.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

// One line per pop-up: "title: text(id, key) | ...".
std::string Render(const MenuBarList& bar)
{
    std::string out;
    for (const MenuEntry& popup : bar) {
        out += popup.text + ":";
        for (const MenuEntry& entry : popup.entries) {
            if (entry.kind == MenuEntry::Separator) {
                out += " |";
                continue;
            }
            out += " " + entry.text + "(" + std::to_string(entry.id);
            if (!entry.keyText.empty())
                out += ", " + entry.keyText;
            out += ")";
        }
        out += "\n";
    }
    return out;
}

// The project commands have entries of their own in every "&File" menu.
TEST(MenuListsTest, FileWindowAndHelpOfEachMenu)
{
    const std::string window = "&Window: &Cascade(57650) &Tile(57651) &Arrange Icons(57649)\n";
    const std::string help = "&Help: &About Assembly...(57664)\n";
    EXPECT_EQ(Render(MenuBarOf(kMainFrameMenu)),
              "&File: &New(57600, Ctrl+N) &Open...(57601, Ctrl+O) New Project ...(32978) Open Project ...(32987)"
              " | Recent File(57616) | E&xit(57665)\n" + help);
    EXPECT_EQ(Render(MenuBarOf(kAssemblyMenu)),
              "&File: &New(57600, Ctrl+N) &Open...(57601, Ctrl+O) New Project ...(32978) Open Project ...(32987)"
              " | &Close(57602) &Save(57603, Ctrl+S)"
              " Save &As...(57604) | Recent File(57616) | E&xit(57665)\n" + window + help);
    EXPECT_EQ(Render(MenuBarOf(kLuMenu)),
              "&File: &New(57600, Ctrl+N) &Open...(57601, Ctrl+O) New Project ...(32978) Open Project ...(32987)"
              " &Close(57602) &Save(57603, Ctrl+S)"
              " Save &As...(57604) | Close Project(32979) | Recent File(57616) | E&xit(57665)\n" + window + help);
    EXPECT_EQ(Render(MenuBarOf(kMemoryDumpMenu)),
              "&File: &New(57600, Ctrl+N) &Open...(57601, Ctrl+O) New Project ...(32978) Open Project ...(32987)"
              " &Close(57602) | Recent File(57616)"
              " | E&xit(57665)\n" + window + help);
    EXPECT_TRUE(MenuBarOf(204).empty());
}

} // namespace
} // namespace shell
