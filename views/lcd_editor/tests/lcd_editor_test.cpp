/*
 * Drives both editor commands end to end with no user present: prompts get scripted answers,
 * message boxes are recorded, and a timer callback operates the modal dialog. The order matters in
 * each test, since answers and callback must be in place before the command runs, as it blocks
 * until the dialog closes. The callback therefore has to close the dialog itself, by its button or
 * by reject(). Checks on files, prompts and the shared layouts follow once the command returns.
 */
#include "testsupport/test_folders.h"
#include "lcd_editor/lcd_editor.h"

#include "lcd_edit_dialog.h"

#include "dialogs/file_prompts.h"
#include "lcd_layout/lcd_layout_files.h"
#include "platform/recording_presenter.h"
#include "platform/temporary_folder.h"
#include "testsupport/screenshots.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>

namespace views {
namespace {

// The pictures belong to the lcd_layout tests and are borrowed from their folder.
const std::string kFixtures = std::string(testsupport::kTestFixtures) + "/../lcd_layout/tests/fixtures/";

// Runs `act` on the "LCD Edit" dialog once it is shown.
void WhenShown(std::function<void(LcdEditDialog&)> act)
{
    // exec() runs its own event loop, so a zero timer set beforehand fires inside it. Until the
    // dialog is the active modal widget the callback posts itself again. `act` is captured by copy
    // because the timer outlives this call.
    QTimer::singleShot(0, [act] {
        if (auto* dialog = dynamic_cast<LcdEditDialog*>(QApplication::activeModalWidget()))
            act(*dialog);
        else
            WhenShown(act);
    });
}

template <typename T> T& Child(QWidget& dialog, const char* id)
{
    T* child = dialog.findChild<T*>(QString::fromLatin1(id));
    EXPECT_NE(child, nullptr) << id;
    return *child;
}

QWidget& Canvas(LcdEditDialog& dialog) { return Child<QWidget>(dialog, "canvas"); }

// The middle of a dot at the default zoom of 4.
QPoint DotPixel(int x, int y, int zoom = 4) { return QPoint(x * zoom + zoom / 2, y * zoom + zoom / 2); }

void Click(LcdEditDialog& dialog, int x, int y, Qt::MouseButton button = Qt::LeftButton)
{
    // Sends press and release at the dialog's current zoom, so a click also triggers whatever the
    // tool does on release, such as stepping the pair.
    QTest::mouseClick(&Canvas(dialog), button, Qt::NoModifier, DotPixel(x, y, dialog.Zoom()));
}

// Goes through the spin box, so the dialog's own change handling runs as it does for a user.
void Set(LcdEditDialog& dialog, const char* id, int value) { Child<QSpinBox>(dialog, id).setValue(value); }

// Answers the file dialogs in order; an empty answer is Cancel ("New").
class FileAnswers {
public:
    explicit FileAnswers(std::deque<std::optional<std::string>> answers) : answers_(std::move(answers))
    {
        // The runner captures `this`, so the object has to stay in place while it is installed.
        previous_ = shell::SetFileDialogRunner([this](const shell::FileDialogRequest& request) {
            requests.push_back(request);
            // Running out of answers counts as Cancel, so an unexpected prompt cannot hang a test;
            // it still shows up in `requests`.
            if (answers_.empty())
                return std::optional<std::string>();
            std::optional<std::string> answer = answers_.front();
            answers_.pop_front();
            return answer;
        });
    }
    // Puts back the runner found at construction, which lets one FileAnswers be nested within the
    // lifetime of another.
    ~FileAnswers() { shell::SetFileDialogRunner(previous_); }

    std::vector<shell::FileDialogRequest> requests;

private:
    std::deque<std::optional<std::string>> answers_;
    shell::FileDialogRunner previous_;
};

class LcdEditor : public ::testing::Test {
protected:
    // The layouts are shared by the whole process, so they are reset before and after each test to
    // keep one from leaking into the next.
    LcdEditor() { CurrentLcdLayouts() = LcdLayouts(); }
    ~LcdEditor() override { CurrentLcdLayouts() = LcdLayouts(); }

