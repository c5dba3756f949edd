// The welcome dialog (dialog 228): a welcome line, three texts and a check
// box asking not to show the read-me file again. Nothing in the program
// opens it.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;

namespace dormant {

class WelcomeDialog : public QDialog {
public:
    // With a product name the caption, the welcome line and the check box
    // name it.
    WelcomeDialog(const QString& productName, const QString (&texts)[3], QWidget* parent = nullptr);
    QLabel* WelcomeLine() const { return welcome_; }
    QLabel* TextField(int i) const { return texts_[i]; }
    QCheckBox* DontShowAgain() const { return check_; }

private:
    QLabel* welcome_;
    QLabel* texts_[3];
    QCheckBox* check_;
};

// The check box's state when the dialog closes.
bool RunWelcomeDialog(const QString (&texts)[3]);
bool RunWelcomeDialog(const QString& productName, const QString (&texts)[3]);

} // namespace dormant
