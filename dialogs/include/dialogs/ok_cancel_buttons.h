// The OK and Cancel buttons of a dialog, which close it with accept and
// reject; the dialog places them in its layout.
#pragma once

#include <QDialogButtonBox>

class QDialog;

namespace shell {

QDialogButtonBox* NewOkCancelButtons(QDialog& dialog);

} // namespace shell
