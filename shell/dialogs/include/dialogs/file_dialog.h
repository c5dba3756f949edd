// The file dialog with its own OK and Cancel texts.
#pragma once

#include "dialogs/file_prompts.h"

#include <QFileDialog>

namespace shell {

class CFileDlg : public QFileDialog {
public:
    CFileDlg(QWidget* parent, const FileDialogRequest& request);
};

} // namespace shell
