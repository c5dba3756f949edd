// What the build commands ask of the rest of the program: the editor's open
// documents, the debugger, the main frame, the file prompts and the Lu
// translation. Every operation does nothing by default, so that a run
// without windows (and tests) fill in only what they have.
#pragma once

#include "project/project_lists.h"

#include "editor/edit_counters.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace shell {

// The editor's documents and views; until the editor fills it in, no
// document is open.
class OpenDocuments {
public:
    virtual ~OpenDocuments() = default;

    struct Document {
        std::string path; // empty for an unnamed document
        bool modified = false;
    };
    virtual void ForEachDocument(const std::function<void(const Document&)>&) {}
    // Saves the document of `path` under its path when it is modified.
    virtual void SaveDocumentWithBackup(std::string_view /*path*/) {}
    // Closes every document whose path equals `path` without regard to case.
    virtual void CloseDocumentsWithPath(std::string_view /*path*/) {}
    // Closes every document with the usual save questions; false when the
    // user cancelled one.
    virtual bool CloseAllDocuments() { return true; }
    virtual void InvalidateAllViews() {}
    virtual void OpenDocument(std::string_view /*path*/) {}
    virtual bool AnyWindowOpen() { return false; }

    // The focused view's document path ("" for an unnamed one); nothing
    // when no view has the focus.
    virtual std::optional<std::string> FocusedDocumentPath() { return std::nullopt; }
    // The focused assembly (or Lu) view's document path, an unnamed
    // document first saved under a name the user gives; empty when there
    // is no such view or the user cancelled.
    virtual std::string SaveFocusedAsmDoc() { return {}; }
    virtual std::string OpenLuSourceInAsm() { return {}; }

    // Documents changed on disk are read again.
    virtual void ReloadChangedDocuments() {}
    // Every document learns its index in the assembler's source file list.
    virtual void UpdateFileIndexes() {}
};

// The debugger's side of a build; the debugger fills it in.
class BuildDebuggerHooks {
public:
    virtual ~BuildDebuggerHooks() = default;
    // An operation runs or a run thread is active: no debug start may build.
    virtual bool Busy() { return false; }
    virtual bool SessionActive() { return false; }
    virtual bool InDebugLayout() { return false; }
    virtual void RestorePatchedCode() {}
    virtual void ResetDebugSessionFlags() {}
    virtual void SetRunState(int /*value*/) {}
    // IDE notification 4: the editing layout and accelerators come back.
    virtual void LeaveDebugLayout() {}
    // The session ends unless the current source position is code.
    virtual void EndSessionUnlessAtCode() {}
    virtual void ClearWatchLists() {}
    // The debug state of the open project's file `projectFile` (empty: of
    // the IDE state file); `projectLists` loads or saves the project lists
    // within it, last.
    virtual void LoadDebugState(const std::string& /*projectFile*/, const std::function<void()>& projectLists)
    {
        projectLists();
    }
    virtual void SaveDebugState(const std::string& /*projectFile*/, const std::function<void()>& projectLists)
    {
        projectLists();
    }
};

// The breakpoint table's side of a build.
class BuildBreakpoints {
public:
    virtual ~BuildBreakpoints() = default;
    // The breakpoints' file numbers follow the new source file list; they
    // are placed on the target as they change only after a build that succeeded.
    virtual void UpdateBreakpointFiles(bool /*buildSucceeded*/) {}
};

// The main frame's side.
class BuildFrame {
public:
    virtual ~BuildFrame() = default;
    // The title shows ProjectTitleSuffix of the current project.
    virtual void UpdateMainTitle() {}
    virtual void RefreshWorkspaceTree() {}
    // The end of a build: the workspace takes the build's files and labels.
    virtual void UpdateWorkspaceAfterBuild(bool /*buildOk*/) { RefreshWorkspaceTree(); }
    // Takes the workspace tree's edits over into the lists.
    virtual void TakeOverWorkspaceTree(ProjectLists&) {}
    virtual void ShowFirstBuildMessage() {}
    virtual void SetAssemblyView() {}
    // The end of a shown build has brought forward what it leads to (the
    // first message's line, an error log).
    virtual void BuildEndShown() {}
    // After Close Project: the frame's own accelerators, layout mode 2.
    virtual void RestoreFrameAccelerators() {}
    virtual void SwitchToNoProjectLayout() {}
};

// The file prompts of the project commands; nothing means cancelled.
class ProjectPrompts {
public:
    virtual ~ProjectPrompts() = default;
    // A project file ("Project file [*.prj]"), starting with `initial`.
    virtual std::optional<std::string> AskProjectFile(std::string_view /*initial*/) { return std::nullopt; }
    // An existing assembly source ("Assembly [*.asm]").
    virtual std::optional<std::string> AskAssemblySource() { return std::nullopt; }
};

// The Lu translation before an assembly of a Lu source's .ASM.
class LuTranslator {
public:
    virtual ~LuTranslator() = default;
    // The compile's error count, or nothing when it could not run (the
    // reason was shown).
    virtual std::optional<int> Translate(const std::filesystem::path& /*source*/) { return std::nullopt; }
    // The Lu messages in the Build pane, each leading to its script line.
    virtual void ShowLuBuildMessages(bool /*buildOk*/) {}
};

// Where the long work of a build (the Lu translation, the assembly) runs:
// inline by default. The window runs it on a worker thread and keeps its
// event loop turning until the work has ended; the work touches no window.
class BuildRunner {
public:
    virtual ~BuildRunner() = default;
    virtual void Run(const std::function<void()>& work) { work(); }
    // The user asked the last run to stop: the build goes no further.
    virtual bool StopRequested() { return false; }
};

// The hosts a BuildCommands object uses; a missing one does nothing.
struct BuildHosts {
    OpenDocuments* documents = nullptr;
    BuildDebuggerHooks* debugger = nullptr;
    BuildFrame* frame = nullptr;
    ProjectPrompts* prompts = nullptr;
    LuTranslator* lu = nullptr;
    // The editor's counters of changes since the last build; without them
    // the build keeps counters of its own.
    editor::EditCounters* counters = nullptr;
    BuildRunner* runner = nullptr;
    BuildBreakpoints* breakpoints = nullptr;
};

} // namespace shell
