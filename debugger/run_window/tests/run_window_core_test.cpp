/*
 * Runs RunWindowCore against a recording view and checks the texts, stop button, percentages and
 * timer calls. Run state and figures come from fixture fields through lambdas, so a test can
 * change them between calls. The tests call OnProgressTimer themselves, with timerMs standing for
 * the timer: nonzero while it runs.
 */
#include "run_window/run_window_core.h"

#include <gtest/gtest.h>

#include <vector>

namespace debugger {
namespace {

// The window as the core draws it, with its timer driven by the test.
struct FakeView : RunWindowView {
    bool IsVisible() override { return visible; }
    void SetStatusText(const std::string& value) override
    {
        text = value;
        ++textWrites;
    }
    void ShowStopButton() override { stopButton = true; }
    void ShowProgress(bool shown) override { progressShown = shown; }
    void SetProgress(int percent, const std::string& label) override
    {
        percents.push_back(percent);
        progressText = label;
    }
    void StartProgressTimer(int periodMs) override { timerMs = periodMs; }
    void StopProgressTimer() override { timerMs = 0; }
    void HideProgressAfter(int ms) override { hideAfterMs = ms; }

    bool visible = true;
    std::string text;
    int textWrites = 0;
    bool stopButton = false;
    bool progressShown = false;
    std::vector<int> percents;
    std::string progressText;
    int timerMs = 0;
    int hideAfterMs = 0;
};

struct RunWindowCoreTest : testing::Test {
    DebugRunState run;
    FakeView view;
    IceDeviceWatch iceWatch{run, {}};
    // A value other than kRunStateDownload lets the requested code through.
    int runState = 1;
    RunFigures figures{0x1234, 567, 1000000};
    RunWindowCore core{view, iceWatch,
                       RunWindowSources{[this] { return runState; }, [this] { return figures; }, nullptr, [] { return 0; }}};
};

TEST_F(RunWindowCoreTest, ARepeatedLowCodeKeepsTheTextAndTheCycleCodesRewriteIt)
{
    core.ShowRunning();
    EXPECT_EQ(view.text, "        Run ..       ");
    // Replacing the recorded text by hand shows whether the core writes again: a repeated 0 must
    // leave it.
    view.text = "kept";
    core.SetStatus(0);
    core.SetStatus(0);
    EXPECT_EQ(view.text, "kept");

    core.SetStatus(4);
    EXPECT_EQ(view.text, "Cycles :         1234\nCycs/Sec :    1000000");
    const int writes = view.textWrites;
    core.SetStatus(4);
    core.SetStatus(5);
    core.SetStatus(5);
    // One repeat of 4, then 5 twice: codes from 3 up are rewritten even when repeated, so their
    // figures stay current.
    EXPECT_EQ(view.textWrites, writes + 3);
    EXPECT_EQ(view.text, "Cycles :         1234\nmS :              567\nCycs/Sec :    1000000");
}

TEST_F(RunWindowCoreTest, EveryCodeShowsItsText)
{
    struct Case {
        int code;
        const char* text;
        bool stopButton;
    };
    // Code 0 is absent because a new core already holds it and SetStatus(0) would write nothing;
    // code 3 must leave the text alone.
    const Case cases[] = {
        {1, "        Halt ..      ", false},
        {2, "  The uC has sleep,\n User must wakeup it.", false},
        {3, "unchanged", false},
        {6, "      Download ..    ", true},
        {7, "     Initialize ..   ", true},
    };
    for (const Case& c : cases) {
        view.text = "unchanged";
        view.stopButton = false;
        core.SetStatus(c.code);
        EXPECT_EQ(view.text, c.text) << c.code;
        EXPECT_EQ(view.stopButton, c.stopButton) << c.code;
    }
}

TEST_F(RunWindowCoreTest, WhileDownloadingEveryStatusShowsTheDownload)
{
    runState = kRunStateDownload;
    // The order matters: a leading 0 would equal the start code and write nothing, but after the 1
    // the core holds 6, so the closing 0 is written.
    for (int code : {1, 2, 4, 5, 7, 0}) {
        view.text.clear();
        view.stopButton = false;
        core.SetStatus(code);
        EXPECT_EQ(view.text, "      Download ..    ") << code;
        EXPECT_TRUE(view.stopButton) << code;
    }
}

TEST_F(RunWindowCoreTest, AHiddenWindowKeepsItsTextUntilShown)
{
    view.visible = false;
    core.SetStatus(4);
    EXPECT_EQ(view.textWrites, 0);
    // ShowRunning skips the visibility test that SetStatus makes, so the text is written even
    // while visible is false.
    core.ShowRunning();
    EXPECT_EQ(view.text, "        Run ..       ");
}

TEST_F(RunWindowCoreTest, ProgressClimbsByTheTimerInStepsOfFiveAndStopsBelowTheEnd)
{
    core.BeginProgress(1120000);
    EXPECT_TRUE(view.progressShown);
    EXPECT_EQ(view.timerMs, 200);
    // Twenty ticks of 56000 bytes make 1120000: ticks 1 to 19 show 5 to 95, and the twentieth
    // reaches 100 and stops the timer. The bound of 25 ends the loop should the timer keep
    // running.
    for (int tick = 0; tick < 25 && view.timerMs != 0; ++tick)
        core.OnProgressTimer();
    std::vector<int> expected;
    for (int percent = 0; percent <= 95; percent += 5)
        expected.push_back(percent);
    EXPECT_EQ(view.percents, expected);
    EXPECT_EQ(view.progressText, "95%");
    EXPECT_EQ(view.timerMs, 0);

    core.EndProgress();
    EXPECT_EQ(view.progressText, "100%");
    EXPECT_EQ(view.hideAfterMs, 500);
}

TEST_F(RunWindowCoreTest, TheWindowSaysDownloadWhileTheImageGoesToTheIce)
{
    core.ShowRunning();
    core.BeginProgress(1120000);
    EXPECT_EQ(view.text, "      Download ..    ");
    EXPECT_TRUE(view.stopButton);
    core.OnProgressTimer();
    EXPECT_EQ(view.text, "      Download ..    ");
    core.EndProgress();
    EXPECT_EQ(view.text, "        Run ..       ");
}

TEST_F(RunWindowCoreTest, AnEarlyEndStopsTheTimerAndAnEmptyDownloadShowsTheEnd)
{
    core.BeginProgress(1120000);
    core.OnProgressTimer();
    // One tick in, the timer still runs, so EndProgress has to stop it as well as show 100.
    core.EndProgress();
    EXPECT_EQ(view.timerMs, 0);
    EXPECT_EQ(view.percents.back(), 100);

    view.percents.clear();
    core.BeginProgress(0);
    // Begin goes straight to 100 for a total of 0, so the single entry comes from BeginProgress
    // and no timer starts.
    EXPECT_EQ(view.percents, std::vector<int>{100});
    EXPECT_EQ(view.timerMs, 0);
}

} // namespace
} // namespace debugger
