// What the workspace trees ask of the rest of the program: the project,
// the Lu mode, showing files and positions, builds, and their bar.
#pragma once

#include "project/project_lists.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace shell {

class WorkspaceHost {
public:
    virtual ~WorkspaceHost() = default;
    virtual ProjectLists& Project() = 0;
    // True while a build owns the project lists: an edit of the tree is
    // refused, and the host has told the user so.
    virtual bool RefuseProjectEdit() { return false; }
    virtual void SetLuMode(bool /*lu*/) {}
    // IDE notifications 7, 8 and 9: a file's window, a packed source
    // position, the source of a code address.
    virtual void ActivateFile(const std::string& /*path*/) {}
    virtual void ShowPosition(uint32_t /*packed*/) {}
    virtual void ShowCodeAddress(uint32_t /*address*/) {}
    // The project build; with a file only that module.
    virtual void BuildProjectModules(std::string_view /*onlyFile*/) {}
    // Single modules may be compiled from the tree.
    virtual bool CompileOption() { return false; }
    // "Open .ASM / .H": an existing source, nothing after Cancel.
    virtual std::optional<std::string> PromptSourceFile() { return std::nullopt; }
    virtual bool BarDocked() { return true; }
    virtual void ToggleBarDocking() {}
    virtual void HideBar() {}
};

} // namespace shell
