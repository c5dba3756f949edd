// The message dialog with a mail check box (dialog 211): a text sized to
// fit, a check box asking to mail the text to the maker, and OK. Nothing
// in the program opens it.
#pragma once

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;

namespace dormant {

// The check box's last state, kept for the application.
bool MailMessageRequested();

class MessageMailDialog : public QDialog {
public:
    MessageMailDialog(const QString& text, const QString& caption, QWidget* parent = nullptr);
    QCheckBox* MailCheck() const { return mail_; }
    QPlainTextEdit* Text() const { return text_; }

private:
    QPlainTextEdit* text_;
    QCheckBox* mail_;
};

int RunMessageMailDialog(const QString& text, const QString& caption);

} // namespace dormant
