/*
 * Builds the status bar from one stretching message label and a row of fixed-width sunken labels,
 * with their pointers in an array indexed by Pane. The bar is the labels' parent and deletes them,
 * so the pointers hold only while it lives. Later text changes go through SetText; the index is
 * not checked, so kPaneCount must not be passed.
 */
#include "ide/frame/status_panes.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QStatusBar>

namespace shell {
namespace {

// A pane `chars` average characters of `font` wide, with the label's margins.
QLabel* FixedPane(QStatusBar& bar, const QFont& font, int chars)
{
    auto* label = new QLabel(&bar);
    label->setFont(font);
    // An average width of 8 pixels, no margin and 16 characters give 8 * 16 + 0 + 6 = 134 pixels.
    label->setFixedWidth(QFontMetrics(font).averageCharWidth() * chars + 2 * label->margin() + 6);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bar.addPermanentWidget(label);
    return label;
}

// An indicator as wide as its text.
QLabel* Indicator(QStatusBar& bar, const QString& widest)
{
    auto* label = new QLabel(&bar);
    // The text only sets the width: the label starts blank, and its neighbours stay put when text
    // comes and goes.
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
    // The caret position uses the editor's fixed font; the mode and run state
    // the frame's.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Permanent widgets stand left to right in the order added, so these calls fix the order on
    // screen.
    panes_[kCaret] = FixedPane(bar, fixed, 16);
    panes_[kEncoding] = Indicator(bar, QStringLiteral("CP936"));
    panes_[kTargetMode] = FixedPane(bar, bar.font(), 4);
    panes_[kRunState] = FixedPane(bar, bar.font(), 6);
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
