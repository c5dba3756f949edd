/*
 * Makes the status texts for the run state, the target mode and the caret, and remembers the last
 * caret position shown.
 */
#include "ide_core/status_texts.h"

#include <array>
#include <cstdio>

namespace shell {

std::optional<std::string_view> RunStateText(int runState)
{
    static constexpr std::array<std::string_view, 7> kTexts = {
        "", "Run ..", "Stop", "Halt !", "H-Stop", "/Trace", "DownLoad ..",
    };
    // An unknown state gives no value, which is different from the empty text of state 0.
    if (runState < 0 || runState >= static_cast<int>(kTexts.size()))
        return std::nullopt;
    return kTexts[static_cast<size_t>(runState)];
}

std::string_view TargetModeText(bool iceLink, bool commLink, bool sessionActive)
{
    // The order decides when several are true: an ICE link hides the other two.
    if (iceLink)
        return "ICE";
    if (commLink)
        return "Comm";
    if (sessionActive)
        return "Simu";
    return "";
}

std::string CaretPositionText(int column, int line)
{
    char text[48];
    // Positions count from zero but are shown from one.
    std::snprintf(text, sizeof text, " Ln %7d, Col %d ", line + 1, column + 1);
    return text;
}

std::optional<std::string> CaretPositionDisplay::Show(int column, int line)
{
    // No value means the text shown is still right.
    if (column == column_ && line == line_)
        return std::nullopt;
    column_ = column;
    line_ = line;
    return CaretPositionText(column, line);
}

} // namespace shell
