// The audio library's tools as a user reaches them in the program: Debug >
// "&Zav2Uvi", "Split" and "Wave Split" of a Lu window and Output >
// "Splitting" of an assembly window open the library's dialogs, and the
// tools' logs open in document windows.
#include "testsupport/test_folders.h"
#include "ide_fixture.h"

#include "ide/documents/mdi_window_commands.h"
#include "ide/source_windows/source_view.h"

#include "commands/command_ids.h"
#include "commands/menu_command_ids.h"
#include "editor/cmedit_doc.h"

#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace shell::testing {
namespace {

// The dialogs' controls, found by the id each carries as its objectName.
enum ControlId : int {
    // The values are the numeric ids that Control turns into object names, so kOk is looked up as
    // "1400".
    kCancel = 2,
    kFilePath = 1004,
    kLeftName = 1005,
    kRightName = 1006,
    // The EPROM sizes are radio buttons with consecutive ids, so the tests reach the others by
    // offset: kEprom1M + 1 is 2M and kEprom1M + 3 is 8M.
    kEprom1M = 1068,
    kTwoChannels = 1098,
    kFourChannels = 1099,
    kMldName = 1284,
    kOk = 1400,
    kMidiPath = 1428,
    kBrowse = 1451,
};

// Fails the test and returns null when no child has both this id and this widget type. Click and
// Type check for null, but expectations that dereference the result directly need the control to
// exist.
template <typename Widget> Widget* Control(QWidget& dialog, int id)
{
    Widget* control = dialog.findChild<Widget*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

void Click(QWidget& dialog, int id)
{
    if (auto* button = Control<QAbstractButton>(dialog, id)) {
        // A radio button takes clicks on its circle and text only.
        const QPoint point = qobject_cast<QRadioButton*>(button) ? QPoint(6, button->height() / 2)
                                                                 : button->rect().center();
        QTest::mouseClick(button, Qt::LeftButton, {}, point);
    }
}

// Sends one key event per character, so the dialog reacts as it would to a user. Nothing is
// cleared first, so the field should be empty when a whole path is expected.
void Type(QWidget& dialog, int id, const std::string& text)
{
    if (auto* edit = Control<QLineEdit>(dialog, id))
        QTest::keyClicks(edit, QString::fromStdString(text));
}

// What OK does while the dialog's path field is empty: nothing.
void ExpectOkWaitsForAPath(QDialog& dialog)
{
    // Call this before a path is entered. The dialog stays open afterwards, so the handler must
    // still close it.
    Click(dialog, kOk);
    EXPECT_TRUE(dialog.isVisible());
}

class AudioToolsTest : public IdeTest {
protected:
    // The device settings' [INI] ZAV2UVI.
    void SetZav2Uvi(bool enabled)
    {
        // The text is patched in place, so the file must still hold "ZAV2UVI=NO". If it doesn't,
        // find gives npos and replace throws std::out_of_range, which also rules out a second call
        // after enabling. The tests call this before Start.
        std::string ini = ReadText(programFolder / "VARLO40K.INI");
        const std::string key = "ZAV2UVI=NO";
        ini.replace(ini.find(key), key.size(), enabled ? "ZAV2UVI=YES" : "ZAV2UVI=NO");
        programFolder.Write("VARLO40K.INI", ini);
    }

    // The active window's document path and its last line of text.
    std::string ActivePath() { return Active() ? Active()->Document().PathName() : std::string(); }
    // Searches upward from the end and skips empty lines, so a log that ends in a line break still
    // gives its last message. The result is empty when no window is active or the active view is
    // not a SourceView.
    std::string ActiveLastLine()
    {
        auto* view = Active() ? dynamic_cast<SourceView*>(&Active()->View()) : nullptr;
        if (!view)
            return {};
        const auto& document = view->Core().Document();
        for (int line = document.LineCount() - 1; line >= 0; --line) {
            if (!document.Line(line).text.empty())
                return std::string(document.Line(line).text);
        }
        return {};
    }

    // Compares paths exactly. Subwindows that are not a ChildFrame fail the cast and count as
    // zero.
    int WindowsOf(const std::string& path)
    {
        int count = 0;
        for (QMdiSubWindow* window : OpenWindows(Client())) {
            auto* child = dynamic_cast<ChildFrame*>(window);
            count += child && child->Document().PathName() == path ? 1 : 0;
        }
        return count;
    }
};

TEST_F(AudioToolsTest, Zav2UviConvertsTheChosenMidiFileAndShowsItsLog)
{
    SetZav2Uvi(true);
    const std::string lu = Source("voice.lu", "[DEVICE]\r\n");
    const fs::path midi = sourceFolder / "three_notes.mid";
    fs::copy_file(fs::path(testsupport::kSourceDir) / "audio/tests/fixtures/midi/three_notes.mid", midi);
    const fs::path log = programFolder / "ZAV2UVI.LOG";
    Start(ParseCommandLine({lu}));
    // The position counts as well as the text: entries 18 to 22, counting from zero, must be these
    // five in this order.
    EXPECT_EQ(OpenedMenu("&Debug").mid(18, 5), (QStringList{"&Zav2Uvi", "Mld2Mid", "WaveSplit", "Split", "Wave Split"}));

    // Cancel runs nothing.
    WhenDialogShows<QDialog>([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "ZAV2UVI");
        EXPECT_EQ(dialog.parentWidget(), nullptr);
        // Control fails if a widget is missing, so these two lines require the channel buttons to
        // exist in the dialog and yet be hidden.
        EXPECT_TRUE(Control<QWidget>(dialog, kTwoChannels)->isHidden());
        EXPECT_TRUE(Control<QWidget>(dialog, kFourChannels)->isHidden());
        ExpectOkWaitsForAPath(dialog);
        Type(dialog, kMidiPath, "/songs/SONG.MID");
        // The output name follows the typed text with only the extension exchanged. The case is
        // kept: .MID gives .MLD here, and three_notes.mid gives three_notes.mld below.
        EXPECT_EQ(Control<QLabel>(dialog, kMldName)->text(), "/songs/SONG.MLD");
        EXPECT_TRUE(testsupport::SaveScreenshot(dialog, "frame-zav2uvi-dialog"));
        Click(dialog, kCancel);
    });
    ASSERT_TRUE(RunMenuEntry("&Debug", "&Zav2Uvi"));
    EXPECT_FALSE(fs::exists(log));
    EXPECT_EQ(ActivePath(), lu);

    // The handler is installed before the menu entry runs because the dialog opens during that
    // run, and the checks after it read the finished files.
    WhenDialogShows<QDialog>([&](QDialog& dialog) {
        Type(dialog, kMidiPath, midi.string());
        Click(dialog, kOk);
    });
    ASSERT_TRUE(RunMenuEntry("&Debug", "&Zav2Uvi"));
    // The whole file is compared, so the CRLF line ends and the padding after each column count
    // too. It lands beside the MIDI file, while the log goes to the program folder.
    EXPECT_EQ(ReadText(sourceFolder / "three_notes.mld"),
              "\r\nMajor\r\n0\r\n\r\nTone1\r\n1    2    3    \r\n1.00 1.00 1.00 \r\n\r\nTone2\r\n0    \r\n3.00 \r\n");
    const std::string written = ReadText(log);
    EXPECT_NE(written.find("RudoDar: Varlo Tools"), std::string::npos) << written;
    const std::string success = "Succeeded in converting " + (sourceFolder / "three_notes.mld").string();
    // The log holds other text as well, so the message is only searched for here. The window check
    // below then requires it to be the exact last line.
    EXPECT_NE(written.find(success), std::string::npos) << written;
    EXPECT_EQ(ActivePath(), log.string());
    EXPECT_EQ(ActiveLastLine(), success);
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "frame-zav2uvi-log"));
}

