/*
 * Drives the real box with simulated keys, clicks and a paste over a line view in an active
 * window. The fixture's callback appends each report to calls, so a test can compare the text and
 * the key and see that no report came twice. The box deletes itself, so the fixture holds it in a
 * QPointer, and BoxGone() carries out the pending deletion before it looks whether the pointer is
 * null.
 */
#include "debug_target/fake_debug_target.h"
#include "inplace_edit.h"
#include "inplace_edit/cell_edit_keys.h"
#include "inplace_edit/cell_value_edit.h"
#include "line_views/line_view_area.h"
#include "line_views/virtual_keys.h"

#include "testsupport/screenshots.h"

#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <utility>
#include <vector>

namespace views {
namespace {

using Calls = std::vector<std::pair<std::string, int>>;

// A line view in an active window; the box opens over its second row.
struct EditFixture : ::testing::Test {
    EditFixture()
    {
        metrics = TextCellMetrics{8, 16};
        area = new LineViewArea(std::make_unique<Text_View>(metrics));
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(area);
        window.resize(300, 200);
        window.show();
        window.activateWindow();
        // A widget gets the keyboard focus only in the active window, and the endings tested here
        // hang on focus changes.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QRect Cell() const { return {2, metrics.lineHeight, 160, metrics.lineHeight}; }
    CInPlaceEdit* Open(std::string_view text)
    {
        box = OpenCellEditor(*area->viewport(), Cell(), text, Record());
        return box;
    }
    CInPlaceEdit::Done Record()
    {
        return [this](const std::string& text, int key) { calls.emplace_back(text, key); };
    }
    // The box has gone once the deferred deletions ran.
    bool BoxGone()
    {
        // deleteLater() waits for control to return to an event loop; naming the event type
        // delivers the deletion now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return box.isNull();
    }

    TextCellMetrics metrics;
    QWidget window;
    LineViewArea* area;
    QPointer<CInPlaceEdit> box;
    Calls calls;
};

TEST_F(EditFixture, EscapeHandsBackTheInitialTextOnceAndWritesNothing)
{
    FakeDebugTarget target;
    target.SetCell(0x30, 16, 0xABC);
    const auto edit = CellValueEdit::Begin(target, 0x30);
    ASSERT_TRUE(edit);
    // Goes the whole way from text to target: the text is parsed as hexadecimal and passed to
    // Accept() with the key. "abc" parses to 0xABC, so it is the Escape key alone that holds the
    // write back.
    box = OpenCellEditor(*area->viewport(), Cell(), "abc", [&](const std::string& text, int key) {
        calls.emplace_back(text, key);
        std::uint32_t value = 0;
        const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value, 16);
        edit->Accept(target, key, parsed.ec == std::errc() ? std::optional(value) : std::nullopt);
    });
    ASSERT_TRUE(box->hasFocus());
    EXPECT_EQ(box->selectedText(), QStringLiteral("abc"));
    // Typed over the selection, so "x" stands alone and Escape has a change to undo.
    QTest::keyClicks(box, "x");
    EXPECT_EQ(box->text(), QStringLiteral("x"));
    testsupport::SaveScreenshot(window, QStringLiteral("inplace_edit"));
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(calls, (Calls{{"abc", kVkEscape}}));
    EXPECT_TRUE(target.Writes().empty());
    EXPECT_TRUE(area->hasFocus());
    EXPECT_TRUE(BoxGone());
    // Counted again after the deletion, which must not report a second time.
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EditFixture, ArrowsEditInsideThePageKeysEndTheEdit)
{
    Open("abc");
    // End drops the selection and puts the cursor behind the c. Two steps left and one right leave
    // it between b and c, and Up and Down do not move it, so the Z makes "abZc".
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Left);
    QTest::keyClick(box, Qt::Key_Left);
    QTest::keyClick(box, Qt::Key_Right);
    QTest::keyClick(box, Qt::Key_Up);
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClicks(box, "Z");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(box->text(), QStringLiteral("abZc"));
    QTest::keyClick(box, Qt::Key_PageDown);
    EXPECT_EQ(calls, (Calls{{"abZc", kVkNext}}));
    EXPECT_TRUE(BoxGone());
}

TEST_F(EditFixture, AltWithALetterTypesNothing)
{
    Open("abc");
    // Drops the selection first, so that a wrongly typed letter would be added to "abc".
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(box->text(), QStringLiteral("abc"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(calls, (Calls{{"abc", kVkReturn}}));
}

TEST_F(EditFixture, AClickOnAnotherRowEndsTheEditWithTheTypedText)
{
    Open("old");
    QTest::keyClicks(box, "new");
    // Four line heights plus 3 lies in the fifth row, clear of the box over the second. No key
    // ends this edit, so the callback gets 0.
    QTest::mouseClick(area->viewport(), Qt::LeftButton, {}, QPoint(20, 4 * metrics.lineHeight + 3));
    EXPECT_EQ(calls, (Calls{{"new", 0}}));
    EXPECT_TRUE(area->hasFocus());
    EXPECT_TRUE(BoxGone());
}

TEST_F(EditFixture, TabAndShiftTabEndTheEditInsteadOfMovingTheFocusOn)
{
    for (Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        Open("v");
        // Shift+Tab comes as Key_Backtab, yet both rounds report kVkTab.
        QTest::keyClick(box, modifiers ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
        EXPECT_TRUE(area->hasFocus());
        EXPECT_TRUE(BoxGone());
    }
    EXPECT_EQ(calls, (Calls{{"v", kVkTab}, {"v", kVkTab}}));
}

TEST_F(EditFixture, APastedNameEndsAtItsFirstLineEnd)
{
    // Enter ends the edit instead of typing a line end, so the clipboard offers one to the box.
    QGuiApplication::clipboard()->setText(QStringLiteral("A\r\nB"));
    Open("");
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(calls, (Calls{{"A", kVkReturn}}));
}

TEST_F(EditFixture, TheViewClosesItsBoxWithTheTextAsItStands)
{
    Open("abc");
    QTest::keyClicks(box, "q");
    CloseCellEditor(*area->viewport());
    // Finds no box, although the first one still waits for its deletion, because EndEdit() cleared
    // its name.
    CloseCellEditor(*area->viewport());
    EXPECT_EQ(calls, (Calls{{"q", 0}}));
    EXPECT_TRUE(area->hasFocus());
    EXPECT_TRUE(BoxGone());
}

TEST_F(EditFixture, TheOpeningKeyIsTypedAndWithoutItArrowsEndOnlyWithCtrl)
{
    box = new CInPlaceEdit(*area->viewport(), Cell(), "abc", 'A', 0, Record());
    EXPECT_EQ(box->text(), QStringLiteral("A"));
    QTest::keyClick(box, Qt::Key_Return);

    // The first box has reported but may still await deletion; from here the pointer follows the
    // second one.
    box = new CInPlaceEdit(*area->viewport(), Cell(), "abc", kNoInitialKey, kEditUpDownEnds, Record());
    QTest::keyClick(box, Qt::Key_Up);
    QTest::keyClick(box, Qt::Key_PageDown);
    // Still the first box's report alone: without an opening key neither Up, despite its option,
    // nor Page Down has ended the second edit.
    EXPECT_EQ(calls, (Calls{{"A", kVkReturn}}));
    QTest::keyClick(box, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(calls, (Calls{{"A", kVkReturn}, {"abc", kVkUp}}));
}

} // namespace
} // namespace views
