// Window layout files, read as the program reads them when the frame enters
// the editing layout: the first byte of the input chooses the file, the rest
// is its content. Even: the dock state (Edit_BarState.LC1), checked record by
// record before the window restores it. Odd: the bar registry
// (Edit_BarState.LC2, the bars' sizes and their views' settings), read after
// a dock state that loads. The frame is the program's own: its docking bars
// and toolbars, made once, offscreen. Whatever a file holds, no switch may
// crash: a file that does not check out is set aside and the default layout
// is used.
#include "fuzz_workspace.h"

#include "ide/bars/docking_bars.h"
#include "ide/menus/command_registry.h"
#include "ide/menus/frame_toolbars.h"

#include "commands/command_target.h"
#include "platform/regular_file.h"

#include <QApplication>
#include <QMainWindow>
#include <QToolBar>

#include <cstdlib>
#include <memory>

namespace {

struct Frame {
    Frame()
    {
        context.frame = &window;
        context.commands = &commands;
        context.toolbars = &toolbars;
        context.disassemblyWindow = true;
        context.layoutFolder = fuzz::Workspace::Get().WorkFolder();
        bars = std::make_unique<shell::DockingBars>(context);
        // The workspace's ROM usage bar, the frame's last toolbar.
        romUsage.setObjectName(QStringLiteral("ROM usage"));
        window.addToolBar(Qt::BottomToolBarArea, &romUsage);
        window.resize(1000, 700);
        // The editing layout's files as the frame writes them: the dock state
        // is kept for the inputs that hold a bar registry.
        bars->SwitchLayout(shell::kEditLayout);
        bars->SwitchLayout(shell::kNoProjectLayout);
        const std::optional<std::string> state =
            platform::ReadRegularFile(context.layoutFolder / "Edit_BarState.LC1");
        if (!state)
            std::abort();
        editDockState = *state;
    }

    QMainWindow window;
    shell::CommandMap commands;
    shell::CommandRegistry registry{&window, [] { return std::vector<shell::CommandTarget*>{}; }};
    shell::FrameToolbarSet toolbars{window, registry, commands};
    QToolBar romUsage{QStringLiteral("ROM usage")};
    shell::DockingBars::Context context;
    std::unique_ptr<shell::DockingBars> bars;
    std::string editDockState;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Frame frame;
    if (size == 0)
        return 0;
    fuzz::Workspace& workspace = fuzz::Workspace::Get();
    const std::string_view content = fuzz::AsText(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        workspace.StartInput("Edit_BarState.LC1", content);
    } else {
        workspace.KeepFile("Edit_BarState.LC1", frame.editDockState);
        workspace.StartInput("Edit_BarState.LC2", content);
    }
    frame.bars->SwitchLayout(shell::kEditLayout);
    // Leaving the layout saves it: the window's state after the restore.
    frame.bars->SwitchLayout(shell::kNoProjectLayout);
    return 0;
}
