// The document windows as a person moves between them: what stands in front
// after a Close, and where the next-window keys go.
#include "ide_fixture.h"

#include "ide/documents/mdi_window_commands.h"

#include "commands/command_ids.h"

#include <QMdiSubWindow>
#include <QTest>

namespace shell::testing {
namespace {

class ChildWindowsTest : public IdeTest {
protected:
    void OpenAll(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            ASSERT_NE(App().OpenDocumentFile(Source(name)), nullptr) << name;
    }

    std::string ActiveName()
    {
        return Active() ? fs::path(Active()->Document().PathName()).filename().string() : std::string();
    }

    // Maximised as a person sees it: the state and the whole client.
    ::testing::AssertionResult FillsTheClient(QMdiSubWindow* window)
    {
        if (!window)
            return ::testing::AssertionFailure() << "no window";
        if (!window->isMaximized() || window->geometry() != Client().viewport()->rect())
            return ::testing::AssertionFailure()
                   << window->windowTitle().toStdString() << " stands at " << window->width() << "x"
                   << window->height() << (window->isMaximized() ? " (maximised)" : "");
        return ::testing::AssertionSuccess();
    }

    void ShowFrame()
    {
        Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    }
};

// File > Close deletes the window; Ctrl+F4 and the Windows dialog close it.
TEST_F(ChildWindowsTest, ClosingTheMaximisedWindowLeavesTheNextMaximised)
{
    const struct {
        const char* name;
        std::function<void()> close;
    } closes[] = {
        {"File > Close", [this] { Action(ID_FILE_CLOSE)->trigger(); }},
        {"Ctrl+F4", [this] { QTest::keyClick(Active()->View().Widget(), Qt::Key_F4, Qt::ControlModifier); }},
    };
    for (const auto& c : closes) {
        SCOPED_TRACE(c.name);
        Start();
        ShowFrame();
        OpenAll({"one.asm", "two.asm", "three.asm"});
        ASSERT_TRUE(FillsTheClient(Active()));

        c.close();
        ASSERT_TRUE(RunUntil([&] { return OpenWindows(Client()).size() == 2; }));
        ASSERT_NE(Active(), nullptr);
        EXPECT_NE(ActiveName(), "three.asm");
        EXPECT_TRUE(FillsTheClient(Client().activeSubWindow()));
        testsupport::SaveScreenshot(Frame(), "frame-after-close");

        OpenAll({"four.asm"});
        EXPECT_EQ(ActiveName(), "four.asm");
        EXPECT_TRUE(FillsTheClient(Active()));
        Stop();
    }
}

// The keys go through every window in turn, Ctrl+Tab and Ctrl+F6 forward,
// their Shift forms backward, whether the view in front takes the key itself
// (a source) or leaves it to the key table (a memory dump).
TEST_F(ChildWindowsTest, CtrlTabAndCtrlF6VisitEveryWindow)
{
    const std::vector<std::string> forward{"one.asm", "dump.bin", "three.asm"};
    const std::vector<std::string> backward{"dump.bin", "one.asm", "three.asm"};
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const std::vector<std::string>& visits;
    } cases[] = {
        {Qt::Key_Tab, Qt::ControlModifier, forward},
        {Qt::Key_F6, Qt::ControlModifier, forward},
        // Shift+Tab comes as Backtab from the window system.
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, backward},
        {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, backward},
        {Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier, backward},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        Start();
        ShowFrame();
        OpenAll({"one.asm", "dump.bin", "three.asm"});
        std::vector<std::string> visited;
        for (int press = 0; press < 3; ++press) {
            QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
            visited.push_back(ActiveName());
            EXPECT_TRUE(FillsTheClient(Active())) << visited.back();
        }
        EXPECT_EQ(visited, c.visits);
        Stop();
    }
}

} // namespace
} // namespace shell::testing
