/*
 * Types into an address box inside a real, shown CTabViewBar and checks the label, the history
 * list and the texts put to the resolver. The resolver given in the fixture notes what it is asked
 * in `asked`, which lets a test see when the box looked a text up. Typing asks once per keystroke,
 * so a longer text is also tried in its shorter beginnings.
 */
#include "bars/address_box.h"
#include "bars/tab_view_bar.h"

#include "testsupport/screenshots.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace views {
namespace {

// A Memory bar of the address style; every text but "zz" names an address.
struct AddressBarFixture : ::testing::Test {
    AddressBarFixture()
    {
        bar = new CTabViewBar(QStringLiteral("Memory"), &frame, 386, CTabViewBar::kAddressBox, registry);
        frame.addDockWidget(Qt::BottomDockWidgetArea, bar);
        view = new QLabel(QStringLiteral("Memory 1"));
        bar->AddTab(QStringLiteral("Memory 1"), view);
        box = bar->AddressStrip();
        box->SetShowAddress([this](const std::string& text) {
            asked.push_back(text);
            return text != "zz";
        });
        frame.resize(400, 300);
        frame.show();
        frame.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&frame));
    }
    // Replaces the box's text by typing `text`.
    void Type(const char* text)
    {
        QComboBox& combo = box->Combo();
        combo.setFocus();
        // Selects the old text, so the first key replaces it and the resolver never sees old and
        // new mixed.
        QTest::keyClick(&combo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&combo, text);
    }
    std::vector<QString> Items() const
    {
        std::vector<QString> items;
        for (int i = 0; i < box->Combo().count(); ++i)
            items.push_back(box->Combo().itemText(i));
        return items;
    }

    QMainWindow frame;
    CBarRegistry registry;
    // Plain pointers, because the frame owns the bar through Qt's parent links, and the bar's body
    // owns the view and the box.
    CTabViewBar* bar;
    QLabel* view;
    AddressBox* box;
    std::vector<std::string> asked;
};

TEST_F(AddressBarFixture, TheCaptionShowsTheAddressOnceKnown)
{
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(bar->CallList(), nullptr);
    EXPECT_EQ(box->Label().text(), QStringLiteral("????"));
    box->SetShownAddress(0x1A);
    EXPECT_EQ(box->Label().text(), QStringLiteral("001A"));
    testsupport::SaveScreenshot(frame, QStringLiteral("address_box"));
}

TEST_F(AddressBarFixture, TypedTextsThatResolveFillTheHistoryNewestFirst)
{
    const char* letters = "abcdefghijklmnopq"; // 17 texts
    for (const char* letter = letters; *letter; ++letter)
        Type(std::string(1, *letter).c_str());
    // The seventeenth text pushes out the oldest, "a", so the list runs from "q" down to "b".
    ASSERT_EQ(box->Combo().count(), 16);
    EXPECT_EQ(Items().front(), QStringLiteral("q"));
    EXPECT_EQ(Items().back(), QStringLiteral("b"));
    EXPECT_EQ(box->Combo().currentText(), QStringLiteral("q"));

    Type("zz"); // "z" resolves, "zz" does not
    EXPECT_EQ(asked.back(), "zz");
    // The lone "z" entered the list on the first keystroke; the refused "zz" stays in the field
    // but is not listed.
    EXPECT_EQ(Items().front(), QStringLiteral("z"));
    EXPECT_EQ(box->Combo().currentText(), QStringLiteral("zz"));
    Type("Q"); // listed already, without regard to case
    // A text already listed moves nothing: "q" keeps its second place behind "z" and its lower
    // case.
    EXPECT_EQ(Items()[1], QStringLiteral("q"));
    EXPECT_EQ(box->Combo().count(), 16);
}

TEST_F(AddressBarFixture, ChoosingAnEntryShowsItsAddressAgain)
{
    Type("a");
    Type("b");
    asked.clear();
    // The list reads "b", "a" with "b" current, so Down chooses "a". That text is set by the
    // combo, not typed, so the single question comes from the activated signal.
    QTest::keyClick(&box->Combo(), Qt::Key_Down);
    EXPECT_EQ(asked, std::vector<std::string>{"a"});
    EXPECT_EQ(box->Combo().currentText(), QStringLiteral("a"));
}

} // namespace
} // namespace views
