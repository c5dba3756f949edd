// The rules of the in-place edit box: which key opens it typed, which keys
// end it, and what of its text it hands back. Qt-free.
#pragma once

#include <string_view>

namespace views {

enum CellEditOption : int {
    kEditFixedFont = 1,      // the system's fixed font, else the parent's
    kEditUpDownEnds = 8,     // Up and Down end the edit
    kEditLeftRightEnds = 16, // Left and Right end the edit
};

// The initial key "none": navigation keys then end the edit only with Ctrl.
inline constexpr int kNoInitialKey = 1;

// A key that opened the box is typed into it unless it is none, Tab, Enter,
// the blank or a navigation key.
bool IsInitialKeyTyped(int key);
// Page Up and Down always, the arrows by the options, end the edit when
// navigation keys exit or Ctrl is held; any other key edits.
bool KeyEndsEdit(int key, int options, bool exitOnNavigationKeys, bool ctrl);
// A name is one line: what comes before its first CR, LF or NUL.
std::string_view FirstLineOf(std::string_view text);

} // namespace views
