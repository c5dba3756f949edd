// The window layouts a person meets after a session and after a damaged or
// old layout file: the editing layout shows the Workspace and Output bars and
// no debugger bar, also after the next start; a damaged file (the no-project
// layout with one byte changed, every byte of it in turn) never reaches the
// window's restore unchecked, is set aside and said once in the Build pane;
// an editing layout an earlier version saved without its Output bar comes
// back repaired.
#include "ice_demo_test.h"

#include "ide/bars/docking_bars.h"
#include "ide/output/output_pane_view.h"
#include "ide/output/output_panes.h"

#include "bars/sizing_bar.h"
#include "bars/tab_view_bar.h"
#include "commands/menu_command_ids.h"
#include "pelcon_sim_session.h"
#include "platform/regular_file.h"
#include "testsupport/screenshots.h"

#include <QTest>

#include <fstream>

namespace shell::testing {
namespace {

namespace fs = std::filesystem;

class LayoutRepairTest : public IceDemoTest {
protected:
    fs::path Temp() const { return programFolder.Path() / "TEMP"; }
    bool Shown(int bar) { return Frame().Docking()->IsDebugBarVisible(bar); }
    // The editing layout of the Part: Workspace and Output, no debugger bar.
    void ExpectEditingLayout()
    {
        EXPECT_TRUE(Shown(kWorkspaceBar));
        EXPECT_TRUE(Shown(kOutputBar));
        for (int bar : {kWatchBar, kVariableBar, kRegisterBar, kMemoryBar, kDisassemblyBar, kLuMemoryBar,
                        kLuVariableBar, kLuKeyDisplayBar})
            EXPECT_FALSE(Shown(bar)) << "bar " << bar;
    }
    std::string Bytes(const fs::path& file)
    {
        return platform::ReadRegularFile(file).value_or(std::string());
    }
    static void Write(const fs::path& file, const std::string& bytes)
    {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
    // The Build pane's lines that name a set-aside layout file.
    int SetAsideNotes()
    {
        OutputPaneView& pane = *App().Output()->BuildPane();
        int notes = 0;
        for (int i = 0; i < pane.LineCount(); ++i)
            notes += pane.LineText(i).find("is damaged") != std::string::npos;
        return notes;
    }
    void Session()
    {
        Press(ID_DEBUG_RESET);
        ASSERT_EQ(StoppedLine(), 12);
        if (!Shown(kDisassemblyBar)) {
            FocusView();
            App().OnIdle();
            QTest::keySequence(&View(), QKeySequence("Alt+8"));
            ASSERT_TRUE(RunUntil([&] { return Shown(kDisassemblyBar); }));
        }
        Press(ID_STOP_DEBUGGING);
        ASSERT_TRUE(RunUntil([&] { return !App().Debugger().SessionActive() && Idle(); }));
    }

    testing_pelcon::PelconSimSession pelcon{"[Device0]\n"};
};

TEST_F(LayoutRepairTest, AfterASessionTheEditingLayoutShowsWorkspaceAndOutputAlsoAtTheNextStart)
{
    const std::string demo = DemoCopy();
    Start(ParseCommandLine({demo}));
    Frame().resize(1200, 800);
    Session();
    ExpectEditingLayout();
    EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "editing_layout_after_session"));
    Stop();

