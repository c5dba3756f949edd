// The conversion dialogs as a user meets them: typed, browsed, confirmed and
// cancelled, built directly and through the entries the host calls.
#include "build_paths.h"
#include "dialogs/bin_split_dlg.h"
#include "dialogs/control_ids.h"
#include "dialogs/dialog_entries.h"
#include "dialogs/file_chooser.h"
#include "dialogs/wave_split_dlg.h"
#include "dialogs/widget_dialogs.h"
#include "dialogs/zav2uvi_dlg.h"
#include "host_double.h"

#include "platform/temporary_folder.h"
#include "testsupport/screenshots.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vawen::test {
namespace {

// Finds a child by its object name, which the dialogs set to the control's number in decimal. The
// answer is null when no child has that name or when it is another kind of widget.
template <typename Widget> Widget* Control(QWidget& dialog, int id)
{
    return dialog.findChild<Widget*>(QString::number(id));
}

// Reads an edit field or a label, whichever has the number. A missing control gives a text that
// names it, so the comparison in the test fails with a readable message and nothing is
// dereferenced.
QString TextOf(QWidget& dialog, int id)
{
    if (auto* edit = Control<QLineEdit>(dialog, id))
        return edit->text();
    if (auto* label = Control<QLabel>(dialog, id))
        return label->text();
    return "<no control " + QString::number(id) + ">";
}

void Click(QWidget& dialog, int id)
{
    // A failed ASSERT returns from this helper alone; the test that called it goes on.
    QPushButton* button = Control<QPushButton>(dialog, id);
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
}

// On the button's circle: a stretched radio button takes clicks only on its
// circle and its text.
void ClickRadio(QWidget& dialog, int id)
{
    QRadioButton* button = Control<QRadioButton>(dialog, id);
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Runs `user` on the modal window that the next exec shows. A window the
// user left open is a failure, and is closed so that the test ends.
void OnceModal(std::function<void(QWidget&)> user)
{
    // Call this before the code that opens the window, since that call blocks until the window
    // closes. The zero timer fires once the window's own event loop runs. The timer holds a copy
    // of `user`, but whatever `user` captured by reference must live until the window has closed.
    QTimer::singleShot(0, [user] {
        // The pointer turns null when the window is destroyed, so the later check can't touch a
        // dead dialog.
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (!modal) {
            ADD_FAILURE() << "no modal window";
            return;
        }
        user(*modal);
        // Queued after `user` has acted, so a window that closed properly is found hidden or gone
        // and nothing is reported. Otherwise the loop hides the topmost modal window first and
        // goes on until the first window is hidden too, which ends its exec.
        QTimer::singleShot(0, [modal] {
            for (QWidget* left = QApplication::activeModalWidget(); modal && modal->isVisible();
                 left = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "left open: " << left->windowTitle().toStdString();
                left->hide();
            }
        });
    });
}

bool AnyWindowShown()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            return true;
    return false;
}

// What the shared tests need to know of one dialog: its window title, how to build a new one, and
// the control number of the field that takes the path.
struct DialogKind {
    const char* name;
    std::function<std::unique_ptr<ConversionDialog>()> make;
    int pathId;
};

// The browse test picks its rows by index, so the order matters: MIDI first, then BIN, then WAVE.
const DialogKind kDialogs[] = {
    {"ZAV2UVI", [] { return std::make_unique<CZav2UviDlg>(); }, IDC_MIDI_PATH},
    {"Split .BIN", [] { return std::make_unique<CBinSplitDlg>(); }, IDC_FILE_PATH},
    {"Wave Split", [] { return std::make_unique<CWaveSplitDlg>(); }, IDC_FILE_PATH},
};

class ConversionDialogs : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the host double is bound again before each
    // test body runs.
    ConversionDialogs() { BindHostDouble(AUDIO_TEST_PROGRAM_DIR); }
};

TEST_F(ConversionDialogs, Zav2UviHidesTheChannelsAndShowsTheMldOfWhatIsTyped)
{
    CZav2UviDlg dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "ZAV2UVI");
    EXPECT_EQ(dialog.parentWidget(), nullptr);
    // isHidden asks for the control's own state, and the dialog is already shown, so the two
    // buttons must have been hidden on purpose.
    EXPECT_TRUE(Control<QRadioButton>(dialog, IDC_TWO_CHANNELS)->isHidden());
    EXPECT_TRUE(Control<QRadioButton>(dialog, IDC_FOUR_CHANNELS)->isHidden());
    EXPECT_TRUE(Control<QPushButton>(dialog, IDC_OK)->isDefault());
    // Nothing is clicked after the typing, so the .MLD label has to follow the edit field by
    // itself.
    QTest::keyClicks(Control<QLineEdit>(dialog, IDC_MIDI_PATH), "/songs/SONG.MID");
    EXPECT_EQ(TextOf(dialog, IDC_MLD_NAME), "/songs/SONG.MLD");
    EXPECT_TRUE(testsupport::SaveScreenshot(dialog, "zav2uvi-dialog"));
}

