#include "tab_hbar.h"

#include "testsupport/screenshots.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace views {
namespace {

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
    CTabHBar bar;

    TabHBarTest()
    {
        words.values = {{3, 0xBEEF}, {16, 0x0042}};
        bar.Init({{10, "Words", 0, 0x020810, words.Accessor()}, {7, "Nibbles", 0, 0x040810, nibbles.Accessor()}},
                 {{}, {}, [this](int code) { notes.push_back(code); }});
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
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "12AB");
    EXPECT_EQ(words.writes, (std::vector<std::pair<std::uint32_t, std::int32_t>>{{0, 0x12AB}}));
    EXPECT_EQ(notes, std::vector<int>{kNotifyCellEdited});

    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(bar.Model()->CursorRow(), 1);
    EXPECT_EQ(edit->text(), "0042");
    edit->setCursorPosition(0);
    QTest::keyClick(edit, Qt::Key_F);
    EXPECT_EQ(edit->text(), "F042");
    EXPECT_EQ(words.writes.back(), (std::pair<std::uint32_t, std::int32_t>{16, 0xF042}));
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), "F042") << "the width stays";
    QTest::keyClick(edit, Qt::Key_G);
    EXPECT_EQ(edit->text(), "F042");

    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(bar.Model()->CursorColumn(), 1);
    EXPECT_TRUE(edit->hasFocus());
    testsupport::SaveScreenshot(bar, QStringLiteral("memdump-tab-bar"));

    Tabs()->setCurrentIndex(1);
    EXPECT_EQ(bar.Model()->CursorColumn(), 0);
    EXPECT_EQ(edit->text(), "0");
    Tabs()->setCurrentIndex(0);
    EXPECT_EQ(bar.Model()->CursorColumn(), 1);
    EXPECT_EQ(bar.Model()->CursorRow(), 1);
}

} // namespace
} // namespace views
