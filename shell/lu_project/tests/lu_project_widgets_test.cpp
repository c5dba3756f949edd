// The Project Setting dialog, the ROM usage bar and the audio file chooser
// driven as a user would.
#include "testsupport/test_folders.h"
#include "audio_file_chooser.h"
#include "project_setting_dialog.h"
#include "rom_usage_bar.h"

#include "dialogs/file_prompts.h"
#include "platform/recording_presenter.h"
#include "platform/temporary_folder.h"
#include "testsupport/screenshots.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace shell {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

const fs::path kSamples = fs::path(testsupport::kSourceDir) / "samples";
const fs::path kWaves = fs::path(testsupport::kTestFixtures) / "tests" / "waves";

// Binary mode keeps the "\r\n" line ends, which the tests compare exactly.
std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs `act` on the modal dialog of type T once it is up.
template <typename T> void WhenShown(std::function<void(T&)> act)
{
    // The timer fires once an event loop runs, which is the dialog's own loop inside Run.
    // WhenShown therefore has to be called before Run, which blocks until act closes the dialog.
    QTimer::singleShot(0, [act] {
        T* dialog = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            // The type alone is not enough: a fixture may hold a dialog that is not shown yet, so
            // visibility is checked too.
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* shown = dynamic_cast<T*>(widget); shown && shown->isVisible())
                    dialog = shown;
            return dialog != nullptr;
        }));
        if (dialog)
            act(*dialog);
    });
}

// Gives each test a dialog whose target lies in a fresh folder. The order of the members matters:
// target is built from folder, and dialog is built last, from Sources.
class ProjectSettingDialogTest : public ::testing::Test {
protected:
    CProjectSettingDlg::Sources Sources()
    {
        // The first source reads target when it is called, so a test can still change target after
        // the dialog has been built.
        return {[this] { return target; }, [] { return std::string("/prog/"); }, [] { return std::string("TQ40K"); }};
    }
    // Clicks the real button, so the dialog's own wiring is tested along with its saving.
    void ClickOk(CProjectSettingDlg& dialog)
    {
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }

    platform::ScopedRecordingPresenter presenter;
    platform::TemporaryFolder folder;
    std::string target = (folder / "t.asm").string();
    CProjectSettingDlg dialog{Sources()};
};

TEST_F(ProjectSettingDialogTest, OkWithTheKeyboardWritesThePanelOfTheTarget)
{
    WhenShown<CProjectSettingDlg>([this](CProjectSettingDlg& shown) {
        EXPECT_FALSE(shown.PanelFileBox().isEnabled());
        EXPECT_EQ(shown.PanelFileBox().text(), "/prog/Template/KBDFiles/TQ40K/KeyboardPanel.kbd");
        // A click in the middle of a wide check box can miss its indicator and label, so this one
        // aims near the left edge.
        QTest::mouseClick(&shown.UseKeyboardBox(), Qt::LeftButton, {}, QPoint(8, shown.UseKeyboardBox().height() / 2));
        EXPECT_TRUE(shown.PanelFileBox().isEnabled());
        EXPECT_TRUE(shown.BrowseButton().isEnabled());
        // Ticking the box empties the default panel path. Saving then falls back to the panel
        // beside the target, which is the t.kbd expected in the file below.
        EXPECT_TRUE(shown.PanelFileBox().text().isEmpty());
        EXPECT_TRUE(testsupport::SaveScreenshot(shown, "project_setting_dialog"));
        ClickOk(shown);
    });
    EXPECT_EQ(dialog.Run(), QDialog::Accepted);
    EXPECT_EQ(Read(folder / "t.prj"), "[General]\r\nUseEmulator=0\r\n[Simulator]\r\nUseKeyboard=1\r\nKbdFilePathName=" +
                                          (folder / "t.kbd").string() + "\r\n");
}

