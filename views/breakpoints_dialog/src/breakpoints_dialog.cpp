/*
 * Shows the breakpoint table in a combo box and hands edits straight to the manager, so closing
 * the dialog neither commits nor undoes anything. The handlers find the selected table row, change
 * it through the manager and refill the list from the table, so the texts show what was accepted.
 * Choosing a row runs OnSelectBreakpoint, which ends in OnTypeChanged. Signal blockers keep
 * refills from starting that chain again. "Edit Code" only stores a location;
 * OpenBreakpointsDialog acts on it once the dialog has ended.
 */
#include "breakpoints_dialog/breakpoints_dialog.h"

#include "paths/app_message.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace views {
namespace {

QString Id(int id) { return QString::number(id); }

} // namespace

// Gives an empty text for kPlaced. The views point at string literals, so they stay valid for any
// caller.
std::string_view PlacementRefusalText(debugger::Placement placement)
{
    switch (placement) {
    case debugger::Placement::kNoCode:
        return "Can't break here !!!";
    case debugger::Placement::kNoSlot:
        return "Too much breakpoints !!!";
    case debugger::Placement::kSoftware:
        return "The ICE takes hardware breakpoints only: this breakpoint is disabled !!";
    case debugger::Placement::kNotCounted:
        return "The Lu emulator can not count the hits of a Count Trigger: it is disabled !!";
    case debugger::Placement::kPlaced:
        break;
    }
    return {};
}

std::string BreakpointListText(const debugger::BreakpointRows& rows, int r)
{
    const debugger::BreakpointRow& row = rows.Row(r);
    const std::string path = rows.PathOf(row);
    std::string text;
    text += row.enabled ? '+' : '-';
    text += row.hardware ? 'H' : 'S';
    text += " {" + std::string(debugger::BreakpointFileName(path)) + "} ." + std::to_string(row.line);
    if (row.type == debugger::kCountTrigger)
        text += " count " + std::to_string(row.HitsLeft());
    return text;
}

BreakpointsDialog::BreakpointsDialog(QWidget* parent, debugger::BreakpointManager& manager,
                                     std::function<void()> removeAll)
    : QDialog(parent), manager_(manager), removeAll_(std::move(removeAll))
{
    setObjectName(Id(234));
    setWindowTitle(QStringLiteral("Breakpoints"));
    BuildControls();
    FillList();
    // FillList keeps the earlier selection, which is none on the first fill, so the first row is
    // chosen here. With an empty list the index stays -1 and no signal comes, hence the direct
    // call that follows to set up the controls.
    list_->setCurrentIndex(list_->count() > 0 ? 0 : -1);
    OnSelectBreakpoint();
}

