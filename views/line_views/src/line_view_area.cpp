/*
 * Connects a Text_View, which holds the scroll position, cursor and content, to a Qt scroll area.
 * Input handlers translate a Qt event into a call on the view and then call Refresh, which copies
 * the view's state back to the bars, caret and viewport. The view's position is the one that
 * counts: the bars only send requests and are then set to where the view went. Painting asks the
 * view for a fresh display list each time and draws the caret on top.
 */
#include "line_views/line_view_area.h"

#include "line_views/debug_view_font.h"
#include "line_views/display_painter.h"
#include "line_views/virtual_keys.h"
#include "line_views/virtual_key_map.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace views {

namespace {

void ShowBar(QScrollBar& bar, const ScrollBarState& state)
{
    // Without this, setValue would signal the scroll area, which would repaint the whole viewport
    // through scrollContentsBy.
    const QSignalBlocker block(&bar);
    // The view may stand past its highest position, and the bar must not clamp it: with a range of
    // 0 to 99, a page of 20 and position 85, the highest is 80 but the bar's range ends at 85.
    bar.setRange(state.minimum, std::max(state.HighestPosition(), state.position));
    // A view that has not been sized yet can report a page of 0.
    bar.setPageStep(std::max(state.page, 1));
    bar.setSingleStep(1);
    bar.setValue(state.position);
    bar.setEnabled(state.Scrolls());
}

// The navigation keys are the view's before any shortcut; Alt combinations
// stay the menus'.
bool IsViewKey(const QKeyEvent& key)
{
    // Keys without a code map to 0, which lies outside the navigation range.
    return IsNavigationKey(VirtualKeyOf(key.key())) && !(key.modifiers() & Qt::AltModifier);
}

QRect RectOf(const CaretRect& caret) { return {caret.x, caret.y, caret.width, caret.height}; }

} // namespace

LineViewArea::LineViewArea(std::unique_ptr<Text_View> view, QWidget* parent)
    : QAbstractScrollArea(parent), view_(std::move(view))
{
    setFocusPolicy(Qt::StrongFocus);
    setFont(DebugViewFont());
    // Qt no longer clears the viewport before painting, so paintEvent has to fill all of it.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // A box over a cell gives the focus back to the viewport: the view's.
    viewport()->setFocusProxy(this);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(view_->HasHorizontalBar() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // actionTriggered comes before the bar takes its new value, so OnBarAction can still replace
    // the slider position with the view's.
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { OnBarAction(Qt::Vertical, action); });
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { OnBarAction(Qt::Horizontal, action); });
    const int flash = QApplication::cursorFlashTime();
    // The flash time is a full on and off cycle, so 1000 ms toggles every 500. A time of 0 or less
    // means no blinking: the interval is 0 and Refresh never starts the timer.
    blink_.setInterval(flash > 0 ? flash / 2 : 0);
    connect(&blink_, &QTimer::timeout, this, [this] {
        caretOn_ = !caretOn_;
        if (shownCaret_)
            viewport()->update(RectOf(*shownCaret_));
    });
    SyncScrollBars();
}

LineViewArea::~LineViewArea() = default;

void LineViewArea::SyncScrollBars()
{
    ShowBar(*verticalScrollBar(), view_->VerticalBar());
    if (view_->HasHorizontalBar())
        ShowBar(*horizontalScrollBar(), view_->HorizontalBar());
}

// Call this after each change to the view. Both the caret's old and new places are repainted, and
// a moved caret starts a new blink in the shown phase, so it stays visible while the cursor
// travels.
void LineViewArea::Refresh()
{
    SyncScrollBars();
    const std::optional<CaretRect> caret = view_->Caret();
    if (caret != shownCaret_) {
        if (shownCaret_)
            viewport()->update(RectOf(*shownCaret_));
        shownCaret_ = caret;
        caretOn_ = true;
        if (shownCaret_) {
            viewport()->update(RectOf(*shownCaret_));
            if (blink_.interval() > 0)
                blink_.start();
        } else {
            blink_.stop();
        }
    }
    // Taking the request also clears it, so one change causes one full repaint.
    if (view_->TakeInvalidated())
        viewport()->update();
}

bool LineViewArea::CaretShown() const { return shownCaret_ && caretOn_ && hasFocus(); }

