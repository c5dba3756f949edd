// The Wave Split dialog: a WAVE file and the names of its left and right
// halves. Nothing is split: the host takes only the dialog's result.
#pragma once

#include "dialogs/conversion_dialog.h"

namespace vawen {

class CWaveSplitDlg : public ConversionDialog {
public:
    CWaveSplitDlg();

    QString WavePath() const;
    QString LeftName() const;
    QString RightName() const;

protected:
    // A browsed wave also names its halves.
    void OnBrowsed(const QString& path) override;

private:
    QLineEdit* left_;
    QLineEdit* right_;
};

} // namespace vawen
