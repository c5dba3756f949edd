/*
 * The prompts all go through Run, which may fill in a starting folder, asks the installed runner
 * or the real dialog, and remembers the folder of the answer. The runner and the remembered folder
 * are statics shared by the prompts, so a file chosen in one decides where a bare name starts in
 * the next.
 */
#include "dialogs/file_prompts.h"

#include "dialogs/file_dialog.h"
#include "paths/app_message.h"
#include "paths/file_checks.h"

#include <QApplication>

#include <filesystem>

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
    static FileDialogRunner runner;
    return runner;
}

// The folder of the file the user chose last, where a bare name is offered.
std::string& LastUsedFolder()
{
    static std::string folder;
    return folder;
}

std::optional<std::string> Run(FileDialogRequest request)
{
    // An empty file name has no parent either, so it also starts in the last folder. "/src/t.asm"
    // has the parent "/src" and leaves the request as it is.
    if (request.initialFolder.empty() && std::filesystem::path(request.fileName).parent_path().empty())
        request.initialFolder = LastUsedFolder();
    std::optional<std::string> chosen = InstalledRunner() ? InstalledRunner()(request) : RunRealFileDialog(request);
    // Cancel keeps the remembered folder; choosing "/tmp/chosen.asm" makes it "/tmp".
    if (chosen)
        LastUsedFolder() = std::filesystem::path(*chosen).parent_path().string();
    return chosen;
}

} // namespace

std::optional<std::string> RunFileDialogRequest(const FileDialogRequest& request) { return Run(request); }

FileDialogRunner SetFileDialogRunner(FileDialogRunner runner)
{
    InstalledRunner().swap(runner);
    return runner;
}

bool PromptForFileName(std::string_view filter, std::string& path, bool open, std::string_view title)
{
    // A title that names what the dialog does: a save is no "Open".
    if (title.empty())
        title = open ? "Open" : "Save As";
    FileDialogRequest request{std::string(title), {}, {}, {}, path, std::string(filter), open};
    std::optional<std::string> chosen = Run(request);
    if (!chosen)
        return false;
    // The path is overwritten before the existence check, so a false answer does not mean that it
    // is unchanged.
    path = *chosen;
    // A save skips the check, since its file may not exist yet.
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
    // The empty title leaves the dialog's standard one in place, and the incoming path is offered
    // as the file name.
    FileDialogRequest request{{}, std::string(initialFolder), std::string(okText),
                              std::string(cancelText), path, std::string(filter), true};
    std::optional<std::string> chosen = Run(request);
    if (!chosen)
        return platform::kAnswerCancel;
    path = *chosen;
    return platform::kAnswerOk;
}

} // namespace shell
