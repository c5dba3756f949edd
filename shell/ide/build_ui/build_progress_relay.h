// The assembler's build-progress interface in the window: each call is
// handed to the build-progress dialog on the GUI thread (posted when the
// build runs on its worker), and the Stop request is a flag the worker polls.
#pragma once

#include "assembler/host_interfaces.h"

#include <QPointer>

#include <atomic>

namespace shell {

class CBuildProgressDlg;

class BuildProgressRelay : public assembler::AsmBuildProgress {
public:
    explicit BuildProgressRelay(CBuildProgressDlg& dialog);

    bool StopRequested() override { return stop_; }
    void ShowProgress() override;
    void SetProgressFile(std::string_view path) override;
    void SetProgressLine(uint32_t line) override;
    void SetProgressCounts(int errors, int warnings) override;
    void HideProgress() override;

    // The worker's build begins (the Stop request is cleared) and ends.
    void WorkerStarted();
    void WorkerEnded();
    void RequestStop() { stop_ = true; }

private:
    // `work` on the dialog, on the GUI thread, if the dialog still exists.
    template <typename Work> void OnDialog(Work work);

    QPointer<CBuildProgressDlg> dialog_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> onWorker_{false};
};

} // namespace shell
