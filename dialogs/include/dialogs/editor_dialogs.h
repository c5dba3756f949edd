// The editor's questions to the user through the shell's dialogs: message
// boxes with the application's title, passwords in the masked Edit dialog,
// the Save As dialog, and the progress of a large file's reading.
#pragma once

#include "editor/editor_hosts.h"

namespace shell {

class EditorDialogs : public editor::EditorUi {
public:
    int Message(std::string_view text, unsigned style) override;
    std::optional<std::string> AskPassword(std::string_view title) override;
    std::optional<std::string> AskSaveFileName(std::string_view initialPath) override;
    bool RunFileWork(std::string_view text, uint64_t bytes, const editor::FileWork& work) override;
};

} // namespace shell
