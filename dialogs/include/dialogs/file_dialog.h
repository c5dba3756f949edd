// The file dialog with its own OK and Cancel texts.
#pragma once

#include "dialogs/file_prompts.h"

#include <QFileDialog>

namespace shell {

class CFileDlg : public QFileDialog {
public:
    CFileDlg(QWidget* parent, const FileDialogRequest& request);

private:
    static constexpr int kInitialWidth = 820;
    static constexpr int kInitialHeight = 480;
    void ShowColumnsWhole();
};

} // namespace shell
