// The system register bar's value edit: takes binary or hexadecimal digits
// by its mode and paints its text in its highlight colour (a binary byte:
// only the masked bits).
#pragma once

#include <QLineEdit>

#include "system_register_bar/register_value_edit_rules.h"

#include <cstdint>

namespace views {

class CRegisterValueEdit : public QLineEdit {
public:
    CRegisterValueEdit(int mode, std::uint32_t registerNumber, std::uint32_t mask, QWidget* parent);

    void SetHighlight(std::uint32_t colour);
    std::uint32_t Highlight() const { return colour_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<ValueEditRun> Runs() const;
    void ApplyTextColour();

    int mode_;
    std::uint32_t register_;
    std::uint32_t mask_;
    std::uint32_t colour_ = 0;
};

} // namespace views
