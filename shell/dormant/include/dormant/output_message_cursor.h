// A message cursor that an output view shows: the view is its window, and
// the cursor repaints it when the list changes.
#pragma once

#include "build_messages/message_list_cursor.h"

namespace dormant {

class CErrorView;

class OutputMessageCursor : public shell::MessageListCursor {
public:
    void SetWindow(CErrorView* view) { view_ = view; }
    CErrorView* Window() const { return view_; }

protected:
    void RepaintWindow() override;

private:
    CErrorView* view_ = nullptr;
};

} // namespace dormant
