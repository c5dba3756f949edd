/*
 * Shows a data breakpoint and its two-term condition, and gives the edited values back through
 * Result. Most values live in the widgets until Result reads them; the address is the exception,
 * as settings_ follows it with each accepted edit. The edit handlers rewrite text they cannot use,
 * so the fields show what will be returned. The choice of link decides whether the second term's
 * operator and value can be edited.
 */
#include "ide/tools/register_break_dialog.h"

#include "dialogs/ok_cancel_buttons.h"
#include "editor/hex_edit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace shell {
namespace {

// Gives upper-case digits without prefix or padding: 10 becomes "A" and 255 becomes "FF".
QString Hex(unsigned value) { return QString::number(value, 16).toUpper(); }

template <size_t N> QComboBox* List(const std::array<const char*, N>& words, int selected)
{
    // Created without a parent; it gets one when the layout holding it is installed on a widget.
    auto* list = new QComboBox;
    for (const char* word : words)
        list->addItem(QString::fromLatin1(word));
    list->setCurrentIndex(selected);
    return list;
}

template <size_t N>
QButtonGroup* Radios(QWidget& owner, QHBoxLayout& row, const std::array<const char*, N>& words, int checked)
{
    auto* group = new QButtonGroup(&owner);
    for (size_t i = 0; i < N; ++i) {
        auto* button = new QRadioButton(QString::fromLatin1(words[i]));
        // The button's id is its index in the word list, so checkedId later returns the settings
        // value directly.
        group->addButton(button, static_cast<int>(i));
        row.addWidget(button);
    }
    // An index outside the list finds no button and leaves the group with nothing checked, a case
    // Result allows for.
    if (QAbstractButton* button = group->button(checked))
        button->setChecked(true);
    return group;
}

} // namespace

RegisterBreakDialog::RegisterBreakDialog(QWidget* owner, const RegisterBreakSettings& settings, unsigned spaceFilter)
    : QDialog(owner), settings_(settings)
{
    setWindowTitle(QStringLiteral("Register Breakpoints"));
    // A space the filter does not allow becomes the lowest allowed one.
    if ((spaceFilter & (1u << settings_.space)) == 0)
        for (int space = 0; space < 3; ++space)
            if (spaceFilter & (1u << space)) {
                // With filter 6 and space 0, bit 0 is clear, so the loop skips space 0 and takes
                // space 1; the break keeps space 2 from replacing it.
                settings_.space = space;
                break;
            }

    auto* spaceRow = new QHBoxLayout;
    spaces_ = Radios(*this, *spaceRow, kBreakSpaces, settings_.space);
    for (int space = 0; space < 3; ++space)
        spaces_->button(space)->setEnabled((spaceFilter & (1u << space)) != 0);
    auto* accessRow = new QHBoxLayout;
    accesses_ = Radios(*this, *accessRow, kBreakAccesses, settings_.access);
    enabled_ = new QCheckBox(QStringLiteral("Enable"));
    enabled_->setChecked(settings_.enabled);
    address_ = new editor::CHexEdit;
    address_->setText(Hex(settings_.address));
    // textEdited is emitted for the user's typing but not for setText, so the handlers can rewrite
    // their field without calling themselves again.
    connect(address_, &QLineEdit::textEdited, this, [this](const QString& text) { OnAddressEdited(text); });

    // This order fixes the meaning of the nibbles_ indices: 0 and 2 belong to the first term, 1
    // and 3 to the second. The grid below and Result rely on it.
    const std::array<unsigned, 4> nibbleValues = {settings_.filter1, settings_.filter2, settings_.value1, settings_.value2};
    for (size_t i = 0; i < nibbles_.size(); ++i) {
        nibbles_[i] = new editor::CHexEdit;
        nibbles_[i]->setText(Hex(nibbleValues[i]));
        nibbles_[i]->setMaximumWidth(40);
        editor::CHexEdit* field = nibbles_[i];
        connect(field, &QLineEdit::textEdited, this, [this, field] { OnNibbleEdited(*field); });
    }
    operator1_ = List(kBreakOperators, settings_.operator1);
    operator2_ = List(kBreakOperators, settings_.operator2);
    // A negative link has no list entry and is shown as kLinkThen, so pressing OK without touching
    // the list returns kLinkThen in its place.
    link_ = List(kBreakLinks, settings_.link < 0 ? kLinkThen : settings_.link);
    connect(link_, &QComboBox::currentIndexChanged, this, [this] { UpdateSecondTerm(); });

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("Space :")), 0, 0);
    form->addLayout(spaceRow, 0, 1, 1, 4);
    form->addWidget(new QLabel(QStringLiteral("Address :")), 1, 0);
    form->addWidget(address_, 1, 1, 1, 2);
    form->addWidget(enabled_, 1, 3, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("Access :")), 2, 0);
    form->addLayout(accessRow, 2, 1, 1, 4);
    auto* condition = new QGroupBox(QStringLiteral("Condition"));
    auto* terms = new QGridLayout(condition);
    terms->addWidget(new QLabel(QStringLiteral("Val_1 = Reg AND")), 0, 0);
    terms->addWidget(nibbles_[0], 0, 1);
    terms->addWidget(operator1_, 0, 2);
    terms->addWidget(nibbles_[2], 0, 3);
    terms->addWidget(link_, 1, 1, 1, 2);
    terms->addWidget(new QLabel(QStringLiteral("Val_2 = Reg AND")), 2, 0);
    terms->addWidget(nibbles_[1], 2, 1);
    terms->addWidget(operator2_, 2, 2);
    terms->addWidget(nibbles_[3], 2, 3);
    auto* warning = new QLabel(
        QStringLiteral("Warning : Enable the function, sometime,\n    maybe stop at fail address,\n    and become slower !!"));
    auto* buttons = NewOkCancelButtons(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(condition);
    layout->addWidget(warning);
    layout->addWidget(buttons);
    // The link was selected before its signal was connected, so the second term's initial state
    // has to be set by hand.
    UpdateSecondTerm();
}

