// The Clock Control dialog: the emulator's clock range and a three-digit
// value, with the resulting frequency as text. Control ids are object names.
#pragma once

#include <QDialog>

#include <string>

class QButtonGroup;
class QLabel;
class QLineEdit;

namespace views {

// The clock range (-1 none, 0 stop, 1..4 the ranges) and value; value 0: none set yet.
struct ClockSetting {
    int range = -1;
    int value = 0;
};

// "Clock select : ..." for a range and value; empty for an unknown range.
std::string ClockSelectText(int range, int value);

class ClockControlDialog : public QDialog {
public:
    ClockControlDialog(QWidget* parent, const ClockSetting& stored);
    ClockSetting Result() const;

    void accept() override;

private:
    void UpdateClockText();

    QButtonGroup* ranges_;
    QLineEdit* value_;
    QLabel* clockText_;
};

// Runs the dialog on `stored`: 1 on OK (the values stored), 0 on Cancel.
int RunClockControlDialog(QWidget* parent, ClockSetting& stored);

} // namespace views
