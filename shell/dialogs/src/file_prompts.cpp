/*
 * Turns each kind of file prompt into a FileDialogRequest and sends it through one point, Run,
 * which uses the installed runner if there is one and the real dialog otherwise. An empty optional
 * means that nothing was chosen, and each prompt translates that into its own kind of answer.
 */
#include "dialogs/file_prompts.h"

#include "dialogs/file_dialog.h"
#include "paths/app_message.h"
#include "paths/file_checks.h"

#include <QApplication>

namespace shell {
namespace {

std::optional<std::string> RunRealFileDialog(const FileDialogRequest& request)
{
    CFileDlg dialog(QApplication::activeWindow(), request);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

FileDialogRunner& InstalledRunner()
{
    // Built on first use and shared by all prompts; it starts empty, which selects the real
    // dialog.
    static FileDialogRunner runner;
    return runner;
}

std::optional<std::string> Run(const FileDialogRequest& request)
{
    return InstalledRunner() ? InstalledRunner()(request) : RunRealFileDialog(request);
}

} // namespace

std::optional<std::string> RunFileDialogRequest(const FileDialogRequest& request) { return Run(request); }

FileDialogRunner SetFileDialogRunner(FileDialogRunner runner)
{
    // After the swap the parameter holds the previous runner, so a caller can put it back later;
    // an empty runner restores the real dialog.
    InstalledRunner().swap(runner);
    return runner;
}

bool PromptForFileName(std::string_view filter, std::string& path, bool open)
{
    FileDialogRequest request{"Open", {}, {}, {}, path, std::string(filter), open};
    std::optional<std::string> chosen = Run(request);
    if (!chosen)
        return false;
    // The caller's path is replaced before the existence check, so it changes even when a missing
    // file makes the answer false.
    path = *chosen;
    if (!open || FileExists(path))
        return true;
    AppMessageBox("The file not exist !!!");
    return false;
}

std::optional<std::string> PromptSaveAsFileName(std::string_view path)
{
    return Run({"Save As", {}, {}, {}, std::string(path), "All Files (*.*)|*.*||", false});
}

int RunFileDialog(std::string_view initialFolder, std::string_view okText,
                  std::string_view cancelText, std::string& path, std::string_view filter)
{
    FileDialogRequest request{{}, std::string(initialFolder), std::string(okText),
                              std::string(cancelText), path, std::string(filter), true};
    std::optional<std::string> chosen = Run(request);
    if (!chosen)
        return platform::kAnswerCancel;
    path = *chosen;
    return platform::kAnswerOk;
}

} // namespace shell
