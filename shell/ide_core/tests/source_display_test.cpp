/*
 * Checks which window and line are shown for a code position, first for an .ASM line, then for a
 * Lu statement, and finally for a run that stopped. A code record carries a file index and a line;
 * the index leads to a path, the path to a view, and the view records the move it was told to
 * make. ShowRunStop builds on this by picking the record from the debugger's program counter. The
 * fakes keep activations and moves separately, so a test can tell a window that was asked for from
 * one that was really moved.
 */
#include "ide_core/source_display.h"

#include "assembler/memory_arena.h"
#include "assembler/source_file_list.h"
#include "ide_core/ide_debugger.h"
#include "platform/recording_presenter.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <map>

namespace shell {
namespace {

struct FakeView : LineView {
    bool editor = true;
    std::vector<std::string> moves;
    void GoToLine(int line) override { moves.push_back("line " + std::to_string(line)); }
    // Line and column are logged with the word "statement", so a move within a script cannot be
    // mistaken for a plain line move.
    void ShowStatement(int line, int column) override
    {
        moves.push_back("statement " + std::to_string(line) + ":" + std::to_string(column));
    }
    bool IsEditorView() const override { return editor; }
};

// An activation is logged before the lookup, so a file that does not open still leaves a trace. A
// path without an entry in `views` gives nullptr.
struct FakeViews : SourceViewHost {
    std::map<std::string, FakeView> views; // the files that open
    std::vector<std::string> activated;
    LineView* ActivateFileView(std::string_view path) override
    {
        activated.emplace_back(path);
        auto it = views.find(std::string(path));
        return it == views.end() ? nullptr : &it->second;
    }
};

class SourceDisplayTest : public ::testing::Test {
protected:
    // Adds six files with indexes 0 to 5, but creates a view for the last one alone; the []
    // operator inserts it.
    SourceDisplayTest()
    {
        for (int i = 0; i < 6; ++i)
            files.Add((folder / ("f" + std::to_string(i) + ".asm")).string());
        views.views[Path(5)];
    }

    std::string Path(int index) const { return std::string(files.Path(index)); }
    // Built anew for each call, so a look-up or view that a test sets later is picked up.
    SourceContext Context() { return SourceContext{files, luLookup, views}; }

    static assembler::CodeRecord Record(uint32_t file, uint32_t line)
    {
        assembler::CodeRecord record;
        record.SetPacked(assembler::PackSourcePosition(file, line));
        return record;
    }

    platform::TemporaryFolder folder;
    assembler::SourceFileList files;
    FakeViews views;
    // Empty until a test assigns it.
    std::function<bool(std::uint32_t, debugger::LuLineEntry&)> luLookup;
};

TEST_F(SourceDisplayTest, APackedPositionShowsItsLineInItsFile)
{
    EXPECT_TRUE(ShowSourceLine(Record(5, 12), Context()));
    EXPECT_EQ(views.views[Path(5)].moves, (std::vector<std::string>{"line 12"}));

    // No line, a file index beyond the list, a file that does not open.
    EXPECT_FALSE(ShowSourceLine(Record(5, 0), Context()));
    EXPECT_FALSE(ShowSourceLine(Record(6, 3), Context()));
    EXPECT_FALSE(ShowSourceLine(Record(2, 3), Context()));
    EXPECT_EQ(views.activated, (std::vector<std::string>{Path(5), Path(2)}));
}

TEST_F(SourceDisplayTest, ALuStatementNeedsTheLuSourceBesideTheAsmAndALookUp)
{
    luLookup = [](std::uint32_t asmLine, debugger::LuLineEntry& entry) {
        if (asmLine != 40)
            return false;
        // The first two numbers are the line and column that the view is told to show, 7:3 below.
        entry = {7, 3, 9, 40};
        return true;
    };
    const std::string lu = (folder / "f5.Lu").string();
    EXPECT_FALSE(ShowLuStatement(Record(5, 40), Context())) << "no .Lu beside the .ASM";

    folder.Write("f5.Lu", "[DEVICE]\r\n");
    views.views[lu];
    // Now the script exists and has a view, which leaves the look-up as the reason for the
    // refusal.
    EXPECT_FALSE(ShowLuStatement(Record(5, 41), Context())) << "a line the look-up does not know";
    EXPECT_TRUE(ShowLuStatement(Record(5, 40), Context()));
    EXPECT_EQ(views.views[lu].moves, (std::vector<std::string>{"statement 7:3"}));

    views.views[lu].editor = false;
    EXPECT_TRUE(ShowLuStatement(Record(5, 40), Context()));
    // A view that is not an editor still counts as shown, but gets no statement to mark: the
    // single move is from the call before.
    EXPECT_EQ(views.views[lu].moves.size(), 1u);
}

// A session that stopped at `pc`.
class StoppedDebugger : public IdeDebugger {
public:
    bool SessionActive() override { return true; }
    bool RunStarting() override { return starting; }
    bool IceLinkActive() override { return ice; }
    std::uint32_t ProgramCounter() override { return pc; }
    std::uint32_t SimulatorProgramCounter() override { return simPc; }
    bool RunErrorPending() override { return runError; }
    bool LuScriptProgram() override { return luProgram; }
    std::string SimRunErrorText() override { return "Stack Over Range !!!"; }
    void SetCurrentSourcePosition(const assembler::CodeRecord& p) override { position = p; }
    void MarkSessionStale() override { markedStale = true; }

