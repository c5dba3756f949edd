#include "ide/frame/title_tip.h"

#include "ide_core/edit_cell_size.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace shell {

CTitleTip::CTitleTip(QWidget& parent)
    : parent_(parent), tip_(new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint))
{
    tip_->setAttribute(Qt::WA_ShowWithoutActivating);
    tip_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    tip_->setFrameStyle(QFrame::Box | QFrame::Plain);
    tip_->setBackgroundRole(QPalette::ToolTipBase);
    tip_->setForegroundRole(QPalette::ToolTipText);
    tip_->setAutoFillBackground(true);
    tip_->setTextFormat(Qt::PlainText);
    // Not AlignTop: a label's indent would then push the text down from the
    // top edge too, out of a tip sized for its lines.
    tip_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    qApp->installEventFilter(this);
}

CTitleTip::~CTitleTip() { delete tip_; }

void CTitleTip::ShowTitleTip(const QString& text, std::optional<QRect> place)
{
    HideTitleTip();
    const QStringList lines = text.split(QLatin1Char('\r'));
    int longest = 0;
    for (const QString& line : lines)
        longest = std::max(longest, static_cast<int>(line.size()));
    // One character of room at either side; the editor's cell, and the
    // part of a glyph that may reach past its cell.
    const QFontMetrics metrics(tip_->font());
    const EditCellSize& cell = CurrentEditCellSize();
    const int charWidth = cell.width > 0 ? cell.width : metrics.averageCharWidth();
    const int lineHeight = cell.height > 0 ? cell.height : metrics.height();
    const int overhang = std::max(0, -metrics.minRightBearing());
    tip_->setIndent(charWidth);
    tip_->setText(lines.join(QLatin1Char('\n')));
    // The editor's cell may be smaller than the tip's own font and frame:
    // the label's own measure of its text is the least it gets.
    const QSize size = QSize((longest + 2) * charWidth + overhang, static_cast<int>(lines.size()) * lineHeight + overhang)
                           .expandedTo(tip_->sizeHint());
    tip_->resize(size);
    if (place) {
        tip_->move(place->topLeft());
    } else {
        const QPoint centre = parent_.mapToGlobal(parent_.rect().center());
        tip_->move(centre - QPoint(size.width() / 2, size.height() / 2));
    }
    tip_->show();
}

void CTitleTip::HideTitleTip() { tip_->hide(); }

bool CTitleTip::IsVisible() const { return tip_->isVisible(); }

QString CTitleTip::Text() const { return tip_->text(); }

QRect CTitleTip::Geometry() const { return tip_->geometry(); }

bool CTitleTip::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::KeyPress:
        if (tip_->isVisible())
            HideTitleTip();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace shell
