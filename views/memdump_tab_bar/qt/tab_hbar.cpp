#include "tab_hbar.h"

#include "tab_hbar_edit.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTabBar>

namespace views {
namespace {

constexpr int kGap = 2; // the 3-D edge between cells
const QColor kChangedColour(192, 0, 0);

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
    tabs_ = new QTabBar(this);
    tabs_->setObjectName(QStringLiteral("115"));
    horizontal_ = new QScrollBar(Qt::Horizontal, this);
    horizontal_->setObjectName(QStringLiteral("116"));
    vertical_ = new QScrollBar(Qt::Vertical, this);
    vertical_->setObjectName(QStringLiteral("117"));
    horizontal_->hide();
    vertical_->hide();
    for (QScrollBar* bar : {horizontal_, vertical_})
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            PlaceEdit();
            update(data_);
        });
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) { SelectPage(index); });
    connect(subPages_, &QComboBox::activated, this, [this](int index) { SelectSubPage(index); });
}

// The edit goes first: when the bar is hidden as it goes, the edit's focus
// loss would otherwise call into a bar that is no longer one.
CTabHBar::~CTabHBar() { delete edit_; }

void CTabHBar::Init(std::vector<TabPage> pages, TabBarDebugger debugger)
{
    model_ = std::make_unique<TabHBarModel>(std::move(pages), std::move(debugger));
    const QSignalBlocker quiet(tabs_);
    while (tabs_->count())
        tabs_->removeTab(0);
    for (const TabPage& page : model_->Pages())
        tabs_->addTab(QString::fromStdString(page.name));
    SelectPage(tabs_->currentIndex());
}

int CTabHBar::CharWidth() const { return fontMetrics().averageCharWidth(); }
int CTabHBar::CellWidth() const { return (model_->CellDigits() + 2) * CharWidth(); }
int CTabHBar::RowHeight() const { return fontMetrics().height() + kGap; }
int CTabHBar::LabelWidth() const { return model_->RowLabelChars() * CharWidth(); }

QRect CTabHBar::CellRect(int column, int row) const
{
    return QRect(data_.left() + LabelWidth() + column * CellWidth() - horizontal_->value(),
                 data_.top() + row * RowHeight() - vertical_->value(), CellWidth(), RowHeight() - kGap);
}

void CTabHBar::SelectPage(int index)
{
    if (!model_ || index < 0)
        return;
    model_->SelectPage(index);
    editActive_ = model_->IsGrid();
    edit_->SetDigits(std::max(model_->CellDigits(), 1));
    subPages_->clear();
    for (const std::string& label : model_->SubPageLabels())
        subPages_->addItem(QString::fromStdString(label));
    subPages_->setCurrentIndex(model_->SubPage());
    horizontal_->setValue(0);
    vertical_->setValue(0);
    Relayout();
    ScrollToCursor();
    PlaceEdit();
    update();
}

void CTabHBar::SelectSubPage(int index)
{
    model_->SetSubPage(index);
    PlaceEdit();
    update(data_);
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
    data_ = QRect(kGap, tabHeight + kGap, width() - bar - 2 * kGap, height() - tabHeight - bar - 2 * kGap);
    if (grid) {
        vertical_->setGeometry(width() - bar, tabHeight, bar, height() - tabHeight - bar);
        horizontal_->setGeometry(0, height() - bar, width() - bar, bar);
        UpdateScrollRanges();
    }
    PlaceEdit();
}

void CTabHBar::UpdateScrollRanges()
{
    const int contentWidth = LabelWidth() + model_->Columns() * CellWidth();
    const int contentHeight = model_->Rows() * RowHeight();
    horizontal_->setPageStep(std::max(data_.width(), 1));
    horizontal_->setSingleStep(CellWidth());
    horizontal_->setRange(0, std::max(contentWidth - data_.width(), 0));
    vertical_->setPageStep(std::max(data_.height(), 1));
    vertical_->setSingleStep(RowHeight());
    vertical_->setRange(0, std::max(contentHeight - data_.height(), 0));
}

