// RomUsageBar: the bar at the bottom of the main frame that shows how much
// of the ROM the active Lu source's audio takes ("Storage:", a progress
// bar and "In Use %dB / Total %dB").
#pragma once

#include "lu_project/rom_usage.h"

#include <QWidget>

#include <filesystem>

class QLabel;
class QProgressBar;

namespace shell {

class RomUsageBar : public QWidget {
public:
    explicit RomUsageBar(QWidget* parent = nullptr);

    // UpdateRomUsage: estimates the source's audio against its device.
    void UpdateRomUsage(const std::filesystem::path& luSource, const std::filesystem::path& deviceSettings);
    void ShowUsage(const RomUsage& usage);

    QProgressBar& Progress() const { return *progress_; }
    QLabel& Text() const { return *text_; }

private:
    QProgressBar* progress_;
    QLabel* text_;
};

} // namespace shell
