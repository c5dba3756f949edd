/*
 * Runs LineViewArea as a real Qt widget with small models inside and checks what reaches them:
 * wheel steps, scroll bar actions, keys and focus changes. NumberedLines is a plain line model,
 * Cells one with columns and a caret. The tests send Qt events to the widget or its viewport, then
 * compare the model's state with the scroll bars and, for the caret, with grabbed pixels. Each
 * test waits for its window to be exposed or active before it relies on that.
 */
#include "line_views/debug_view_font.h"
#include "line_views/line_view_area.h"
#include "line_views/text2_view.h"

#include "testsupport/screenshots.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <string>

namespace views {
namespace {

// Lines "line N" under the view's own model.
class NumberedLines : public Text_View {
public:
    explicit NumberedLines(int count) : Text_View(DebugViewCellMetrics()) { lineCount_ = count; }
    void Draw(DisplayList& list) const override
    {
        // visibleRows_ includes a row cut off at the bottom, so that row is drawn as well.
        for (int line = topLine_; line < lineCount_ && line < topLine_ + visibleRows_; ++line) {
            const int y = (line - topLine_) * RowHeight();
            // The bar goes into the list before the text, which is then written over it in the
            // window colour.
            if (line == curLine_)
                list.Fill(0, y, ClientWidth(), RowHeight(), {Colour::WindowText});
            list.Text(0, y, "line " + std::to_string(line), {line == curLine_ ? Colour::Window : Colour::WindowText});
            // The grid line takes the row's last pixel, just above the next row's top.
            list.Line(0, y + RowHeight() - 1, ClientWidth(), y + RowHeight() - 1, kGridPen);
        }
    }
};

// An address column and cells of 3 characters, as a dump has them.
class Cells : public Text2_View {
public:
    // The 5 fixed columns match the five digits of the addresses, 10000 to 10112 in steps of 16,
    // one step per line of 16 cells.
    Cells() : Text2_View(DebugViewCellMetrics(), 5, 3)
    {
        lineCount_ = 8;
        hUnits_ = 16;
    }
    void Draw(DisplayList& list) const override
    {
        for (int line = topLine_; line < lineCount_ && line < topLine_ + visibleRows_; ++line) {
            std::string text = std::to_string(10000 + line * 16);
            // Each cell is a blank and two characters, so starting at hPos_ scrolls by whole cells
            // of 3 while the address stays in place.
            for (int cell = hPos_; cell < hUnits_; ++cell)
                text += cell % 2 ? " AB" : " 0C";
            list.Text(0, (line - topLine_) * RowHeight(), text, {Colour::WindowText});
        }
    }
    void Resize(int width, int height) override
    {
        // The base comes first because VisibleCols() is its result. UpdateScrollBars comes last,
        // since the horizontal limit depends on the new hPage_.
        Text2_View::Resize(width, height);
        dataCols_ = std::max(VisibleCols() - fixedCols_, 0);
        // A page of at least one cell holds even when the window is too narrow for any data
        // column.
        hPage_ = std::max(dataCols_ / unitChars_, 1);
        UpdateScrollBars();
    }
};

// A view beside a field that can take the focus from it.
struct CaretWindow {
    CaretWindow()
    {
        auto cells = std::make_unique<Cells>();
        // The raw pointer is taken before the move; the area owns the model afterwards, so it is
        // valid as long as the area lives.
        model = cells.get();
        area = new LineViewArea(std::move(cells));
        other = new QLineEdit;
        auto* layout = new QVBoxLayout(&window);
        // The layout makes the window the parent of both widgets, and the window deletes them with
        // itself.
        layout->addWidget(area);
        layout->addWidget(other);
        window.resize(360, 240);
        window.show();
        window.activateWindow();
        // Qt gives keyboard focus to widgets of the active window, so the focus checks depend on
        // this wait.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QWidget window;
    Cells* model;
    LineViewArea* area;
    QLineEdit* other;
};

// Sends one wheel event directly and reports whether the widget took it. The delta is in Qt's
// eighths of a degree, where 120 is one usual notch and a negative value scrolls down.
bool Accepted(QWidget& target, Qt::KeyboardModifiers modifiers, int delta)
{
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&target, &wheel);
    return wheel.isAccepted();
}

TEST(LineViewAreaTest, TheWheelScrollsItsLinesButCtrlOrShiftWheelIsNotTheViews)
{
    LineViewArea area(std::make_unique<NumberedLines>(100));
    area.resize(240, 200);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    EXPECT_FALSE(Accepted(*area.viewport(), Qt::ControlModifier, -120));
    EXPECT_FALSE(Accepted(*area.viewport(), Qt::ShiftModifier, -120));
    EXPECT_EQ(area.View().TopLine(), 0);
    EXPECT_TRUE(Accepted(*area.viewport(), Qt::NoModifier, -120));
    // One notch moves by the number of lines set for the application, so the expected value is
    // read from there and not fixed.
    EXPECT_EQ(area.View().TopLine(), QApplication::wheelScrollLines());
    // Half steps add up.
    EXPECT_TRUE(Accepted(*area.viewport(), Qt::NoModifier, 60));
    EXPECT_EQ(area.View().TopLine(), QApplication::wheelScrollLines());
    EXPECT_TRUE(Accepted(*area.viewport(), Qt::NoModifier, 60));
    EXPECT_EQ(area.View().TopLine(), 0);
    EXPECT_EQ(area.verticalScrollBar()->value(), 0);
    testsupport::SaveScreenshot(area, QStringLiteral("line_view"));
}

TEST(LineViewAreaTest, BarsStayShownAndAreDisabledWhileNothingScrolls)
{
    LineViewArea few(std::make_unique<NumberedLines>(2));
    LineViewArea many(std::make_unique<NumberedLines>(100));
    for (LineViewArea* area : {&few, &many}) {
        area->resize(240, 200);
        area->show();
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&many));
    EXPECT_TRUE(few.verticalScrollBar()->isVisible());
    // Two lines fit into 200 pixels, so the bar has no range, yet it keeps its place in the
    // window.
    EXPECT_FALSE(few.verticalScrollBar()->isEnabled());
    EXPECT_FALSE(few.horizontalScrollBar()->isVisible());
    EXPECT_TRUE(many.verticalScrollBar()->isEnabled());
    EXPECT_EQ(many.verticalScrollBar()->maximum(), many.View().MaxTopLine());