void CTabHBar::ScrollToCursor()
{
    if (!model_ || !model_->IsGrid())
        return;
    const QRect cell = CellRect(model_->CursorColumn(), model_->CursorRow());
    if (cell.left() < data_.left() + LabelWidth())
        horizontal_->setValue(horizontal_->value() - (data_.left() + LabelWidth() - cell.left()));
    else if (cell.right() > data_.right())
        horizontal_->setValue(horizontal_->value() + cell.right() - data_.right());
    if (cell.top() < data_.top())
        vertical_->setValue(vertical_->value() - (data_.top() - cell.top()));
    else if (cell.bottom() > data_.bottom())
        vertical_->setValue(vertical_->value() + cell.bottom() - data_.bottom());
}

void CTabHBar::PlaceEdit()
{
    if (!model_ || !model_->IsGrid() || !editActive_) {
        edit_->hide();
        return;
    }
    const QRect cell = CellRect(model_->CursorColumn(), model_->CursorRow());
    if (!data_.contains(cell)) {
        edit_->hide();
        return;
    }
    const std::string text = model_->GridCell(model_->CursorColumn(), model_->CursorRow()).text;
    // The cell's digits without the blanks around them.
    edit_->setText(QString::fromStdString(text.substr(1, text.size() - 2)));
    edit_->setGeometry(cell.adjusted(CharWidth(), 0, -CharWidth() + 2, 0));
    edit_->setCursorPosition(0);
    edit_->show();
    edit_->setFocus();
}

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
    if (focus && (focus == this || isAncestorOf(focus)))
        return;
    editActive_ = false;
    edit_->hide();
}

void CTabHBar::mousePressEvent(QMouseEvent* event)
{
    if (!model_ || !model_->IsGrid() || !data_.contains(event->position().toPoint()))
        return;
    const QPoint at = event->position().toPoint();
    const int column = (at.x() - data_.left() - LabelWidth() + horizontal_->value()) / CellWidth();
    const int row = (at.y() - data_.top() + vertical_->value()) / RowHeight();
    if (at.x() < data_.left() + LabelWidth() || column >= model_->Columns() || row >= model_->Rows())
        return;
    model_->SetCursor(column, row);
    editActive_ = true;
    PlaceEdit();
    update(data_);
}

void CTabHBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(data_, palette().base());
    if (!model_ || !model_->IsGrid())
        return;
    painter.setClipRect(data_);
    painter.setFont(font());
    const QColor frame = palette().color(QPalette::WindowText);
    const int ascent = fontMetrics().ascent();
    for (int row = 0; row < model_->Rows(); ++row) {
        const QRect first = CellRect(0, row);
        if (first.bottom() < data_.top() || first.top() > data_.bottom())
            continue;
        painter.setPen(frame);
        painter.drawText(data_.left() - horizontal_->value(), first.top() + ascent,
                         QString::fromStdString(model_->RowLabel(row)));
        for (int column = 0; column < model_->Columns(); ++column) {
            const QRect cell = CellRect(column, row);
            if (column == model_->CursorColumn() && row == model_->CursorRow() && edit_->isVisible())
                continue;
            const TabBarCell value = model_->GridCell(column, row);
            painter.setPen(value.red ? kChangedColour : frame);
            painter.drawText(cell.left(), cell.top() + ascent, QString::fromStdString(value.text));
        }
    }
    // Separators every 4 cells and every 4 rows, in two strengths.
    const QColor strong = frame.lighter(150), weak = frame.lighter(300);
    for (int column = 4; column < model_->Columns(); column += 4) {
        const int x = CellRect(column, 0).left();
        painter.setPen(column % 8 ? weak : strong);
        painter.drawLine(x, data_.top(), x, CellRect(0, model_->Rows() - 1).bottom());
    }
    for (int row = 4; row < model_->Rows(); row += 4) {
        const int y = CellRect(0, row).top() - kGap / 2;
        painter.setPen(row % 8 ? weak : strong);
        painter.drawLine(data_.left(), y, CellRect(model_->Columns() - 1, 0).right(), y);
    }
}

} // namespace views
