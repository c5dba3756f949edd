/*
 * Turns a ROM usage into a label text, a bar position and a bar colour. UpdateRomUsage computes
 * the usage from the files and passes it to ShowUsage, which can also be called with a finished
 * one.
 */
#include "rom_usage_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

namespace shell {

RomUsageBar::RomUsageBar(QWidget* parent)
    : QWidget(parent), progress_(new QProgressBar), text_(new QLabel(QString::fromLatin1(kRomUsageInitialText)))
{
    setObjectName(QStringLiteral("bar_288"));
    progress_->setTextVisible(false);
    progress_->setRange(0, 1); // empty until a script's usage is known, never Qt's busy bar
    progress_->setValue(0);
    progress_->setMaximumHeight(fontMetrics().height());
    text_->setFrameShape(QFrame::StyledPanel);
    // Room for two eight-digit figures, so that the label does not resize as the numbers change.
    text_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("In Use 16777216B / Total 16777216B")));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(new QLabel(QStringLiteral("Storage:")));
    layout->addWidget(progress_, 1);
    layout->addWidget(text_);
}

void RomUsageBar::UpdateRomUsage(const std::filesystem::path& luSource, const std::filesystem::path& deviceSettings)
{
    ShowUsage(ComputeRomUsage(luSource, deviceSettings));
}

void RomUsageBar::ShowUsage(const RomUsage& usage)
{
    // Without a text the label keeps its last figures, while the bar below is still redrawn.
    if (usage.text)
        text_->setText(QString::fromStdString(*usage.text));
    const RomUsageBarState bar = RomUsageBarOf(usage);
    // A range of 0..0 would make the bar busy; an empty bar shows nothing used.
    progress_->setRange(0, std::max(bar.maximum, 1));
    progress_->setValue(bar.position);
    QPalette palette = progress_->palette();
    // Set on each call, so the bar also turns back from red when the usage falls.
    palette.setColor(QPalette::Highlight, bar.nearlyFull ? QColor(250, 10, 20) : QColor(100, 100, 255));
    progress_->setPalette(palette);
}

} // namespace shell
