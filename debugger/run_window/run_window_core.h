// What the run status window does, without its widgets: the status text by
// code, the download's progress on its timer and the ICE device watch. The
// window (views/run_window) draws what the core tells its view; GUI thread.
#pragma once

#include "run_window/device_watch.h"
#include "run_window/download_progress.h"
#include "run_window/run_status.h"

#include <functional>
#include <string>

namespace debugger {

class RunWindowView {
public:
    virtual ~RunWindowView() = default;
    virtual bool IsVisible() = 0;
    virtual void SetStatusText(const std::string& text) = 0;
    // Shows "Stop Run" without activating the window.
    virtual void ShowStopButton() = 0;
    // The bar and the percentage text together.
    virtual void ShowProgress(bool shown) = 0;
    virtual void SetProgress(int percent, const std::string& text) = 0;
    virtual void StartProgressTimer(int periodMs) = 0;
    virtual void StopProgressTimer() = 0;
    // Hides the bar and the text once `ms` have passed.
    virtual void HideProgressAfter(int ms) = 0;
};

struct RunWindowSources {
    std::function<int()> runState;
    std::function<RunFigures()> figures;
    // The ICE device notifications, or null; `nowMs` reads a steady clock.
    DeviceWatch* deviceWatch = nullptr;
    std::function<int64_t()> nowMs;
};

class RunWindowCore {
public:
    RunWindowCore(RunWindowView& view, IceDeviceWatch& iceWatch, RunWindowSources sources)
        : view_(view), iceWatch_(iceWatch), sources_(std::move(sources))
    {
    }

    // "Run ..": the window is then shown without activation.
    void ShowRunning();
    void SetStatus(int code);
    void UpdateStatusText();
    int StatusCode() const { return status_.Code(); }

    // The download's progress: "Download .." from its begin to its end, then
    // the status of before.
    void BeginProgress(uint32_t total);
    void OnProgressTimer();
    void EndProgress();
    int ProgressPercent() const { return progress_.Percent(); }

private:
    void ShowPercent(int percent);
    void SyncTimer(bool wasRunning);

    RunWindowView& view_;
    IceDeviceWatch& iceWatch_;
    RunWindowSources sources_;
    RunStatusCode status_;
    int statusBeforeDownload_ = kRunStatusRunning;
    DownloadProgress progress_;
};

} // namespace debugger
