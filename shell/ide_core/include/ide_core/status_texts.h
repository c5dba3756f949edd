// The texts of the status bar panes that the application and the frame fill:
// the caret position (pane 1), the target mode (pane 2) and the run state
// (pane 3).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shell {

// The run-state word's text; nothing for a value without one (the pane then
// keeps what it shows).
std::optional<std::string_view> RunStateText(int runState);

// "ICE", "Comm", "Simu" or empty, in that order of precedence.
std::string_view TargetModeText(bool iceLink, bool commLink, bool sessionActive);

// " Ln %7d, Col %d " of a 0-based column and line.
std::string CaretPositionText(int column, int line);

// Pane 1 changes only when the position differs from the one shown last.
class CaretPositionDisplay {
public:
    // The text to show, or nothing when the position is the one shown.
    std::optional<std::string> Show(int column, int line);

private:
    int column_ = -1;
    int line_ = -1;
};

} // namespace shell