void LineViewArea::OnBarAction(Qt::Orientation orientation, int action)
{
    ScrollRequest request;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: request = ScrollRequest::LineUp; break;
    case QAbstractSlider::SliderSingleStepAdd: request = ScrollRequest::LineDown; break;
    case QAbstractSlider::SliderPageStepSub: request = ScrollRequest::PageUp; break;
    case QAbstractSlider::SliderPageStepAdd: request = ScrollRequest::PageDown; break;
    case QAbstractSlider::SliderToMinimum: request = ScrollRequest::Top; break;
    case QAbstractSlider::SliderToMaximum: request = ScrollRequest::Bottom; break;
    case QAbstractSlider::SliderMove: request = ScrollRequest::Thumb; break;
    // Other actions move nothing, and `request` would be unset.
    default: return;
    }
    // The bar has moved its thumb already; it goes where the view went.
    if (orientation == Qt::Vertical) {
        view_->VScroll(request, verticalScrollBar()->sliderPosition());
        verticalScrollBar()->setSliderPosition(view_->VerticalBar().position);
    } else {
        view_->HScroll(request, horizontalScrollBar()->sliderPosition());
        horizontalScrollBar()->setSliderPosition(view_->HorizontalBar().position);
    }
    Refresh();
}

// Existing pixels are not shifted; the view draws everything again from its own position.
void LineViewArea::scrollContentsBy(int, int)
{
    viewport()->update();
}

void LineViewArea::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The viewport's size leaves out the bars. The view must know its new page before Refresh
    // reads the bar states from it.
    view_->Resize(viewport()->width(), viewport()->height());
    Refresh();
}

void LineViewArea::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setFont(font());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Base));
    DisplayList list;
    view_->Draw(list);
    PaintDisplayList(painter, list, palette());
    // Drawn last, so no fill or text of the view covers it.
    if (CaretShown())
        painter.fillRect(RectOf(*shownCaret_), palette().color(QPalette::Text));
}

bool LineViewArea::event(QEvent* event)
{
    // Accepting the override makes Qt deliver the key as an ordinary key press instead of
    // triggering a shortcut bound to it.
    if (event->type() == QEvent::ShortcutOverride && IsViewKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QAbstractScrollArea::event(event);
}

void LineViewArea::keyPressEvent(QKeyEvent* event)
{
    if (!IsViewKey(*event)) {
        event->ignore();
        return;
    }
    // Taken even when it moves nothing: the view's, not its parents'.
    if (view_->OnNavKey(VirtualKeyOf(event->key()), event->modifiers() & Qt::ControlModifier))
        Refresh();
    event->accept();
}

void LineViewArea::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The scroll area passes on the viewport's mouse events, so the position is already in the
    // view's client pixels.
    const QPoint at = event->position().toPoint();
    view_->Click(at.x(), at.y());
    Refresh();
}

void LineViewArea::wheelEvent(QWheelEvent* event)
{
    // A sideways wheel is not the view's.
    if (event->angleDelta().y() == 0) {
        event->ignore();
        return;
    }
    const bool shiftOrCtrl = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    int notches = 0;
    if (!shiftOrCtrl) {
        // Fine wheels send parts of a step; whole steps scroll.
        wheelRemainder_ += event->angleDelta().y();
        // A step is 120 units: three events of 50 add up to 150, giving one notch and leaving 30.
        // Division and remainder both keep the sign, so turning back first uses up what is left.
        notches = wheelRemainder_ / QWheelEvent::DefaultDeltasPerStep;
        wheelRemainder_ %= QWheelEvent::DefaultDeltasPerStep;
        // Part of a step is still accepted, so that a parent does not scroll on it.
        if (notches == 0) {
            event->accept();
            return;
        }
    }
    // With Shift or Ctrl held the view declines, and the ignored event goes on to the parent.
    if (!view_->Wheel(notches, QApplication::wheelScrollLines(), shiftOrCtrl)) {
        event->ignore();
        return;
    }
    Refresh();
    event->accept();
}

void LineViewArea::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The view hears of the focus first, because Refresh then reads the caret it may have changed.
    view_->FocusChanged(true);
    Refresh();
}

void LineViewArea::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    view_->FocusChanged(false);
    Refresh();
    // A caret that stays in place is no longer painted.
    if (shownCaret_)
        viewport()->update(RectOf(*shownCaret_));
}

} // namespace views
