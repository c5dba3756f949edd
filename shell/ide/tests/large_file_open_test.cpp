// A large source opens behind a progress window with Cancel: from File >
// Open and from the command line; the document shows once it was read,
// and Cancel leaves no document.
#include "ide_fixture.h"

#include "ide/documents/editor_document.h"

#include "dialogs/file_work_progress.h"
#include "editor/cmedit_doc.h"
#include "settings/recent_file_list.h"

#include <QMainWindow>
#include <QProgressDialog>
#include <QPushButton>

namespace shell::testing {
namespace {

// Notes each progress window as it shows and, when asked, presses its Cancel
// then: the press is posted before the reading can end.
class ProgressWatch : public QObject {
public:
    // The filter sits on the application, so it sees the Show event of a dialog the test has no
    // pointer to. The watch must therefore exist before the open begins.
    explicit ProgressWatch(bool cancel) : cancel_(cancel) { qApp->installEventFilter(this); }
    ~ProgressWatch() override { qApp->removeEventFilter(this); }

    QStringList labels;
    int maximum = 0;
    bool frameShown = false;
    bool screenshot = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QProgressDialog*>(watched);
        if (!dialog || event->type() != QEvent::Show)
            return false;
        labels << dialog->labelText();
        maximum = dialog->maximum();
        // Looks for a visible main window at the moment the progress dialog shows; once found, the
        // flag stays set.
        for (QWidget* window : QApplication::topLevelWidgets())
            frameShown = frameShown || (qobject_cast<QMainWindow*>(window) && window->isVisible());
        // The queued calls run after this event, when the dialog may already be deleted; the
        // guarded pointer is then null and the call does nothing.
        QPointer<QProgressDialog> shown = dialog;
        QMetaObject::invokeMethod(qApp, [this, shown] {
            if (shown)
                screenshot = testsupport::SaveScreenshot(*shown, "large-file-progress");
        }, Qt::QueuedConnection);
        // Queued after the screenshot call to the same receiver, so the picture is taken before
        // Cancel takes the dialog down.
        if (cancel_) {
            QPointer<QPushButton> button = dialog->findChild<QPushButton*>();
            QMetaObject::invokeMethod(qApp, [button] {
                if (button)
                    button->click();
            }, Qt::QueuedConnection);
        }
        // False lets the dialog handle its Show event as usual.
        return false;
    }

private:
    bool cancel_;
};

struct LargeOpenCase {
    const char* name;
    bool fromCommandLine;
    bool cancel;
};

// Each case runs the same test body, with the fixture's application and folders made anew for it.
class LargeFileOpenTest : public IdeTest, public ::testing::WithParamInterface<LargeOpenCase> {
protected:
    // Over the size that reads in the background; every line numbered.
    std::string LargeSource(int& lines)
    {
        std::string text;
        text.reserve(kBackgroundReadBytes + (1 << 20));
        lines = 0;
        // Stops with the first line that takes the text past the limit, so the size is strictly
        // greater than kBackgroundReadBytes. `lines` ends as the number of the last line and so as
        // the line count.
        while (text.size() <= kBackgroundReadBytes)
            text += "\tmov a,#5 ; line " + std::to_string(++lines) + "\r\n";
        return Source("large.asm", text);
    }
};

TEST_P(LargeFileOpenTest, ShowsProgressThenTheDocumentOrNothingOnCancel)
{
    const LargeOpenCase& c = GetParam();
    int lines = 0;
    const std::string path = LargeSource(lines);
    ProgressWatch watch(c.cancel);
    if (c.fromCommandLine) {
        // Start runs events until the start is no longer pending, which covers the opening of the
        // file named on the command line.
        Start(ParseCommandLine({path}));
    } else {
        Start();
        // Set by hand rather than through OpenFile; the runner has to be in place before the
        // action triggers, since it supplies the path.
        SetFileDialogRunner([&](const FileDialogRequest&) { return std::optional<std::string>(path); });
        Frame().Registry().UpdateAll();
        Action(ID_FILE_OPEN)->trigger();
        SetFileDialogRunner({});
    }

    // An assertion that ends the test, because the checks below index the first label. Exactly one
    // progress window may have shown.
    ASSERT_EQ(watch.labels.size(), 1);
    EXPECT_TRUE(watch.labels[0].startsWith("Opening ")) << watch.labels[0].toStdString();
    EXPECT_TRUE(watch.labels[0].endsWith("large.asm")) << watch.labels[0].toStdString();
    EXPECT_GT(watch.maximum, 0);
    EXPECT_TRUE(watch.frameShown) << "the window shows while the file loads";
    EXPECT_TRUE(watch.screenshot);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the progress window went";
    if (c.cancel) {
        EXPECT_EQ(Active(), nullptr);
        EXPECT_TRUE(App().DocManager().Documents().empty());
        // A cancelled file must not head the recent list; having no list, or an empty one, passes
        // too.
        const CIdeRecentFileList* recent = RecentFileList();
        EXPECT_TRUE(!recent || recent->GetSize() == 0 || (*recent)[0].find("large.asm") == std::string::npos);
        return;
    }
    ASSERT_NE(Active(), nullptr);
    auto& document = dynamic_cast<EditorDocument&>(Active()->Document());
    // The CR LF after the last numbered line adds no empty line to the count. Lines are indexed
    // from 0, so the last is at lines - 1, and its text comes without the line end.
    EXPECT_EQ(document.Edit().LineCount(), lines);
    EXPECT_EQ(document.Edit().Lines().Line(lines - 1).text, "\tmov a,#5 ; line " + std::to_string(lines));
    EXPECT_EQ(Active()->windowTitle(), "large.asm");
}

// Both ways of opening, each read to the end and cancelled. The name becomes the suffix of the
// test's name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Ways, LargeFileOpenTest,
                         ::testing::Values(LargeOpenCase{"FileOpen", false, false},
                                           LargeOpenCase{"FileOpenCancelled", false, true},
                                           LargeOpenCase{"CommandLine", true, false},
                                           LargeOpenCase{"CommandLineCancelled", true, true}),
                         [](const ::testing::TestParamInfo<LargeOpenCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace shell::testing
