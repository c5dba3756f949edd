// A build during a session on the USB ICE, by F7 (Build) or Output > .LST,
// ends the session as Stop Debugging (Shift+F5) does: the editing layout
// comes back, its bars and the Output bar at the size they had before the
// session, and Stop Debugging is no longer offered.
#include "ice_demo_test.h"

#include "ide/bars/docking_bars.h"

#include "bars/sizing_bar.h"
#include "build_commands/build_commands.h"
#include "commands/menu_command_ids.h"
#include "pelcon_sim_session.h"

#include <QTest>

#include <ostream>
#include <vector>

namespace shell::testing {
namespace {

// What a person sees of the layout: the bars shown and the Output bar's size.
struct BarLayout {
    std::vector<int> shown;
    QSize output;
    bool operator==(const BarLayout&) const = default;
};

void PrintTo(const BarLayout& layout, std::ostream* out)
{
    *out << "bars " << ::testing::PrintToString(layout.shown) << ", Output " << layout.output.width() << "x"
         << layout.output.height();
}

class BuildDuringSessionTest : public IceDemoTest {
protected:
    BarLayout Layout()
    {
        DockingBars& docking = *Frame().Docking();
        BarLayout layout;
        for (int index = 0; index < kBarCount; ++index)
            if (docking.Bar(index) && docking.IsDebugBarVisible(index))
                layout.shown.push_back(index);
        layout.output = docking.Bar(kOutputBar)->size();
        return layout;
    }
    // Reset (Ctrl+F5) stands at the demo's first statement in the debugging layout.
    void StartSession()
    {
        FocusView();
        App().OnIdle();
        QTest::keySequence(&View(), QKeySequence("Ctrl+F5"));
        ASSERT_EQ(StoppedLine(), 12);
        ASSERT_TRUE(RunUntil([&] { return Frame().Docking()->IsBarLayoutMode(kDebugLayout); }));
        ASSERT_TRUE(Frame().Docking()->IsDebugBarVisible(kRegisterBar));
    }
    // The build has written `output` and the window takes commands again.
    bool BuildEnded(const fs::path& output)
    {
        App().OnIdle();
        return fs::exists(output) && !App().Build()->flags.running && Idle() && Action(ID_BUILD)->isEnabled();
    }

    testing_pelcon::PelconSimSession pelcon{"[Device0]\n"};
};

TEST_F(BuildDuringSessionTest, ABuildEndsTheSessionAndBringsBackTheEditingLayout)
{
    const fs::path demo = DemoCopy();
    Start(ParseCommandLine({demo.string()}));
    Frame().resize(1200, 800);
    // The editing layout: the Workspace bar, and the Output bar across the frame.
    ASSERT_TRUE(RunUntil([&] { return Layout().output.width() == Frame().width(); }));
    const BarLayout editing = Layout();
    ASSERT_EQ(editing.shown, (std::vector<int>{kWorkspaceBar, kOutputBar}));
    // Stop Debugging brings it back.
    StartSession();
    ASSERT_NE(Layout(), editing);
    FocusView();
    QTest::keySequence(&View(), QKeySequence("Shift+F5"));
    ASSERT_TRUE(RunUntil([&] { return Idle() && !Run().sessionActive && Layout() == editing; }))
        << ::testing::PrintToString(Layout());

    const struct {
        const char* name;
        std::function<void()> build;
        const char* output; // what the build writes beside the demo
    } builds[] = {
        {"F7", [&] { QTest::keyClick(&View(), Qt::Key_F7); }, ".BIN"},
        {"Output > .LST", [&] { ASSERT_TRUE(RunMenuEntry("&Output", ".&LST")); }, ".LST"},
    };
    for (const auto& build : builds) {
        SCOPED_TRACE(build.name);
        StartSession();
        const fs::path output = fs::path(demo).replace_extension(build.output);
        fs::remove(output);
        FocusView();
        App().OnIdle();
        build.build();
        ASSERT_TRUE(RunUntil([&] { return BuildEnded(output); }));
        EXPECT_TRUE(App().Build()->flags.buildOk);
        EXPECT_TRUE(Frame().Docking()->IsBarLayoutMode(kEditLayout));
        EXPECT_TRUE(RunUntil([&] { return Layout() == editing; })) << ::testing::PrintToString(Layout());
        EXPECT_EQ(Run().sessionActive, 0);
        App().OnIdle();
        EXPECT_FALSE(Action(ID_STOP_DEBUGGING)->isEnabled());
        EXPECT_TRUE(messages->Messages().empty()) << ::testing::PrintToString(messages->Texts());
    }
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "build-during-session"));
}

} // namespace
} // namespace shell::testing
