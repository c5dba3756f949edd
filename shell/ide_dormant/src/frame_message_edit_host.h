// What the frame gives the two message views (CCrichView, CQuasmView): the
// second caret display in status pane 1, and the store of a learnt editor
// cell size. Their documents' modified state is their documents' own.
#pragma once

#include "dormant/message_edit_view.h"

#include <string>

namespace shell {

class CMainFrame;

// "Ln% 7d, Col% 4d" of a 1-based line and column.
std::string SecondCaretPositionText(int line, int column);

dormant::MessageEditHost FrameMessageEditHost(CMainFrame& frame);

} // namespace shell
