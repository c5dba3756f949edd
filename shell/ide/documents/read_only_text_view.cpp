/*
 * Paints lines of text with a caret and scrolling but no editing. Lines are fetched and decoded
 * when needed, with tabs expanded, so caret columns count characters of the displayed text and not
 * source bytes. Keys, clicks and jumps pass through MoveCaret, which clamps the position and
 * reports it; keys and jumps then call EnsureCaretVisible to scroll. Scroll positions are in lines
 * and characters, and lines count from 0 inside the view.
 */
#include "ide/documents/read_only_text_view.h"

#include "ide/documents/text_lines.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStringDecoder>

#include <algorithm>

namespace shell {
namespace {

constexpr int kTabWidth = 8;
// A margin left of the text, as the editor's.
constexpr int kMarginChars = 2;

// Source bytes are code page 936 text; a line decodes on its own.
QString DecodeLine(const std::string& bytes)
{
    QStringDecoder decoder("GB18030");
    // Without a GB18030 converter the bytes are shown as Latin-1, so a line still appears.
    QString text = decoder.isValid() ? decoder(QByteArray::fromStdString(bytes)) : QString::fromLatin1(bytes);
    QString expanded;
    for (QChar c : text) {
        // A tab fills up to the next multiple of 8: after 3 characters it adds 5 spaces, after 8
        // it adds 8.
        if (c == QLatin1Char('\t'))
            expanded += QString(kTabWidth - expanded.size() % kTabWidth, QLatin1Char(' '));
        else
            expanded += c;
    }
    return expanded;
}

} // namespace

ReadOnlyTextView::ReadOnlyTextView(IdeDocument& document, const TextLines& lines, CaretReporter caretMoved)
    : document_(document), lines_(lines), caretMoved_(std::move(caretMoved))
{
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Base);
    UpdateScrollBars();
}

IdeDocument& ReadOnlyTextView::Document() { return document_; }

// At least 1, because other methods divide by it; CharWidth keeps the same rule.
int ReadOnlyTextView::LineHeight() const { return std::max(1, fontMetrics().height()); }

int ReadOnlyTextView::CharWidth() const { return std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('M'))); }

// Counts whole lines only, so painting and measuring take one more row for a line cut off at the
// bottom.
int ReadOnlyTextView::VisibleLines() const { return std::max(1, viewport()->height() / LineHeight()); }

QString ReadOnlyTextView::DisplayLine(int line) const { return DecodeLine(lines_.LineText(line)); }

// The result can lie past the last line; MoveCaret clamps it.
int ReadOnlyTextView::LineAt(const QPoint& point) const
{
    return verticalScrollBar()->value() + point.y() / LineHeight();
}

void ReadOnlyTextView::UpdateScrollBars()
{
    const int lines = lines_.LineCount();
    // With 100 lines and 30 visible the last position is 70, which puts the final line at the
    // bottom.
    verticalScrollBar()->setRange(0, std::max(0, lines - VisibleLines()));
    verticalScrollBar()->setPageStep(VisibleLines());
    verticalScrollBar()->setSingleStep(1);
    // The widest line of those around decides the horizontal range.
    int widest = 0;
    // Read after setRange, which may have lowered the value.
    const int first = verticalScrollBar()->value();
    for (int line = first; line < std::min(lines, first + VisibleLines() + 1); ++line)
        widest = std::max(widest, static_cast<int>(DisplayLine(line).size()));
    const int columns = viewport()->width() / CharWidth() - kMarginChars;
    // The current position stays within the range even when the lines now visible are shorter, so
    // vertical scrolling does not shift the text sideways. With a widest line of 120 and 80
    // columns the limit is 40, but it stays 60 while the view is at 60.
    horizontalScrollBar()->setRange(0, std::max({0, widest - columns, horizontalScrollBar()->value()}));
    horizontalScrollBar()->setPageStep(std::max(1, columns));
}

void ReadOnlyTextView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const int height = LineHeight();
    const int width = CharWidth();
    const int first = verticalScrollBar()->value();
    // Becomes negative once the view is scrolled past the margin: at position 5 the text starts 3
    // characters left of the viewport.
    const int left = (kMarginChars - horizontalScrollBar()->value()) * width;
    const QColor caretLine = palette().color(QPalette::Highlight).lighter(185);
    for (int row = 0; row <= VisibleLines(); ++row) {
        const int line = first + row;
        if (line >= lines_.LineCount())
            break;
        const int y = row * height;
        if (line == caretLine_)
            painter.fillRect(QRect(0, y, viewport()->width(), height), caretLine);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QRect(left, y, viewport()->width() - left + horizontalScrollBar()->value() * width, height),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, DisplayLine(line));
    }
    if (hasFocus()) {
        const int x = left + caretColumn_ * width;
        const int y = (caretLine_ - first) * height;
        painter.fillRect(QRect(x, y, 2, height), palette().color(QPalette::Text));
    }
}

