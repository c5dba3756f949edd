/*
 * Decides what the view shows and when: status codes go through status_ and RunStatusText,
 * percentages through progress_, and the view's timer follows progress_.TimerRunning().
 * BeginProgress saves the code that EndProgress puts back, so an end belongs between two begins;
 * otherwise the saved code is the download's own.
 */
#include "run_window/run_window_core.h"

namespace debugger {

void RunWindowCore::ShowRunning()
{
    status_.Set(kRunStatusRunning);
    UpdateStatusText();
}

void RunWindowCore::SetStatus(int code)
{
    // Set runs first, so a hidden window still records the new code although its text is not
    // rewritten.
    if (status_.Set(code) && view_.IsVisible())
        UpdateStatusText();
}

void RunWindowCore::UpdateStatusText()
{
    const int runState = sources_.runState ? sources_.runState() : 0;
    const RunFigures figures = sources_.figures ? sources_.figures() : RunFigures{};
    const RunStatusLine line = RunStatusText(status_.Code(), runState, figures);
    // During a download run state this stores 6 in place of the code asked for, so a low code set
    // next counts as new and is written.
    status_.Set(line.code);
    if (line.text)
        view_.SetStatusText(*line.text);
    if (line.showStopButton)
        view_.ShowStopButton();
}

void RunWindowCore::BeginProgress(uint32_t total)
{
    iceWatch_.RegisterOnce(sources_.deviceWatch, sources_.nowMs);
    // While the image goes to the ICE the window says so, whatever it said before.
    statusBeforeDownload_ = status_.Code();
    status_.Set(kRunStatusDownload);
    UpdateStatusText();
    // Begin changes the running state itself, so the old one is read first; SyncTimer calls the
    // view only on a change.
    const bool wasRunning = progress_.TimerRunning();
    progress_.Begin(total);
    view_.ShowProgress(true);
    ShowPercent(progress_.Percent());
    SyncTimer(wasRunning);
}

void RunWindowCore::OnProgressTimer()
{
    const int before = progress_.Percent();
    progress_.Tick();
    if (progress_.Percent() != before)
        ShowPercent(progress_.Percent());
    SyncTimer(true);
}

void RunWindowCore::EndProgress()
{
    const bool wasRunning = progress_.TimerRunning();
    progress_.Set(DownloadProgress::kMaximum);
    ShowPercent(progress_.Percent());
    SyncTimer(wasRunning);
    view_.HideProgressAfter(DownloadProgress::kEndShowMs);
    status_.Set(statusBeforeDownload_);
    UpdateStatusText();
}

void RunWindowCore::ShowPercent(int percent) { view_.SetProgress(percent, std::to_string(percent) + "%"); }

void RunWindowCore::SyncTimer(bool wasRunning)
{
    if (progress_.TimerRunning() && !wasRunning)
        view_.StartProgressTimer(DownloadProgress::kTickMs);
    else if (!progress_.TimerRunning() && wasRunning)
        view_.StopProgressTimer();
}

} // namespace debugger
