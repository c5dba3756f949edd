/*
 * Adds four exclusive EPROM size buttons to the shared path dialog and reads the chosen path and
 * size back from the widgets.
 */
#include "dialogs/bin_split_dlg.h"

#include "dialogs/control_ids.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vawen {

CBinSplitDlg::CBinSplitDlg() : ConversionDialog("Split .BIN", "BIN file (*.bin)", IDC_FILE_PATH), eprom_(new QButtonGroup(this))
{
    auto* sizes = new QGroupBox("EPROM TYPE");
    auto* row = new QHBoxLayout(sizes);
    const char* const texts[] = {"1M", "2M", "4M", "8M"};
    // `type` is the button's group id, its offset from IDC_EPROM_1M and the EpromType() result at
    // once: "4M" is 2, with control id 1070.
    for (int type = 0; type < 4; ++type) {
        auto* button = new QRadioButton(texts[type]);
        button->setObjectName(QString::number(IDC_EPROM_1M + type));
        eprom_->addButton(button, type);
        row->addWidget(button);
    }
    // One button is checked from the start, so checkedId() does not give -1, which the unsigned
    // cast would turn into a huge value.
    eprom_->button(0)->setChecked(true);
    QGridLayout& body = Body();
    body.addWidget(PathEdit(), 0, 0);
    body.addWidget(BrowseButton(), 0, 1);
    body.addWidget(sizes, 1, 0, 1, 2);
}

QString CBinSplitDlg::BinPath() const
{
    return PathEdit()->text();
}

unsigned CBinSplitDlg::EpromType() const
{
    return static_cast<unsigned>(eprom_->checkedId());
}

} // namespace vawen
