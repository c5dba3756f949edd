// The window that holds the Lu emulator's keyboard panel, as the program's
// debugger makes it.
#include "ide_fixture.h"

#include "ide/debugging/engine_debugger.h"

namespace shell::testing {
namespace {

using KeyboardPanelTest = IdeTest;

TEST_F(KeyboardPanelTest, ThePanelWindowHidesWhenClosedAndGoesOnlyWhenDestroyed)
{
    Start();
    // The cast to a reference throws unless the debugger is an EngineDebugger, so Start is given
    // no scripted one.
    KeyboardPanelWindows& panels = dynamic_cast<EngineDebugger&>(App().Debugger()).KeyboardPanels();
    std::vector<std::pair<int, int>> sizes;
    panels.Create([&sizes](int width, int height) { sizes.emplace_back(width, height); });
    QWidget* window = panels.Window();
    ASSERT_NE(window, nullptr);
    panels.Show();
    EXPECT_EQ(window->windowTitle(), "Keyboard Panel");
    EXPECT_EQ(window->geometry(), QRect(800, 350, 417, 259));
    EXPECT_EQ(window->parentWidget(), &Frame());
    EXPECT_TRUE(window->isWindow());
    // The callback has to have reported a size by now, as back() needs a non-empty vector.
    EXPECT_EQ(sizes.back(), std::make_pair(417, 259));

    // Closing only hides the window: the same pointer stays valid and is still held until Destroy,
    // after which Window() answers null.
    window->close();
    EXPECT_EQ(panels.Window(), window);
    EXPECT_FALSE(window->isVisible());
    panels.Destroy();
    EXPECT_EQ(panels.Window(), nullptr);
}

} // namespace
} // namespace shell::testing
