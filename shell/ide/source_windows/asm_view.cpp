/*
 * Gives assembly source windows their commands, context menu and key handling. The constructor
 * fills a command map; OnCommand and UpdateCommand ask that map first and the SourceView base only
 * for what it does not know. A right-click looks up the word under the pointer and keeps the
 * result in inspected_, which the watch and definition commands read later. Key events are offered
 * to the debugger services before the editor sees them.
 */
#include "ide/source_windows/asm_view.h"

#include "ide/documents/child_frame.h"
#include "ide/documents/editor_document.h"
#include "ide/documents/reopen_in_other_view.h"
#include "ide/frame/ide_notify_channel.h"
#include "ide/source_windows/source_views.h"
#include "ide/source_windows/source_window_host.h"

#include "app/assembler_session.h"
#include "asm_view/code_generator.h"
#include "build_commands/build_commands.h"
#include "commands/command_ids.h"
#include "commands/menu_command_ids.h"
#include "editor/debugger_services.h"
#include "editor/text_codec.h"
#include "editor/typing_guard.h"
#include "editor/view_words.h"
#include "ide_core/run_parts.h"
#include "paths/path_parts.h"
#include "platform/child_process.h"
#include "project/project_lists.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>

namespace shell {
namespace {

constexpr std::string_view kBinaryTemplateExtension = ".BIN";
// How often the wait for the code generator looks whether it has ended.
constexpr int kGeneratorPollMs = 20;

// The low eight bits carry the native scan code and the flags are added to it. A first press has
// neither flag, an auto-repeated press has kKeyRepeated, and a release has both.
uint32_t KeyFlags(const QKeyEvent& event, bool released)
{
    uint32_t flags = event.nativeScanCode() & 0xFF;
    if (event.isAutoRepeat() || released)
        flags |= editor::kKeyRepeated;
    if (released)
        flags |= editor::kKeyReleased;
    return flags;
}

// Keeps the program's events going until the child ends, with the main
// window closed to input, so nothing can change the document meanwhile; the
// keyboard then goes back where it was.
void WaitKeepingWindowAlive(QWidget& window, platform::ChildProcess& child)
{
    // Events run during the wait, so the focused widget may be destroyed; the guarded pointer then
    // turns null.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    window.setEnabled(false);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (child.TryWait())
            loop.quit();
    });
    poll.start(kGeneratorPollMs);
    // A child that has already ended is noticed here, and the loop is not entered at all.
    if (!child.TryWait())
        loop.exec();
    // The window is enabled before the focus is restored, because a disabled widget cannot take
    // the keyboard focus.
    window.setEnabled(true);
    if (focus)
        focus->setFocus();
}

} // namespace

AsmView::AsmView(EditorDocument& document, SourceViews& views)
    : SourceView(document, views.Environment(), true), views_(views), document_(document)
{
    RegisterCommands();
}

editor::DebuggerServices& AsmView::Debugger() const { return views_.Services(); }

std::string AsmView::Path() const { return document_.PathName(); }

int AsmView::CaretLine() const { return Core().Caret().line + 1; }

bool AsmView::BuildOk() const
{
    const BuildCommands* build = views_.Run().Build();
    return build && build->flags.buildOk;
}

// The lambdas capture this view and live in commands_, one of its members, so they do not outlast
// it. Most states depend on the debugger being idle; running to a line or moving the PC also needs
// a successful build, as the line must match built code.
void AsmView::RegisterCommands()
{
    const auto idle = [this] { return CommandState{!Debugger().Busy(), false}; };
    const auto runnable = [this] { return CommandState{BuildOk() && !Debugger().Busy(), false}; };
    commands_.Add(ID_TOGGLE_BREAKPOINT, [this] { Apply([](editor::CMEditView& core) { core.ToggleBreakpoint(); }); },
                  idle);
    commands_.Add(ID_RUN_TO_CURSOR, [this] { Debugger().RunToCursor(Path(), CaretLine()); }, runnable);
    commands_.Add(ID_PC_TO_CURSOR, [this] { Debugger().SetPcToCursor(Path(), CaretLine()); }, [this, runnable] {
        return CommandState{runnable().enabled && Debugger().RunMode() != editor::kTraceRunMode, false};
    });
    // The inspector's symbol is that of the last right-click; the menu
    // offers these two only with one.
    commands_.Add(ID_ADD_TO_WATCH, [this] {
        if (inspected_)
            Debugger().AddWatchExpression(inspected_->name);
    },
                  [this] { return CommandState{inspected_ && Debugger().SessionActive(), false}; });
    // A definition of 0 means that none is known. The action tests this itself, so it stays
    // harmless when run without its state having been asked.
    commands_.Add(ID_GOTO_DEFINITION, [this] {
        if (inspected_ && inspected_->definition != 0)
            FrameNotifyChannel().Post(IdeNotification{IDN_SHOW_POSITION, 0, inspected_->definition, {}});
    }, [this] { return CommandState{inspected_ && inspected_->definition != 0, false}; });
    commands_.Add(ID_CODE_GENERATOR, [this] { RunCodeGenerator(); }, idle);
    commands_.Add(ID_ASSEMBLY, [this] { Assemble(); }, idle);
    commands_.Add(ID_DISPLAY_BINARY, [this] { DisplayByBinaryFormat(); }, [this] {
        return CommandState{!document_.IsModified(), false};
    });
    commands_.Add(ID_PROPERTIES, [this] { views_.Host().PostTitleTip(Path()); });
}

