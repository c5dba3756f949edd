// The Breakpoints dialog over the breakpoint manager: its list, the count
// edit, the type, Remove, Remove All and Edit Code; the conditional dialog
// shown empty.
#include "breakpoint_fakes.h"

#include "breakpoints_dialog/breakpoints_dialog.h"
#include "breakpoints_dialog/conditional_breakpoints_dialog.h"
#include "platform/recording_presenter.h"
#include "testsupport/screenshots.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace views {
namespace {

// Looks a control up by its id and its type together, so an id on another kind of widget counts as
// missing.
template <typename T> T& Child(QWidget& dialog, const char* id)
{
    T* child = dialog.findChild<T*>(QString::fromLatin1(id));
    EXPECT_NE(child, nullptr) << id;
    return *child;
}

// Runs `act` on the modal dialog once it is shown.
void WhenShown(std::function<void(QDialog&)> act)
{
    // exec() blocks the test, so `act` is queued beforehand and runs inside the dialog's own event
    // loop. If no modal dialog is active yet, it queues itself again. `act` has to end the dialog,
    // or exec() never returns.
    QTimer::singleShot(0, [act] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            act(*dialog);
        else
            WhenShown(act);
    });
}

std::vector<std::string> ListTexts(QDialog& dialog)
{
    QComboBox& list = Child<QComboBox>(dialog, "305");
    std::vector<std::string> texts;
    for (int i = 0; i < list.count(); ++i)
        texts.push_back(list.itemText(i).toStdString());
    return texts;
}

class BreakpointsDialogTest : public ::testing::Test, public debugger::FakeBreakpointWiring {
protected:
    BreakpointsDialogTest()
    {
        for (int line : {12, 30}) {
            int slot = 0;
            manager.ToggleBreakpointAtLine("C:\\work\\MAIN.ASM", line, slot, false);
        }
        int slot = 0;
        manager.ToggleBreakpointAtLine("/home/user/demo/demo.asm", 18, slot, false);
    }
    // Opens the dialog, runs `act` in it and answers where "Edit Code" went.
    std::optional<BreakpointLocation> Open(std::function<void(QDialog&)> act)
    {
        std::optional<BreakpointLocation> went;
        WhenShown(std::move(act));
        // Stands in for the program's own removal: it counts the calls and empties the table,
        // which the dialog then reads back.
        OpenBreakpointsDialog(nullptr, manager, [this] { ++removeAlls; manager.ClearBreakpointTable(); },
                              [&](const BreakpointLocation& location) { went = location; });
        return went;
    }

    int removeAlls = 0;
};

TEST_F(BreakpointsDialogTest, ListsEveryRowAndEditsTheCountOfACountTrigger)
{
    Open([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Breakpoints");
        EXPECT_EQ(ListTexts(dialog), (std::vector<std::string>{"+H {MAIN.ASM} .12", "+H {MAIN.ASM} .30", "+H {demo.asm} .18"}));
        EXPECT_FALSE(Child<QLineEdit>(dialog, "282").isVisible());
        // Setting the index from code emits the same signal as a choice by the user, so
        // OnTypeChanged runs.
        Child<QComboBox>(dialog, "304").setCurrentIndex(1); // Count Trigger
        QLineEdit& count = Child<QLineEdit>(dialog, "282");
        EXPECT_TRUE(count.isVisible());
        EXPECT_EQ(count.text(), "2");
        // Typing replaces the selected "2"; without the selection the key would be added to it.
        count.selectAll();
        QTest::keyClicks(&count, "5");
        EXPECT_EQ(ListTexts(dialog)[0], "+H {MAIN.ASM} .12 count 5");
        count.selectAll();
        QTest::keyClicks(&count, "1");
        EXPECT_EQ(count.text(), "5") << "1 is no count";
        count.selectAll();
        // The keys arrive one by one, so the dialog handles 2, 25 and 255 in turn, and each has to
        // be accepted for the last to stand.
        QTest::keyClicks(&count, "255");
        EXPECT_EQ(count.text(), "255");
        EXPECT_TRUE(Child<QCheckBox>(dialog, "280").isEnabled());
        EXPECT_TRUE(Child<QCheckBox>(dialog, "272").isChecked());
        // For this count trigger the hardware flag is shown but cannot be changed, while Enable
        // stays available.
        EXPECT_FALSE(Child<QCheckBox>(dialog, "272").isEnabled());
        testsupport::SaveScreenshot(dialog, "breakpoints_dialog");
        Child<QPushButton>(dialog, "1").click();
    });
    // Checked after closing, though the edits were in the table before OK was pressed.
    EXPECT_EQ(manager.Rows().Row(0).count, 255);
    EXPECT_EQ(manager.Rows().Row(0).type, debugger::kCountTrigger);
}

