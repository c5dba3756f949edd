// The frame's tool commands from their menus: the pin-vector file, the
// listing, Download and the run window's LCD items.
#include "ide_fixture.h"

#include "ide/tools/frame_tool_commands.h"
#include "ide/tools/register_break_dialog.h"
#include "ide/tools/reset_option_dialog.h"

#include "app/assembler_session.h"
#include "build_commands/build_commands.h"
#include "commands/command_ids.h"
#include "commands/menu_command_ids.h"
#include "dialogs/file_prompts.h"
#include "editor/hex_edit.h"
#include "ide_core/run_state.h"
#include "platform/ini_file.h"
#include "register_break/register_break_settings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>

namespace shell::testing {
namespace {

// Triggers the frame's tool commands with a recording debugger in place of a real one and checks
// the files written, the messages asked and the calls that arrive. ToolDebugger appends to a
// vector owned by the fixture, so a test can read the record after the debugger has been handed
// over to the application. Device keys are written to the INI file before the start, and command
// states are updated before they are checked.
class ToolDebugger : public IdeDebugger {
public:
    explicit ToolDebugger(std::vector<std::string>& record) : calls(record) {}
    void StartSessionThread() override { calls.push_back("session thread"); }
    bool SessionActive() override { return session; }
    bool RunWindowVisible() override { return visible; }
    // Leaves no entry in the record; tests see the toggle through RunWindowVisible and the menu's
    // check mark.
    void ToggleRunWindow() override { visible = !visible; }
    void RunLcdEditor() override { calls.push_back("lcd editor"); }
    void RunLcdBmpEditor() override { calls.push_back("bmp editor"); }
    void FillRamCommand() override { calls.push_back("fill ram"); }
    void SetRegisterBreak(int code, int high, int low) override
    {
        char text[32];
        std::snprintf(text, sizeof text, "break %02X %02X %02X", code, high, low);
        calls.push_back(text);
    }
    std::vector<std::string>& calls;
    bool visible = false;
    // StartSessionThread does not set this, so a test that needs a running session sets it by
    // hand.
    bool session = false;
};

class ToolCommandsTest : public IdeTest {
protected:
    void SetDeviceKey(const char* key, const char* value)
    {
        platform::IniFile(programFolder / "VARLO40K.INI").WriteString("INI", key, value);
    }
    void StartWith(const std::string& path)
    {
        // The debugger now belongs to the application, while its record stays in the fixture.
        Start(ParseCommandLine({path}), std::make_unique<ToolDebugger>(calls));
        // A failure here leaves only StartWith, not the test that called it.
        ASSERT_NE(Active(), nullptr);
        Frame().Registry().UpdateAll();
    }
    std::vector<std::string> calls;
};

TEST_F(ToolCommandsTest, GenerateSilWritesThePinVectorFileBesideTheImage)
{
    SetDeviceKey("SIL", "8");
    // Byte i holds the low eight bits of i, so a row's address predicts its data: 0xFF0 holds F0,
    // the next byte F1, and the last one, 0xFFF, holds FF.
    std::string image(4096, '\0');
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<char>(i);
    sourceFolder.Write("rom.bin", image);
    StartWith(Source("a.asm"));
    FileDialogRequest asked;
    const FileDialogRunner previous = SetFileDialogRunner([&](const FileDialogRequest& request) {
        asked = request;
        return std::optional<std::string>((sourceFolder / "rom.bin").string());
    });
    ASSERT_TRUE(Action(ID_GENERATE_SIL)->isEnabled());
    EXPECT_TRUE(OpenedMenu("&Output").contains(".&Generate SIL"));
    Action(ID_GENERATE_SIL)->trigger();
    // Restored at once, because the runner writes to the local request.
    SetFileDialogRunner(previous);
    EXPECT_EQ(asked.title, "Open .TM9 / .BIN");
    EXPECT_EQ(asked.filter, "Binary (*.bin,*.tm9)|*.bin;*.tm9|All (*.*)|*.*||");
    // The output takes its name and folder from the chosen image, not from the open source a.asm.
    const std::string sil = ReadText(sourceFolder / "rom.SIL");
    EXPECT_TRUE(sil.starts_with(".macro ROM88L\r\n")) << sil.substr(0, 40);
    EXPECT_NE(sil.find("\r\n+ FF0/F0 /F1 "), std::string::npos);
    EXPECT_TRUE(sil.ends_with("/FF\r\n.eom\r\n"));

    // With a template in the program folder its text is the header.
    programFolder.Write("Varlo.SIL", "TEMPLATE");
    SetFileDialogRunner([&](const FileDialogRequest&) { return std::optional<std::string>((sourceFolder / "rom.bin").string()); });
    Action(ID_GENERATE_SIL)->trigger();
    SetFileDialogRunner(previous);
    EXPECT_TRUE(ReadText(sourceFolder / "rom.SIL").starts_with("TEMPLATE\r\n+ 000/00 /01 "));
}

TEST_F(ToolCommandsTest, WithoutASilWidthTheCommandIsOff)
{
    SetDeviceKey("SIL", "0");
    StartWith(Source("a.asm"));
    EXPECT_FALSE(Action(ID_GENERATE_SIL)->isEnabled());
}

TEST_F(ToolCommandsTest, DownloadBuildsTheImageAndStartsTheSessionThread)
{
    for (const char* setting : {"dl", "dl x"}) {
        SetDeviceKey("DownLoad", setting);
        // Taken after the key is written, so the later comparison shows whether the download
        // itself changed the INI file.
        const std::string ini = ReadText(programFolder / "VARLO40K.INI");
        StartWith(Source("a.asm", "TQ40K12S\r\nPROGRAM\r\nNOP\r\n"));
        // Without an old image, the file found afterwards must come from this download.
        fs::remove(sourceFolder / "a.BIN");
        calls.clear();
        Action(ID_DOWNLOAD)->trigger();
        EXPECT_TRUE(fs::exists(sourceFolder / "a.BIN")) << setting;
        EXPECT_EQ(calls, std::vector<std::string>{"session thread"}) << setting;
        EXPECT_TRUE(RunUntil([&] { return Frame().Panes().Text(StatusPanes::kRunState) == "DownLoad .."; }));
        EXPECT_EQ(ReadText(programFolder / "VARLO40K.INI"), ini) << setting;
        // Ends this round's application before the next round starts another with the other
        // setting.
        Stop();
    }
}

TEST_F(ToolCommandsTest, DownloadDuringASessionAsksBeforeItRebuilds)
{
    SetDeviceKey("DownLoad", "dl");
    const std::string source = Source("a.asm", "TQ40K12S\r\nPROGRAM\r\nNOP\r\n");
    Start(ParseCommandLine({source}), std::make_unique<ToolDebugger>(calls));
    // The cast holds because Start was given a ToolDebugger just above.
    auto& debugger = static_cast<ToolDebugger&>(App().Debugger());
    Frame().Registry().UpdateAll();
    Action(ID_DOWNLOAD)->trigger();
    ASSERT_TRUE(fs::exists(sourceFolder / "a.BIN"));
    // The source changes and is saved while the session runs.
    debugger.session = true;
    fs::remove(sourceFolder / "a.BIN");
    QWidget& view = *Active()->View().Widget();
    Frame().activateWindow();
    view.setFocus();
    ASSERT_TRUE(RunUntil([&] { return view.hasFocus(); }));
    // Moves to the end of the text, after the last line break, so the added comment gets a line of
    // its own and the program still assembles.
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&view, "; changed");
    QTest::keyClick(&view, Qt::Key_S, Qt::ControlModifier);
    // Drops whatever the first download reported, so that only the question is compared below.
    messages->Clear();
    // The question comes up inside the trigger, so its answer must be waiting beforehand.
    messages->QueueAnswer(platform::kAnswerYes);
    Frame().Registry().UpdateAll();
    Action(ID_DOWNLOAD)->trigger();
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{std::string(kOutOfDateQuestion)});
    EXPECT_TRUE(fs::exists(sourceFolder / "a.BIN"));
    // One entry per download: after Yes the command rebuilds and goes on to start the session
    // thread again.
    EXPECT_EQ(calls, (std::vector<std::string>{"session thread", "session thread"}));
}

