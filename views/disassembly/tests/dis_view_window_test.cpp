// The disassembly view's window: its context menu and what its entries do,
// the icons it paints, and the listing's life with the view that follows
// the program counter.
#include "dis_view_window.h"
#include "disassembly_follow.h"
#include "fake_program.h"

#include "bars/view_bar.h"
#include "editor/margin_icons.h"
#include "line_views/virtual_keys.h"
#include "testsupport/menu_texts.h"
#include "testsupport/screenshots.h"

#include <QMainWindow>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace views {
namespace {

using testing::FakeProgram;

// Puts a DisViewWindow into a dock of a shown main window, with frame actions that only record:
// source requests go to `shown`, hide requests are counted in `hides`. Tests reach the entries
// through freshly made context menus and check the view's model.
class DisViewWindowTest : public ::testing::Test {
protected:
    DisViewWindowTest()
    {
        program.files = {{"/src/a.asm", "start:\n\tNOP\n\tJMP start\n"}};
        program.Put(0, 0, 2, assembler::kMarkStatementStart, 0x1234);
        program.Put(1, 0, 3, assembler::kMarkStatementStart, 0x4000);
        program.texts = {{0, "NOP"}, {1, "JMP 0x0000"}};
        program.pc = 1;
        program.glyphs[{0, 2}] = editor::kIconBreakpoint;
        window = new DisViewWindow(std::make_unique<DisView>(TextCellMetrics{8, 16}, program));
        DisViewWindow::FrameActions actions;
        actions.showSource = [this](const assembler::CodeRecord& record) { shown.push_back(record); };
        actions.hideBar = [this] { ++hides; };
        window->SetFrameActions(std::move(actions));
        dock = new CViewBar("Disassembly", &frame, 388, window, {}, registry);
        frame.addDockWidget(Qt::TopDockWidgetArea, dock);
        frame.resize(420, 240);
        frame.show();
        // The window must really be on screen, as following a view depends on whether it is
        // visible. EXPECT is used because ASSERT returns from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }
    std::string MenuTexts()
    {
        // The caller owns the menu. A new one is made each time, so its check marks show the
        // present state.
        const std::unique_ptr<QMenu> menu(window->MakeContextMenu());
        return testsupport::MenuTexts(*menu);
    }
    void Trigger(const QString& text)
    {
        const std::unique_ptr<QMenu> menu(window->MakeContextMenu());
        for (QAction* action : menu->actions()) {
            // The text must match exactly. The menu lives until the action has run, and an unknown
            // text fails the test instead of passing silently.
            if (action->text() == text)
                return action->trigger();
        }
        ADD_FAILURE() << text.toStdString();
    }

    // Members are destroyed in reverse order, so the program and the registry outlive the frame
    // and the dock in it.
    FakeProgram program;
    CBarRegistry registry;
    QMainWindow frame;
    CViewBar* dock = nullptr;
    DisViewWindow* window = nullptr;
    DisassemblyFollow follow;
    std::vector<assembler::CodeRecord> shown;
    int hides = 0;
};

TEST_F(DisViewWindowTest, TheMenuGoesToSourcesTogglesTheCodeWordsAndHidesTheBar)
{
    follow.SetDisassemblyView(window);
    // In this text a bar separates entries, an empty entry is a separator, and a star marks a
    // checked one.
    EXPECT_EQ(MenuTexts(), "Go To Source|Show Next Statement||Code Words*||Docking View*|Hide");
    ASSERT_EQ(window->Model().CurLine(), 5); // the program counter's instruction
    EXPECT_TRUE(testsupport::SaveScreenshot(frame, "disassembly-view"));

    Trigger("Go To Source");
    window->Model().OnNavKey(kVkUp, false);
    Trigger("Go To Source");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], program.RecordAt(1));
    // Only the packed file and line are compared for the source row.
    EXPECT_EQ(shown[1].Packed(), assembler::PackSourcePosition(0, 3));

    window->Model().OnNavKey(kVkHome, true);
    Trigger("Go To Source"); // a file header has no source
    Trigger("Show Next Statement");
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2], program.RecordAt(1));
    EXPECT_EQ(window->Model().CurLine(), 5);

    Trigger("Code Words");
    EXPECT_EQ(window->Model().CodeWordsMode(), 0);
    EXPECT_EQ(MenuTexts(), "Go To Source|Show Next Statement||Code Words||Docking View*|Hide");
    Trigger("Hide");
    EXPECT_EQ(hides, 1);
}

TEST_F(DisViewWindowTest, TheFollowingViewIsForgottenOnceHiddenAndItsListingFreed)
{
    follow.SetDisassemblyView(window);
    EXPECT_TRUE(window->Model().ListingBuilt());
    program.pc = 0;
    follow.DisViewFollowPC();
    EXPECT_EQ(window->Model().CurLine(), 3);
    dock->hide();
    program.pc = 1;
    follow.DisViewFollowPC();
    EXPECT_EQ(follow.Following(), nullptr);
    EXPECT_EQ(window->Model().CurLine(), 3);
    follow.SetDisassemblyView(nullptr);
    EXPECT_FALSE(window->Model().ListingBuilt());
    // Once the view is cleared the model holds no lines at all, not even the header.
    EXPECT_EQ(window->Model().LineCount(), 0);
}

} // namespace
} // namespace views
