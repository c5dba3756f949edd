/*
 * Shows a message in a read-only box sized to fit the text, with a check box whose state outlives
 * the dialog. Each toggle goes straight to a flag shared by the whole program, which
 * MailMessageRequested reads and the next dialog starts from.
 */
#include "dormant/message_mail_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <atomic>

namespace dormant {
namespace {

// Atomic, so that it can be read on a thread other than the dialog's.
std::atomic<bool> mailRequested{false};

// The text's size: its widest line by the line count. Measured line by
// line, so a proportional font fits too.
QSize TextExtent(const QString& text, const QFontMetrics& metrics)
{
    // An empty text still gives one empty line, so the height is never zero lines.
    const QStringList lines = text.split('\n');
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return {widest, int(lines.size()) * metrics.lineSpacing()};
}

} // namespace

bool MailMessageRequested()
{
    return mailRequested;
}

MessageMailDialog::MessageMailDialog(const QString& text, const QString& caption, QWidget* parent) : QDialog(parent)
{
    setObjectName("dialog211");
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    text_ = new QPlainTextEdit(text, this);
    text_->setObjectName("edit1342");
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QSize extent = TextExtent(text, text_->fontMetrics());
    // Frame and document margin count on both sides, plus 8 spare pixels: a frame of 1 and a
    // margin of 4 add 2 + 8 + 8 = 18. The scroll bars are off, so a box too small would hide text.
    const int frame = 2 * text_->frameWidth() + 2 * int(text_->document()->documentMargin()) + 8;
    text_->setFixedSize(extent.width() + frame, extent.height() + frame);
    mail_ = new QCheckBox("Mail this message to the maker", this);
    mail_->setObjectName("check1344");
    // Set before the connection, so restoring the state does not run the handler.
    mail_->setChecked(mailRequested);
    connect(mail_, &QCheckBox::toggled, this, [](bool on) { mailRequested = on; });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(text_);
    layout->addWidget(mail_, 0, Qt::AlignHCenter);
    layout->addWidget(buttons, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int RunMessageMailDialog(const QString& text, const QString& caption)
{
    MessageMailDialog dialog(text, caption);
    // Closing without OK, as with Escape, gives 2; a changed tick has been stored by then either
    // way.
    return dialog.exec() == QDialog::Accepted ? 1 : 2;
}

} // namespace dormant
