/*
 * Adds a .MLD name label to the shared path dialog and keeps it in step with the path field.
 */
#include "dialogs/zav2uvi_dlg.h"

#include "dialogs/control_ids.h"
#include "dialogs/dialog_names.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vawen {
namespace {

// The converter's channel choice is not offered: the buttons exist but
// stay hidden.
QRadioButton* MakeHiddenChannelButton(const QString& text, int id)
{
    auto* button = new QRadioButton(text);
    button->setObjectName(QString::number(id));
    // Hidden explicitly, so that showing the dialog, which also shows its children, leaves the
    // button out.
    button->setVisible(false);
    return button;
}

} // namespace

// The label stays empty until the field first changes. textChanged also fires for setText(), so a
// browsed path reaches the label without an OnBrowsed override here.
CZav2UviDlg::CZav2UviDlg()
    : ConversionDialog("ZAV2UVI", "Midi file (*.mid)", IDC_MIDI_PATH), mldName_(new QLabel)
{
    mldName_->setObjectName(QString::number(IDC_MLD_NAME));
    // Lets the user mark and copy the name, which a label does not allow by default.
    mldName_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QGridLayout& body = Body();
    body.addWidget(new QLabel("WAV File Name :"), 0, 0);
    body.addWidget(PathEdit(), 0, 1);
    body.addWidget(BrowseButton(), 0, 2);
    body.addWidget(new QLabel("MLD File Name : "), 1, 0);
    body.addWidget(mldName_, 1, 1, 1, 2);
    body.addWidget(MakeHiddenChannelButton("2 Channels", IDC_TWO_CHANNELS), 2, 0);
    body.addWidget(MakeHiddenChannelButton("4 Channels", IDC_FOUR_CHANNELS), 2, 1);
    // Typed or browsed, the field's text shows its .MLD at once.
    connect(PathEdit(), &QLineEdit::textChanged, this,
            [this](const QString& text) { mldName_->setText(QString::fromStdString(MldNameFor(text.toStdString()))); });
}

QString CZav2UviDlg::MidiPath() const
{
    return PathEdit()->text();
}

} // namespace vawen
