// CTabHBarEdit: the tab bar's in-place editor of the cell under the cursor,
// a fixed-width overwrite editor of hexadecimal digits (hex_cell_edit.h).
// Up and Down move the bar's cursor, Tab right and Shift+Tab left.
#pragma once

#include <QLineEdit>

namespace views {

class CTabHBar;

class CTabHBarEdit : public QLineEdit {
public:
    CTabHBarEdit(CTabHBar& bar, QWidget* parent);

    // The digits of the cell.
    void SetDigits(int width) { width_ = width; }
    int Digits() const { return width_; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    CTabHBar& bar_;
    int width_ = 1;
};

} // namespace views
