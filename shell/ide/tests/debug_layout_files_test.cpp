// The layout files after a debug session on the USB ICE and the program's
// exit: each bar registry archive opens with the version, the bar count and
// the Output bar's id; the editing files carry the hooked tabs' ids but no
// view data; the next session brings back the name width, display format,
// cell alignment and code-words mode the user left.
#include "ice_demo_test.h"

#include "ide/bars/docking_bars.h"
#include "ide/bars/frame_disassembly_view.h"
#include "ide/bars/frame_memory_views.h"
#include "ide/bars/frame_watch_views.h"
#include "ide/frame/status_panes.h"

#include "auto_view/auto_view_window.h"
#include "auto_view/value_text.h"
#include "bars/layout_archive.h"
#include "bars/tab_view_bar.h"
#include "commands/menu_command_ids.h"
#include "dis_view_window.h"
#include "memory_dump/mem_dump_window.h"
#include "pelcon_sim_session.h"
#include "platform/regular_file.h"

#include <QMenu>
#include <QTabBar>
#include <QTest>

#include <map>
#include <memory>

namespace shell::testing {
namespace {

namespace fs = std::filesystem;

// Reaches the views whose settings the test changes in one run of the program and reads back in
// the next. The accessors look the view up at each call, so after a second Start they lead to the
// new frame's views; a reference kept from the first run must not be used then.
class DebugLayoutFilesTest : public IceDemoTest {
protected:
    fs::path Temp() const { return programFolder.Path() / "TEMP"; }
    views::AutoViewWindow& RegTab()
    {
        views::CTabViewBar& bar = *Frame().Docking()->TabBar(kRegisterBar);
        return dynamic_cast<views::AutoViewWindow&>(*bar.GetTabView(0));
    }
    views::AutoViewWindow& Watch1() { return Frame().WatchViews()->View(0); }
    views::MemDumpWindow& Memory1() { return Frame().MemoryViews()->View(0); }
    views::DisViewWindow& Disassembly() { return Frame().DisassemblyView()->View(); }
    // Takes ownership of the menu and deletes it on both ways out, after the action has run. The
    // text must match exactly; a missing item is recorded as a failure but does not end the test.
    static void Choose(QMenu* made, const QString& text)
    {
        const std::unique_ptr<QMenu> menu(made);
        for (QAction* action : menu->actions()) {
            if (action->text() == text) {
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no menu item " << text.toStdString();
    }
    void EnterSession()
    {
        Press(ID_DEBUG_RESET);
        ASSERT_EQ(StoppedLine(), 12);
    }
    // A file that can't be read gives no bytes, which the caller's size check turns into a
    // failure.
    std::vector<std::uint8_t> Bytes(const fs::path& file)
    {
        const std::optional<std::string> text = platform::ReadRegularFile(file);
        return text ? std::vector<std::uint8_t>(text->begin(), text->end()) : std::vector<std::uint8_t>{};
    }

    testing_pelcon::PelconSimSession pelcon{"[Device0]\n"};
};

// The hooked tabs of each tabbed bar; the Disassembly bar holds one view.
const std::map<std::int32_t, int> kHookedTabs{{380, 1}, {382, 0}, {383, 4}, {384, 1}, {385, 3},
                                              {386, 3}, {389, 2}, {390, 1}, {391, 1}};

TEST_F(DebugLayoutFilesTest, EditingFilesHoldNoViewDataAndTheNextSessionRestoresTheViews)
{
    const std::string demo = DemoCopy();
    Start(ParseCommandLine({demo}));
    Frame().resize(1200, 800);
    EnterSession();

    // "Reg": the splitter dragged 25 pixels right.
    views::AutoViewWindow& reg = RegTab();
    // The press lands one pixel right of the splitter and the release one pixel right of its goal,
    // so the offset cancels out: from a width of 100, pressing at 101 and releasing at 126 gives
    // 125.
    const int width = reg.Model().NameWidth() + 25;
    const int header = reg.Model().RowHeight() / 2;
    QTest::mousePress(reg.viewport(), Qt::LeftButton, {}, {reg.Model().NameWidth() + 1, header});
    // Without this check, a press that missed the splitter would show up only as a wrong width
    // later.
    ASSERT_TRUE(reg.Model().TrackingSplitter());
    QTest::mouseRelease(reg.viewport(), Qt::LeftButton, {}, {width + 1, header});
    ASSERT_EQ(reg.Model().NameWidth(), width);
    Choose(Watch1().MakeContextMenu(), "Dec. Display");
    ASSERT_EQ(Watch1().Model().ViewFormat(), views::kDecimalFormat);
    // The expected value is the opposite of the current one, so the test holds whatever the
    // default is.
    const bool align = !Memory1().Model().AlignCells();
    Choose(Memory1().MakeContextMenu(), "Use HorzScroll");
    ASSERT_EQ(Memory1().Model().AlignCells(), align);
    FocusView();
    App().OnIdle();
    QTest::keySequence(&View(), QKeySequence("Alt+8"));
    ASSERT_TRUE(RunUntil([&] { return Disassembly().isVisible(); }));
    const int codeWords = Disassembly().Model().CodeWordsMode();
    Choose(Disassembly().MakeContextMenu(), "Code Words");
    // The new mode is read back rather than worked out; the test needs only that it differs from
    // the old one.
    const int changedCodeWords = Disassembly().Model().CodeWordsMode();
    ASSERT_NE(changedCodeWords, codeWords);

    Press(ID_STOP_DEBUGGING);
    // The exit waits until the run state pane is empty, so that the session has ended before the
    // program does.
    ASSERT_TRUE(RunUntil([&] { return Frame().Panes().Text(StatusPanes::kRunState).isEmpty(); }));
    Stop();

    // Three little-endian 32-bit values: 0x12 is the version, 0x0A is ten bars, and 0x7E 0x01 is
    // 0x17E, or 382, the Output bar's id.
    const std::vector<std::uint8_t> header12{0x12, 0, 0, 0, 0x0A, 0, 0, 0, 0x7E, 0x01, 0, 0};
    int editingFiles = 0;
    for (const char* name : {"ALL.LC3", "Simu_BarState.LC2", "Null_BarState.LC2", "Edit_BarState.LC2"}) {
        SCOPED_TRACE(name);
        // Only the Null_ and Edit_ files may be absent. The other two go on to the size check and
        // fail there if they are missing.
        if (std::string(name) != "ALL.LC3" && std::string(name) != "Simu_BarState.LC2" &&
            !fs::exists(Temp() / name))
            continue;
        const std::vector<std::uint8_t> bytes = Bytes(Temp() / name);
        ASSERT_GE(bytes.size(), header12.size());
        EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 12), header12);
        if (std::string(name).rfind("Null_", 0) != 0 && std::string(name).rfind("Edit_", 0) != 0)
            continue;
        ++editingFiles;
        // Bar by bar: id, three sizes, the current tab and a 0 per hooked tab, nothing more.
        views::LayoutArchive archive(bytes);
        std::int32_t value = 0;
        // These two reads pass over the version and the bar count, leaving the archive at the
        // first bar's id.
        ASSERT_TRUE(archive.Read(value));
        ASSERT_TRUE(archive.Read(value));
        for (int bar = 0; bar < 10; ++bar) {
            std::int32_t id = 0;
            ASSERT_TRUE(archive.Read(id));
            for (int size = 0; size < 6; ++size)
                ASSERT_TRUE(archive.Read(value));
            // The Disassembly bar has no tabs, so its record ends after the sizes and the next
            // value is already another bar's id.
            if (id == 388)
                continue;
            // Checked before at() below, which would throw on an unknown id.
            ASSERT_TRUE(kHookedTabs.count(id)) << id;
            ASSERT_TRUE(archive.Read(value)) << id;
            // Bar 383 has four hooked tabs, so its record is the id, six size values, the current
            // tab and four zeros: twelve values. Bar 382 has none and stops after eight.
            for (int tab = 0; tab < kHookedTabs.at(id); ++tab) {
                ASSERT_TRUE(archive.Read(value)) << id;
                EXPECT_EQ(value, 0) << id << " tab " << tab;
            }
        }
        // Bytes left over would mean that some view had written data. With each id present once,
        // the file is 97 values of four bytes, 388 in all.
        EXPECT_EQ(archive.Remaining(), 0u);
    }
    // Both editing files may be skipped above, so this keeps the test from passing without having
    // looked at one.
    EXPECT_GE(editingFiles, 1);

    Start(ParseCommandLine({demo}));
    Frame().resize(1200, 800);
    // The settings are compared only once a session is entered again, since the editing files
    // checked above hold none of them.
    EnterSession();
    EXPECT_EQ(RegTab().Model().NameWidth(), width);
    EXPECT_EQ(Watch1().Model().ViewFormat(), views::kDecimalFormat);
    EXPECT_EQ(Memory1().Model().AlignCells(), align);
    EXPECT_EQ(Disassembly().Model().CodeWordsMode(), changedCodeWords);
}

} // namespace
} // namespace shell::testing