TEST_F(ConversionDialogs, OkAndEnterWaitForAPathAndCancelAndEscapeEndWithTwo)
{
    for (const DialogKind& kind : kDialogs) {
        SCOPED_TRACE(kind.name);
        auto dialog = kind.make();
        dialog->show();
        EXPECT_EQ(dialog->windowTitle(), kind.name);
        QLineEdit* path = Control<QLineEdit>(*dialog, kind.pathId);
        EXPECT_EQ(dialog->focusWidget(), path);
        // With an empty path neither the button nor the Enter key may close the dialog, and its
        // result is still the initial 0.
        Click(*dialog, IDC_OK);
        QTest::keyClick(path, Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), 0);

        QTest::keyClicks(path, "/x/A");
        QTest::keyClick(path, Qt::Key_Return);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), 1);

        // The same dialog is shown again with its path still filled in, so cancelling must work
        // with a path as well. The expected 2 differs from QDialog::Rejected, which is 0.
        dialog->show();
        Click(*dialog, IDC_CANCEL);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), 2);

        dialog->show();
        QTest::keyClick(path, Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), 2);
    }
}

TEST_F(ConversionDialogs, BrowseFillsTheFieldsFromTheChosenFile)
{
    // One row for each dialog: the filter it must ask for, the file that the chooser answers, and
    // the text that each listed control must show afterwards. A null screenshot name means that no
    // picture is taken.
    struct Case {
        const DialogKind& kind;
        const char* filter;
        const char* chosen;
        std::vector<std::pair<int, QString>> fields;
        const char* screenshot;
    } cases[] = {
        {kDialogs[0], "Midi file (*.mid)", "/songs/SONG.MID",
         {{IDC_MIDI_PATH, "/songs/SONG.MID"}, {IDC_MLD_NAME, "/songs/SONG.MLD"}}, nullptr},
        {kDialogs[1], "BIN file (*.bin)", "/roms/GAME.BIN", {{IDC_FILE_PATH, "/roms/GAME.BIN"}}, "bin-split-dialog"},
        {kDialogs[2], "WAVE file (*.wav)", "/x/VOICE.WAV",
         {{IDC_FILE_PATH, "/x/VOICE.WAV"}, {IDC_LEFT_NAME, "/x/VOICEL.WAV"}, {IDC_RIGHT_NAME, "/x/VOICER.WAV"}},
         "wave-split-dialog"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.name);
        auto dialog = c.kind.make();
        dialog->show();
        QString askedFilter;
        QWidget* askedParent = nullptr;
        QString answer; // Cancel in the file dialog first: nothing changes
        // The chooser reads `answer` by reference at each call, so one chooser serves both rounds:
        // first the empty text of a cancelled choice, then the chosen file.
        ScopedFileChooser chooser([&](QWidget* parent, const QString& filter) {
            askedParent = parent;
            askedFilter = filter;
            return answer;
        });
        Click(*dialog, IDC_BROWSE);
        EXPECT_EQ(askedFilter, c.filter);
        EXPECT_EQ(askedParent, dialog.get());
        EXPECT_EQ(TextOf(*dialog, c.kind.pathId), "");

        answer = c.chosen;
        Click(*dialog, IDC_BROWSE);
        for (const auto& [id, text] : c.fields)
            EXPECT_EQ(TextOf(*dialog, id), text) << id;
        if (c.screenshot) {
            EXPECT_TRUE(testsupport::SaveScreenshot(*dialog, c.screenshot));
        }
    }
}

TEST_F(ConversionDialogs, SplitBinStartsAtOneMegabitAndTakesTheSizeClicked)
{
    CBinSplitDlg dialog;
    dialog.show();
    EXPECT_TRUE(Control<QRadioButton>(dialog, IDC_EPROM_1M)->isChecked());
    EXPECT_EQ(dialog.EpromType(), 0u);
    // The radio buttons have consecutive control numbers from IDC_EPROM_1M on, so number plus type
    // finds the button. The starting type 0 is left out, and each click therefore changes the
    // choice and must leave the first button unchecked.
    for (unsigned type : {3u, 1u, 2u}) {
        ClickRadio(dialog, IDC_EPROM_1M + type);
        EXPECT_EQ(dialog.EpromType(), type);
        EXPECT_FALSE(Control<QRadioButton>(dialog, IDC_EPROM_1M)->isChecked());
    }
}

// Runs the host's entries with the real widget dialogs. The base fixture binds the host double
// first, then the dialogs are installed; the destructor takes them out again, so no later test
// finds them by accident. The text "untouched" in binPath shows whether an entry wrote to the
// buffer.
class DialogEntriesWithWindows : public ConversionDialogs {
protected:
    DialogEntriesWithWindows() { InstallConversionDialogs(&WidgetDialogs()); }
    ~DialogEntriesWithWindows() override { InstallConversionDialogs(nullptr); }

    platform::TemporaryFolder folder;
    char binPath[WAVE_HOST_PATH_BUFFER_SIZE] = "untouched";
};

