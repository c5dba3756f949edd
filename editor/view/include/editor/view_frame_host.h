// What a view asks of the window it lives in: the caret position in the
// status bar, the title tip, and the frame's commands its keys lead to
// (next window, Find, Replace). The defaults do nothing.
#pragma once

#include <string_view>

namespace editor {

class ViewFrameHost {
public:
    virtual ~ViewFrameHost() = default;
    // 0-based column (display) and line of a shown caret.
    virtual void ShowCaretPosition(int /*column*/, int /*line*/) {}
    // At (x, y) of the screen.
    virtual void ShowTitleTip(std::string_view /*text*/, int /*x*/, int /*y*/) {}
    virtual void HideTitleTip() {}
    virtual void RunFrameCommand(int /*id*/) {}
};

} // namespace editor
