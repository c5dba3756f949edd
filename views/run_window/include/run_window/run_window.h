// The "Run" window (dialog 254): one modeless window for the whole run of
// the program that says what the target does ("Run ..", "Download .." with
// its progress bar, the cycle figures) and stops a run with "Stop Run".
// Controls carry their ids as object names. GUI thread; the LCD thread asks
// only IsLcdVisible and draws into the LCD picture under its lock.
#pragma once

#include "lcd_layout/lcd_layouts.h"
#include "run_window/run_window_core.h"

#include <QDialog>
#include <QImage>

#include <atomic>
#include <functional>
#include <mutex>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace views {

class RunWindow : public QDialog, public debugger::RunWindowView {
public:
    // `stopRun` is Break; `repaintLcd` asks the LCD thread for a full redraw.
    RunWindow(debugger::IceDeviceWatch& iceWatch, debugger::RunWindowSources sources, std::function<void()> stopRun,
              std::function<void()> repaintLcd);
    ~RunWindow() override;

    debugger::RunWindowCore& Core() { return core_; }

    // Shown without being activated.
    void ShowRunning();
    void ToggleVisible();
    void HideUnlessLcd();
    // Back to the status layout ("Run", its first size); the visibility stays.
    void ResetLayout();
    bool InLcdMode() const { return lcdZoom_ != 0; }
    // The LCD picture of a layout of width x height dots, each zoom x zoom
    // pixels: "LCD Display", the client area exactly that size.
    void EnterLcdMode(int width, int height, int zoom);
    // The LCD mode drawn from the dot lists of `layouts`.
    void ShowLcdMap(const LcdLayouts& layouts);
    // The LCD mode drawn from the segment bitmaps, over the set's picture.
    void ShowLcdBitmaps(const LcdLayouts& layouts);
    enum DisplaySource : int { kDotSource = 0, kBitmapSource = 1 };
    int DisplaySource() const { return displaySource_; }
    // The simulator's 512 x 512 plot area; a point is drawn 2 x 2 at (2x, 2y)
    // in green, the one before it turns magenta.
    void EnterPlotMode();
    void PlotPoint(int x, int y);
    // Any thread.
    bool IsLcdVisible() const { return lcdZoom_ != 0 && shown_; }
    // The LCD thread's background of a full redraw: white, and with the
    // bitmaps the set's picture, its dark pixels pale.
    void DrawLcdBackground();
    // The picture as the window now holds it (tests).
    QImage LcdPicture();

    // RunWindowView
    bool IsVisible() override { return isVisible(); }
    void SetStatusText(const std::string& text) override;
    void ShowStopButton() override;
    void ShowProgress(bool shown) override;
    void SetProgress(int percent, const std::string& text) override;
    void StartProgressTimer(int periodMs) override;
    void StopProgressTimer() override;
    void HideProgressAfter(int ms) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ShowWithoutActivating();
    void SetPictureSize(QSize size);
    void ShowStatusControls(bool shown);
    void OnStopRun();

    debugger::RunWindowCore core_;
    std::function<void()> stopRun_;
    std::function<void()> repaintLcd_;
    QLabel* status_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* percent_ = nullptr;
    QPushButton* stop_ = nullptr;
    QTimer* progressTimer_ = nullptr;
    QTimer* progressHide_ = nullptr;
    QSize statusSize_;
    // 0 outside the LCD mode, else the simulation zoom.
    std::atomic<int> lcdZoom_ = 0;
    std::atomic<int> displaySource_ = kDotSource;
    std::atomic<bool> shown_ = false;
    std::mutex lcdLock_;
    // The LCD picture, or the plot.
    QImage lcdImage_;
    QImage background_; // the bitmap set's picture, unzoomed
    bool plotMode_ = false;
    QPoint previousPoint_{-1, -1};
};

// The program's LCD layout into the run window: its .BMS bitmap set, else
// its .LCD dot layout, into CurrentLcdLayouts(); with neither, the status
// layout.
void LoadRunDisplay(RunWindow& window, std::string_view programPath);

} // namespace views
