// The window of a line view: a scroll area that hands its size, scroll bar
// actions, wheel, navigation keys, clicks and focus to a Text_View and
// paints what the view draws, with the view's 2-pixel caret. The bars the
// view has are always shown, disabled while nothing scrolls. Derived
// windows add their own input and call Refresh after changing the view.
#pragma once

#include "line_views/text_view.h"

#include <QAbstractScrollArea>
#include <QTimer>

#include <memory>

namespace views {

class LineViewArea : public QAbstractScrollArea {
public:
    explicit LineViewArea(std::unique_ptr<Text_View> view, QWidget* parent = nullptr);
    ~LineViewArea() override;

    Text_View& View() { return *view_; }
    const Text_View& View() const { return *view_; }
    // Shows what changed in the view: the bars, and the picture when the
    // view asked for it or its caret moved.
    void Refresh();
    // The caret is painted now (it blinks while the view has the focus).
    bool CaretShown() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void OnBarAction(Qt::Orientation orientation, int action);
    void SyncScrollBars();

    std::unique_ptr<Text_View> view_;
    std::optional<CaretRect> shownCaret_;
    QTimer blink_;
    bool caretOn_ = true;
    int wheelRemainder_ = 0;
};

} // namespace views