TEST_F(DialogEntriesWithWindows, Zav2UviAnswersTheTypedPathOrNothing)
{
    // The user's actions are queued first, because ShowZav2UviDialog returns only after the dialog
    // has ended.
    OnceModal([](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "ZAV2UVI");
        QTest::keyClicks(Control<QLineEdit>(dialog, IDC_MIDI_PATH), "/songs/SONG.MID");
        Click(dialog, IDC_OK);
    });
    EXPECT_STREQ(ShowZav2UviDialog(), "/songs/SONG.MID");

    OnceModal([](QWidget& dialog) {
        QTest::keyClicks(Control<QLineEdit>(dialog, IDC_MIDI_PATH), "/songs/OTHER.MID");
        Click(dialog, IDC_CANCEL);
    });
    EXPECT_EQ(ShowZav2UviDialog(), nullptr);
    EXPECT_FALSE(AnyWindowShown());
}

TEST_F(DialogEntriesWithWindows, SplitBinSplitsOnOkAndRunsNothingOnCancel)
{
    const std::filesystem::path image = folder.Write("GAME.BIN", std::string(300000, 'x'));
    OnceModal([&](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Split .BIN");
        QTest::keyClicks(Control<QLineEdit>(dialog, IDC_FILE_PATH), QString::fromStdString(image.string()));
        ClickRadio(dialog, IDC_EPROM_1M + 1); // 2M
        Click(dialog, IDC_OK);
    });
    // The second size cuts the 300000 bytes into 262144 and the remaining 37856, which shows that
    // the clicked size reached the splitter.
    EXPECT_EQ(ShowBinSplitDialog(binPath), 1);
    EXPECT_EQ(std::string(binPath), image.string());
    EXPECT_EQ(folder.Read("GAME.bn1").size(), 262144u);
    EXPECT_EQ(folder.Read("GAME.bn2").size(), 37856u);

    // The first run left a log and a path behind. Both are reset, so a log or a changed buffer
    // after the cancel could only come from the second run.
    std::filesystem::remove(folder / "Error#XO.log");
    std::strcpy(binPath, "untouched");
    OnceModal([&](QWidget& dialog) {
        QTest::keyClicks(Control<QLineEdit>(dialog, IDC_FILE_PATH), QString::fromStdString(image.string()));
        Click(dialog, IDC_CANCEL);
    });
    EXPECT_EQ(ShowBinSplitDialog(binPath), 2);
    EXPECT_STREQ(binPath, "untouched");
    EXPECT_FALSE(std::filesystem::exists(folder / "Error#XO.log"));
    EXPECT_FALSE(AnyWindowShown());
}

TEST_F(DialogEntriesWithWindows, WaveSplitAnswersItsResult)
{
    // No path is typed in this test: Browse gets it from the chooser, and OK then has a path to
    // accept.
    ScopedFileChooser chooser([](QWidget*, const QString&) { return QString("/x/VOICE.WAV"); });
    OnceModal([](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Wave Split");
        Click(dialog, IDC_BROWSE);
        Click(dialog, IDC_OK);
    });
    EXPECT_EQ(ShowWaveSplitDialog(), 1);
    OnceModal([](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_EQ(ShowWaveSplitDialog(), 2);
    EXPECT_FALSE(AnyWindowShown());
}

// The file dialog behind Browse is Qt's own, and its patterns match names
// in either case.
TEST_F(ConversionDialogs, TheFileDialogListsMatchingNamesOfEitherCase)
{
    platform::TemporaryFolder songs;
    for (const char* name : {"SONG.MID", "tune.mid", "notes.txt"})
        songs.Write(name, "");
    QStringList listed;
    OnceModal([&](QWidget& window) {
        // The cast gives null for any other window, such as a message box, and the test then stops
        // here before it uses the dialog.
        auto* dialog = qobject_cast<QFileDialog*>(&window);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        dialog->setDirectory(QString::fromStdString(songs.Path().string()));
        // "listView" and "fileNameEdit" are names that Qt gives to the parts of its own file
        // dialog, so a change of them in Qt would fail these lookups.
        QListView* list = dialog->findChild<QListView*>("listView");
        ASSERT_NE(list, nullptr);
        // Qt reads the folder in the background, so the rows appear some time after setDirectory.
        // Two rows are awaited, one for each .mid name.
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount(list->rootIndex()) >= 2; }));
        for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
            listed << list->model()->index(row, 0, list->rootIndex()).data().toString();
        QLineEdit* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        // Any name is taken, as typed: the tools find files without regard to case.
        QTest::keyClicks(name, "song.mid");
        QTest::keyClick(name, Qt::Key_Return);
    });
    const QString chosen = ChooseFileToOpen(nullptr, "Midi file (*.mid)");
    // Sorting makes the comparison independent of the order in the view; capitals sort before
    // small letters, so "SONG.MID" comes first.
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"SONG.MID", "tune.mid"}));
    // The file on disk is SONG.MID, but the answer keeps the small letters that were typed.
    EXPECT_EQ(chosen.toStdString(), (songs / "song.mid").string());
}

} // namespace
} // namespace vawen::test
