// The progress windows the program makes at start-up: the build-progress
// window's own behaviour, and the general progress window.
#include "ide_fixture.h"

#include "ide/build_ui/build_progress_dialog.h"
#include "ide/build_ui/build_progress_relay.h"
#include "ide/build_ui/progress_dialog.h"
#include "ide/build_ui/worker_build_runner.h"

#include <QPushButton>
#include <QTest>

#include <chrono>
#include <thread>

namespace shell::testing {
namespace {

class ProgressWindowsTest : public IdeTest {};

TEST_F(ProgressWindowsTest, TheBuildProgressWindowClearsOnShowAndEitherButtonHides)
{
    Start();
    CBuildProgressDlg& dialog = *App().BuildProgress();
    EXPECT_FALSE(dialog.isVisible());
    int stops = 0;
    dialog.SetStopRequest([&] { ++stops; });
    // The first pass shows the window without a worker and the second with one; the first button
    // hides it both times, but its text differs.
    for (const bool onWorker : {false, true}) {
        dialog.ShowBuildProgress(onWorker);
        EXPECT_EQ(dialog.FirstButton().text(), onWorker ? "Stop" : "Ok");
        dialog.SetBuildProgressFile("a.asm");
        // The number is above 2147483647, the largest signed 32-bit value, so a signed conversion
        // on the way would show up as a negative text.
        dialog.SetBuildProgressLine(4000000000u);
        EXPECT_EQ(dialog.LineText(), "4000000000");
        QTest::mouseClick(&dialog.FirstButton(), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    }
    // Only a hide during a worker's build asks the build to stop.
    EXPECT_EQ(stops, 1);
    // Showing the window again clears what the passes above left: the file name a.asm is gone and
    // the error count is 0.
    dialog.ShowBuildProgress(false);
    EXPECT_EQ(dialog.FileText(), "");
    EXPECT_EQ(dialog.ErrorText(), "0");
    dialog.SetBuildProgressCounts(2, 3);
    EXPECT_EQ(dialog.WarningText(), "3");
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == "Cancel")
            QTest::mouseClick(button, Qt::LeftButton);
    }
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ProgressWindowsTest, StopDuringAWorkersBuildReachesTheWork)
{
    Start();
    CBuildProgressDlg& dialog = *App().BuildProgress();
    BuildProgressRelay relay(dialog);
    WorkerBuildRunner runner(relay);
    // The user presses Stop once the window offers it.
    QTimer user;
    // The timer fires on the thread that calls Run, so the click can only happen if Run keeps
    // handling events while the work goes on. Waiting for the text Stop avoids a click before the
    // worker's build is shown.
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (dialog.isVisible() && dialog.FirstButton().text() == "Stop")
            QTest::mouseClick(&dialog.FirstButton(), Qt::LeftButton);
    });
    user.start(1);
    bool stopped = false;
    // The work talks to the relay and not to the dialog, since widgets may be used only on the GUI
    // thread. Run returns after the work has ended, so the captured flag can be read right below.
    runner.Run([&] {
        relay.ShowProgress();
        relay.SetProgressFile("big.asm");
        // Between statements the build looks for the request; the bound only
        // keeps a broken Stop from hanging the test.
        for (int i = 0; i < 10000 && !relay.StopRequested(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Asked once more after the loop, so running out of the 10000 waits gives false and fails
        // the test.
        stopped = relay.StopRequested();
    });
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(dialog.isVisible());
    // Hiding keeps the file name, as the fields are cleared on the next show, while the button is
    // back to Ok once the run is over.
    EXPECT_EQ(dialog.FileText(), "big.asm");
    EXPECT_EQ(dialog.FirstButton().text(), "Ok");
}

TEST_F(ProgressWindowsTest, TheProgressWindowShowsPercentagesOrTheGivenText)
{
    Start();
    CProgressDlg& progress = *App().Progress();
    progress.StartProgress(200);
    EXPECT_EQ(progress.windowTitle(), "Progress");
    EXPECT_EQ(progress.Text(), "0 %");
    // 50 of 200 is 25 percent.
    progress.StepProgress(50);
    EXPECT_EQ(progress.Text(), "25 %");
    EXPECT_EQ(progress.Value(), 25);
    progress.StepProgress(100, QStringLiteral("half"));
    EXPECT_EQ(progress.Text(), "half");
    // With a total of zero there is nothing to divide by, so a step leaves the text at 0 %. The
    // third argument replaces the default title.
    progress.StartProgress(0, "none", "Copy");
    progress.StepProgress(5);
    EXPECT_EQ(progress.Text(), "0 %");
    EXPECT_EQ(progress.windowTitle(), "Copy");
    progress.HideProgress();
    EXPECT_FALSE(progress.isVisible());
}

} // namespace
} // namespace shell::testing