TEST_F(ToolCommandsTest, TheListingCommandAssemblesWithTheListingOnce)
{
    StartWith(Source("a.asm", "TQ40K12S\r\nPROGRAM\r\nNOP\r\n"));
    Action(ID_LST_FILE)->trigger();
    EXPECT_TRUE(fs::exists(sourceFolder / "a.BIN"));
    EXPECT_TRUE(fs::exists(sourceFolder / "a.LST"));
    // With the first listing gone, a listing found after the plain build would have to be that
    // build's own.
    fs::remove(sourceFolder / "a.LST");
    Action(ID_BUILD)->trigger();
    EXPECT_FALSE(fs::exists(sourceFolder / "a.LST"));
}

TEST_F(ToolCommandsTest, TheLcdItemsAndEditorsReachTheDebugger)
{
    StartWith(Source("a.asm"));
    EXPECT_FALSE(Action(ID_VIEW_LCD)->isChecked());
    Action(ID_VIEW_LCD)->trigger();
    // The check mark follows RunWindowVisible only once the states are updated.
    Frame().Registry().UpdateAll();
    EXPECT_TRUE(Action(ID_VIEW_LCD)->isChecked());
    for (int id : {int(ID_LCD_EDIT), int(ID_BMP_EDIT), int(ID_FILL_RAM)})
        Action(id)->trigger();
    // Showing the LCD is absent here, since the toggle is not recorded.
    EXPECT_EQ(calls, (std::vector<std::string>{"lcd editor", "bmp editor", "fill ram"}));
    for (int id : {ID_LCD_REFRESH_250MS, ID_LCD_REFRESH_AT_STOP, ID_DUAL_CPU_0, ID_DUAL_CPU_1}) {
        EXPECT_TRUE(Action(id)->isEnabled()) << id;
        EXPECT_FALSE(Action(id)->isChecked()) << id;
    }
    EXPECT_TRUE(Action(ID_LCD_DISABLE)->isChecked());
}

