// Debug > "Fill R&AM" on the ICE stand-in and Debug > "E.V. Clock Control",
// reached through their menu actions.
#include "frame_codes.h"
#include "ice_demo_test.h"

#include "ide/frame/status_panes.h"

#include "commands/command_ids.h"
#include "commands/menu_command_ids.h"
#include "dialogs/file_prompts.h"
#include "editor/hex_edit.h"
#include "ice/ice_operations.h"
#include "pelcon_sim_session.h"
#include "platform/ini_file.h"
#include "target_dialogs/clock_control_dialog.h"
#include "target_dialogs/fill_ram_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

namespace shell::testing {
namespace {

class TargetDialogsTest : public IceDemoTest {
protected:
    // Fills the next Fill RAM dialog and presses the button of `buttonId`.
    void AnswerFillRam(const char* start, const char* length, const char* data, int buttonId,
                       std::function<void()> then = {})
    {
        // Captured by copy, since the lambda runs after AnswerFillRam has returned. The texts are
        // copied as pointers only, so callers must pass strings that live until then, such as
        // literals.
        WhenDialogShows<QDialog>([=](QDialog& dialog) {
            ASSERT_EQ(dialog.objectName(), "255");
            for (auto [id, text] : {std::pair{"1005", start}, {"1006", length}, {"1007", data}}) {
                auto* field = dialog.findChild<editor::CHexEdit*>(id);
                // With everything selected the typed text replaces the field's content instead of
                // being added to it.
                field->selectAll();
                QTest::keyClicks(field, text);
            }
            // Runs while the filled dialog is still open; the screenshot taken through
            // activeModalWidget depends on that.
            if (then)
                then();
            dialog.findChild<QPushButton*>(QString::number(buttonId))->click();
        });
    }
    uint8_t StandInRam(uint32_t cell)
    {
        // The reference cast throws if the debugger is not an EngineDebugger, and the target
        // pointer is used unchecked.
        debugger::IceOperations& ice = *dynamic_cast<EngineDebugger&>(App().Debugger()).IceTarget()->Operations();
        // The target state is read before the shadow is asked for the cell. EXPECT is used because
        // ASSERT cannot return from a function with a result.
        EXPECT_TRUE(ice.ReadTargetState());
        return ice.ReadRamShadow(cell);
    }
    void ExpectFirstEight(uint8_t value)
    {
        for (uint32_t cell = 0; cell < 8; ++cell)
            EXPECT_EQ(StandInRam(cell), value) << "cell " << cell;
    }

