/*
 * Adds to a text editor a left margin with an arrow at the message cursor's current line, caret
 * reports, cell size calibration and a mark for modified text. One template serves Qt's rich and
 * plain editors, and the two ScrollToLine overloads hide their different scroll units. The message
 * cursor calls back through two lambdas, to bring a line into view or repaint the margin. Key and
 * mouse handlers lead to CaretChanged, which informs the host through callbacks that may be unset.
 * CQuasmView also converts between file bytes and text, and stores in the encoding it detected on
 * loading.
 */
#include "dormant/message_edit_view.h"

#include "editor/text_codec.h"

#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>

namespace dormant {
namespace {

constexpr int kIconSize = 16;

// Makes the line the first one shown: plain text scrolls by lines, rich
// text by pixels.
void ScrollToLine(QPlainTextEdit& view, int line)
{
    // Lines count from 1 but the scroll bar from 0.
    view.verticalScrollBar()->setValue(line - 1);
}

void ScrollToLine(QTextEdit& view, int line)
{
    const QTextBlock block = view.document()->findBlockByNumber(line - 1);
    view.verticalScrollBar()->setValue(int(view.document()->documentLayout()->blockBoundingRect(block).top()));
}

} // namespace

// The margin keeps no position of its own: each paint asks IconTop, so an update is enough after
// the current line or the scroll position changes.
template <typename Edit> class MessageEditView<Edit>::Margin : public QWidget {
public:
    explicit Margin(MessageEditView& view) : QWidget(&view), view_(view) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (const std::optional<int> top = view_.IconTop()) {
            const QIcon icon = style()->standardIcon(QStyle::SP_ArrowRight);
            painter.drawPixmap((width() - kIconSize) / 2, *top, icon.pixmap(kIconSize, kIconSize));
        }
    }

private:
    MessageEditView& view_;
};

template <typename Edit>
MessageEditView<Edit>::MessageEditView(int cellWidth, int cellHeight, int extraMargin, MessageEditHost host,
                                       QWidget* parent)
    : Edit(parent), calibration_(cellWidth, cellHeight), host_(std::move(host)),
      marginWidth_(2 * cellWidth + extraMargin)
{
    this->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    this->setLineWrapMode(Edit::NoWrap);
    margin_ = new Margin(*this);
    // Reserves the strip that resizeEvent lays the margin over. A cell width of 8 without extra
    // margin gives 16 pixels, just the icon's width.
    this->setViewportMargins(marginWidth_, 0, 0, 0);
    cursor_.selectLine = [this](int line) { BringLineIntoView(line); };
    cursor_.repaint = [this] { margin_->update(); };
    // Scrolling moves the viewport's contents only, so the margin has to be repainted for the
    // arrow to follow its line.
    QObject::connect(this->verticalScrollBar(), &QScrollBar::valueChanged, margin_, [this] { margin_->update(); });
    QObject::connect(this->document(), &QTextDocument::contentsChanged, this, [this] { TextChanged(); });
}

template <typename Edit> void MessageEditView<Edit>::Load(const QString& text)
{
    // setPlainText emits contentsChanged before it returns, and the flag keeps TextChanged from
    // marking freshly loaded text as modified.
    loading_ = true;
    this->setPlainText(text);
    loading_ = false;
}

template <typename Edit> QRect MessageEditView<Edit>::LineRect(int line) const
{
    // The rectangle is in viewport coordinates, so a line scrolled off the top has a negative top.
    QTextCursor at(this->document()->findBlockByNumber(line - 1));
    return this->cursorRect(at);
}

template <typename Edit> int MessageEditView<Edit>::FirstVisibleLine() const
{
    return this->cursorForPosition(QPoint(0, 1)).blockNumber() + 1; // y 0 may touch the line above
}

template <typename Edit> std::optional<int> MessageEditView<Edit>::IconTop() const
{
    // The current line can be 0 for none, or lie past the end once text has been deleted; neither
    // has a block to measure.
    if (cursor_.CurrentLine() <= 0 || cursor_.CurrentLine() > this->document()->blockCount())
        return std::nullopt;
    const QRect line = LineRect(cursor_.CurrentLine());
    if (line.bottom() < 0 || line.top() > this->viewport()->height())
        return std::nullopt;
    return line.top() + (line.height() - kIconSize) / 2;
}

