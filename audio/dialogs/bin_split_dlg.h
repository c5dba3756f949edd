// The Split .BIN dialog: the ROM image to cut and the EPROM size of a part.
#pragma once

#include "dialogs/conversion_dialog.h"

class QButtonGroup;

namespace vawen {

class CBinSplitDlg : public ConversionDialog {
public:
    CBinSplitDlg();

    QString BinPath() const;
    // 0 = 1M, 1 = 2M, 2 = 4M, 3 = 8M; 1M at the start.
    unsigned EpromType() const;

private:
    QButtonGroup* eprom_;
};

} // namespace vawen
