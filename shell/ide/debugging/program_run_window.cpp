/*
 * Owns the run window and the LCD and sound threads, and passes the debugger's display requests to
 * them. Create must come before the window calls have any effect; until then they do nothing or
 * answer as if no window were there. Progress and status changes are queued to the window's
 * thread, while the other window calls run directly in the caller's.
 */
#include "ide/debugging/program_run_window.h"

#include "paths/app_message.h"
#include "platform/message_box.h"
#include "run_window/run_window.h"

#include <chrono>
#include <thread>

namespace shell {

ProgramRunWindow::ProgramRunWindow(std::function<void()> stopRun) : stopRun_(std::move(stopRun)) {}

ProgramRunWindow::~ProgramRunWindow() = default;

void ProgramRunWindow::Create(debugger::DebugRunState& run, debugger::RunWindowSources sources)
{
    // Only the first call counts: a later one keeps the existing window, run record and sources.
    if (window_)
        return;
    run_ = &run;
    // The USB layer's selected device is not known here: the watch has no
    // backend in this program anyway.
    iceWatch_ = std::make_unique<debugger::IceDeviceWatch>(run, nullptr);
    // The window is given a reference to the device watch, so the watch is made first.
    window_ = std::make_unique<views::RunWindow>(*iceWatch_, std::move(sources), stopRun_,
                                                 [this] { threads_.RequestLcdRepaint(true); });
}

void ProgramRunWindow::StartThreads() { threads_.Start(); }

void ProgramRunWindow::RequestThreadsStop() { threads_.RequestStop(); }

bool ProgramRunWindow::ThreadsStopped() const { return threads_.Stopped(); }

void ProgramRunWindow::LeaveThreads()
{
    // After the frame's wait this is at once; without a frame the exit's limit holds.
    threads_.RequestStop();
    // Polls every millisecond for at most five seconds, on the steady clock so that a change of
    // system time cannot stretch the wait. FinishStop is called in either case, even if a thread
    // is still running.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!threads_.Stopped() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    threads_.FinishStop([](const std::string& text) { AppMessageBox(text, platform::kMsgIconQuestion); });
}

views::RunWindow* ProgramRunWindow::Window() const { return window_.get(); }

bool ProgramRunWindow::Visible() const { return window_ && window_->isVisible(); }

void ProgramRunWindow::ToggleVisible()
{
    if (window_)
        window_->ToggleVisible();
}

// No window counts as the LCD mode being off.
bool ProgramRunWindow::LcdModeOff() const { return !window_ || !window_->InLcdMode(); }

void ProgramRunWindow::ShowRunning()
{
    if (window_)
        window_->ShowRunning();
}

void ProgramRunWindow::HideUnlessLcd()
{
    if (window_)
        window_->HideUnlessLcd();
}

void ProgramRunWindow::ResetLayout()
{
    if (window_)
        window_->ResetLayout();
}

// Queues work for the window and returns without waiting for it. Before Create the work is
// dropped, not kept for later.
void ProgramRunWindow::OnWindow(std::function<void(views::RunWindow&)> work)
{
    views::RunWindow* window = window_.get();
    if (!window)
        return;
    // Queued even on the GUI thread, so the calls keep their order; dropped
    // once the window is gone.
    QMetaObject::invokeMethod(window, [window, work = std::move(work)] { work(*window); }, Qt::QueuedConnection);
}

void ProgramRunWindow::BeginProgress(uint32_t total)
{
    OnWindow([total](views::RunWindow& window) { window.Core().BeginProgress(total); });
}

void ProgramRunWindow::EndProgress()
{
    OnWindow([](views::RunWindow& window) { window.Core().EndProgress(); });
}

void ProgramRunWindow::SetStatus(int status)
{
    OnWindow([status](views::RunWindow& window) { window.Core().SetStatus(status); });
}

// False until Create has stored the run record.
bool ProgramRunWindow::IceConnected() { return run_ && run_->usbIceConnected != 0; }

bool ProgramRunWindow::IsLcdVisible() { return window_ && window_->IsLcdVisible(); }

void ProgramRunWindow::DrawBackground()
{
    if (window_)
        window_->DrawLcdBackground();
}

} // namespace shell
