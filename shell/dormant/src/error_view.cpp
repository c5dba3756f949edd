/*
 * Draws the messages of an output list as one text line each in a scrollable area, and ties that
 * view to the cursor holding the list and the current message. The two point at each other:
 * SetMessageCursor makes the link and the view's destructor clears the cursor's half. A
 * kRecalculateCode notification recomputes the scroll ranges from font and message count and
 * schedules a repaint. Painting and double-clicks share one line height, so a click finds the line
 * that was drawn there. Message numbers count from 1, and 0 stands for no message.
 */
#include "dormant/error_view.h"

#include "dormant/error_view_layout.h"
#include "dormant/output_message_cursor.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace dormant {
namespace {

const QColor kCurrentBackground(0x80, 0x80, 0xFF);

} // namespace

void OutputMessageCursor::RepaintWindow()
{
    // Goes through the notification and not a bare update, because a changed message count also
    // changes the scroll ranges.
    if (view_)
        view_->OnIdeNotify(CErrorView::kRecalculateCode);
}

void OutputMessageCursor::ShowOutputWindow(OutputTemplate& outputTemplate)
{
    if (frame_) {
        if (frame_->isMinimized())
            frame_->showNormal();
        // A document window is activated by its MDI area, a top-level one by the window system.
        auto* child = qobject_cast<QMdiSubWindow*>(frame_.data());
        if (child && child->mdiArea()) {
            child->mdiArea()->setActiveSubWindow(child);
        } else {
            frame_->activateWindow();
            frame_->raise();
        }
        return;
    }
    const auto [frame, view] = outputTemplate.OpenDocument("Output");
    // frame_ is left unset when either half is missing, so the next call tries to open the window
    // again.
    if (!frame || !view)
        return;
    view->SetMessageCursor(this);
    frame_ = frame;
    view->OnIdeNotify(CErrorView::kRecalculateCode);
}

void OutputMessageCursor::CloseOutputWindow()
{
    if (frame_)
        frame_->close();
}

CErrorView::CErrorView(QWidget* parent) : QAbstractScrollArea(parent)
{
    viewport()->setBackgroundRole(QPalette::Base);
    UpdateScrollSizes();
}

CErrorView::~CErrorView()
{
    // The cursor may have been given another view since, so only a link that still points here is
    // cleared.
    if (cursor_ && cursor_->Window() == this)
        cursor_->SetWindow(nullptr);
}

void CErrorView::SetMessageCursor(OutputMessageCursor* cursor)
{
    cursor_ = cursor;
    if (cursor_)
        cursor_->SetWindow(this);
    UpdateScrollSizes();
}

void CErrorView::SetPlainListing(bool plain)
{
    plainListing_ = plain;
    viewport()->update();
}

int CErrorView::OnIdeNotify(int code)
{
    // 0 means the code was handled, 1 that it was not.
    if (code != kRecalculateCode)
        return 1;
    UpdateScrollSizes();
    return 0;
}

int CErrorView::LineHeight() const
{
    const QFontMetrics metrics(font());
    return metrics.height() + metrics.leading();
}

int CErrorView::MessageCount() const
{
    return cursor_ && cursor_->List() ? int(cursor_->List()->GetCount()) : 0;
}

void CErrorView::UpdateScrollSizes()
{
    const QFontMetrics metrics(font());
    const bool hasList = cursor_ && cursor_->List();
    const ErrorViewExtent extent = ErrorViewScrollExtent(hasList, metrics.averageCharWidth(), LineHeight(), MessageCount());
    const QSize page = viewport()->size();
    // The range is the part of the content that does not fit the page: 10 lines of 15 pixels in a
    // page of 100 scroll from 0 to 50. Content smaller than the page gives 0 and not a negative
    // range.
    horizontalScrollBar()->setRange(0, std::max(0, extent.width - page.width()));
    horizontalScrollBar()->setPageStep(page.width());
    horizontalScrollBar()->setSingleStep(hasList ? metrics.averageCharWidth() : 1);
    verticalScrollBar()->setRange(0, std::max(0, extent.height - page.height()));
    verticalScrollBar()->setPageStep(page.height());
    verticalScrollBar()->setSingleStep(hasList ? LineHeight() : 1);
    viewport()->update();
}

void CErrorView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const int count = MessageCount();
    if (count == 0)
        return;
    const int lineHeight = LineHeight();
    const int ascent = QFontMetrics(font()).ascent();
    const int left = -horizontalScrollBar()->value();
    const int top = -verticalScrollBar()->value();
    for (int i = 1; i <= count; ++i) {
        const int y = top + (i - 1) * lineHeight;
        if (y + lineHeight < 0 || y > viewport()->height())
            continue;
        const std::string text = ErrorViewLineText(cursor_->List()->GetMessageAt(size_t(i - 1)), plainListing_);
        const QString line = QString::fromUtf8(text.data(), qsizetype(text.size()));
        if (i == cursor_->Current()) {
            // The highlight is as wide as the text, not the viewport, and is painted first so that
            // the text lies on top.
            const int width = QFontMetrics(font()).horizontalAdvance(line);
            painter.fillRect(left, y, width, lineHeight, kCurrentBackground);
        }
        // drawText takes the baseline, hence the ascent added to the line's top.
        painter.drawText(left, y + ascent, line);
    }
}

void CErrorView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The page size enters the scroll ranges, so they are stale after each resize.
    UpdateScrollSizes();
}

void CErrorView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!cursor_ || !cursor_->List())
        return;
    const int index = ErrorViewMessageAt(verticalScrollBar()->value(), int(event->position().y()), LineHeight(),
                                         MessageCount());
    // The test for 0 has to come first: index - 1 would otherwise wrap to a huge size_t. Plain
    // messages are not selected.
    if (index == 0 || cursor_->List()->GetMessageAt(size_t(index - 1)).kind == shell::kMessagePlain)
        return;
    cursor_->Select(index);
    cursor_->ShowCurrent();
    viewport()->update();
}

} // namespace dormant