void RegisterBreakDialog::OnAddressEdited(const QString& text)
{
    // settings_.address holds the last address that parsed. Text that does not parse is replaced
    // by it at once, while accepted text stays as typed.
    if (const std::optional<unsigned> address = ParseHexAddress(text.toStdString()))
        settings_.address = *address;
    else
        address_->setText(Hex(settings_.address));
}

void RegisterBreakDialog::OnNibbleEdited(editor::CHexEdit& field)
{
    // Converting to a value and back makes the field show exactly the number Result will read from
    // it. Since setText also moves the cursor to the end, typing continues there.
    field.setText(Hex(FourBitField(field.text().toStdString())));
}

void RegisterBreakDialog::UpdateSecondTerm()
{
    // Filter 2 stays editable whatever the link. The disabled operator and value keep their
    // contents, and Result still returns them.
    const bool used = link_->currentIndex() != kLinkThen;
    nibbles_[3]->setEnabled(used);
    operator2_->setEnabled(used);
}

RegisterBreakSettings RegisterBreakDialog::Result() const
{
    // Starting from the copy carries over the address, which is not read from its field here, and
    // any member without a widget.
    RegisterBreakSettings result = settings_;
    // checkedId is -1 when no button is checked; the maximum turns that into 0, the first entry.
    result.space = std::max(0, spaces_->checkedId());
    result.access = std::max(0, accesses_->checkedId());
    result.enabled = enabled_->isChecked();
    result.filter1 = FourBitField(nibbles_[0]->text().toStdString());
    result.filter2 = FourBitField(nibbles_[1]->text().toStdString());
    result.value1 = FourBitField(nibbles_[2]->text().toStdString());
    result.value2 = FourBitField(nibbles_[3]->text().toStdString());
    result.operator1 = operator1_->currentIndex();
    result.operator2 = operator2_->currentIndex();
    result.link = link_->currentIndex();
    return result;
}

} // namespace shell
