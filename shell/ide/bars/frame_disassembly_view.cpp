/*
 * Feeds the disassembly listing from the assembler's state and ties it to the docking bar, the
 * frame and the debugger. The listing pulls records, code words, text and breakpoint glyphs
 * through Program, which asks RunParts anew on each call and so holds no build data of its own.
 * The constructor puts the pane into the bar, then registers the attach and step hooks that drive
 * follow_. These hooks capture this, so the object has to outlive their last call.
 */
#include "ide/bars/frame_disassembly_view.h"

#include "ide/bars/docking_bars.h"
#include "ide/frame/main_frame.h"

#include "app/assembler_session.h"
#include "assembler/code_image.h"
#include "assembler/disassembler.h"
#include "bars/view_bar.h"
#include "breakpoints/breakpoint_manager.h"
#include "build_commands/build_commands.h"
#include "commands/edit_commands.h"
#include "commands/menu_command_ids.h"
#include "dis_view_window.h"
#include "disassembly/disassembly_program.h"
#include "ide_core/ide_debugger.h"
#include "ide_core/run_parts.h"
#include "ide_core/source_display.h"
#include "line_views/debug_view_font.h"

#include <QFile>

namespace shell {

// The last build as the assembler's state holds it; nothing while a build
// runs on its worker.
class FrameDisassemblyView::Program : public views::DisassemblyProgram {
public:
    explicit Program(RunParts& run) : run_(run) {}

    // The build pointer is tested before its flags are read, and a good build still counts as none
    // while no assembler session is there.
    bool BuildSucceeded() const override { return run_.Build() && run_.Build()->flags.buildOk && run_.Assembler(); }
    int SourceFileCount() const override { return State() ? State()->sourceFiles.Count() : 0; }
    std::string SourcePath(int file) const override
    {
        return State() ? std::string(State()->sourceFiles.Path(file)) : std::string();
    }
    std::optional<std::string> ReadSource(int file) const override
    {
        // Opened without text translation, so line ends arrive as stored. With no state the path
        // is empty, the open fails and the caller gets nullopt.
        QFile source(QString::fromStdString(SourcePath(file)));
        if (!source.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QByteArray bytes = source.readAll();
        return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
    }
    std::uint32_t CodeSize() const override { return State() ? State()->code.codeSize : 0; }
    assembler::CodeRecord RecordAt(std::uint32_t address) const override
    {
        AssemblerSession* assembler = run_.Assembler();
        return assembler ? *CodeRecordAt(assembler->Memory(), address) : assembler::CodeRecord{};
    }
    std::uint16_t CodeWord(std::uint32_t address) const override
    {
        // The state is tested first, then the range: the last address read is kCodeWordCount - 1,
        // and beyond it the word is 0.
        return State() && address < assembler::kCodeWordCount ? assembler::ReadCodeWord(*State(), address) : 0;
    }
    std::string Disassemble(std::uint32_t address) const override
    {
        // Preset, so that the unknown-instruction text is what remains when there is no state to
        // disassemble from.
        std::string text(assembler::kUnknownInstructionText);
        if (const assembler::AsmState* state = State())
            assembler::DisassembleAt(*state, state->instructionSet, address, text);
        return text;
    }
    std::uint32_t ProgramCounter() const override { return run_.Debugger().ProgramCounter(); }
    int BreakpointGlyphAt(int file, int line) const override
    {
        const debugger::BreakpointManager* breakpoints = run_.Debugger().Breakpoints();
        return breakpoints ? breakpoints->BreakpointGlyphAt(file, line) : 0;
    }

private:
    // Null without an assembler session; each caller tests it and falls back to 0 or an empty
    // value.
    assembler::AsmState* State() const
    {
        AssemblerSession* assembler = run_.Assembler();
        return assembler ? &assembler->State() : nullptr;
    }

    RunParts& run_;
};

namespace {

// The standard edit commands are disabled while the listing has the focus.
using DisassemblyPane = EditlessPane<views::DisViewWindow>;

} // namespace

FrameDisassemblyView::FrameDisassemblyView(CMainFrame& frame, DockingBars& docking, RunParts& run)
    : program_(std::make_unique<Program>(run))
{
    // Without the bar no pane is made and view_ stays null, so View() may be called only when the
    // bar exists.
    views::CViewBar* bar = docking.DisassemblyBar();
    if (!bar)
        return;
    view_ = new DisassemblyPane(std::make_unique<views::DisView>(views::DebugViewCellMetrics(), *program_));
    views::DisViewWindow::FrameActions actions;
    actions.showSource = [&frame](const assembler::CodeRecord& record) { frame.ShowPackedPosition(record.Packed()); };
    // Hiding the bar also makes follow_ forget.
    actions.hideBar = [this, &docking] {
        docking.Bar(kDisassemblyBar)->hide();
        follow_.Forget();
    };
    actions.cursorMoved = [&frame](int column, int line) { frame.ShowCaretPosition(column, line); };
    view_->SetFrameActions(std::move(actions));
    bar->ReplaceView(view_, views::DisViewWindow::Hook([&docking] { return docking.IsBarLayoutMode(kDebugLayout); }));
    // Detaching passes null, so follow_ holds the pane only between an attach and the next detach.
    docking.OnDisassemblyAttach([this](bool attach) { follow_.SetDisassemblyView(attach ? view_ : nullptr); });
    docking.OnStepUpdate([this] { follow_.DisViewFollowPC(); });
}

// Defined here because Program is complete only in this file, and unique_ptr needs the full type
// to delete it.
FrameDisassemblyView::~FrameDisassemblyView() = default;

} // namespace shell