    bool starting = false;
    bool ice = false;
    bool runError = false;
    bool markedStale = false;
    bool luProgram = false;
    std::uint32_t pc = 0;
    std::uint32_t simPc = 0;
    assembler::CodeRecord position;
};

TEST_F(SourceDisplayTest, ARunStopShowsTheStopLineOrReportsAStopOutsideTheCode)
{
    const std::unique_ptr<assembler::SimulatorMemory> memory = assembler::CreateSimulatorMemory();
    memory->codeRecords[0x10] = Record(5, 3);
    memory->codeRecords[0x20] = Record(5, 8);
    platform::ScopedRecordingPresenter messages;
    StoppedDebugger debugger;
    debugger.pc = 0x10;
    debugger.simPc = 0x20;

    IdeDebugger idle;
    // A plain IdeDebugger has no session to show, and the next call is refused because a run is
    // just starting.
    EXPECT_FALSE(ShowRunStop(idle, *memory, Context()));
    debugger.starting = true;
    EXPECT_FALSE(ShowRunStop(debugger, *memory, Context()));
    debugger.starting = false;

    EXPECT_TRUE(ShowRunStop(debugger, *memory, Context()));
    // Showing the stop also marks the record in memory as the start of a statement.
    EXPECT_EQ(memory->codeRecords[0x10].mark, assembler::kMarkStatementStart);
    EXPECT_EQ(debugger.position.line, 3u);
    debugger.runError = true;
    // A run error adds its message but does not keep the line from being shown.
    EXPECT_TRUE(ShowRunStop(debugger, *memory, Context()));
    EXPECT_EQ(views.views[Path(5)].moves, (std::vector<std::string>{"line 3", "line 3"}));
    EXPECT_EQ(messages->Texts(), (std::vector<std::string>{"Stack Over Range !!!"}));

    // Outside the code: the simulator's program counter is shown instead.
    messages->Clear();
    debugger.pc = 0x30;
    EXPECT_TRUE(ShowRunStop(debugger, *memory, Context()));
    EXPECT_EQ(debugger.position.line, 8u);
    EXPECT_FALSE(debugger.markedStale) << "only the ICE's session goes stale";
    debugger.ice = true;
    EXPECT_TRUE(ShowRunStop(debugger, *memory, Context()));
    EXPECT_TRUE(debugger.markedStale);
    // `runError` is still set from above, which is why its text appears again. The address in the
    // other message is hexadecimal without a prefix: 0x30 becomes [30].
    EXPECT_EQ(messages->Texts(),
              (std::vector<std::string>{"Stack Over Range !!!", "Over the source code range [30], need reset again"}));
}

// Which window shows a stop: in a Lu script's program a stop at a statement
// of the script is marked in the script, whichever window is in front, and
// any other stop shows its .ASM line; an assembly program's stops show their
// lines, though a script of the same name lies beside.
TEST_F(SourceDisplayTest, AStopAtAStatementOfTheProgramsScriptIsShownInTheScript)
{
    const std::unique_ptr<assembler::SimulatorMemory> memory = assembler::CreateSimulatorMemory();
    memory->codeRecords[0x10] = Record(5, 40);
    memory->codeRecords[0x11] = Record(5, 41);
    luLookup = [](std::uint32_t asmLine, debugger::LuLineEntry& entry) {
        if (asmLine != 40)
            return false;
        entry = {7, 3, 9, 40};
        return true;
    };
    folder.Write("f5.Lu", "[DEVICE]\r\n");
    const std::string lu = (folder / "f5.Lu").string();
    views.views[lu];
    StoppedDebugger debugger;

    struct Case {
        std::uint32_t pc;
        bool luProgram;
        std::vector<std::string> activated;
        std::string move;
    };
    const Case cases[] = {
        {0x10, true, {lu}, "statement 7:3"},
        {0x11, true, {Path(5)}, "line 41"},
        {0x10, false, {Path(5)}, "line 40"},
    };
    for (const Case& c : cases) {
        // Activations and moves pile up in the shared fakes, so they are cleared before the next
        // case.
        views.activated.clear();
        for (auto& [path, view] : views.views)
            view.moves.clear();
        debugger.pc = c.pc;
        debugger.luProgram = c.luProgram;
        EXPECT_TRUE(ShowRunStop(debugger, *memory, Context()));
        // The list must hold exactly one path: briefly activating the other window as well would
        // fail here.
        EXPECT_EQ(views.activated, c.activated) << c.pc << " " << c.luProgram;
        const std::string& shownIn = c.activated.back();
        EXPECT_EQ(views.views[shownIn].moves, std::vector<std::string>{c.move}) << c.pc << " " << c.luProgram;
    }
}

} // namespace
} // namespace shell
