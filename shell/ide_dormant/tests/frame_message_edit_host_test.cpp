/*
 * Checks the frame's callbacks for message views: the caret text alone, then a started frame where
 * the size callback is called directly and the caret callback is reached by key presses. The
 * current cell size is shared state, so the test puts the starting value back.
 */
#include "ide_fixture.h"

#include "frame_message_edit_host.h"

#include "ide_core/edit_cell_size.h"

#include <QTest>

namespace shell::testing {
namespace {

class FrameMessageEditHostTest : public IdeTest {};

TEST_F(FrameMessageEditHostTest, TheSecondCaretDisplayFormat)
{
    EXPECT_EQ(SecondCaretPositionText(12, 34), "Ln     12, Col  34");
    // Numbers that fill their field widen the text instead of being cut: 1234567 takes eight
    // places with its blank, 12345 takes six.
    EXPECT_EQ(SecondCaretPositionText(1234567, 12345), "Ln 1234567, Col 12345");
}

TEST_F(FrameMessageEditHostTest, AViewsCaretReachesPaneOneAndALearntCellIsStored)
{
    Start();
    const EditCellSize started = CurrentEditCellSize();
    const dormant::MessageEditHost host = FrameMessageEditHost(Frame());

    // Only the learnt direction is stored and used.
    host.saveCellSize(-1, started.height + 1);
    EXPECT_EQ(CurrentEditCellSize().width, started.width);
    EXPECT_EQ(CurrentEditCellSize().height, started.height + 1);
    const platform::IniFile ideState(programFolder / "VARLO40K.IN2");
    EXPECT_EQ(ideState.ReadString("INI", "EDIT_X"), "");
    EXPECT_EQ(ideState.ReadString("INI", "EDIT_Y"), std::to_string(started.height + 1));
    host.saveCellSize(started.width + 1, -1);
    EXPECT_EQ(ideState.ReadString("INI", "EDIT_X"), std::to_string(started.width + 1));
    SetCurrentEditCellSize(started);

    // A plain message view over the frame: its caret shows in pane 1.
    std::unique_ptr<dormant::CQuasmView> view(dormant::MakeQuasmView(started.width, started.height, host));
    view->Load("first line\nsecond line\n");
    view->resize(300, 120);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    QTest::keyClick(view.get(), Qt::Key_Down);
    QTest::keyClick(view.get(), Qt::Key_Right);
    EXPECT_EQ(Frame().Panes().Text(StatusPanes::kCaret), "Ln      2, Col   2");
    // The shown view holds the same host and can report a cell size, so the starting value is
    // restored again.
    SetCurrentEditCellSize(started);
}

} // namespace
} // namespace shell::testing