// Painting reads both scroll positions afresh, so a repaint of the whole viewport is all that
// scrolling needs.
void ReadOnlyTextView::scrollContentsBy(int, int)
{
    viewport()->update();
}

void ReadOnlyTextView::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    UpdateScrollBars();
}

void ReadOnlyTextView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void ReadOnlyTextView::MoveCaret(int line, int column)
{
    const int last = std::max(0, lines_.LineCount() - 1);
    // The line is clamped first, since the column's limit is the length of that line. The column
    // may equal the length, which puts the caret after the last character.
    caretLine_ = std::clamp(line, 0, last);
    caretColumn_ = std::clamp(column, 0, static_cast<int>(DisplayLine(caretLine_).size()));
    if (caretMoved_)
        caretMoved_(caretColumn_, caretLine_);
    viewport()->update();
}

void ReadOnlyTextView::EnsureCaretVisible(bool centre)
{
    QScrollBar* vertical = verticalScrollBar();
    const int first = vertical->value();
    const int visible = VisibleLines();
    if (caretLine_ < first || caretLine_ >= first + visible)
        vertical->setValue(centre ? caretLine_ - visible / 2 : (caretLine_ < first ? caretLine_ : caretLine_ - visible + 1));
    // The horizontal range depends on the lines now in view, so it is renewed before the column is
    // checked.
    UpdateScrollBars();
    QScrollBar* horizontal = horizontalScrollBar();
    const int columns = std::max(1, viewport()->width() / CharWidth() - kMarginChars);
    // Scrolling goes further than needed to leave some text around the caret: with 80 columns, a
    // caret at 50 and the view at 60, the new position is 30.
    if (caretColumn_ < horizontal->value())
        horizontal->setValue(std::max(0, caretColumn_ - columns / 4));
    else if (caretColumn_ >= horizontal->value() + columns)
        horizontal->setValue(caretColumn_ - columns * 3 / 4);
    viewport()->update();
}

void ReadOnlyTextView::GoToLine(int line)
{
    // Lines count from 1 here, so zero and negative numbers are ignored.
    if (line <= 0 || lines_.LineCount() == 0)
        return;
    MoveCaret(line - 1, 0);
    EnsureCaretVisible(false);
}

void ReadOnlyTextView::ShowStatement(int line, int column)
{
    MoveCaret(line - 1, column - 1);
    EnsureCaretVisible(true);
}

void ReadOnlyTextView::OnDocumentReloaded()
{
    caretLine_ = std::clamp(caretLine_, 0, std::max(0, lines_.LineCount() - 1));
    UpdateScrollBars();
    viewport()->update();
}

void ReadOnlyTextView::keyPressEvent(QKeyEvent* event)
{
    const bool control = event->modifiers() & Qt::ControlModifier;
    const int page = VisibleLines();
    int line = caretLine_;
    int column = caretColumn_;
    // The cases may step outside the text, since MoveCaret clamps afterwards. Left at column 0
    // therefore stays there and does not go to the line above.
    switch (event->key()) {
    case Qt::Key_Up: --line; break;
    case Qt::Key_Down: ++line; break;
    case Qt::Key_PageUp: line -= page; break;
    case Qt::Key_PageDown: line += page; break;
    case Qt::Key_Left: --column; break;
    case Qt::Key_Right: ++column; break;
    case Qt::Key_Home:
        column = 0;
        if (control)
            line = 0;
        break;
    case Qt::Key_End:
        column = static_cast<int>(DisplayLine(line).size());
        if (control)
            line = lines_.LineCount() - 1;
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    MoveCaret(line, column);
    EnsureCaretVisible(false);
}

void ReadOnlyTextView::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    // Half a character is added so that the caret goes to the nearer gap. With 10 pixel characters
    // and no scrolling, x = 43 gives column 2 and x = 47 gives column 3; a click in the margin
    // goes below 0 and is clamped.
    const int column = (event->position().toPoint().x() + CharWidth() / 2) / CharWidth() - kMarginChars +
                       horizontalScrollBar()->value();
    MoveCaret(LineAt(event->position().toPoint()), column);
}

void ReadOnlyTextView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The position is reported again on focus, so the receiver has this view's caret although it
    // has not moved.
    if (caretMoved_)
        caretMoved_(caretColumn_, caretLine_);
}

} // namespace shell
