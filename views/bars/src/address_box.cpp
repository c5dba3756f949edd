#include "bars/address_box.h"

#include "editor/code_page_936.h"
#include "line_views/debug_view_font.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace views {

AddressBox::AddressBox(QWidget* parent, std::function<void()> shown) : QWidget(parent), shown_(std::move(shown))
{
    const QFont font = DebugViewFont();
    label_ = new QLabel(this);
    label_->setFont(font);
    // Six cells: the longest address and a margin.
    label_->setMinimumWidth(QFontMetrics(font).averageCharWidth() * 6);
    combo_ = new QComboBox(this);
    combo_->setObjectName(QStringLiteral("address_box"));
    combo_->setFont(font);
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    // The history fills only with texts that showed an address; no
    // completion puts others in the field.
    combo_->setCompleter(nullptr);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 0, 0);
    layout->addWidget(label_);
    layout->addWidget(combo_, 1);
    SetShownAddress(kUnknownAddress);

    connect(combo_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) { OnEdited(text); });
    connect(combo_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && Show(combo_->itemText(index)) && shown_)
            shown_();
    });
}

void AddressBox::SetShownAddress(std::uint32_t address)
{
    address_ = address;
    label_->setText(QString::fromStdString(ShownAddressLabel(address)));
}

bool AddressBox::Show(const QString& text) const
{
    return show_ && show_(editor::EncodeCodePage936(text));
}

void AddressBox::OnEdited(const QString& text)
{
    if (!Show(text) || !history_.Add(editor::EncodeCodePage936(text)))
        return;
    // The list changes under the text being typed; the text stays as it is.
    QLineEdit& field = *combo_->lineEdit();
    const int cursor = field.cursorPosition();
    const QSignalBlocker block(combo_);
    combo_->clear();
    for (const std::string& entry : history_.Entries())
        combo_->addItem(editor::DecodeCodePage936(entry));
    combo_->setEditText(text);
    field.setCursorPosition(cursor);
}

} // namespace views
