// A search dialog gets off the match it would hide: the view scrolls the
// match beside, above or below it when it can, else the dialog moves; a
// dialog that hides nothing stays where it is.
#include "editor/search_dialog_parts.h"

#include "view_window.h"

#include <QDialog>
#include <QScreen>

namespace editor::testing {
namespace {

// Each line has 75 characters, with "match" in columns 30 to 34, so the view has text to scroll in
// both directions.
std::string LongLines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::string(30, '.') + "match" + std::string(40, '.') + "\r\n";
    return text;
}

TEST(SearchDialogPartsTest, ADialogOverTheMatchGetsOffIt)
{
    // The scroll outcomes name where the match goes, not the scroll bar: it moves right when the
    // first column falls and down when the first line falls.
    enum class Outcome { Stays, ScrollsRight, ScrollsBelow, Moves };
    struct Case {
        const char* name;
        std::string text;
        TextRange match;
        int firstColumn;
        int firstLine;
        QPoint dialogFromMatch; // the dialog's top left from the match's start
        QSize dialogSize;
        Outcome outcome;
    };
    const Case cases[] = {
        {"hides nothing", "x\r\n\r\n\r\nmatch here\r\n", {{3, 0}, {3, 5}}, 0, 0, {500, -10}, {200, 80}, Outcome::Stays},
        {"room to the right", LongLines(40), {{12, 30}, {12, 35}}, 20, 5, {-10, -10}, {60, 80},
         Outcome::ScrollsRight},
        {"room only below", LongLines(40), {{12, 30}, {12, 35}}, 30, 12, {-10, -10}, {600, 80},
         Outcome::ScrollsBelow},
        {"no room at all", "match here\r\n", {{0, 0}, {0, 5}}, 0, 0, {-100, -40}, {200, 80}, Outcome::Moves},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewWindow window(c.text);
        window.view.move(0, 0);
        // The scroll positions are set after the selection so that they have the last word on what
        // the view shows.
        window.view.Apply([&c](CMEditView& core) {
            core.SelectMatch(c.match, false);
            core.HScroll(kSetPosition, c.firstColumn);
            core.VScroll(kSetPosition, c.firstLine);
        });
        const CMEditView& core = window.view.Core();
        // Every outcome is judged against these starting positions, so the test stops if the view
        // did not take them.
        ASSERT_EQ(core.FirstColumn(), c.firstColumn);
        ASSERT_EQ(core.FirstLine(), c.firstLine);
        // Worked out anew on each call, so after a scroll it gives the match's new place, in the
        // screen coordinates the dialog uses.
        const auto matchStart = [&] {
            return window.Viewport()->mapToGlobal(window.At({c.match.start.line, c.match.start.column}));
        };
        // The range's end is exclusive: for columns 30 to 35 the last character is in column 34.
        const auto matchEnd = [&] {
            return window.Viewport()->mapToGlobal(window.At({c.match.end.line, c.match.end.column - 1}));
        };

        QDialog dialog;
        dialog.resize(c.dialogSize);
        dialog.show();
        dialog.move(matchStart() + c.dialogFromMatch);
        // Read back instead of computed, so a position that the platform adjusted still compares
        // equal.
        const QPoint before = dialog.pos();
        MoveDialogOffMatch(dialog, window.view);
        // The window frame hides text too, so the content's geometry alone would not do.
        const QRect frame = dialog.frameGeometry();
        EXPECT_FALSE(frame.contains(matchStart()) || frame.contains(matchEnd()));
        EXPECT_TRUE(window.Viewport()->rect().contains(window.At({c.match.start.line, c.match.start.column})))
            << "the match stays in view";
        switch (c.outcome) {
        case Outcome::Stays:
        case Outcome::Moves:
            EXPECT_EQ(core.FirstColumn(), c.firstColumn);
            EXPECT_EQ(core.FirstLine(), c.firstLine);
            if (c.outcome == Outcome::Stays)
                EXPECT_EQ(dialog.pos(), before);
            else
                EXPECT_GT(dialog.y(), dialog.screen()->availableGeometry().center().y())
                    << "a match in the upper half sends it to the bottom";
            break;
        case Outcome::ScrollsRight:
            EXPECT_EQ(dialog.pos(), before);
            EXPECT_LT(core.FirstColumn(), c.firstColumn);
            EXPECT_EQ(core.FirstLine(), c.firstLine);
            EXPECT_GT(matchStart().x(), frame.right());
            break;
        case Outcome::ScrollsBelow:
            EXPECT_EQ(dialog.pos(), before);
            EXPECT_EQ(core.FirstColumn(), c.firstColumn);
            EXPECT_LT(core.FirstLine(), c.firstLine);
            EXPECT_GT(matchStart().y(), frame.bottom());
            break;
        }
    }
}

} // namespace
} // namespace editor::testing
