/*
 * Lays out the tab bar, paints the current page and passes clicks and edits to a TabHBarModel,
 * which holds the pages, the cursor and the cell texts. A tab change runs SelectPage, which
 * switches the model, resets scrolling and lays the window out again. Relayout computes data_;
 * cell positions follow from it, the scroll bar values and the model's column starts. PlaceEdit
 * puts the line edit over the cursor's cell while editActive_ is set and the cell is in view.
 * Until Init supplies a model, the data area stays blank.
 */
#include "tab_hbar.h"

#include "tab_hbar_edit.h"

#include "paths/app_message.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>

namespace views {
namespace {

constexpr int kGap = 2; // the 3-D edge between cells
const QColor kChangedColour(192, 0, 0);
const QColor kBaseLineColour(64, 64, 64);
// The tone plot: its two base lines and the pixels a tone's amplitude takes.
constexpr int kTonesBaseLine = 39;
constexpr int kSumBaseLine = 117;
// With the samples ToneSamples builds, a tone stays within 39 ± 15, so 24 to 54, and the sum, at
// most 2.6 high, within 117 ± 39, so 78 to 156. The two plots do not overlap.
constexpr double kToneAmplitude = 15;

// The window-frame colour at a brightness between the frame (1) and the background (0).
QColor FramePen(const QPalette& palette, double strength)
{
    const QColor frame = palette.color(QPalette::WindowText), base = palette.color(QPalette::Base);
    const auto mix = [strength](int a, int b) { return static_cast<int>(a * strength + b * (1 - strength)); };
    return QColor(mix(frame.red(), base.red()), mix(frame.green(), base.green()), mix(frame.blue(), base.blue()));
}

} // namespace

CTabHBar::CTabHBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("103"));
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    subPages_ = new QComboBox(this);
    subPages_->setObjectName(QStringLiteral("113"));
    subPages_->hide();
    edit_ = new CTabHBarEdit(*this, this);
    edit_->setObjectName(QStringLiteral("114"));
    edit_->hide();
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("text"));
    text_->setReadOnly(true);
    text_->setFont(font());
    text_->hide();
    tabs_ = new QTabBar(this);
    tabs_->setObjectName(QStringLiteral("115"));
    horizontal_ = new QScrollBar(Qt::Horizontal, this);
    horizontal_->setObjectName(QStringLiteral("116"));
    vertical_ = new QScrollBar(Qt::Vertical, this);
    vertical_->setObjectName(QStringLiteral("117"));
    horizontal_->hide();
    vertical_->hide();
    // Scrolling shifts the cells under the edit, so it is placed again, or hidden once its cell
    // leaves the area.
    for (QScrollBar* bar : {horizontal_, vertical_})
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            PlaceEdit();
            update(data_);
        });
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) { SelectPage(index); });
    // activated fires on a user's choice, not when SelectPage refills the combo, so refilling
    // cannot change the sub-page.
    connect(subPages_, &QComboBox::activated, this, [this](int index) { SelectSubPage(index); });
}

// The edit goes first: when the bar is hidden as it goes, the edit's focus
// loss would otherwise call into a bar that is no longer one.
CTabHBar::~CTabHBar() { delete edit_; }

void CTabHBar::Init(std::vector<TabPage> pages, TabBarDebugger debugger)
{
    model_ = std::make_unique<TabHBarModel>(std::move(pages), std::move(debugger));
    // Adding the first tab to an empty QTabBar selects it and emits currentChanged. Blocking that
    // leaves the one explicit SelectPage below, after the tabs are complete; with no pages the
    // index is -1 and it returns at once.
    const QSignalBlocker quiet(tabs_);
    while (tabs_->count())
        tabs_->removeTab(0);
    for (const TabPage& page : model_->Pages())
        tabs_->addTab(QString::fromStdString(page.name));
    SelectPage(tabs_->currentIndex());
}

int CTabHBar::CharWidth() const { return fontMetrics().averageCharWidth(); }
int CTabHBar::RowHeight() const { return fontMetrics().height() + kGap; }

// Starts count characters: a start of 9 with 8-pixel characters, scrolled by 16 from a left of 2,
// gives 2 + 72 - 16 = 58. A column past the list takes the last start, so callers can ask for
// column + 1 to get a right edge. Needs a model.
int CTabHBar::ColumnLeft(int column) const
{
    const std::vector<int>& starts = model_->ColumnStarts();
    const int at = starts.empty() ? 0 : starts[static_cast<size_t>(std::clamp<int>(column, 0, int(starts.size()) - 1))];
    return data_.left() + at * CharWidth() - horizontal_->value();
}

int CTabHBar::RowTop(int row) const { return data_.top() + row * RowHeight() - vertical_->value(); }

