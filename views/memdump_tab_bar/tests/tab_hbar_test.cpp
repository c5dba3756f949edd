/*
 * Runs the real tab bar widget under Qt and checks what a user would see: the edit's text, the
 * visible controls, pixel colours and the calls that reach the page callbacks. One test types,
 * pastes and moves through two grids; the other pages through seven tabs, one of each kind it sets
 * up, and saves a screenshot of each. Controls are found by their object names. Each window must
 * be exposed before keys, clicks or grabs are sent to it.
 */
#include "tab_hbar.h"

#include "platform/recording_presenter.h"
#include "testsupport/screenshots.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace views {
namespace {

// A memory that remembers each write in order. Reading an unset index gives 0, and index 3 is the
// one cell marked as changed.
struct Cells {
    std::map<std::uint32_t, std::int32_t> values;
    std::vector<std::pair<std::uint32_t, std::int32_t>> writes;

    PageAccessor Accessor()
    {
        return [this](std::uint32_t index, std::int32_t* value, std::int32_t* operation) {
            if (*operation == kPageRead) {
                *value = values[index];
                *operation = index == 3 ? 2 : 1;
            } else if (*operation == kPageWrite) {
                writes.emplace_back(index, *value);
                values[index] = *value;
            } else if (*operation == kPageQuery) {
                *value = 0;
            }
        };
    }
};

struct TabHBarTest : testing::Test {
    Cells words, nibbles;
    std::vector<int> notes;
    // Declared after the cells and the notes, so it is destroyed before them; its callbacks hold
    // pointers into this fixture.
    CTabHBar bar;

    TabHBarTest()
    {
        // With 16 columns, index 3 is in the first row and index 16 is the first cell of the
        // second.
        words.values = {{3, 0xBEEF}, {16, 0x0042}};
        bar.Init({{10, "Words", 0, 0x020810, words.Accessor(), {}}, {7, "Nibbles", 0, 0x040810, nibbles.Accessor(), {}}},
                 {{}, {}, [this](int code) { notes.push_back(code); }, {}, {}, {}});
        bar.resize(560, 260);
        bar.show();
    }
    QLineEdit* Edit() { return bar.findChild<QLineEdit*>(QStringLiteral("114")); }
    QTabBar* Tabs() { return bar.findChild<QTabBar*>(QStringLiteral("115")); }
};

TEST_F(TabHBarTest, PasteTypeAndMoveThroughTheEdit)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    ASSERT_EQ(Tabs()->count(), 2);
    EXPECT_EQ(Tabs()->tabText(1), "Nibbles");
    QLineEdit* edit = Edit();
    ASSERT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->text(), "0000");
    EXPECT_TRUE(bar.findChild<QComboBox*>(QStringLiteral("113"))->isVisible()) << "a wide bar shows the sub-pages";

    QApplication::clipboard()->setText(QStringLiteral("12-zz-AB"));
    // A paste that fills the cell is written at once, as a single write, with one notice to the
    // frame.
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "12AB");
    EXPECT_EQ(words.writes, (std::vector<std::pair<std::uint32_t, std::int32_t>>{{0, 0x12AB}}));
    EXPECT_EQ(notes, std::vector<int>{kNotifyCellEdited});

    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(bar.Model()->CursorRow(), 1);
    EXPECT_EQ(edit->text(), "0042");
    // With the caret in front, F overwrites the first digit of 0042, and the full-width result
    // goes to index 16.
    edit->setCursorPosition(0);
    QTest::keyClick(edit, Qt::Key_F);
    EXPECT_EQ(edit->text(), "F042");
    EXPECT_EQ(words.writes.back(), (std::pair<std::uint32_t, std::int32_t>{16, 0xF042}));
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), "F042") << "the width stays";
    // G is no hex digit and must leave the text alone.
    QTest::keyClick(edit, Qt::Key_G);
    EXPECT_EQ(edit->text(), "F042");

    // Tab moves to the next cell and must not hand the focus to another control.
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(bar.Model()->CursorColumn(), 1);
    EXPECT_TRUE(edit->hasFocus());
    testsupport::SaveScreenshot(bar, QStringLiteral("memdump-tab-bar"));

    // The second page starts at its own first cell with one digit; going back must bring up column
    // 1, row 1 again.
    Tabs()->setCurrentIndex(1);
    EXPECT_EQ(bar.Model()->CursorColumn(), 0);
    EXPECT_EQ(edit->text(), "0");
    Tabs()->setCurrentIndex(0);
    EXPECT_EQ(bar.Model()->CursorColumn(), 1);
    EXPECT_EQ(bar.Model()->CursorRow(), 1);
}