TEST_F(AudioToolsTest, Zav2UviIsDisabledUnlessTheDeviceSettingsEnableIt)
{
    SetZav2Uvi(false);
    Start(ParseCommandLine({Source("voice.lu", "[DEVICE]\r\n")}));
    OpenedMenu("&Debug");
    EXPECT_FALSE(Action(ID_ZAV2UVI)->isEnabled());
    // Only Zav2Uvi depends on the setting, so the neighbouring tools must stay enabled.
    EXPECT_TRUE(Action(ID_SPLIT)->isEnabled());
    EXPECT_TRUE(Action(ID_TOOLS_WAVE_SPLIT)->isEnabled());
    EXPECT_FALSE(RunMenuEntry("&Debug", "&Zav2Uvi"));
}

// The parts are those `split -b` makes of the image; the splitter's log
// opens, and a second split replaces its window.
TEST_F(AudioToolsTest, SplittingSplitsTheImageAndShowsTheLogBesideIt)
{
    // 300000 bytes exceed one 2M EPROM of 262144 bytes and leave 37856 for a second part. The
    // pattern repeats every 251 bytes, which does not divide 262144, so the second part begins
    // with the value 100 and cannot pass for a copy of the first.
    std::string image(300000, '\0');
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<char>(i % 251);
    const std::string bin = Source("GAME.BIN", image);
    const std::string log = (sourceFolder / "Error#XO.log").string();
    Start(ParseCommandLine({Source("demo.asm")}));
    EXPECT_TRUE(OpenedMenu("&Output").contains("Splitting"));

    WhenDialogShows<QDialog>([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Split .BIN");
        EXPECT_TRUE(Control<QRadioButton>(dialog, kEprom1M)->isChecked());
        Click(dialog, kEprom1M + 1); // 2M
        ExpectOkWaitsForAPath(dialog);
        Click(dialog, kCancel);
    });
    ASSERT_TRUE(RunMenuEntry("&Output", "Splitting"));
    EXPECT_FALSE(fs::exists(log));
    EXPECT_FALSE(fs::exists(sourceFolder / "GAME.bn1"));
    EXPECT_EQ(Client().subWindowList().size(), 1);

    WhenDialogShows<QDialog>([&](QDialog& dialog) {
        Type(dialog, kFilePath, bin);
        Click(dialog, kEprom1M + 1); // 2M
        EXPECT_TRUE(testsupport::SaveScreenshot(dialog, "frame-split-dialog"));
        Click(dialog, kOk);
    });
    ASSERT_TRUE(RunMenuEntry("&Output", "Splitting"));
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both large binary strings.
    EXPECT_TRUE(ReadText(sourceFolder / "GAME.bn1") == image.substr(0, 262144));
    EXPECT_TRUE(ReadText(sourceFolder / "GAME.bn2") == image.substr(262144));
    EXPECT_EQ(ActivePath(), log);
    EXPECT_EQ(ActiveLastLine(), "Transfer OK!! There are 2 files.");
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "frame-split-log"));

    // 8M: the image fits one EPROM; the new log takes the old one's window.
    WhenDialogShows<QDialog>([&](QDialog& dialog) {
        Type(dialog, kFilePath, bin);
        Click(dialog, kEprom1M + 3);
        Click(dialog, kOk);
    });
    ASSERT_TRUE(RunMenuEntry("&Output", "Splitting"));
    // One window with the new last line shows that the second log replaced the first instead of
    // opening beside it.
    EXPECT_EQ(WindowsOf(log), 1);
    EXPECT_EQ(ActivePath(), log);
    EXPECT_EQ(ActiveLastLine(), "No file has been generated!!");
}