// Browses twice, first to a file that does not exist and then to one that does, and cancels at the
// end to show that the settings file stays as it was.
TEST_F(ProjectSettingDialogTest, AMissingPanelFileIsRefused)
{
    folder.Write("t.prj", "[Simulator]\r\nUseKeyboard=1\r\nKbdFilePathName=/k/old.kbd\r\n");
    const fs::path chosen = folder.Write("panel.kbd", "");
    std::vector<std::string> answers = {(folder / "gone.kbd").string(), chosen.string()};
    // Replaces the file prompt for the whole process, so the previous runner is kept and put back
    // after Run. The answers are captured by reference and used up from the front, one for each
    // click on Browse.
    FileDialogRunner previous = SetFileDialogRunner([&answers](const FileDialogRequest& request) {
        EXPECT_EQ(request.fileName, "*.kbd");
        std::string answer = answers.front();
        answers.erase(answers.begin());
        return std::optional<std::string>(answer);
    });
    WhenShown<CProjectSettingDlg>([this, chosen](CProjectSettingDlg& shown) {
        EXPECT_EQ(shown.PanelFileBox().text(), "/k/old.kbd");
        QTest::mouseClick(&shown.BrowseButton(), Qt::LeftButton);
        // The refused path leaves a message and an empty box; the old path does not come back.
        EXPECT_THAT(presenter->Texts(), ElementsAre("The kbd file not exist !!!"));
        EXPECT_TRUE(shown.PanelFileBox().text().isEmpty());
        QTest::mouseClick(&shown.BrowseButton(), Qt::LeftButton);
        EXPECT_EQ(shown.PanelFileBox().text().toStdString(), chosen.string());
        // Rejecting discards even the valid panel chosen just before.
        shown.reject();
    });
    EXPECT_EQ(dialog.Run(), QDialog::Rejected);
    SetFileDialogRunner(previous);
    EXPECT_EQ(Read(folder / "t.prj"), "[Simulator]\r\nUseKeyboard=1\r\nKbdFilePathName=/k/old.kbd\r\n");
}

