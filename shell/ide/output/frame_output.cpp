/*
 * Builds the output panes, the search worker and the search commands, and joins them with
 * callbacks. The panes come first, the worker takes them, and the commands take the worker and the
 * histories. Callbacks ask for the active window at each use, so they follow the user from window
 * to window.
 */
#include "ide/output/frame_output.h"

#include "ide/documents/child_frame.h"
#include "ide/documents/ide_document.h"
#include "ide/documents/ide_view.h"
#include "ide/output/find_in_files_runner.h"
#include "ide/output/output_panes.h"
#include "ide/output/search_commands.h"

#include "editor/edit_view.h"
#include "paths/app_message.h"
#include "paths/program_paths.h"
#include "project/project_lists.h"
#include "settings/settings_files.h"

#include <filesystem>

namespace shell {

FrameOutput::FrameOutput(Context context)
{
    OutputPanes::Context panes;
    panes.bars = context.bars;
    panes.documents = context.documents;
    panes.environment = context.environment;
    // searchCommands_ is still null here; the lambda reads it when the pane asks, so no request
    // may come before the constructor ends.
    panes.findInFiles = [this](OutputPaneView& pane) { searchCommands_->FindInFiles(&pane); };
    panes.showLocation = [activate = context.activateFileView](const editor::MessageLocation& location) {
        IdeView* view = activate(location.file);
        // A file that did not open, or a view that is no text editor, ends the jump quietly.
        if (auto* edit = view ? dynamic_cast<editor::EditView*>(view->Widget()) : nullptr)
            edit->Apply([&location](editor::CMEditView& core) { core.GoToMarkedLine(location.line, location.query); });
    };
    panes_ = std::make_unique<OutputPanes>(std::move(panes));

    histories_.Load(IdeStatePath(ProgramFolderText()));
    findInFiles_ = std::make_unique<FindInFilesRunner>(*panes_, *context.documents);
    SearchCommands::Context search;
    search.activeView = [activeChild = context.activeChild]() -> editor::EditView* {
        ChildFrame* child = activeChild();
        return child ? dynamic_cast<editor::EditView*>(child->View().Widget()) : nullptr;
    };
    search.initialFolder = [activeChild = context.activeChild] {
        // The build target comes first, then the active document, then the current directory. A
        // path of /a/b/c.txt gives /a/b.
        std::string path = CurrentProject().buildTarget;
        if (path.empty())
            if (ChildFrame* child = activeChild())
                path = child->Document().PathName();
        if (path.empty())
            return std::filesystem::current_path().string();
        return std::filesystem::path(path).parent_path().string();
    };
    search.runner = findInFiles_.get();
    searchCommands_ = std::make_unique<SearchCommands>(histories_, std::move(search));
}

// Defined here because the header only declares the owned classes, and unique_ptr needs them
// complete to delete them.
FrameOutput::~FrameOutput() = default;

void FrameOutput::AddTo(CommandMap& commands)
{
    panes_->AddTo(commands);
    searchCommands_->AddTo(commands);
}

void FrameOutput::SaveSearchHistories(ExitRequest request)
{
    if (histories_.Save(IdeStatePath(ProgramFolderText())))
        return;
    constexpr const char* kNotWritten = "The search histories could not be written to the IDE state file.";
    constexpr unsigned kStyle = platform::kMsgIconWarning;
    // Only this case may open a box, which waits for an answer.
    if (request == ExitRequest::kUser) {
        AppMessageBox(kNotWritten, kStyle);
        return;
    }
    platform::StandardErrorPresenter().Show(kNotWritten, ApplicationTitle(), kStyle);
    panes_->SendBuildPaneLine(kNotWritten);
}

void FrameOutput::StopFindInFilesThread() { findInFiles_->Stop(); }

} // namespace shell
