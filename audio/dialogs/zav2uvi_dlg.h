// The ZAV2UVI dialog: the MIDI file for the MIDI to melody-score converter,
// with the name of the .MLD it will write.
#pragma once

#include "dialogs/conversion_dialog.h"

class QLabel;

namespace vawen {

class CZav2UviDlg : public ConversionDialog {
public:
    CZav2UviDlg();

    QString MidiPath() const;

private:
    QLabel* mldName_;
};

} // namespace vawen
