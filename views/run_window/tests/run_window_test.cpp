/*
 * Drives a real RunWindow from the outside and checks what a user would see: titles, texts, sizes,
 * pixels and which child widgets are visible. The fixture feeds the window through callbacks that
 * read its own members, so a test sets a member, calls the window or its core, and looks at the
 * result. The download bar moves while the event loop runs, so that test polls for it. The bitmap
 * test also writes layout files to a temporary folder, because the display is chosen by which
 * files lie beside the program.
 */
#include "run_window/run_window.h"

#include "testsupport/screenshots.h"
#include "testsupport/test_folders.h"
#include "lcd_layout/lcd_layout_files.h"
#include "platform/temporary_folder.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace views {
namespace {

// Each test gets a fresh fixture. Member order matters: iceWatch is built from run, and window
// from iceWatch and callbacks that use the counters. Declared last, window is destroyed first,
// while what it was built from still exists.
struct RunWindowTest : testing::Test {
    debugger::DebugRunState run;
    debugger::IceDeviceWatch iceWatch{run, {}};
    int runState = 1;
    int stops = 0;
    RunWindow window{iceWatch,
                     debugger::RunWindowSources{[this] { return runState; }, [] { return debugger::RunFigures{}; },
                                                nullptr, [] { return 0; }},
                     [this] { ++stops; }, {}};

    // The widgets are looked up by object name, a number written as text, so renaming one in the
    // window breaks these helpers.
    QLabel* Status() { return window.findChild<QLabel*>(QStringLiteral("1251")); }
    QPushButton* StopRun() { return window.findChild<QPushButton*>(QStringLiteral("1")); }
    QProgressBar* Bar() { return window.findChild<QProgressBar*>(QStringLiteral("1392")); }
    QLabel* Percent() { return window.findChild<QLabel*>(QStringLiteral("1393")); }
};

TEST_F(RunWindowTest, RunningShowsTheWindowAndStopRunBreaksAndHidesIt)
{
    ASSERT_FALSE(window.isVisible());
    window.ShowRunning();
    // Showing can be asynchronous, and the screenshot and the click below need a window that is
    // really on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), "Run");
    EXPECT_EQ(Status()->text(), "        Run ..       ");
    EXPECT_TRUE(window.testAttribute(Qt::WA_ShowWithoutActivating));
    testsupport::SaveScreenshot(window, QStringLiteral("run-window-running"));

    QTest::mouseClick(StopRun(), Qt::LeftButton);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(RunWindowTest, TheDownloadShowsItsBarUntilHalfASecondAfterItsEnd)
{
    // The window's callback reads this member when called, so setting it after construction still
    // takes effect.
    runState = debugger::kRunStateDownload;
    window.ShowRunning();
    window.Core().BeginProgress(1120000);
    EXPECT_EQ(Status()->text(), "      Download ..    ");
    EXPECT_TRUE(Bar()->isVisible());
    EXPECT_EQ(Percent()->text(), "0%");
    // The test reports no progress itself; qWaitFor runs the event loop until the bar has moved to
    // 10 or its timeout ends the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Bar()->value() >= 10; }));
    testsupport::SaveScreenshot(window, QStringLiteral("run-window-download"));

    window.Core().EndProgress();
    EXPECT_EQ(Percent()->text(), "100%");
    // Still visible straight after the end, then hidden after a wait: this shows that the hiding
    // is delayed, not how long the delay is.
    EXPECT_TRUE(Bar()->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Bar()->isVisible(); }));
    EXPECT_FALSE(Percent()->isVisible());
}

