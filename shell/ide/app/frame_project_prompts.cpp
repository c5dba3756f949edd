/*
 * Both prompts hand the file dialog a local path to fill, and turn its refusal into an empty
 * optional, so a caller gets a chosen path or none.
 */
#include "ide/app/frame_project_prompts.h"

#include "dialogs/file_prompts.h"

namespace shell {

std::optional<std::string> FrameProjectPrompts::AskProjectFile(std::string_view initial)
{
    std::string path(initial);
    if (!PromptForFileName("Project file [*.prj]|*.prj||", path, true))
        return std::nullopt;
    return path;
}

std::optional<std::string> FrameProjectPrompts::AskAssemblySource()
{
    std::string path;
    if (!PromptForFileName("Assembly [*.asm]|*.asm||", path, true, "New Project"))
        return std::nullopt;
    return path;
}

} // namespace shell