QRect CTabHBar::CellRect(int column, int row) const
{
    return QRect(ColumnLeft(column), RowTop(row), ColumnLeft(column + 1) - ColumnLeft(column), RowHeight() - kGap);
}

// The order matters: the later steps read the model's new page, Relayout sets data_ and the scroll
// ranges, ScrollToCursor needs both, and PlaceEdit hides the edit if the cell is still out of
// view.
void CTabHBar::SelectPage(int index)
{
    if (!model_ || index < 0)
        return;
    model_->SelectPage(index);
    editActive_ = model_->HasCells();
    subPages_->clear();
    for (const std::string& label : model_->SubPageLabels())
        subPages_->addItem(QString::fromStdString(label));
    subPages_->setCurrentIndex(model_->SubPage());
    horizontal_->setValue(0);
    vertical_->setValue(0);
    ShowPageText();
    Relayout();
    ScrollToCursor();
    PlaceEdit();
    update();
}

// The combo is shown only while there is a model, so model_ is not tested. The ranges come before
// PlaceEdit because a shorter range can pull the scroll position back.
void CTabHBar::SelectSubPage(int index)
{
    model_->SetSubPage(index);
    UpdateScrollRanges();
    PlaceEdit();
    update(data_);
}

// Kind 5 fills the text with the page's text; kind 6 with its sample, in a
// text that scrolls.
void CTabHBar::ShowPageText()
{
    const int kind = model_->Kind();
    const bool textPage = kind == kTextPage || kind == kSampleTextPage;
    text_->setVisible(textPage);
    if (!textPage)
        return;
    const bool sample = kind == kSampleTextPage;
    // A sample keeps its lines unbroken and scrolls; the other text page wraps to the width and
    // shows no bars.
    text_->setLineWrapMode(sample ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    text_->setVerticalScrollBarPolicy(sample ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    text_->setHorizontalScrollBarPolicy(sample ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    text_->setPlainText(QString::fromStdString(model_->PageText()));
}

void CTabHBar::resizeEvent(QResizeEvent*) { Relayout(); }

void CTabHBar::Relayout()
{
    const int tabHeight = tabs_->sizeHint().height();
    const bool selector = model_ && model_->ShowsSubPageSelector(width(), CharWidth());
    const int comboWidth = selector ? 10 * CharWidth() + 24 : 0;
    tabs_->setGeometry(0, 0, width() - comboWidth, tabHeight);
    subPages_->setVisible(selector);
    if (selector)
        subPages_->setGeometry(width() - comboWidth, 0, comboWidth, tabHeight);
    const bool grid = model_ && model_->IsGrid();
    const int bar = grid ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    horizontal_->setVisible(grid);
    vertical_->setVisible(grid);
    // An 800 by 400 window with 24-pixel tabs and 16-pixel bars gives width 800 - 16 - 4 = 780 and
    // height 400 - 24 - 16 - 4 = 356. The scroll ranges and the edit depend on this, so it is set
    // before them.
    data_ = QRect(kGap, tabHeight + kGap, width() - bar - 2 * kGap, height() - tabHeight - bar - 2 * kGap);
    text_->setGeometry(data_);
    if (grid) {
        vertical_->setGeometry(width() - bar, tabHeight, bar, height() - tabHeight - bar);
        horizontal_->setGeometry(0, height() - bar, width() - bar, bar);
        UpdateScrollRanges();
    }
    PlaceEdit();
}

void CTabHBar::UpdateScrollRanges()
{
    if (!model_ || !model_->IsGrid())
        return;
    const int contentWidth = model_->ColumnStarts().back() * CharWidth();
    const int contentHeight = model_->Rows() * RowHeight();
    horizontal_->setPageStep(std::max(data_.width(), 1));
    horizontal_->setSingleStep(CharWidth() * (model_->CellDigits() + 2));
    // Content 1000 wide in an area of 780 scrolls from 0 to 220; content that fits gets 0 to 0.
    // setRange also pulls the current value inside, which may emit valueChanged and run PlaceEdit.
    horizontal_->setRange(0, std::max(contentWidth - data_.width(), 0));
    vertical_->setPageStep(std::max(data_.height(), 1));
    vertical_->setSingleStep(RowHeight());
    vertical_->setRange(0, std::max(contentHeight - data_.height(), 0));
}

// Scrolls just far enough to show the cursor's cell. The ranges must be current, since setValue
// clamps to them. One CellRect serves both directions, as a horizontal move leaves the cell's top
// and bottom unchanged.
void CTabHBar::ScrollToCursor()
{
    if (!model_ || !model_->IsGrid())
        return;
    const QRect cell = CellRect(model_->CursorColumn(), model_->CursorRow());
    // Where column 0 starts when unscrolled. Moving to column 0 therefore brings the scroll back
    // to 0 and the row labels into view.
    const int labelRight = data_.left() + model_->ColumnStarts().front() * CharWidth();
    if (cell.left() < labelRight)
        horizontal_->setValue(horizontal_->value() - (labelRight - cell.left()));
    else if (cell.right() > data_.right())
        horizontal_->setValue(horizontal_->value() + cell.right() - data_.right());
    if (cell.top() < data_.top())
        vertical_->setValue(vertical_->value() - (data_.top() - cell.top()));
    else if (cell.bottom() > data_.bottom())
        vertical_->setValue(vertical_->value() + cell.bottom() - data_.bottom());
}

// Reloads the text from the model, so digits typed but not yet applied are dropped when the cursor
// moves or the page scrolls. Showing the edit also takes the keyboard focus.
void CTabHBar::PlaceEdit()
{
    if (!model_ || !model_->HasCells() || !editActive_) {
        edit_->hide();
        return;
    }
    const QRect cell = CellRect(model_->CursorColumn(), model_->CursorRow());
    if (!data_.contains(cell)) {
        edit_->hide();
        return;
    }
    const int digits = model_->CursorDigits();
    edit_->SetDigits(digits);
    edit_->setText(QString::fromStdString(model_->CursorValueText()));
    // Over the digits, after the cell's leading blank.
    edit_->setGeometry(cell.left() + CharWidth(), cell.top(), digits * CharWidth() + 2, cell.height());
    edit_->setCursorPosition(0);
    edit_->show();
    edit_->setFocus();
}

// Scrolling goes first, or PlaceEdit would hide the edit for a cell still outside the area.
void CTabHBar::MoveCursor(int direction)
{
    model_->MoveCursor(direction);
    ScrollToCursor();
    PlaceEdit();
    update(data_);
}

void CTabHBar::ApplyCellEdit()
{
    const auto result = model_->ApplyCellEdit(edit_->text().toStdString(), edit_->Digits());
    if (!result)
        return;
    edit_->setText(QString::fromStdString(result->text));
    edit_->setCursorPosition(result->caret);
    update(data_);
}

void CTabHBar::EditLostFocus(QWidget* focus)
{
    if (!model_ || model_->CurrentPage() < 0 || model_->Kind() == kTonePage)
        return;
    // Focus on a child, such as a scroll bar, keeps the edit active. A null focus ends editing,
    // like a move outside the bar.
    if (focus && (focus == this || isAncestorOf(focus)))
        return;
    // Stays off through scrolling and resizing until a cell is clicked or a page is selected.
    editActive_ = false;
    edit_->hide();
}

void CTabHBar::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (!model_ || !model_->HasCells() || !data_.contains(at))
        return;
    int column = 0;
    // With column edges at 50, 80 and 110, x = 85 passes 80 and stops before 110, giving column 1.
    while (column < model_->Columns() && ColumnLeft(column + 1) <= at.x())
        ++column;
    // A click 10 below the top, scrolled by 36 with 18-pixel rows, gives 46 / 18 = row 2. The gap
    // under a row counts as part of that row.
    const int row = (at.y() - data_.top() + vertical_->value()) / RowHeight();
    if (at.x() < ColumnLeft(0) || column >= model_->Columns() || row >= model_->Rows())
        return;
    if (model_->IsNameColumn(column)) {
        // This page hands a name click to the model and leaves the cursor alone; on other pages
        // the click selects the value one column to the right.
        if (model_->Kind() == kRegisterNamePage) {
            if (model_->ClickName(column, row) == NameClick::kRefused)
                shell::AppMessageBox(kSearchRegisterRefusedText);
            return;
        }
        ++column; // a name's value
    }
    model_->SetCursor(column, row);
    editActive_ = true;
    PlaceEdit();
    update(data_);
}

void CTabHBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(data_, palette().base());
    if (!model_ || model_->CurrentPage() < 0)
        return;
    painter.setClipRect(data_);
    painter.setFont(font());
    if (model_->Kind() == kTonePage) {
        PaintTonePage(painter);
        return;
    }
    if (!model_->HasCells())
        return;
    PaintCells(painter);
    if (model_->IsGrid()) {
        PaintGridLines(painter);
        PaintStatistics(painter);
    } else if (model_->Kind() == kRegisterGroupPage) {
        PaintGroupFrames(painter);
    }
}

void CTabHBar::PaintCells(QPainter& painter)
{
    const QColor text = palette().color(QPalette::WindowText);
    const int ascent = fontMetrics().ascent();
    for (int row = 0; row < model_->Rows(); ++row) {
        const int top = RowTop(row);
        // Rows wholly outside are skipped before their texts are fetched; partly visible ones are
        // drawn and clipped.
        if (top + RowHeight() < data_.top() || top > data_.bottom())
            continue;
        if (model_->IsGrid()) {
            painter.setPen(text);
            painter.drawText(data_.left() - horizontal_->value(), top + ascent,
                             QString::fromStdString(model_->RowLabel(row)));
        }
        for (int column = 0; column < model_->Columns(); ++column) {
            if (column == model_->CursorColumn() && row == model_->CursorRow() && edit_->isVisible())
                continue;
            const TabBarCell cell = model_->Cell(column, row);
            painter.setPen(cell.red ? kChangedColour : text);
            painter.drawText(ColumnLeft(column), top + ascent, QString::fromStdString(cell.text));
        }
    }
}

// A frame around each register group's names and values.
void CTabHBar::PaintGroupFrames(QPainter& painter)
{
    const std::vector<std::vector<std::string>>& groups = model_->RegisterGroups();
    painter.setPen(FramePen(palette(), 0.5));
    for (int column = 0; column + 1 < model_->Columns(); column += 2) {
        // Columns come in name and value pairs. With 8 columns on sub-page 1, column 2 gives (8 +
        // 2) / 2 = group 5.
        const auto group = static_cast<size_t>((model_->SubPage() * model_->Columns() + column) / 2);
        if (group >= groups.size())
            break;
        const int rows = std::min(static_cast<int>(groups[group].size()), model_->Rows());
        // Half a character short of the next pair, so neighbouring frames stay apart.
        const int right = ColumnLeft(column + 2) - CharWidth() / 2;
        painter.drawRect(QRect(ColumnLeft(column), RowTop(0), right - ColumnLeft(column), rows * RowHeight()));
    }
}

// Separators every 4 cells and every 4 rows, in two strengths.
void CTabHBar::PaintGridLines(QPainter& painter)
{
    const int columns = model_->Columns(), rows = model_->Rows();
    const QColor strong = FramePen(palette(), 0.5), weak = FramePen(palette(), 0.25);
    for (int column = 4; column < columns; column += 4) {
        painter.setPen(column % 8 ? weak : strong);
        painter.drawLine(ColumnLeft(column), data_.top(), ColumnLeft(column), CellRect(0, rows - 1).bottom());
    }
    for (int row = 4; row < rows; row += 4) {
        // For a row top of 100 the gap covers 98 and 99, and the line runs at 99, between the
        // cells.
        const int y = RowTop(row) - kGap / 2;
        painter.setPen(row % 8 ? weak : strong);
        painter.drawLine(ColumnLeft(0), y, ColumnLeft(columns), y);
    }
}

void CTabHBar::PaintStatistics(QPainter& painter)
{
    painter.setPen(palette().color(QPalette::WindowText));
    const std::vector<std::string> lines = model_->StatisticsLines();
    for (size_t line = 0; line < lines.size(); ++line)
        painter.drawText(ColumnLeft(model_->Columns()), RowTop(static_cast<int>(line)) + fontMetrics().ascent(),
                         QString::fromStdString(lines[line]));
}

// The accessor's rows of text, or the two tones above and their sum below.
void CTabHBar::PaintTonePage(QPainter& painter)
{
    const std::vector<std::string> lines = model_->ToneLines();
    if (!lines.empty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        for (size_t row = 0; row < lines.size(); ++row)
            painter.drawText(data_.left(), RowTop(static_cast<int>(row)) + fontMetrics().ascent(),
                             QString::fromStdString(lines[row]));
        return;
    }
    const int left = data_.left(), top = data_.top();
    painter.setPen(kBaseLineColour);
    for (int base : {kTonesBaseLine, kSumBaseLine})
        painter.drawLine(left, top + base, data_.right(), top + base);
    QPainterPath low, high, sum;
    for (const ToneSample& sample : TabHBarModel::TonePlot()) {
        const double x = left + sample.x;
        const auto point = [&](QPainterPath& path, int base, double value) {
            const QPointF at(x, top + base - value * kToneAmplitude);
            // The sample at x 0 has to come first: a QPainterPath without a moveTo starts at (0,
            // 0) and would draw a stray line from there.
            sample.x == 0 ? path.moveTo(at) : path.lineTo(at);
        };
        point(low, kTonesBaseLine, sample.low);
        point(high, kTonesBaseLine, sample.high);
        point(sum, kSumBaseLine, sample.sum);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(low, QPen(QColor(0, 0, 160)));
    painter.strokePath(high, QPen(QColor(0, 128, 0)));
    painter.strokePath(sum, QPen(kChangedColour));
}

} // namespace views
