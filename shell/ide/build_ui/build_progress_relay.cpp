/*
 * Carries build progress from the building thread to the dialog, and the Stop request back. Texts
 * and numbers travel as copies in closures handed to the GUI thread, while the two flags are
 * atomics shared directly. WorkerStarted must precede the first ShowProgress of a worker's build,
 * which samples onWorker_ to choose the dialog's mode.
 */
#include "ide/build_ui/build_progress_relay.h"

#include "ide/build_ui/build_progress_dialog.h"
#include "ide/frame/gui_thread_post.h"

namespace shell {

BuildProgressRelay::BuildProgressRelay(CBuildProgressDlg& dialog) : dialog_(&dialog)
{
    dialog.SetStopRequest([this] { RequestStop(); });
}

template <typename Work> void BuildProgressRelay::OnDialog(Work work)
{
    // The pointer is tested again inside the closure because the dialog may be destroyed before a
    // posted call runs.
    if (CBuildProgressDlg* dialog = dialog_.data())
        RunOnGuiThread(dialog, [dialog = dialog_, work = std::move(work)] {
            if (dialog)
                work(*dialog);
        });
}

void BuildProgressRelay::ShowProgress()
{
    OnDialog([onWorker = bool(onWorker_)](CBuildProgressDlg& dialog) { dialog.ShowBuildProgress(onWorker); });
}

void BuildProgressRelay::SetProgressFile(std::string_view path)
{
    // The path is only a view, so its text is copied before the call can be deferred.
    OnDialog([text = QString::fromUtf8(path.data(), qsizetype(path.size()))](CBuildProgressDlg& dialog) {
        dialog.SetBuildProgressFile(text);
    });
}

void BuildProgressRelay::SetProgressLine(uint32_t line)
{
    OnDialog([line](CBuildProgressDlg& dialog) { dialog.SetBuildProgressLine(line); });
}

void BuildProgressRelay::SetProgressCounts(int errors, int warnings)
{
    OnDialog([errors, warnings](CBuildProgressDlg& dialog) { dialog.SetBuildProgressCounts(errors, warnings); });
}

// Hidden by the build itself: no Stop request.
void BuildProgressRelay::HideProgress()
{
    OnDialog([](CBuildProgressDlg& dialog) { dialog.hide(); });
}

void BuildProgressRelay::WorkerStarted()
{
    stop_ = false;
    onWorker_ = true;
}

void BuildProgressRelay::WorkerEnded()
{
    onWorker_ = false;
    OnDialog([](CBuildProgressDlg& dialog) { dialog.BuildEnded(); });
}

} // namespace shell
