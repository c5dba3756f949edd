// A search dialog steps off the match it would hide, and stays where it is
// when it hides none.
#include "editor/search_dialog_parts.h"

#include "view_window.h"

#include <QDialog>
#include <QScreen>

namespace editor::testing {
namespace {

TEST(SearchDialogPartsTest, ADialogOverTheMatchMovesOffIt)
{
    ViewWindow window("x\r\n\r\n\r\nmatch here\r\n");
    window.view.move(0, 0);
    window.view.Apply([](CMEditView& core) { core.SelectMatch({{3, 0}, {3, 5}}, false); });
    const QPoint match = window.Viewport()->mapToGlobal(window.At({3, 5}));

    QDialog dialog;
    dialog.resize(200, 80);
    dialog.show();
    dialog.move(match.x() + 500, match.y() - 10);
    const QPoint apart = dialog.pos();
    MoveDialogOffMatch(dialog, window.view);
    EXPECT_EQ(dialog.pos(), apart) << "not over the match";

    dialog.move(match.x() - 100, match.y() - 40);
    ASSERT_TRUE(dialog.frameGeometry().contains(match));
    MoveDialogOffMatch(dialog, window.view);
    EXPECT_FALSE(dialog.frameGeometry().contains(match));
    const QRect screen = dialog.screen()->availableGeometry();
    EXPECT_GT(dialog.y(), screen.center().y()) << "a match in the upper half sends it to the bottom";
}

} // namespace
} // namespace editor::testing