// Every page kind drawn, as a person would page through them.
TEST(TabHBarPages, EachKindIsDrawnAndARegisterNameClickShowsIt)
{
    // Catches message texts, so that the refused click further down can be checked by what it
    // would have said.
    platform::ScopedRecordingPresenter messages;
    // Values follow their index, as wide as their digits; the change marks by page.
    const auto values = [](int digits, std::uint32_t changed) -> PageAccessor {
        // The value is index * 0x11 + 3 cut to the digits: with two digits, indices 0, 1 and 2
        // give 03, 14 and 25. The status carries the digit count in its high half and the mark in
        // its low half.
        return [digits, changed](std::uint32_t index, std::int32_t* value, std::int32_t* operation) {
            if (*operation == kPageRead) {
                *value = static_cast<std::int32_t>((index * 0x11 + 3) & ((1u << 4 * digits) - 1));
                *operation = digits << 16 | (index == changed ? 2 : 1);
            } else if (*operation == kPageQuery) {
                *value = 1; // a grid with run statistics
            }
        };
    };
    const PageTextSource groups = [](int, std::uint32_t) {
        return std::string("ACC,X0,X1,R0,R1\nPC,SP\nFLAG,MODE,CTL");
    };
    const PageTextSource entries = [](int, std::uint32_t index) {
        // Five names at the start of each block of 128, the distance between one name column's
        // entries and the next one's.
        static const char* const kNames[] = {"TIMER0", "TIMER1", "PORTA", "PORTB", "ADC_CTL"};
        return index % 128 < 5 ? std::string(kNames[index % 128]) : std::string();
    };
    const PageTextSource note = [](int, std::uint32_t) {
        return std::string("This page shows a text; the tab bar keeps no data of its own.");
    };
    bool built = false;
    std::vector<std::string> shown;
    CTabHBar bar;
    // The second argument of values is the changed index: 1 is the second register of the first
    // group, 129 the second entry of the second name column, and 0x12 column 2 of row 1 in the
    // 16-column grid.
    bar.Init({{1, "Registers", 0, 0x010506, values(2, 1), groups},
              {2, "Values", 0, 0x020504, values(4, 2), entries},
              {3, "Names", 0, 0x010504, values(4, 129), entries},
              {4, "Tone", 0, 0, {}, {}},
              {5, "Text", 0, 0, {}, note},
              {6, "Sample", 0, 0, values(2, 0), {}},
              {8, "RAM", 0, 0x040810, values(2, 0x12), {}}},
             {[] { return 0; }, [] { return false; }, {}, [&built] { return built; },
              [&shown](const std::string& name) { shown.push_back(name); },
              [] { return RunStatistics{1234, 999908, 3u << 16 | 5}; }});
    bar.resize(760, 220);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    QTabBar* tabs = bar.findChild<QTabBar*>(QStringLiteral("115"));
    QLineEdit* edit = bar.findChild<QLineEdit*>(QStringLiteral("114"));
    QPlainTextEdit* text = bar.findChild<QPlainTextEdit*>(QStringLiteral("text"));
    // Switches the tab, saves a screenshot and returns the picture for the colour checks.
    // Returning a tab's image keeps it unaffected by later switches.
    const auto show = [&](int page, const char* name) {
        tabs->setCurrentIndex(page);
        testsupport::SaveScreenshot(bar, QStringLiteral("memdump-tab-bar-") + QLatin1String(name));
        return bar.grab().toImage();
    };
    const auto hasColour = [](const QImage& image, const QRect& area, QColor colour) {
        // QRect's bottom and right are the last row and column inside it, hence <=.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixelColor(x, y) == colour)
                    return true;
        return false;
    };
    const QColor changed(192, 0, 0);

    QImage image = show(0, "groups");
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->text(), "03") << "the first register's value";
    EXPECT_TRUE(hasColour(image, bar.CellRect(1, 1), changed)) << "X0 changed";
    EXPECT_FALSE(hasColour(image, bar.CellRect(1, 2), changed));

    image = show(1, "values");
    EXPECT_EQ(edit->text(), "0003");
    EXPECT_TRUE(hasColour(image, bar.CellRect(1, 2), changed));

    show(2, "names");
    // The first click comes before a build has succeeded, so it gives the message; the same click
    // after that shows the register.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.CellRect(0, 2).center());
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Must after assembly ok,\nthen can search the register !!!"});
    built = true;
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.CellRect(0, 2).center());
    EXPECT_EQ(shown, std::vector<std::string>{"PORTA"});
    // A click on a value moves the cursor there and must not show a register.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.CellRect(3, 4).center());
    EXPECT_EQ(bar.Model()->CursorColumn(), 3);
    EXPECT_EQ(bar.Model()->CursorRow(), 4);

    image = show(3, "tone");
    EXPECT_FALSE(edit->isVisible());
    // A strip one pixel high at the height of the base line.
    EXPECT_TRUE(hasColour(image, QRect(bar.DataArea().left(), bar.DataArea().top() + 39, 40, 1), QColor(64, 64, 64)))
        << "the tones' base line";
    EXPECT_TRUE(hasColour(image, QRect(bar.DataArea().left(), bar.DataArea().top() + 78, 400, 79), changed))
        << "their sum below";

    show(4, "text");
    EXPECT_TRUE(text->isVisible());
    // The source ignores its arguments, so any call gives the text the page should show.
    EXPECT_EQ(text->toPlainText().toStdString(), note(5, 0));
    show(5, "sample");
    // Sixteen lines of sixteen bytes, the first beginning with the values of indices 0, 1 and 2.
    EXPECT_EQ(text->toPlainText().split(QLatin1Char('\n')).size(), 16);
    EXPECT_TRUE(text->toPlainText().startsWith(QStringLiteral(" 0000 : 03 14 25")));

    image = show(6, "grid");
    // Coming from a text page, the text box has to go away and the edit has to return.
    EXPECT_FALSE(text->isVisible());
    EXPECT_TRUE(edit->isVisible());
    EXPECT_TRUE(hasColour(image, bar.CellRect(2, 1), changed));
    // The query answers 1, no ICE is in use and a trace position is given, so all three lines
    // appear.
    EXPECT_EQ(bar.Model()->StatisticsLines().size(), 3u);
    EXPECT_TRUE(bar.findChild<QScrollBar*>(QStringLiteral("116"))->isVisible());
}

} // namespace
} // namespace views
