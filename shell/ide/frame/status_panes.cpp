#include "ide/frame/status_panes.h"

#include "ide_core/status_texts.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStatusBar>

#include <algorithm>

namespace shell {
namespace {

// A pane `chars` average characters of the bar's font wide, or wider when
// the widest text it shows needs more, with the label's margins.
QLabel* FixedPane(QStatusBar& bar, int chars, const QString& widest)
{
    auto* label = new QLabel(&bar);
    const QFontMetrics metrics(label->font());
    const int width = std::max(metrics.averageCharWidth() * chars, metrics.horizontalAdvance(widest));
    label->setFixedWidth(width + 2 * label->margin() + 6);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bar.addPermanentWidget(label);
    return label;
}

// The longest of the run-state texts.
QString WidestRunState()
{
    QString widest;
    for (int state = 0; const std::optional<std::string_view> text = RunStateText(state); ++state)
        if (static_cast<qsizetype>(text->size()) > widest.size())
            widest = QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size()));
    return widest;
}

// An indicator as wide as its text.
QLabel* Indicator(QStatusBar& bar, const QString& widest)
{
    auto* label = new QLabel(&bar);
    label->setFixedWidth(QFontMetrics(label->font()).horizontalAdvance(widest) + 8);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bar.addPermanentWidget(label);
    return label;
}

} // namespace

StatusPanes::StatusPanes(QStatusBar& bar)
{
    panes_[kMessage] = new QLabel(QStringLiteral("Ready"), &bar);
    bar.addWidget(panes_[kMessage], 1);
    // Every pane draws in the bar's font; the caret pane holds a seven-digit
    // line and a three-digit column.
    panes_[kCaret] = FixedPane(bar, 16, QString::fromStdString(CaretPositionText(998, 9999998)));
    panes_[kEncoding] = Indicator(bar, QStringLiteral("CP936"));
    panes_[kTargetMode] = FixedPane(bar, 4, QStringLiteral("Comm"));
    panes_[kRunState] = FixedPane(bar, 6, WidestRunState());
    panes_[kOverwrite] = Indicator(bar, QStringLiteral("OVR"));
    panes_[kCapsLock] = Indicator(bar, QStringLiteral("CAP"));
    panes_[kNumLock] = Indicator(bar, QStringLiteral("NUM"));
    panes_[kScrollLock] = Indicator(bar, QStringLiteral("SCRL"));
}

void StatusPanes::SetText(Pane pane, const QString& text)
{
    if (panes_[pane]->text() != text)
        panes_[pane]->setText(text);
}

QString StatusPanes::Text(Pane pane) const { return panes_[pane]->text(); }

void StatusPanes::SetOverwrite(bool on) { SetText(kOverwrite, on ? QStringLiteral("OVR") : QString()); }

} // namespace shell