    platform::ScopedRecordingPresenter messages;
    platform::TemporaryFolder folder;
};

TEST_F(LcdEditor, PaintsANewLayoutAndSavesIt)
{
    const std::string saved = (folder / "panel").string();
    // The first answer presses "New", the second names the file to save. It has no extension, so
    // the save must add .LCD.
    FileAnswers files({std::nullopt, saved});
    WhenShown([](LcdEditDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "LCD Edit");
        // Here 1407 and 1408 are the width and height, 1406 the SEG and 1409 the COM that the next
        // click paints.
        Set(dialog, "1407", 10);
        Set(dialog, "1408", 2);
        Set(dialog, "1406", 1);
        Click(dialog, 0, 0);
        Click(dialog, 1, 0);
        Set(dialog, "1406", 2);
        Set(dialog, "1409", 1);
        Click(dialog, 3, 1);
        Click(dialog, 5, 1, Qt::RightButton); // nothing there to take away
        Set(dialog, "1406", 0);
        Set(dialog, "1409", 0);
        QTest::keyClick(&dialog, Qt::Key_Return); // Enter does not close the dialog
        EXPECT_TRUE(dialog.isVisible());
        testsupport::SaveScreenshot(dialog, "lcd_edit_dots");
        Child<QPushButton>(dialog, "1400").click();
    });
    RunLcdEditor(nullptr, (folder / "demo.asm").string());

    // Two prompts are expected because demo.LCD does not exist in the fresh folder, so the save
    // has to ask for a name.
    ASSERT_EQ(files.requests.size(), 2u);
    EXPECT_EQ(files.requests[0].title, "Open / New .LCD file");
    EXPECT_EQ(files.requests[0].okText, "Open");
    EXPECT_EQ(files.requests[0].cancelText, "New");
    EXPECT_EQ(files.requests[0].fileName, (folder / "demo.LCD").string());
    EXPECT_EQ(files.requests[0].filter, "LCD File (*.lcd)|*.lcd||");
    EXPECT_FALSE(files.requests[1].open);
    EXPECT_EQ(folder.Read("panel.LCD").size(), 16445u);
    EXPECT_EQ(CurrentLcdLayouts().rememberedName, saved + ".LCD");