void BreakpointsDialog::BuildControls()
{
    list_ = new QComboBox;
    list_->setObjectName(Id(305));
    // The sample text sets a minimum width, so the box does not depend on the rows present when it
    // opens.
    list_->setMinimumWidth(list_->fontMetrics().horizontalAdvance(QStringLiteral("+H {MAINPROGRAM.ASM} .12345 count 255")));
    type_ = new QComboBox;
    type_->setObjectName(Id(304));
    type_->addItems({QStringLiteral("Single Break"), QStringLiteral("Count Trigger")});
    enable_ = new QCheckBox(QStringLiteral("Enable"));
    enable_->setObjectName(Id(280));
    hardware_ = new QCheckBox(QStringLiteral("Use H/W"));
    hardware_->setObjectName(Id(272));
    countLabel_ = new QLabel(QStringLiteral("Count :"));
    countLabel_->setObjectName(Id(281));
    count_ = new QLineEdit;
    count_->setObjectName(Id(282));
    count_->setMaximumWidth(count_->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
    auto button = [](const char* text, int id) {
        auto* made = new QPushButton(QString::fromLatin1(text));
        made->setObjectName(Id(id));
        // Without this, a focused button would take over Enter; now Enter goes to OK, the one
        // default button.
        made->setAutoDefault(false);
        return made;
    };
    editCodeButton_ = button("Edit Code", 296);
    removeAllButton_ = button("Remove All", 293);
    removeButton_ = button("Remove", 295);
    QPushButton* ok = button("OK", 1);
    ok->setDefault(true);

    auto* fields = new QGridLayout;
    fields->addWidget(list_, 0, 0, 1, 4);
    fields->addWidget(type_, 1, 0);
    fields->addWidget(enable_, 1, 1);
    fields->addWidget(hardware_, 1, 2);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(countLabel_);
    countRow->addWidget(count_);
    fields->addLayout(countRow, 1, 3);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {ok, editCodeButton_, removeButton_, removeAllButton_})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // currentIndexChanged also fires when code changes the index, so code that must not start the
    // handler blocks it. The signals clicked and textEdited come only from the user or from
    // click(), so setChecked and setText are free to use in the handlers.
    connect(list_, &QComboBox::currentIndexChanged, this, [this] { OnSelectBreakpoint(); });
    connect(type_, &QComboBox::currentIndexChanged, this, [this] { OnTypeChanged(); });
    connect(enable_, &QCheckBox::clicked, this, [this] { OnEnable(); });
    connect(hardware_, &QCheckBox::clicked, this, [this] { OnUseHardware(); });
    connect(count_, &QLineEdit::textEdited, this, [this](const QString& text) { OnCountEdited(text); });
    connect(removeButton_, &QPushButton::clicked, this, [this] { OnRemove(); });
    connect(removeAllButton_, &QPushButton::clicked, this, [this] { OnRemoveAll(); });
    connect(editCodeButton_, &QPushButton::clicked, this, [this] { OnEditCode(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void BreakpointsDialog::FillList()
{
    // Clearing and adding items would otherwise emit index changes and lead through
    // OnSelectBreakpoint and OnTypeChanged back into this method.
    const QSignalBlocker blocker(list_);
    // Read before clear(), which resets the index to -1.
    const int selected = list_->currentIndex();
    list_->clear();
    listRows_.clear();
    const debugger::BreakpointRows rows = manager_.Rows();
    for (int r = 0; r < debugger::kBreakpointRows; ++r) {
        if (!rows.Row(r).Used())
            continue;
        // Pushed together with the list item, so both keep the same order. With table row 1
        // unused, list position 1 stands for table row 2.
        listRows_.push_back(r);
        list_->addItem(QString::fromStdString(BreakpointListText(rows, r)));
    }
    // Keeps the position, not the row. After the last of three rows is removed, the old index 2 is
    // no longer below the count 2, so position 1 is chosen; an emptied list gives -1.
    list_->setCurrentIndex(selected < list_->count() ? selected : list_->count() - 1);
}

int BreakpointsDialog::SelectedRow() const
{
    const int index = list_->currentIndex();
    return index >= 0 && static_cast<size_t>(index) < listRows_.size() ? listRows_[static_cast<size_t>(index)] : -1;
}

void BreakpointsDialog::OnSelectBreakpoint()
{
    const int r = SelectedRow();
    {
        // Showing the row's type is not a choice by the user. The blocker leaves the one explicit
        // OnTypeChanged call below, which runs whether or not the index changed.
        const QSignalBlocker blocker(type_);
        // The row's type serves directly as the combo index and is cast back in OnTypeChanged, so
        // the items must stay in the order of BreakpointType.
        type_->setCurrentIndex(r < 0 ? 0 : manager_.Rows().Row(r).type);
    }
    removeButton_->setEnabled(r >= 0);
    editCodeButton_->setEnabled(r >= 0);
    removeAllButton_->setEnabled(list_->count() > 0);
    OnTypeChanged();
}

// Runs for a new type and also for each newly selected row, in which case the manager is handed
// the type the row already has.
void BreakpointsDialog::OnTypeChanged()
{
    const int r = SelectedRow();
    if (r < 0) {
        countLabel_->hide();
        count_->hide();
        enable_->setEnabled(false);
        hardware_->setEnabled(false);
        return;
    }
    const auto type = static_cast<debugger::BreakpointType>(type_->currentIndex());
    const debugger::Placement placed = manager_.SetRowType(r, type);
    if (placed != debugger::Placement::kPlaced)
        shell::AppMessageBox(PlacementRefusalText(placed), platform::kMsgIconWarning);
    // The mode and the row are read after SetRowType, because a refused type can leave the row
    // disabled and the controls must show that.
    const int mode = manager_.CheckBoxMode(r);
    const debugger::BreakpointRow row = manager_.Rows().Row(r);
    countLabel_->setVisible(row.type == debugger::kCountTrigger);
    count_->setVisible(row.type == debugger::kCountTrigger);
    count_->setText(QString::number(row.HitsLeft()));
    ShowCheckBoxes(mode, row);
    // The type and the hits left are part of the list text, so it has to be rebuilt.
    FillList();
}

// Mode 0 greys out Enable and shows it unchecked whatever the row says. Only mode 1 lets the user
// change the hardware flag; in other modes the box still shows the row's value.
void BreakpointsDialog::ShowCheckBoxes(int mode, const debugger::BreakpointRow& row)
{
    enable_->setEnabled(mode != 0);
    enable_->setChecked(mode != 0 && row.enabled);
    hardware_->setEnabled(mode == 1);
    hardware_->setChecked(row.hardware);
}

void BreakpointsDialog::OnEnable()
{
    if (const int r = SelectedRow(); r >= 0) {
        manager_.SetRowEnabled(r, enable_->isChecked());
        // Shows what the table holds after the call, so the box falls back if the row did not take
        // the new state.
        enable_->setChecked(manager_.Rows().Row(r).enabled);
    }
    FillList();
}

void BreakpointsDialog::OnUseHardware()
{
    if (const int r = SelectedRow(); r >= 0)
        manager_.SetRowHardware(r, hardware_->isChecked());
    FillList();
}

void BreakpointsDialog::OnCountEdited(const QString& text)
{
    const int r = SelectedRow();
    if (r < 0)
        return;
    bool number = false;
    const int count = text.toInt(&number);
    const int current = manager_.Rows().Row(r).HitsLeft();
    // A text with the same value is left as typed: with 5 hits left, "05" stays in the field.
    if (number && count == current)
        return;
    // Text that is no number, such as an emptied field, and counts the manager refuses both put
    // the old count back. With 5 hits left, typing 1 over it shows 5 again. This runs at each
    // keystroke, so every prefix of a longer number must be accepted too.
    if (number && manager_.SetRowCount(r, count))
        FillList();
    else
        count_->setText(QString::number(current));
}

void BreakpointsDialog::OnRemove()
{
    if (const int r = SelectedRow(); r >= 0)
        manager_.RemoveRow(r);
    FillList();
    // FillList blocks the list's signals, so the controls are brought to the newly selected row by
    // hand.
    OnSelectBreakpoint();
}

void BreakpointsDialog::OnRemoveAll()
{
    // The callback must empty the manager's table itself; the dialog only reads the result back.
    removeAll_();
    FillList();
    OnSelectBreakpoint();
}

void BreakpointsDialog::OnEditCode()
{
    const int r = SelectedRow();
    if (r < 0)
        return;
    const debugger::BreakpointRows rows = manager_.Rows();
    // Path and line are stored by value, so they outlast the local table copy and can be read
    // after the dialog closes.
    editCode_ = BreakpointLocation{rows.PathOf(rows.Row(r)), rows.Row(r).line};
    accept();
}

void OpenBreakpointsDialog(QWidget* parent, debugger::BreakpointManager& manager, std::function<void()> removeAll,
                           const std::function<void(const BreakpointLocation&)>& gotoLine)
{
    BreakpointsDialog dialog(parent, manager, std::move(removeAll));
    dialog.exec();
    // Runs after exec() has returned, so the jump to the line does not happen under the modal
    // loop.
    if (dialog.EditCodeTarget())
        gotoLine(*dialog.EditCodeTarget());
}

} // namespace views