    // The bar's page step moves the view a page less one line.
    many.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // The page step starts at 0, so the new top line equals the step itself.
    EXPECT_EQ(many.View().TopLine(), many.View().PageRows() - 1);
    EXPECT_EQ(many.verticalScrollBar()->value(), many.View().TopLine());
}

TEST(LineViewAreaTest, NavigationKeysGoToTheViewBeforeTheFramesShortcuts)
{
    LineViewArea area(std::make_unique<NumberedLines>(100));
    QAction framePageDown;
    framePageDown.setShortcut(QKeySequence(Qt::Key_PageDown));
    // With the action on the area itself, its shortcut competes for the same Page Down that the
    // view needs.
    area.addAction(&framePageDown);
    int triggered = 0;
    QObject::connect(&framePageDown, &QAction::triggered, [&] { ++triggered; });
    area.resize(240, 200);
    area.show();
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    QTest::keyClick(&area, Qt::Key_PageDown);
    QTest::keyClick(&area, Qt::Key_Down);
    EXPECT_EQ(triggered, 0);
    EXPECT_EQ(area.View().CurLine(), area.View().PageRows() + 1);
    QTest::keyClick(&area, Qt::Key_End);
    EXPECT_EQ(area.View().CurLine(), 99);
    EXPECT_EQ(area.verticalScrollBar()->value(), area.View().MaxTopLine());
}

TEST(LineViewAreaTest, TheCaretHidesWhenTheFocusLeavesAndComesBackAtItsCell)
{
    CaretWindow w;
    // The separator of the first cell of line 1: a blank under the caret.
    const TextCellMetrics metrics = DebugViewCellMetrics();
    QTest::mouseClick(w.area->viewport(), Qt::LeftButton, {}, QPoint(5 * metrics.charWidth + 1, metrics.lineHeight + 2));
    ASSERT_TRUE(w.area->hasFocus());
    EXPECT_EQ(w.model->CurCol(), 5);
    EXPECT_EQ(w.model->CurLine(), 1);
    const CaretRect caret{5 * metrics.charWidth, metrics.lineHeight, 2, metrics.lineHeight};
    EXPECT_EQ(w.model->Caret(), caret);
    EXPECT_TRUE(w.area->CaretShown());
    const QColor ink = w.area->palette().color(QPalette::Text);
    // Samples the caret's second pixel column in its bottom row. The cell is a blank, so text
    // cannot supply the ink there.
    EXPECT_EQ(w.area->viewport()->grab().toImage().pixelColor(caret.x + 1, caret.y + caret.height - 1), ink);
    testsupport::SaveScreenshot(w.window, QStringLiteral("line_view_caret"));

    w.other->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.other->hasFocus(); }));
    EXPECT_FALSE(w.area->CaretShown());
    EXPECT_EQ(w.model->Caret(), std::nullopt);
    // The same pixel without the caret shows that the ink came from it.
    EXPECT_NE(w.area->viewport()->grab().toImage().pixelColor(caret.x + 1, caret.y + caret.height - 1), ink);

    w.area->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.area->hasFocus(); }));
    // Losing the focus does not touch the cursor's line and column, so the caret is back at the
    // same place.
    EXPECT_EQ(w.model->Caret(), caret);
    EXPECT_TRUE(w.area->CaretShown());
}

} // namespace
} // namespace views
