// The program's run window and the simulation's LCD and sound threads: the
// "Run" window made at start-up, the engine's and the ICE's calls handed to
// it on the GUI thread, and the LCD thread drawing into it.
#pragma once

#include "hosts/run_window_hooks.h"
#include "ice_link/ice_run_window.h"
#include "run_window/device_watch.h"
#include "run_window/run_window_core.h"
#include "sim_threads/lcd_sound_threads.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace views {
class RunWindow;
}

namespace shell {

class ProgramRunWindow : public debugger::RunWindowHooks,
                         public debugger::IceRunWindow,
                         public debugger::LcdDisplay {
public:
    // `stopRun` is Break.
    explicit ProgramRunWindow(std::function<void()> stopRun);
    ~ProgramRunWindow() override;

    // GUI thread, once at start-up; `run` outlives this, `sources` give the
    // figures and the run state.
    void Create(debugger::DebugRunState& run, debugger::RunWindowSources sources);
    void StartThreads();
    void RequestThreadsStop();
    bool ThreadsStopped() const;
    // Stops the threads; one that has not ended within the exit's limit is said and left.
    void LeaveThreads();

    // Null before Create.
    views::RunWindow* Window() const;
    bool Visible() const;
    void ToggleVisible();
    bool LcdModeOff() const;

    // RunWindowHooks: GUI thread.
    void ShowRunning() override;
    void HideUnlessLcd() override;
    void ResetLayout() override;

    // IceRunWindow (the status for RunWindowHooks too): any thread, handed
    // to the GUI thread in order.
    void BeginProgress(uint32_t total) override;
    void EndProgress() override;
    void SetStatus(int status) override;

    // LcdDisplay: the LCD thread.
    bool IceConnected() override;
    bool IsLcdVisible() override;
    void DrawBackground() override;

private:
    void OnWindow(std::function<void(views::RunWindow&)> work);

    std::function<void()> stopRun_;
    debugger::DebugRunState* run_ = nullptr;
    std::unique_ptr<debugger::IceDeviceWatch> iceWatch_;
    std::unique_ptr<views::RunWindow> window_;
    // Last: stopped before the window goes.
    debugger::LcdSoundThreads threads_{*this};
};

} // namespace shell