TEST_F(AudioToolsTest, WaveSplitNamesTheTwoChannelFilesOfTheChosenWave)
{
    const std::string wave = Source("VOICE.WAV", "RIFF");
    Start(ParseCommandLine({Source("voice.lu", "[DEVICE]\r\n")}));
    WhenDialogShows<QDialog>([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Wave Split");
        ExpectOkWaitsForAPath(dialog);
        // Browse shows Qt's file dialog; the name is typed there.
        WhenDialogShows<QFileDialog>([&](QFileDialog& files) {
            EXPECT_EQ(files.nameFilters(), QStringList{"WAVE file (*.wav)"});
            // The bare name typed below is resolved against this folder.
            files.setDirectory(QString::fromStdString(sourceFolder.Path().string()));
            // This is the object name of the name field in Qt's own file dialog; a native dialog
            // would have no such child. The ASSERT leaves only this lambda, not the test.
            auto* name = files.findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            QTest::keyClicks(name, "VOICE.WAV");
            QTest::keyClick(name, Qt::Key_Return);
        });
        Click(dialog, kBrowse);
        EXPECT_EQ(Control<QLineEdit>(dialog, kFilePath)->text().toStdString(), wave);
        // The channel letter goes before the extension, so VOICE.WAV gives VOICEL.WAV and
        // VOICER.WAV.
        EXPECT_EQ(Control<QLineEdit>(dialog, kLeftName)->text().toStdString(), (sourceFolder / "VOICEL.WAV").string());
        EXPECT_EQ(Control<QLineEdit>(dialog, kRightName)->text().toStdString(), (sourceFolder / "VOICER.WAV").string());
        EXPECT_TRUE(testsupport::SaveScreenshot(dialog, "frame-wave-split-dialog"));
        Click(dialog, kOk);
    });
    ASSERT_TRUE(RunMenuEntry("&Debug", "Wave Split"));
    // No dialog may be left open, and no log window may join voice.lu.
    EXPECT_FALSE(QApplication::activeModalWidget());
    EXPECT_EQ(Client().subWindowList().size(), 1);
}

} // namespace
} // namespace shell::testing