TEST_F(ToolCommandsTest, RegisterBreakpointsCorrectsItsFieldsAndSetsTheBreakpoint)
{
    StartWith(Source("a.asm"));
    // These settings outlive a single dialog, so the test starts from defaults and puts them back
    // at the end.
    CurrentRegisterBreaks() = RegisterBreakSettings{};
    EXPECT_TRUE(OpenedMenu("&Debug").contains("RAM Break"));
    WhenDialogShows<QDialog>([](QDialog& shown) {
        auto& dialog = dynamic_cast<RegisterBreakDialog&>(shown);
        editor::CHexEdit& address = dialog.AddressField();
        // Pasting brings in text that was not typed digit by digit. One bad character spoils the
        // whole text: "1G" becomes 0, not 1.
        QApplication::clipboard()->setText("1G");
        address.selectAll();
        QTest::keyClick(&address, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(address.text(), "0");
        address.selectAll();
        QTest::keyClicks(&address, "40");
        editor::CHexEdit& filter = dialog.NibbleField(0);
        filter.selectAll();
        // A nibble field holds one digit, and the last one typed stays: "1F" leaves F.
        QTest::keyClicks(&filter, "1F");
        EXPECT_EQ(filter.text(), "F");
        editor::CHexEdit& value = dialog.NibbleField(2);
        value.selectAll();
        QTest::keyClicks(&value, "g");
        EXPECT_EQ(value.text(), "0");
        // "THEN" leaves the second term unused.
        EXPECT_EQ(dialog.LinkList().currentText(), "THEN");
        EXPECT_FALSE(dialog.NibbleField(3).isEnabled());
        dialog.findChild<QCheckBox*>()->setChecked(true);
        for (QRadioButton* radio : dialog.findChildren<QRadioButton*>()) {
            if (radio->text() == "W")
                radio->click();
        }
        // Only RAM may be chosen.
        for (QRadioButton* radio : dialog.findChildren<QRadioButton*>()) {
            if (radio->text() == "I/O" || radio->text() == "ROM") {
                EXPECT_FALSE(radio->isEnabled()) << radio->text().toStdString();
            }
        }
        EXPECT_TRUE(testsupport::SaveScreenshot(dialog, "register-breakpoints"));
        dialog.accept();
    });
    Action(ID_REGISTER_BREAK)->trigger();
    // The typed address 0x40 arrives split into high 00 and low 40.
    EXPECT_EQ(calls, std::vector<std::string>{"break 12 00 40"});
    EXPECT_TRUE(CurrentRegisterBreaks().changed);
    EXPECT_EQ(FormatBreakLine(CurrentRegisterBreaks()), "RAM 0x40 W Enable");

    // Settings read from a file reach the target the same way.
    calls.clear();
    // Goes past the dialog: the parsed line must lead to the same call as the typed fields did.
    CurrentRegisterBreaks() = ParseBreakLines("RAM 0x40 W Enable", "");
    ApplyRegisterBreaks(App().Debugger());
    EXPECT_EQ(calls, std::vector<std::string>{"break 12 00 40"});
    CurrentRegisterBreaks() = RegisterBreakSettings{};
}

TEST_F(ToolCommandsTest, ResetOptionKeepsItsChoicesOnlyOnOk)
{
    StartWith(Source("a.asm"));
    CurrentResetOption() = ResetOptionSettings{};
    // Cancel comes first, while the defaults still stand: kind 1 and the box off must survive it.
    // The OK round makes the same clicks and ends with kind 0 and the box on.
    for (const bool ok : {false, true}) {
        WhenDialogShows<QDialog>([ok](QDialog& dialog) {
            for (QRadioButton* radio : dialog.findChildren<QRadioButton*>()) {
                if (radio->text() == "External Reset")
                    radio->click();
            }
            dialog.findChild<QCheckBox*>()->setChecked(true);
            ok ? dialog.accept() : dialog.reject();
        });
        Action(ID_RESET_OPTION)->trigger();
        EXPECT_EQ(CurrentResetOption().resetKind, ok ? 0 : 1);
        EXPECT_EQ(CurrentResetOption().dontShow, ok);
    }
    CurrentResetOption() = ResetOptionSettings{};
}

} // namespace
} // namespace shell::testing