// The map wins over the base class, so an id registered here never reaches SourceView's own
// handling.
bool AsmView::OnCommand(int id) { return commands_.OnCommand(id) || SourceView::OnCommand(id); }

std::optional<CommandState> AsmView::UpdateCommand(int id)
{
    if (std::optional<CommandState> state = commands_.UpdateCommand(id))
        return state;
    return SourceView::UpdateCommand(id);
}

void AsmView::Assemble()
{
    BuildCommands* build = views_.Run().Build();
    if (!build)
        return;
    // With a project open its target stays as it is; without one, this file has to become the
    // target before the build starts.
    ProjectLists& project = CurrentProject();
    if (!project.projectOpen) {
        // Only an assembly source becomes the build target; an include file does not.
        if (!HasExtension(Path(), {".ASM"}))
            return;
        SetProjectTarget(project, Path());
    }
    build->StartAssembly(true, true, false);
}

void AsmView::DisplayByBinaryFormat()
{
    // The document can still be modified when this runs; it is saved first, and a failed save
    // leaves the window as it is.
    if (document_.IsModified() && !document_.Edit().DoFileSave())
        return;
    // A document may have several frames, and only the one showing this view is reopened. The
    // return follows at once because the reopening may change the frames being iterated and this
    // view itself.
    for (ChildFrame* frame : document_.Frames()) {
        if (&frame->View() == this) {
            ReopenDocInOtherView(views_.Host().DocManager(), *frame, kBinaryTemplateExtension);
            return;
        }
    }
}

void AsmView::RunCodeGenerator()
{
    // The caret line is taken before the generator runs, so the text goes to the place where the
    // command was given.
    const int line = CaretLine();
    CodeGeneratorRun run;
    run.program = FindCodeGenerator().value_or(std::filesystem::path());
    // The wait runs an event loop in which this view may be destroyed. `self` is tested before any
    // member is used again; a run without a text inserts nothing either.
    QPointer<AsmView> self(this);
    run.wait = [this](platform::ChildProcess& child) { WaitKeepingWindowAlive(*window(), child); };
    const std::optional<std::string> text = shell::RunCodeGenerator(run);
    if (!self || !text)
        return;
    // The generator's text is converted to the document's encoding before it enters the buffer.
    const std::string inserted = editor::Transcode(*text, document_.Edit().Encoding());
    Apply([line, &inserted](editor::CMEditView& core) { core.Buffer().InsertTextAtLine(line, inserted, 2); });
}

bool AsmView::LetTypedTextIn()
{
    return !Debugger().Busy() && editor::ProgramTypingGuard().LetCharacterPass();
}

void AsmView::keyPressEvent(QKeyEvent* event)
{
    // An answer of 1 means the key was taken, and the editor must not see it too; with any other
    // answer it is handled as ordinary typing.
    if (Debugger().QueueSimKeyEvent(event->key(), KeyFlags(*event, false)) == 1) {
        event->accept();
        return;
    }
    SourceView::keyPressEvent(event);
}

void AsmView::keyReleaseEvent(QKeyEvent* event)
{
    if (Debugger().QueueSimKeyEvent(event->key(), KeyFlags(*event, true)) == 1) {
        event->accept();
        return;
    }
    SourceView::keyReleaseEvent(event);
}

std::string AsmView::WordAt(const QPoint& point) const
{
    const editor::CMEditView& core = Core();
    // The margin holds no text, and the size tests keep the divisions below from dividing by zero.
    if (point.x() < core.MarginWidth() || core.CharWidth() <= 0 || core.LineHeight() <= 0)
        return {};
    const editor::CellPosition cell{core.FirstLine() + point.y() / core.LineHeight(),
                                    core.FirstColumn() + (point.x() - core.MarginWidth()) / core.CharWidth()};
    const editor::TextPosition at = core.TextAt(cell);
    // A point below the last line has no word.
    if (at.line < 0 || at.line >= core.Document().LineCount())
        return {};
    const std::string_view text = core.Document().LineText(at.line);
    // The span counts bytes, not characters, so the encoding is needed to find the word's limits
    // in multi-byte text.
    const std::optional<editor::ByteSpan> word = editor::WordAt(text, at.column, core.Document().Encoding());
    return word ? std::string(text.substr(word->start, word->end - word->start)) : std::string();
}

bool AsmView::BuildHoldsClose() { return views_.BuildHoldsClose(Document().PathName()); }

void AsmView::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu key opens it at the caret.
    const QPoint at = event->reason() == QContextMenuEvent::Keyboard ? PointOf(Core().Caret())
                                                                      : viewport()->mapFrom(this, event->pos());
    // The old symbol is dropped first, so without an assembler session the menu commands cannot
    // act on an earlier click's word.
    inspected_.reset();
    if (AssemblerSession* assembler = views_.Run().Assembler())
        inspected_ = InspectSymbol(assembler->State(), WordAt(at));
    QMenu* menu = views_.Host().MakePopup(AsmContextMenu(Debugger().SessionActive(), inspected_));
    if (!menu)
        return;
    // popup() returns while the menu is still open, so the menu deletes itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->reason() == QContextMenuEvent::Keyboard ? viewport()->mapToGlobal(at) : event->globalPos());
    event->accept();
}

} // namespace shell