TEST_F(RunWindowTest, ClosingOnlyHidesAndTheToggleShowsItAgain)
{
    window.ToggleVisible();
    ASSERT_TRUE(window.isVisible());
    window.close();
    EXPECT_FALSE(window.isVisible());
    window.ToggleVisible();
    EXPECT_TRUE(window.isVisible());
    window.ToggleVisible();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(RunWindowTest, TheLcdAndPlotLayoutsAndBackToTheStatusLayout)
{
    window.ShowRunning();
    const QSize first = window.size();
    // 40 x 16 dots at 3 pixels a dot make the 120 x 48 window expected below.
    window.EnterLcdMode(40, 16, 3);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.IsLcdVisible());
    EXPECT_EQ(window.windowTitle(), "LCD Display");
    EXPECT_EQ(window.size(), QSize(120, 48));
    EXPECT_FALSE(StopRun()->isVisible());
    EXPECT_FALSE(Status()->isVisible());
    window.HideUnlessLcd();
    EXPECT_TRUE(window.isVisible()) << "the LCD stays";

    window.EnterPlotMode();
    EXPECT_FALSE(window.IsLcdVisible());
    EXPECT_EQ(window.size(), QSize(512, 512));
    window.PlotPoint(0x1A, 3);
    window.PlotPoint(0x1B, 4);
    EXPECT_EQ(window.windowTitle(), "Run (1B, 4)");
    const QImage plot = window.grab().toImage();
    // A point is drawn at twice its coordinates: (0x1A, 3) starts at pixel (52, 6). The older
    // point is magenta, the newest green; (55, 9) is the far corner of the 2 x 2 block of (0x1B,
    // 4).
    EXPECT_EQ(plot.pixelColor(0x1A * 2, 6), QColor(255, 0, 255));
    EXPECT_EQ(plot.pixelColor(0x1B * 2 + 1, 9), QColor(0, 255, 0));

    window.ResetLayout();
    EXPECT_EQ(window.windowTitle(), "Run");
    EXPECT_EQ(window.size(), first);
    EXPECT_TRUE(StopRun()->isVisible());
    EXPECT_TRUE(Status()->isVisible());
}

TEST_F(RunWindowTest, TheProgramsBitmapSetIsShownBeforeItsDotLayout)
{
    platform::TemporaryFolder folder;
    const auto path = [&](const char* name) { return (folder / name).string(); };
    LcdLayouts dots;
    // 10 x 3 dots with a dot size of 5, hence the 50 x 15 window once this layout is used.
    dots.dots.layout = {10, 3, 0, 0, 4, 5};
    ASSERT_TRUE(SaveDotLayout(dots, path("demo.LCD")));
    LcdLayouts bitmaps;
    ASSERT_TRUE(OpenBitmapPicture(bitmaps, std::string(testsupport::kSourceDir) + "/views/lcd_layout/tests/fixtures/mono16x2.bmp"));
    ASSERT_TRUE(SaveBitmapSet(bitmaps, path("demo.BMS")));

    window.ShowRunning();
    // No demo.bin is created: the path only supplies the folder and base name under which the
    // layout files are found.
    LoadRunDisplay(window, path("demo.bin"));
    EXPECT_EQ(window.windowTitle(), "LCD Display");
    EXPECT_EQ(window.DisplaySource(), RunWindow::kBitmapSource);
    EXPECT_EQ(window.size(), QSize(32, 4)) << "16 x 2 dots, each 2 x 2 pixels";
    const QImage picture = window.LcdPicture();
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(0xC0, 0xC0, 0xF0)) << "the picture's dark pixels are pale";
    EXPECT_EQ(picture.pixelColor(8, 0), QColor(0xC0, 0xC0, 0xF0));
    EXPECT_EQ(picture.pixelColor(5, 0), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(0, 1), QColor(Qt::white));
    testsupport::SaveScreenshot(window, QStringLiteral("run-window-lcd-bitmaps"));

    // With the bitmap set gone, the same program path falls back to the dot layout saved above.
    std::filesystem::remove(path("demo.BMS"));
    LoadRunDisplay(window, path("demo.bin"));
    EXPECT_EQ(window.DisplaySource(), RunWindow::kDotSource);
    EXPECT_EQ(window.size(), QSize(50, 15));
    EXPECT_EQ(CurrentLcdLayouts().dots.layout.width, 10u);

    // Neither kind of file exists for this name, so the window must leave LCD mode instead of
    // keeping the previous program's display.
    LoadRunDisplay(window, path("other.bin"));
    EXPECT_EQ(window.windowTitle(), "Run");
    EXPECT_FALSE(window.InLcdMode());
}

} // namespace
} // namespace views
