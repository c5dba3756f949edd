// Asking the user for a file name. The dialog itself is behind a runner
// that tests replace; the default runner shows a CFileDlg. A request for a
// bare name without a folder starts in the folder of the last chosen file.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace shell {

struct FileDialogRequest {
    std::string title;
    std::string initialFolder;
    std::string okText;     // empty keeps the standard button text
    std::string cancelText;
    std::string fileName;
    std::string filter;     // "Text|patterns|...||"
    bool open = true;
};

// The chosen path, or nothing when the user cancelled.
using FileDialogRunner = std::function<std::optional<std::string>(const FileDialogRequest&)>;

// Installs a runner (an empty one restores the real dialog); answers the previous.
FileDialogRunner SetFileDialogRunner(FileDialogRunner runner);

// Shows the dialog of the request (or the installed runner answers it).
std::optional<std::string> RunFileDialogRequest(const FileDialogRequest& request);

// The file prompt, titled `title`, else "Open" to open and "Save As" to save.
// Cancel answers false; a save answers true; an open answers true only when
// the chosen file exists, else "The file not exist !!!" is shown. The chosen
// path is stored in `path` in every case but Cancel.
bool PromptForFileName(std::string_view filter, std::string& path, bool open, std::string_view title = {});

// The Save As dialog for any file, starting at `path`; nothing on Cancel.
std::optional<std::string> PromptSaveAsFileName(std::string_view path);

// An open dialog with its own button texts; answers kAnswerOk with the
// chosen path stored in `path`, or kAnswerCancel.
int RunFileDialog(std::string_view initialFolder, std::string_view okText,
                  std::string_view cancelText, std::string& path, std::string_view filter);

} // namespace shell
