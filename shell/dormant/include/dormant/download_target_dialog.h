// The download-target dialog ("DownLoad", dialog 241): up to four choice
// buttons and Cancel; a button closes the dialog with its choice. Nothing
// in the program opens it.
#pragma once

#include "dormant/download_target_choices.h"

#include <QDialog>

class QPushButton;

namespace dormant {

class DownloadTargetDialog : public QDialog {
public:
    // `showCancel`: the separate Cancel button (1466) besides the four.
    DownloadTargetDialog(const ChoiceButtons& choices, bool showCancel, QWidget* parent = nullptr);
    int Choice() const { return choice_; }
    QPushButton* Button(int id) const; // 1462-1466

private:
    int choice_ = -1;
};

// The choice (the button's id - 1462), or -1 when the dialog was closed
// otherwise (Escape, the close box).
int RunDownloadTargetDialog(bool lastBuildSucceeded);
int RunParallelPortDialog(unsigned availablePorts);

} // namespace dormant
