// The Register Breakpoints dialog: the emulator's data breakpoint (space,
// address, access, on or off) and its condition on the register's value,
// edited on a copy of the settings that OK hands back.
#pragma once

#include "register_break/register_break_settings.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;

namespace editor {
class CHexEdit;
}

namespace shell {

class RegisterBreakDialog : public QDialog {
public:
    // `spaceFilter`: the spaces that may be chosen (bit 0 RAM, 1 I/O, 2 ROM).
    RegisterBreakDialog(QWidget* owner, const RegisterBreakSettings& settings, unsigned spaceFilter);

    // The settings as the dialog shows them.
    RegisterBreakSettings Result() const;

    editor::CHexEdit& AddressField() const { return *address_; }
    // Filter 1, filter 2, value 1, value 2.
    editor::CHexEdit& NibbleField(int index) const { return *nibbles_[static_cast<size_t>(index)]; }
    QComboBox& LinkList() const { return *link_; }

private:
    void OnAddressEdited(const QString& text);
    void OnNibbleEdited(editor::CHexEdit& field);
    void UpdateSecondTerm();

    RegisterBreakSettings settings_;
    QButtonGroup* spaces_;
    QButtonGroup* accesses_;
    QCheckBox* enabled_;
    editor::CHexEdit* address_;
    std::array<editor::CHexEdit*, 4> nibbles_{};
    QComboBox* operator1_;
    QComboBox* operator2_;
    QComboBox* link_;
};

} // namespace shell
