/*
 * Passes the editor's questions on to the shell's message box, value prompt, file prompt and
 * progress window.
 */
#include "dialogs/editor_dialogs.h"

#include "dialogs/edit_value.h"
#include "dialogs/file_prompts.h"
#include "dialogs/file_work_progress.h"
#include "paths/app_message.h"

namespace shell {

int EditorDialogs::Message(std::string_view text, unsigned style)
{
    return AppMessageBox(text, style);
}

std::optional<std::string> EditorDialogs::AskPassword(std::string_view title)
{
    std::string password;
    // An empty password is accepted and comes back as an empty string, so the caller can tell it
    // from Cancel, which gives nothing.
    if (!PromptEditValue(title, password, false, kEditValueMasked))
        return std::nullopt;
    return password;
}

std::optional<std::string> EditorDialogs::AskSaveFileName(std::string_view initialPath)
{
    return PromptSaveAsFileName(initialPath);
}

bool EditorDialogs::RunFileWork(std::string_view text, uint64_t bytes, const editor::FileWork& work)
{
    return RunFileWorkWithProgress(text, bytes, work);
}

} // namespace shell
