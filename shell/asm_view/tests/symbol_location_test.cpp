/*
 * Builds a small program and asks for its labels in both kinds of mode. Recording views stand in
 * for the editor and note which file was activated and which line was shown, while a lambda notes
 * what a watch mode stores.
 */
#include "asm_view/symbol_location.h"

#include "small_build.h"

#include "assembler/source_file_list.h"
#include "assembler/symbol_services.h"

#include <gtest/gtest.h>

#include <map>

namespace shell {
namespace {

// Keeps the lines it is sent to; statement marks are ignored because these tests look only at
// lines.
struct RecordingView : LineView {
    std::vector<int> lines;
    void GoToLine(int line) override { lines.push_back(line); }
    void ShowStatement(int, int) override {}
    bool IsEditorView() const override { return true; }
};

// Hands out the same view for every path, so the lines of one case gather in one place.
struct RecordingViews : SourceViewHost {
    RecordingView view;
    std::vector<std::string> paths;
    LineView* ActivateFileView(std::string_view path) override
    {
        paths.emplace_back(path);
        return &view;
    }
};

// The small build's labels zeta, Alpha and mid stand on lines 4, 6 and 8,
// each above its instruction.
TEST(SymbolLocationTest, TheLabelsLineIsShown)
{
    testing::SmallBuild build;
    ASSERT_TRUE(build.Build());
    struct Case {
        const char* text;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {"zeta", {4}}, {"Alpha", {6}}, {"mid", {8}}, {"zeta+2", {6}}, {"zeta+", {}}, {"nothing", {}},
    };
    for (const Case& c : cases) {
        // New views for each case, so no line is left over from the one before.
        RecordingViews views;
        const std::function<bool(std::uint32_t, debugger::LuLineEntry&)> noLu;
        const bool shown = ShowSymbolLocation(build.state, 0, c.text,
                                              SourceContext{build.state.sourceFiles, noLu, views}, {});
        EXPECT_EQ(views.view.lines, c.shown) << c.text;
        EXPECT_EQ(shown, !c.shown.empty()) << c.text;
        // A path is expected only when a line was shown.
        if (shown) {
            EXPECT_EQ(views.paths, std::vector<std::string>{build.Source().string()});
        }
    }
}

TEST(SymbolLocationTest, AWatchModeStoresTheNameAndItsAddress)
{
    testing::SmallBuild build;
    ASSERT_TRUE(build.Build());
    RecordingViews views;
    std::vector<std::tuple<uint32_t, std::string, uint32_t>> stored;
    const std::function<bool(std::uint32_t, debugger::LuLineEntry&)> noLu;
    // 0x10003 has 1 in its upper half, the watch mode, and 3 in its lower half, the entry that the
    // callback must receive.
    EXPECT_TRUE(ShowSymbolLocation(build.state, 0x10003, "Alpha", SourceContext{build.state.sourceFiles, noLu, views},
                                   [&](uint32_t entry, std::string_view name, uint32_t address) {
                                       stored.emplace_back(entry, name, address);
                                   }));
    ASSERT_EQ(stored.size(), 1u);
    // The expected address comes from the same evaluation as the stored one, so the test does not
    // depend on where the build places Alpha.
    EXPECT_EQ(stored[0], std::make_tuple(3u, std::string("Alpha"), assembler::EvalSymbolAddress(build.state, "Alpha")));
    // A watch mode returns before any view is activated.
    EXPECT_TRUE(views.paths.empty());
}

} // namespace
} // namespace shell
