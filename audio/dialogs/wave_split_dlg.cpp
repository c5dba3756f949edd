/*
 * Lays out a wave path and two name fields, and fills both names from the path when a file is
 * browsed for.
 */
#include "dialogs/wave_split_dlg.h"

#include "dialogs/control_ids.h"
#include "dialogs/dialog_names.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vawen {

CWaveSplitDlg::CWaveSplitDlg()
    : ConversionDialog("Wave Split", "WAVE file (*.wav)", IDC_FILE_PATH), left_(MakeEdit(IDC_LEFT_NAME)),
      right_(MakeEdit(IDC_RIGHT_NAME))
{
    QGridLayout& body = Body();
    body.addWidget(new QLabel("WAV File Name :"), 0, 0);
    body.addWidget(PathEdit(), 0, 1);
    body.addWidget(BrowseButton(), 0, 2);
    body.addWidget(new QLabel("WAV Left File Name :"), 1, 0);
    body.addWidget(left_, 1, 1);
    body.addWidget(new QLabel("WAV Right File Name :"), 2, 0);
    body.addWidget(right_, 2, 1);
}

void CWaveSplitDlg::OnBrowsed(const QString& path)
{
    // The base puts the path in its field; the names are then written over whatever stood in
    // theirs. Typing a path does not come through here, so it leaves both names alone.
    ConversionDialog::OnBrowsed(path);
    const WaveSplitNames names = WaveSplitNamesFor(path.toStdString());
    left_->setText(QString::fromStdString(names.left));
    right_->setText(QString::fromStdString(names.right));
}

QString CWaveSplitDlg::WavePath() const
{
    return PathEdit()->text();
}

QString CWaveSplitDlg::LeftName() const
{
    return left_->text();
}

QString CWaveSplitDlg::RightName() const
{
    return right_->text();
}

} // namespace vawen