    // Opened again, the canvas holds the same dots.
    CurrentLcdLayouts() = LcdLayouts();
    // Installed on top of `files`, which is still alive; destruction in reverse order unwinds the
    // two runners correctly.
    FileAnswers reopen({saved + ".LCD"});
    WhenShown([](LcdEditDialog& dialog) {
        EXPECT_EQ(dialog.Canvas()->At(1, 0), CellValue(1, 0));
        EXPECT_EQ(dialog.Canvas()->At(3, 1), CellValue(2, 1));
        // This dot lies between painted ones and was never clicked, so it proves that the file
        // adds nothing.
        EXPECT_EQ(dialog.Canvas()->At(2, 0), kNoSegment);
        dialog.reject();
    });
    RunLcdEditor(nullptr, "");
    EXPECT_EQ(reopen.requests.at(0).fileName, "*.LCD");
    EXPECT_TRUE(messages->Texts().empty());
}

TEST_F(LcdEditor, StatusBlocksAndTransferCode)
{
    FileAnswers files({std::nullopt});
    WhenShown([](LcdEditDialog& dialog) {
        Set(dialog, "1407", 40);
        Set(dialog, "1408", 20);
        Set(dialog, "1406", 3);
        Set(dialog, "1409", 1);
        Click(dialog, 12, 7);
        // A move without buttons only reads the canvas, so the status text comes from the cell
        // painted by the click.
        QTest::mouseMove(&Canvas(dialog), DotPixel(12, 7));
        EXPECT_EQ(Child<QLabel>(dialog, "1284").text(), "SEG : 03 COM : 01\nX : 012    Y : 007");

        QComboBox& tools = Child<QComboBox>(dialog, "1159");
        tools.setCurrentIndex(tools.findText("Transfer Code"));
        // Transfer Code acts as a command, not a lasting tool: choosing it runs the transfer and
        // the list falls back to the first entry.
        EXPECT_EQ(tools.currentText(), "At Same Point");
        EXPECT_EQ(dialog.Tool(), kToolSamePoint);

        // X-SEG Y-COM over 12 x 2 dots from (0, 10): a block for the transfer.
        tools.setCurrentIndex(tools.findText("X-SEG Y-COM"));
        QWidget& canvas = Canvas(dialog);
        QTest::mousePress(&canvas, Qt::LeftButton, Qt::NoModifier, DotPixel(0, 10));
        // No move event is sent between press and release, so this also checks that the release
        // itself brings the corner to its dot.
        QTest::mouseRelease(&canvas, Qt::LeftButton, Qt::NoModifier, DotPixel(11, 11));
        // Counted from SEG 3, COM 1 at (0, 10): 11 dots across give SEG 14 and one down gives COM
        // 2.
        EXPECT_EQ(dialog.Canvas()->At(11, 11), CellValue(14, 2));
        testsupport::SaveScreenshot(dialog, "lcd_edit_block");
        tools.setCurrentIndex(tools.findText("Transfer Code"));

        tools.setCurrentIndex(tools.findText("Clear Block"));
        QTest::mousePress(&canvas, Qt::LeftButton, Qt::NoModifier, DotPixel(0, 10));
        QTest::mouseRelease(&canvas, Qt::LeftButton, Qt::NoModifier, DotPixel(5, 11));
        EXPECT_EQ(dialog.Canvas()->At(5, 11), kNoSegment);
        // The cleared block ends at column 5 inclusive, so column 6 keeps its pair: SEG 3 + 6 = 9,
        // COM 1 + 1 = 2.
        EXPECT_EQ(dialog.Canvas()->At(6, 11), CellValue(9, 2));
        dialog.reject();
    });
    RunLcdEditor(nullptr, "");
    // The first transfer found no block; the second had one but no saved file.
    EXPECT_EQ(messages->Texts(), (std::vector<std::string>{"Can't find a block to transfer ...",
                                                           "Please save data before transfer ..."}));
}

TEST_F(LcdEditor, ShrinkingTheComCountAsksFirst)
{
    FileAnswers files({std::nullopt});
    // Answers are used in order: No for the first attempt to shrink the count, Yes for the second.
    messages->QueueAnswer(platform::kAnswerNo);
    messages->QueueAnswer(platform::kAnswerYes);
    WhenShown([](LcdEditDialog& dialog) {
        Set(dialog, "1407", 10);
        Set(dialog, "1408", 2);
        // COM 20 fits a count of 32 but not one of 16, so shrinking has to remove this dot.
        Set(dialog, "1409", 20);
        Click(dialog, 0, 0);
        QSpinBox& count = Child<QSpinBox>(dialog, "1413");
        count.setValue(16);
        // setValue() does not emit editingFinished, which Qt sends on Enter or loss of focus, so
        // the test emits it by hand.
        emit count.editingFinished();
        EXPECT_EQ(count.value(), 32); // No puts the count back
        count.setValue(16);
        emit count.editingFinished();
        EXPECT_EQ(dialog.Layouts().split.count, 16u);
        EXPECT_EQ(dialog.Layouts().split.width, 5u);
        EXPECT_EQ(dialog.Canvas()->At(0, 0), kNoSegment);
        // COM numbers start at 0, so 16 of them end at 15.
        EXPECT_EQ(Child<QSpinBox>(dialog, "1409").maximum(), 15);
        dialog.reject();
    });
    RunLcdEditor(nullptr, "");
    EXPECT_EQ(messages->Texts(), std::vector<std::string>(2, "Remove some LCD dot because COM smaller"));
}

TEST_F(LcdEditor, ACancelledRunKeepsTheListsInStepWithTheComCount)
{
    FileAnswers files({std::nullopt});
    // Puts a dot straight into the lists under the default split, so the test can follow it to its
    // new index.
    CurrentLcdLayouts().dots.Make(ComSplit{}.Index(3, 2)).push_back(1);
    WhenShown([](LcdEditDialog& dialog) {
        QSpinBox& count = Child<QSpinBox>(dialog, "1413");
        count.setValue(64);
        emit count.editingFinished();
        dialog.reject();
    });
    RunLcdEditor(nullptr, "");
    // Works out the expected index separately from the editor, with the same pair under a count of
    // 64.
    ComSplit split;
    split.SetCount(64);
    EXPECT_EQ(CurrentLcdLayouts().split.width, 7u);
    ASSERT_NE(CurrentLcdLayouts().dots.At(split.Index(3, 2)), nullptr);
    // The old index must be empty too, or the dot would have been copied and not moved.
    EXPECT_EQ(CurrentLcdLayouts().dots.At(ComSplit{}.Index(3, 2)), nullptr);
}

TEST_F(LcdEditor, AssignsPictureRegionsAndSavesABitmapSet)
{
    // Works on a copy, because the bitmap set is saved beside the picture.
    std::filesystem::copy_file(kFixtures + "blobs20x5.bmp", folder / "blobs.bmp");
    const std::string picture = (folder / "blobs.bmp").string();
    FileAnswers files({picture, (folder / "blobs").string()});
    WhenShown([](LcdEditDialog& dialog) {
        EXPECT_EQ(Child<QSpinBox>(dialog, "1407").value(), 20);
        EXPECT_TRUE(Child<QSpinBox>(dialog, "1407").isReadOnly());
        EXPECT_FALSE(Child<QSpinBox>(dialog, "1413").isEnabled());
        // A zoom other than 4 shows that clicks still reach the right dots, and the value is
        // looked for again in the saved set.
        Set(dialog, "1410", 6);
        QComboBox& tools = Child<QComboBox>(dialog, "1159");
        EXPECT_EQ(tools.count(), 9);
        tools.setCurrentIndex(tools.findText("Move-Inc. SEG"));
        Click(dialog, 2, 2);  // SEG 0 takes the left region and steps on...
        EXPECT_EQ(Child<QSpinBox>(dialog, "1406").value(), 0); // ...and back on release
        Set(dialog, "1406", 1);
        Click(dialog, 13, 1);
        EXPECT_EQ(dialog.Segments()->SegmentAt(2, 2), 0u);
        // The click was at (13, 1), yet (15, 2) belongs to the segment as well: the whole
        // connected region is taken. Index 32 is SEG 1, COM 0 at the default count of 32.
        EXPECT_EQ(dialog.Segments()->SegmentAt(15, 2), 32u);
        // SEG 1 is current by now, so the region given to SEG 0 shows as another segment's.
        EXPECT_EQ(dialog.Segments()->PixelAt(1, 1), BitmapPixel::kOtherSegment);
        EXPECT_EQ(dialog.Segments()->PixelAt(12, 1), BitmapPixel::kCurrentSegment);
        testsupport::SaveScreenshot(dialog, "lcd_edit_bitmap");
        // The region belongs to SEG 0 while SEG 1 is current, so this covers removal from a
        // segment other than the current one.
        Click(dialog, 1, 3, Qt::RightButton); // back into the picture
        EXPECT_EQ(dialog.Segments()->PixelAt(1, 1), BitmapPixel::kUnassigned);
        Child<QPushButton>(dialog, "1400").click();
    });
    RunLcdBmpEditor(nullptr, "");
    ASSERT_EQ(files.requests.size(), 2u);
    EXPECT_EQ(files.requests[0].title, "Open .LCD / BMP");
    EXPECT_EQ(files.requests[0].fileName, "*.BM?");
    EXPECT_EQ(files.requests[1].fileName, (folder / "blobs.BMS").string());
    ASSERT_TRUE(std::filesystem::exists(folder / "blobs.BMS"));

    // A separate object, so nothing left in the shared layouts can make the checks pass.
    LcdLayouts reopened;
    ASSERT_TRUE(OpenBitmapPicture(reopened, (folder / "blobs.BMS").string()));
    ASSERT_NE(reopened.bitmaps.At(32), nullptr);
    EXPECT_TRUE(reopened.bitmaps.At(32)->IsDark(15, 2));
    EXPECT_EQ(reopened.dots.layout.zoom, 6u);
}

TEST_F(LcdEditor, ARefusedPictureOpensNoDialog)
{
    FileAnswers files({kFixtures + "rgb24.bmp"});
    // No WhenShown here: the picture must be refused before a dialog opens, as nothing would close
    // it.
    RunLcdBmpEditor(nullptr, "");
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{kFixtures + "rgb24.bmp is not a BMP of MONO colors !!!"});
}

} // namespace
} // namespace views