TEST_F(BreakpointsDialogTest, EnableAndRemoveChangeTheSelectedRow)
{
    Open([](QDialog& dialog) {
        Child<QComboBox>(dialog, "305").setCurrentIndex(1);
        // click() emits clicked, which the dialog listens to; setChecked would change the box
        // without reaching the manager.
        Child<QCheckBox>(dialog, "280").click();
        EXPECT_EQ(ListTexts(dialog)[1], "-H {MAIN.ASM} .30");
        Child<QPushButton>(dialog, "295").click();
        EXPECT_EQ(ListTexts(dialog), (std::vector<std::string>{"+H {MAIN.ASM} .12", "+H {demo.asm} .18"}));
        Child<QPushButton>(dialog, "1").click();
    });
    // The table does not close the gap: row 1 is left unused, while the list moves demo.asm up to
    // position 1.
    EXPECT_FALSE(manager.Rows().Row(1).Used());
    EXPECT_EQ(display.remarked, (std::vector<int>{1, 1}));
}

TEST_F(BreakpointsDialogTest, EditCodeGoesToTheSelectedLine)
{
    const std::optional<BreakpointLocation> went = Open([](QDialog& dialog) {
        Child<QComboBox>(dialog, "305").setCurrentIndex(2);
        // "Edit Code" ends the dialog itself, so no OK is needed here.
        Child<QPushButton>(dialog, "296").click();
    });
    ASSERT_TRUE(went);
    EXPECT_EQ(went->path, "/home/user/demo/demo.asm");
    EXPECT_EQ(went->line, 18);
}

TEST_F(BreakpointsDialogTest, RemoveAllEmptiesTheListAndDisablesItsButtons)
{
    Open([](QDialog& dialog) {
        // The handler refreshes the controls before click() returns, so they can be checked at
        // once.
        Child<QPushButton>(dialog, "293").click();
        EXPECT_TRUE(ListTexts(dialog).empty());
        for (const char* id : {"293", "295", "296"})
            EXPECT_FALSE(Child<QPushButton>(dialog, id).isEnabled()) << id;
        EXPECT_FALSE(Child<QCheckBox>(dialog, "280").isEnabled());
        Child<QPushButton>(dialog, "1").click();
    });
    EXPECT_EQ(removeAlls, 1);
    EXPECT_TRUE(manager.Rows().Empty());
}

// On a bound table, a type the target cannot place is refused when it is
// chosen, with the reason; a count trigger it counts shows the hits left.
TEST_F(BreakpointsDialogTest, ATypeTheTargetCannotPlaceSaysWhyAndACountShowsTheHitsLeft)
{
    platform::ScopedRecordingPresenter messages;
    display.sourceFiles["C:\\work\\MAIN.ASM"] = 0;
    target.codeLines = {{0, 12}, {0, 30}};
    manager.UpdateBreakpointFileNumbers(true);
    Open([](QDialog& dialog) {
        Child<QComboBox>(dialog, "304").setCurrentIndex(1);
        // The row takes the new type but ends up disabled, as the "-" and the count in its text
        // show too.
        EXPECT_FALSE(Child<QCheckBox>(dialog, "280").isChecked());
        EXPECT_EQ(ListTexts(dialog)[0], "-H {MAIN.ASM} .12 count 2");
        Child<QPushButton>(dialog, "1").click();
    });
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{std::string(PlacementRefusalText(debugger::Placement::kNotCounted))});

    // From here the target counts hits. Slot 2 is what it answers for the row set next, and the
    // same slot is named in CountTriggerHit: one hit of 5 leaves 4.
    target.countsHits = true;
    target.slotAnswer = 2;
    manager.SetRowType(1, debugger::kCountTrigger);
    manager.SetRowCount(1, 5);
    manager.CountTriggerHit(2);
    Open([](QDialog& dialog) {
        Child<QComboBox>(dialog, "305").setCurrentIndex(1);
        EXPECT_EQ(ListTexts(dialog)[1], "+H {MAIN.ASM} .30 count 4");
        EXPECT_EQ(Child<QLineEdit>(dialog, "282").text(), "4");
        Child<QPushButton>(dialog, "1").click();
    });
    // Opening the dialog again selects row 0 first and hands its type back to the manager. The
    // target can count it now, so no second message appears.
    EXPECT_EQ(messages->Texts().size(), 1u);
}

TEST(ConditionalBreakpointsDialogTest, OpensEmptyWithNothingToRemove)
{
    int removeAlls = 0;
    ConditionalBreakpointsDialog dialog(nullptr, [&] { ++removeAlls; });
    // Shown without exec(), so the test goes on at once and needs no queued action.
    dialog.show();
    EXPECT_EQ(Child<QComboBox>(dialog, "305").count(), 0);
    EXPECT_FALSE(Child<QPushButton>(dialog, "295").isEnabled());
    EXPECT_FALSE(Child<QPushButton>(dialog, "293").isEnabled());
    EXPECT_EQ(Child<QLineEdit>(dialog, "1004").maxLength(), 3);
    EXPECT_EQ(Child<QLineEdit>(dialog, "1005").maxLength(), 2);
    testsupport::SaveScreenshot(dialog, "conditional_breakpoints_dialog");
}

} // namespace
} // namespace views
