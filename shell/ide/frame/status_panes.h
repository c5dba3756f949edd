// The main frame's status bar: pane 0 the message text, pane 1 the caret
// position, then the active source's encoding, the target mode, the run
// state, and the overwrite, caps-lock, num-lock and scroll-lock indicators.
// The lock keys cannot be queried portably, so their panes stay blank.
#pragma once

#include <QString>

class QLabel;
class QStatusBar;

namespace shell {

class StatusPanes {
public:
    enum Pane { kMessage, kCaret, kEncoding, kTargetMode, kRunState, kOverwrite, kCapsLock, kNumLock, kScrollLock, kPaneCount };

    explicit StatusPanes(QStatusBar& bar);

    void SetText(Pane pane, const QString& text);
    QString Text(Pane pane) const;
    // The overwrite indicator shows "OVR" while the editor overwrites.
    void SetOverwrite(bool on);

private:
    QLabel* panes_[kPaneCount] = {};
};

} // namespace shell
