/*
 * Shows texts in one reused label window: each show hides it, measures the lines in its
 * fixed-width font, centres it over the parent and reveals it.
 */
#include "title_tip.h"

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
}

// The label has no Qt parent that would delete it.
CTitleTip::~CTitleTip() { delete tip_; }

void CTitleTip::ShowTitleTip(const QString& text)
{
    HideTitleTip();
    const QStringList lines = text.split(QLatin1Char('\r'));
    int longest = 0;
    for (const QString& line : lines)
        longest = std::max(longest, static_cast<int>(line.size()));
    const QFontMetrics metrics(tip_->font());
    // One character of room at either side, as wide as the longest line.
    const int charWidth = metrics.horizontalAdvance(QLatin1Char('M'));
    // Two lines, the longer of 10 characters, take 12 character widths by two font heights plus 2
    // pixels.
    const QSize size((longest + 2) * charWidth, static_cast<int>(lines.size()) * metrics.height() + 2);
    tip_->setIndent(charWidth);
    tip_->setText(lines.join(QLatin1Char('\n')));
    tip_->resize(size);
    // A top-level window is placed in screen coordinates, hence the mapping.
    const QPoint centre = parent_.mapToGlobal(parent_.rect().center());
    tip_->move(centre - QPoint(size.width() / 2, size.height() / 2));
    tip_->show();
}

void CTitleTip::HideTitleTip() { tip_->hide(); }

bool CTitleTip::IsVisible() const { return tip_->isVisible(); }

// Lines come back joined by line feeds, not by the carriage returns passed in.
QString CTitleTip::Text() const { return tip_->text(); }

} // namespace shell
