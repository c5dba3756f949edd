// Asking the user for a value in the "Edit" dialog. Mode 0 uses the
// one-line field; mode 1 the other field, one line high; a mode n of 2 or
// more makes that field n lines high; kEditValueMasked is the one-line field
// showing no text (passwords).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace shell {

inline constexpr int kEditValueMasked = -1;

struct EditValueRequest {
    std::string title;
    std::string value;
    int mode = 0;
};

// The edited text, or nothing when the user cancelled.
using EditValueRunner = std::function<std::optional<std::string>(const EditValueRequest&)>;

// Installs a runner (an empty one restores the real dialog); answers the previous.
EditValueRunner SetEditValueRunner(EditValueRunner runner);

// False on Cancel. With `requireNonEmpty` the dialog comes back while the
// field is left empty; otherwise `value` takes the text and the answer is true.
bool PromptEditValue(std::string_view title, std::string& value, bool requireNonEmpty, int mode);

} // namespace shell