    Start(ParseCommandLine({demo}));
    Frame().resize(1200, 800);
    ExpectEditingLayout();
    Session();
    ExpectEditingLayout();
    EXPECT_EQ(SetAsideNotes(), 0);
}

TEST_F(LayoutRepairTest, ADamagedNoProjectLayoutIsSetAsideSaidOnceAndTheDefaultIsUsed)
{
    Start();
    Stop();
    const fs::path file = Temp() / "Null_BarState.LC1";
    std::string bytes = Bytes(file);
    ASSERT_GT(bytes.size(), 300u);
    // The byte of the report: inside the window's own state.
    bytes[282] = static_cast<char>(bytes[282] ^ 0x5A);
    Write(file, bytes);

    Start();
    ExpectEditingLayout();
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(Bytes(Temp() / "Null_BarState.LC1.damaged"), bytes);
    EXPECT_EQ(SetAsideNotes(), 1);
    Stop();

    Start();
    EXPECT_EQ(SetAsideNotes(), 0) << "the file the frame wrote since reads";
    EXPECT_FALSE(fs::exists(Temp() / "Null_BarState.LC2.damaged"));
}

// The layout damaged a second time is set aside beside the first copy, which
// keeps the first damage. Each start shows the note: the Output bar stands
// on the Build tab that holds it, although the stored layout had the Debug
// tab in front.
TEST_F(LayoutRepairTest, EachDamagedLayoutTakesAFreeNameAndItsNoteIsInSightAtTheStart)
{
    const std::string demo = DemoCopy();
    Start(ParseCommandLine({demo}));
    Session();
    ASSERT_EQ(Frame().Docking()->TabBar(kOutputBar)->CurrentTab(), Frame().Docking()->Panes().debugTab);
    Stop();

    const fs::path file = Temp() / "Null_BarState.LC1";
    std::vector<std::string> damaged;
    for (const char* aside : {"Null_BarState.LC1.damaged", "Null_BarState.LC1.damaged.2"}) {
        std::string bytes = Bytes(file);
        ASSERT_GT(bytes.size(), 300u);
        bytes[282] = static_cast<char>(bytes[282] ^ (damaged.empty() ? 0x5A : 0x3C));
        Write(file, bytes);
        damaged.push_back(bytes);

        Start(ParseCommandLine({demo}));
        EXPECT_EQ(SetAsideNotes(), 1);
        EXPECT_TRUE(Shown(kOutputBar));
        EXPECT_EQ(Frame().Docking()->TabBar(kOutputBar)->CurrentTab(), 0);
        EXPECT_EQ(Bytes(Temp() / aside), bytes);
        EXPECT_TRUE(testsupport::SaveScreenshot(Frame(), "layout-set-aside-note"));
        Stop();
    }
    EXPECT_EQ(Bytes(Temp() / "Null_BarState.LC1.damaged"), damaged.front());
}

// Every byte of the dock state changed in turn, and the registry cut at every
// word: each switch to the layout either restores a state that checked out or
// sets the file aside and shows the default; the frame never goes down.
TEST_F(LayoutRepairTest, EveryOneByteDamageOfALayoutFileIsCheckedBeforeUse)
{
    Start();
    Frame().resize(1000, 700);
    DockingBars& bars = *Frame().Docking();
    bars.SwitchLayout(kEditLayout);
    bars.SwitchLayout(kNoProjectLayout);
    const fs::path dock = Temp() / "Edit_BarState.LC1";
    const fs::path registry = Temp() / "Edit_BarState.LC2";
    const std::string goodDock = Bytes(dock);
    const std::string goodRegistry = Bytes(registry);
    ASSERT_FALSE(goodDock.empty());
    ASSERT_FALSE(goodRegistry.empty());

    int setAside = 0;
    const auto load = [&](const fs::path& file, const std::string& bytes) {
        Write(dock, goodDock);
        Write(registry, goodRegistry);
        Write(file, bytes);
        fs::remove(fs::path(file) += ".damaged");
        bars.SwitchLayout(kEditLayout);
        const bool asideNow = fs::exists(fs::path(file) += ".damaged");
        setAside += asideNow;
        EXPECT_TRUE(Shown(kOutputBar) || !asideNow) << "a set-aside file leaves the default layout";
        bars.SwitchLayout(kNoProjectLayout);
    };
    for (size_t at = 0; at < goodDock.size(); ++at) {
        std::string damaged = goodDock;
        damaged[at] = static_cast<char>(damaged[at] ^ 0xFF);
        load(dock, damaged);
    }
    for (size_t size = 0; size < goodRegistry.size(); size += 4)
        load(registry, goodRegistry.substr(0, size));
    EXPECT_GT(setAside, 0);
    EXPECT_GT(SetAsideNotes(), 0);
}

TEST_F(LayoutRepairTest, AnEditingLayoutAnEarlierVersionSavedWithoutItsOutputBarIsRepaired)
{
    const std::string demo = DemoCopy();
    Start(ParseCommandLine({demo}));
    Frame().resize(1200, 800);
    Session();
    // As the earlier version left it at exit: the Output bar hidden, the
    // Disassembly bar shown, in a file of the first version.
    Frame().Docking()->Bar(kOutputBar)->hide();
    Frame().Docking()->Bar(kDisassemblyBar)->show();
    Stop();
    const fs::path file = Temp() / "Edit_BarState.LC1";
    std::string old = Bytes(file);
    ASSERT_GT(old.size(), 4u);
    old[4] = 1;
    Write(file, old);

    Start(ParseCommandLine({demo}));
    Frame().resize(1200, 800);
    Session();
    ExpectEditingLayout();
    EXPECT_EQ(SetAsideNotes(), 0);
}

} // namespace
} // namespace shell::testing