template <typename Edit> void MessageEditView<Edit>::BringLineIntoView(int line)
{
    const QRect rect = LineRect(line);
    // A line that is already wholly visible does not move the text.
    if (rect.top() < 0 || rect.bottom() > this->viewport()->height())
        ScrollToLine(*this, line);
    // Without a scroll there is no valueChanged signal, so the arrow's move needs this update.
    margin_->update();
}

template <typename Edit> void MessageEditView<Edit>::resizeEvent(QResizeEvent* event)
{
    Edit::resizeEvent(event);
    const QRect contents = this->contentsRect();
    // The margin starts at the same height as the viewport, which has no top margin, so IconTop's
    // y holds in both.
    margin_->setGeometry(contents.left(), contents.top(), marginWidth_, contents.height());
}

template <typename Edit> void MessageEditView<Edit>::CaretChanged()
{
    const QTextCursor caret = this->textCursor();
    if (host_.showCaret)
        host_.showCaret(caret.blockNumber() + 1, caret.positionInBlock() + 1);
    const QRect at = this->cursorRect();
    // The last argument tells the calibration whether the position is usable: with a selection it
    // is not.
    calibration_.CaretMoved(at.x(), at.y(), !caret.hasSelection());
    const std::optional<int> width = calibration_.TakeNewWidth();
    const std::optional<int> height = calibration_.TakeNewHeight();
    // -1 stands for a size with nothing new: a width settled at 7 alone is saved as (7, -1).
    if ((width || height) && host_.saveCellSize)
        host_.saveCellSize(width.value_or(-1), height.value_or(-1));
}

template <typename Edit> void MessageEditView<Edit>::keyReleaseEvent(QKeyEvent* event)
{
    Edit::keyReleaseEvent(event);
    CaretChanged();
}

template <typename Edit> void MessageEditView<Edit>::mouseMoveEvent(QMouseEvent* event)
{
    Edit::mouseMoveEvent(event);
    if (event->buttons() & Qt::LeftButton)
        CaretChanged();
}

template <typename Edit> void MessageEditView<Edit>::mousePressEvent(QMouseEvent* event)
{
    // The base class moves the caret first; CaretChanged then reads the new position.
    Edit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        CaretChanged();
}

template <typename Edit> void MessageEditView<Edit>::TextChanged()
{
    if (loading_)
        return;
    if (host_.markModified)
        host_.markModified();
    const QString title = this->windowTitle();
    // contentsChanged comes with every edit, so the mark is added only if the title does not have
    // it yet.
    if (!title.endsWith(" *"))
        this->setWindowTitle(title + " *");
}

// The member bodies are in this source file, so the two editors used elsewhere must be
// instantiated here.
template class MessageEditView<QTextEdit>;
template class MessageEditView<QPlainTextEdit>;

CCrichView* MakeCrichView(int cellWidth, int cellHeight, MessageEditHost host, QWidget* parent)
{
    return new CCrichView(cellWidth, cellHeight, 0, std::move(host), parent);
}

CQuasmView* MakeQuasmView(int cellWidth, int cellHeight, MessageEditHost host, QWidget* parent)
{
    return new CQuasmView(cellWidth, cellHeight, std::move(host), parent);
}

void CQuasmView::LoadArchive(std::string_view bytes)
{
    // The encoding is kept because StoreArchive writes the text back in it.
    encoding_ = editor::DetectedEncoding(bytes);
    QString text = editor::DecodeText(bytes, encoding_);
    // The pairs must go first: replacing lone carriage returns before them would turn each CRLF
    // into two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    Load(text);
}

// The raw text: a non-breaking space stays one.
std::string CQuasmView::StoreArchive() const
{
    QString text = document()->toRawText();
    // Raw text separates blocks with U+2029. Each becomes CRLF, whatever line ends the loaded
    // bytes had.
    return editor::EncodeText(text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n")), encoding_);
}

} // namespace dormant
