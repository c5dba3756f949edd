// CErrorView: the view of the output template, listing the messages of an
// attached cursor's list one per line, the current one highlighted. A
// double click makes the message under the pointer current. Nothing in the
// program opens a document through its template.
#pragma once

#include <QAbstractScrollArea>

namespace dormant {

class OutputMessageCursor;

class CErrorView : public QAbstractScrollArea {
public:
    static constexpr int kRecalculateCode = 12;

    explicit CErrorView(QWidget* parent = nullptr);
    ~CErrorView() override; // the cursor forgets its window

    // Attaches the cursor whose list is shown (none at first).
    void SetMessageCursor(OutputMessageCursor* cursor);
    OutputMessageCursor* MessageCursor() const { return cursor_; }
    void SetPlainListing(bool plain);
    // The program's notification: 12 recomputes the scroll sizes and
    // answers 0; every other code answers 1.
    int OnIdeNotify(int code);
    int LineHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void UpdateScrollSizes();
    int MessageCount() const;

    OutputMessageCursor* cursor_ = nullptr;
    bool plainListing_ = false;
};

} // namespace dormant