    testing_pelcon::PelconSimSession pelcon{"[Device0]\nTranscript=ice0.log\n"};
};

TEST_F(TargetDialogsTest, FillRamFillsSavesAndLoadsBackTheStandInsCells)
{
    Start(ParseCommandLine({DemoCopy()}));
    FrameCodes codes(Frame());
    Frame().Registry().UpdateAll();
    EXPECT_FALSE(Action(ID_FILL_RAM)->isEnabled()) << "no session";
    Action(ID_DEBUG_RESET)->trigger();
    ASSERT_TRUE(RunUntil([&] {
        return !Run().busy && !Run().runThreadActive && Frame().Panes().Text(StatusPanes::kRunState) == "Stop";
    })) << (messages->Texts().empty() ? "" : messages->Texts().front());
    // The enabled states date from before the reset, so they are brought up to date again.
    Frame().Registry().UpdateAll();
    ASSERT_TRUE(Action(ID_FILL_RAM)->isEnabled());

    AnswerFillRam("0", "8", "F", 1, [this] {
        EXPECT_TRUE(testsupport::SaveScreenshot(*QApplication::activeModalWidget(), "fill-ram"));
    });
    // Counts the frame codes equal to 2. Only the growth by one matters, so refreshes caused by
    // the reset do not disturb the check.
    const auto refreshes = [&codes] { return std::ranges::count(codes.Codes(), 2); };
    const long refreshesBefore = refreshes();
    Action(ID_FILL_RAM)->trigger();
    ExpectFirstEight(0xF);
    EXPECT_EQ(refreshes(), refreshesBefore + 1) << "the views refresh";

    // Save to File, a fill with 0, then Fill from File puts the cells back.
    const std::string file = (sourceFolder / "ram.bin").string();
    // Saving and loading both get this one path. The lambda refers to the local file name, so the
    // previous runner must be back before the test ends.
    const FileDialogRunner previous = SetFileDialogRunner([&](const FileDialogRequest&) { return file; });
    AnswerFillRam("0", "8", "0", 1463);
    Action(ID_FILL_RAM)->trigger();
    // One byte per cell: eight cells of F give eight bytes 0x0F, not four packed ones.
    EXPECT_EQ(ReadText(file), std::string(8, '\x0F'));
    AnswerFillRam("0", "8", "0", 1);
    Action(ID_FILL_RAM)->trigger();
    ExpectFirstEight(0);
    // Length 1 and data 0 are typed, yet all eight cells return to F: the file decides what is
    // loaded, not these fields.
    AnswerFillRam("0", "1", "0", 1462);
    Action(ID_FILL_RAM)->trigger();
    ExpectFirstEight(0xF);
    SetFileDialogRunner(previous);
    EXPECT_TRUE(messages->Messages().empty());
}

TEST_F(TargetDialogsTest, ClockControlShowsTheFrequencyOfEachRangeAndKeepsItOnOk)
{
    Start(ParseCommandLine({DemoCopy()}));
    EXPECT_TRUE(OpenedMenu("&Debug").endsWith("E.V. Clock Control"));
    WhenDialogShows<QDialog>([](QDialog& dialog) {
        ASSERT_EQ(dialog.objectName(), "259");
        auto* value = dialog.findChild<QLineEdit*>("1004");
        auto* text = dialog.findChild<QLabel*>("1251");
        EXPECT_EQ(value->text(), "500") << "none stored yet";
        EXPECT_TRUE(testsupport::SaveScreenshot(dialog, "clock-control"));
        value->selectAll();
        QTest::keyClicks(value, "123");
        // The digits stay 123 while the range moves the decimal point and unit: range 1 counts in
        // 100 KHz steps, so 123 gives 12.3 MHz, and range 4 in 100 Hz steps, giving 12.3 KHz.
        // Range 2 comes again last so that OK stores a 2.
        const std::pair<int, const char*> cases[] = {{1, "Clock select : 12.3 MHz"},
                                                     {2, "Clock select : 1.23 MHz"},
                                                     {3, "Clock select : 123 KHz"},
                                                     {4, "Clock select : 12.3 KHz"},
                                                     {0, "Clock select : Stop"},
                                                     {2, "Clock select : 1.23 MHz"}};
        for (auto [range, expected] : cases) {
            dialog.findChild<QRadioButton*>(QString::number(1068 + range))->click();
            EXPECT_EQ(text->text(), expected) << range;
        }
        dialog.findChild<QPushButton*>("1")->click();
    });
    Action(ID_EV_CLOCK_CONTROL)->trigger();
    EXPECT_EQ(platform::IniFile(programFolder / "VARLO40K.IN2").ReadString("ICE", "EV_CLOCK"), "123");
    EXPECT_EQ(platform::IniFile(programFolder / "VARLO40K.IN2").ReadString("ICE", "EV_CLOCK_SEL"), "2");

    // Cancel keeps what OK stored; the dialog opens with it.
    WhenDialogShows<QDialog>([](QDialog& dialog) {
        auto* value = dialog.findChild<QLineEdit*>("1004");
        EXPECT_EQ(value->text(), "123");
        // The stored range 2 selects button 1068 + 2 = 1070.
        EXPECT_TRUE(dialog.findChild<QRadioButton*>("1070")->isChecked());
        EXPECT_EQ(dialog.findChildren<QLabel*>().size(), 2) << "the limit text and the clock text";
        value->selectAll();
        QTest::keyClicks(value, "999");
        dialog.findChild<QPushButton*>("2")->click();
    });
    Action(ID_EV_CLOCK_CONTROL)->trigger();
    EXPECT_EQ(platform::IniFile(programFolder / "VARLO40K.IN2").ReadString("ICE", "EV_CLOCK"), "123");
}

} // namespace
} // namespace shell::testing
