/*
 * Creates both fields for each request, then fills one and hides and disables the other according
 * to the mode. Value picks the field by the same test on the mode, so the two tests must stay
 * alike.
 */
#include "dialogs/edit_value_dialog.h"

#include "dialogs/ok_cancel_buttons.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace shell {

EditValueDialog::EditValueDialog(QWidget* parent, const EditValueRequest& request)
    : QDialog(parent), mode_(request.mode), lineField_(new QLineEdit(this)),
      linesField_(new QPlainTextEdit(this))
{
    setWindowTitle(request.title.empty() ? QStringLiteral("Edit") : QString::fromStdString(request.title));
    lineField_->setObjectName("1005");
    linesField_->setObjectName("1004");
    const QString value = QString::fromStdString(request.value);
    if (mode_ <= 0) {
        lineField_->setText(value);
        // A negative mode other than this one acts as the plain one-line field.
        if (mode_ == kEditValueMasked)
            lineField_->setEchoMode(QLineEdit::Password);
        linesField_->hide();
        linesField_->setEnabled(false);
    } else {
        linesField_->setPlainText(value);
        lineField_->hide();
        lineField_->setEnabled(false);
        const int lines = mode_ >= 2 ? mode_ : 1;
        const QFontMetrics metrics(linesField_->font());
        // The document margin lies above and below the text, so it counts twice; without these
        // margins the last line would not fit whole. Mode 4 gives four line spacings plus the
        // margins, mode 1 a single one plus the same margins.
        const int margins = linesField_->contentsMargins().top() + linesField_->contentsMargins().bottom() +
                            2 * int(linesField_->document()->documentMargin());
        linesField_->setFixedHeight(lines * metrics.lineSpacing() + margins);
    }
    auto* buttons = NewOkCancelButtons(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lineField_);
    layout->addWidget(linesField_);
    layout->addWidget(buttons);
}

std::string EditValueDialog::Value() const
{
    return (mode_ <= 0 ? lineField_->text() : linesField_->toPlainText()).toStdString();
}

} // namespace shell
