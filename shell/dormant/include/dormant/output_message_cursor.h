// A message cursor that an output view shows: the view is its window, and
// the cursor repaints it when the list changes. It can open its output
// window through the output template (nothing in the program does).
#pragma once

#include "build_messages/message_list_cursor.h"

#include <QPointer>
#include <string_view>
#include <utility>

class QWidget;

namespace dormant {

class CErrorView;

// The output template as the frame holds it: opens a document (a
// CEmptyDoc with the title) in a new child frame with a CErrorView.
class OutputTemplate {
public:
    virtual ~OutputTemplate() = default;
    // The new child frame and its view; nulls when it could not be opened.
    virtual std::pair<QWidget*, CErrorView*> OpenDocument(std::string_view title) = 0;
};

class OutputMessageCursor : public shell::MessageListCursor {
public:
    void SetWindow(CErrorView* view) { view_ = view; }
    CErrorView* Window() const { return view_; }
    QWidget* OutputFrame() const { return frame_; }

    // Activates the output frame (restored when minimised), or opens one
    // titled "Output" through the template, attaches the new view and
    // tells it to lay itself out (code 12).
    void ShowOutputWindow(OutputTemplate& outputTemplate);
    // Closes the output frame when there is one.
    void CloseOutputWindow();

protected:
    void RepaintWindow() override;

private:
    CErrorView* view_ = nullptr;
    QPointer<QWidget> frame_;
};

} // namespace dormant