TEST_F(ProjectSettingDialogTest, WithoutTargetNothingIsWritten)
{
    // Reaches the dialog already built, because its source reads this member through the fixture.
    target.clear();
    WhenShown<CProjectSettingDlg>([this](CProjectSettingDlg& shown) {
        EXPECT_TRUE(shown.PanelFileBox().text().isEmpty());
        shown.UseEmulatorBox().setChecked(true);
        ClickOk(shown);
    });
    // OK closes the dialog as accepted even though there is no target to save for.
    EXPECT_EQ(dialog.Run(), QDialog::Accepted);
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

TEST(RomUsageBarTest, ShowsTheSampleInBlueAndAFullRomInRed)
{
    RomUsageBar bar;
    // Gives the bar a fixed width for the screenshot.
    bar.resize(640, bar.sizeHint().height());
    bar.show();
    EXPECT_EQ(bar.Text().text(), "In Use  0B / Total  0B");
    EXPECT_EQ(bar.Progress().maximum(), 1); // empty, not busy, before any script
    EXPECT_EQ(bar.Progress().value(), 0);
    bar.UpdateRomUsage(kSamples / "lu" / "sample.lu", kSamples / "VARLO40K.INI");
    EXPECT_EQ(bar.Text().text(), "In Use 3746B / Total 65536B");
    // The bar counts in hundreds: 65536 / 100 = 655 and 3746 / 100 = 37.
    EXPECT_EQ(bar.Progress().maximum(), 655);
    EXPECT_EQ(bar.Progress().value(), 37);
    EXPECT_EQ(bar.Progress().palette().color(QPalette::Highlight), QColor(100, 100, 255));
    ASSERT_TRUE(testsupport::SaveScreenshot(bar, "rom_usage_bar"));

    // 950 lies above nine tenths of 1000, which turns the bar red, while its position is 950 / 100
    // = 9.
    bar.ShowUsage({950, 1000, "In Use 950B / Total 1000B"});
    EXPECT_EQ(bar.Progress().palette().color(QPalette::Highlight), QColor(250, 10, 20));
    EXPECT_EQ(bar.Progress().value(), 9);

    // No device: the text stays and the bar is empty (never Qt's busy bar).
    bar.ShowUsage({8000, 0, std::nullopt});
    EXPECT_EQ(bar.Text().text(), "In Use 950B / Total 1000B");
    EXPECT_EQ(bar.Progress().value(), 0);
    EXPECT_EQ(bar.Progress().minimum(), 0);
    EXPECT_EQ(bar.Progress().maximum(), 1);
}

// Sets up a source that lists A.WAV, three waves beside it and two more in another folder. The
// copies share one content, as the tests look at names and paths.
class AudioFileChooserTest : public ::testing::Test {
protected:
    AudioFileChooserTest()
    {
        source = folder.Write("song.lu", "[DEVICE]\r\nTQ40K12S\r\n[FILES]\r\nA.WAV\r\n").string();
        // The mixed case shows whether the dialog's filter and the check for repeats ignore it.
        for (const char* name : {"a.wav", "b.wav", "C.WAV"})
            fs::copy_file(kWaves / "TONE16.WAV", folder / name);
        fs::copy_file(kWaves / "TONE16.WAV", other / "x.wav");
        fs::copy_file(kWaves / "TONE16.WAV", other / "y.wav");
    }

    // Chooses the files in the chooser's dialog as a user would and says Select.
    std::string Choose(const fs::path& in, const QString& names)
    {
        // Armed before Run below, which opens the dialog and blocks. The string returned is what
        // the chooser would insert.
        WhenShown<QFileDialog>([this, in, names](QFileDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Select");
            EXPECT_EQ(dialog.labelText(QFileDialog::Accept), "Select");
            EXPECT_EQ(dialog.nameFilters().size(), 4);
            // "listView" and "fileNameEdit" are object names inside Qt's own file dialog; a native
            // one would not have these children.
            auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
            // The file model fills in the background, so the rows are read once the three waves
            // have arrived.
            EXPECT_TRUE(QTest::qWaitFor([&] { return list && list->model()->rowCount(list->rootIndex()) >= 3; }));
            shown = {};
            for (int row = 0; list && row < list->model()->rowCount(list->rootIndex()); ++row)
                shown.push_back(list->model()->index(row, 0, list->rootIndex()).data().toString().toStdString());
            // Comes after the rows are read, so shown describes the folder the dialog opened in,
            // even when the picks lie elsewhere.
            if (fs::path(dialog.directory().absolutePath().toStdString()) != in)
                dialog.setDirectory(QString::fromStdString(in.string()));
            dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(names);
            // QFileDialog makes accept protected, so it is called by name through the meta-object.
            QMetaObject::invokeMethod(&dialog, "accept");
        });
        return AudioFileChooser(source).Run(nullptr);
    }

    platform::ScopedRecordingPresenter presenter;
    platform::TemporaryFolder folder;
    platform::TemporaryFolder other;
    std::string source;
    std::vector<std::string> shown;
};

TEST_F(AudioFileChooserTest, WavesOfTheSourcesFolderComeByNameAndRepeatsAreNamed)
{
    // a.wav is dropped because the source lists A.WAV, which leaves one entry without a separator.
    EXPECT_EQ(Choose(folder.Path(), "\"a.wav\" \"b.wav\""), "b.wav");
    EXPECT_THAT(shown, UnorderedElementsAre("a.wav", "b.wav", "C.WAV")); // the filter ignores case
    EXPECT_THAT(presenter->Texts(),
                ElementsAre("The following selected audio file is repeated,that file will be ignored!\ra.wav\r"));
}

TEST_F(AudioFileChooserTest, WavesOfAnotherFolderComeWithTheirPaths)
{
    // Full paths are expected here, joined by a single carriage return.
    EXPECT_EQ(Choose(other.Path(), "\"x.wav\" \"y.wav\""), (other / "x.wav").string() + "\r" + (other / "y.wav").string());
    EXPECT_TRUE(presenter->Texts().empty());
}

} // namespace
} // namespace shell
