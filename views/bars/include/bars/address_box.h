// AddressBox: the caption strip of a tabbed bar of the address style: the
// address shown, and an editable drop-down whose texts go to the service
// that shows an address in the memory view. A text typed there that
// showed an address enters the history; choosing an entry shows it again.
#pragma once

#include "bars/address_history.h"

#include <QWidget>

#include <functional>
#include <string>

class QComboBox;
class QLabel;

namespace views {

class AddressBox : public QWidget {
public:
    // False when the text (code page 936) names no address.
    using ShowAddress = std::function<bool(const std::string& text)>;

    // `shown` runs after a chosen entry showed its address.
    AddressBox(QWidget* parent, std::function<void()> shown);

    // The shell's service; until it is set no text resolves.
    void SetShowAddress(ShowAddress show) { show_ = std::move(show); }
    // kUnknownAddress shows "????".
    void SetShownAddress(std::uint32_t address);
    std::uint32_t ShownAddress() const { return address_; }

    QComboBox& Combo() const { return *combo_; }
    QLabel& Label() const { return *label_; }
    const AddressHistory& History() const { return history_; }

private:
    bool Show(const QString& text) const;
    void OnEdited(const QString& text);

    QLabel* label_;
    QComboBox* combo_;
    AddressHistory history_;
    ShowAddress show_;
    std::function<void()> shown_;
    std::uint32_t address_ = kUnknownAddress;
};

} // namespace views
