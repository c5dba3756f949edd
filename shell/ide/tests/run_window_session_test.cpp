// The "Run" window in the running program: F11 without a session starts
// one on the ICE stand-in and shows the download, F5 shows "Run .." and
// "Stop Run" breaks the run; after each stop the Debug pane holds the cycle text (the ICE's count
// and rate); View > "LCD" shows and hides the window.
#include "ice_demo_test.h"

#include "ide/frame/status_panes.h"
#include "ide/output/output_panes.h"

#include "commands/menu_command_ids.h"
#include "pelcon_sim_session.h"

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <regex>

namespace shell::testing {
namespace {

constexpr const char* kIceCycleText = "Cyc:             0\nCyc/Sec:         0\nTrace:     0/    0";

class RunWindowSessionTest : public IceDemoTest {
protected:
    QDialog& Window()
    {
        QDialog* window = dynamic_cast<EngineDebugger&>(App().Debugger()).RunStatusWindow();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    QString StatusText() { return Window().findChild<QLabel*>(QStringLiteral("1251"))->text(); }
    QPushButton* StopRun() { return Window().findChild<QPushButton*>(QStringLiteral("1")); }
    std::string DebugPaneText()
    {
        const OutputPaneView& pane = *App().Output()->DebugPane();
        std::string text;
        for (int i = 0; i < pane.LineCount(); ++i)
            text += (i ? "\n" : "") + pane.LineText(i);
        return text;
    }
    bool Stopped() { return !Run().busy && !Run().runThreadActive && Frame().Panes().Text(StatusPanes::kRunState) == "Stop"; }
    void Press(int id)
    {
        QAction* action = Action(id);
        ASSERT_NE(action, nullptr);
        Frame().Registry().UpdateAll();
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
    }

    testing_pelcon::PelconSimSession pelcon{"[Device0]\nTranscript=ice0.log\n"};
};

TEST_F(RunWindowSessionTest, F11ShowsTheDownloadGoRunsAndStopRunBreaks)
{
    Start(ParseCommandLine({DemoCopy()}));
    ASSERT_FALSE(Window().isVisible());

    // The window shows while the session's worker downloads, and hides when the session stands.
    QString seenWhileStarting;
    bool barSeen = false;
    Press(ID_STEP_INTO);
    ASSERT_TRUE(RunUntil([&] {
        if (Window().isVisible()) {
            seenWhileStarting = StatusText();
            barSeen = barSeen || Window().findChild<QProgressBar*>(QStringLiteral("1392"))->isVisible();
        }
        return Stopped();
    }));
    EXPECT_EQ(seenWhileStarting, "      Download ..    ");
    EXPECT_TRUE(barSeen);
    EXPECT_TRUE(RunUntil([&] { return !Window().isVisible(); }));
    EXPECT_EQ(DebugPaneText(), kIceCycleText);

    Press(ID_GO_OR_BREAK);
    ASSERT_TRUE(RunUntil([&] { return Run().targetRunning != 0 && Window().isVisible(); }));
    EXPECT_EQ(StatusText(), "        Run ..       ");
    EXPECT_TRUE(StopRun()->isVisible());
    EXPECT_NE(QApplication::activeWindow(), &Window()) << "shown without being activated";
    EXPECT_TRUE(testsupport::SaveScreenshot(Window(), "run-window-ice-run"));

    QTest::mouseClick(StopRun(), Qt::LeftButton);
    ASSERT_TRUE(RunUntil([&] { return Stopped(); }));
    EXPECT_FALSE(Window().isVisible());
    EXPECT_EQ(Run().sessionActive, 1);
    // The cycles the ICE counted and its rate over the run.
    EXPECT_TRUE(std::regex_match(DebugPaneText(),
                                 std::regex("Cyc: +[1-9A-F][0-9A-F]*\nCyc/Sec: +[1-9][0-9]*\nTrace:     0/    0")))
        << DebugPaneText();
    EXPECT_TRUE(messages->Messages().empty());
}

TEST_F(RunWindowSessionTest, ViewLcdShowsAndHidesTheWindowCheckedWhileShown)
{
    Start(ParseCommandLine({DemoCopy()}));
    QAction* lcd = Action(ID_VIEW_LCD);
    ASSERT_NE(lcd, nullptr);
    for (bool shown : {true, false}) {
        lcd->trigger();
        EXPECT_EQ(Window().isVisible(), shown);
        Frame().Registry().UpdateAll();
        EXPECT_EQ(lcd->isChecked(), shown);
    }
}

} // namespace
} // namespace shell::testing
