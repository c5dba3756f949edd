/*
 * Shows a bar and a line of text for a position out of a total; StartProgress has to come first,
 * since StepProgress computes its percentage from the total stored there.
 */
#include "ide/build_ui/progress_dialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace shell {

CProgressDlg::CProgressDlg(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Progress"));
    setModal(false);
    setAttribute(Qt::WA_ShowWithoutActivating);
    bar_ = new QProgressBar;
    bar_->setTextVisible(false);
    text_ = new QLabel;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar_);
    layout->addWidget(text_);
}

void CProgressDlg::StartProgress(int total, const QString& text, const QString& caption)
{
    total_ = total;
    bar_->setRange(0, 100);
    bar_->setValue(0);
    text_->setText(text);
    setWindowTitle(caption);
    show();
}

// The percentage is cut to a whole number: position 1 of 3 gives 33. The product is computed in
// long long because a 32-bit int would overflow for positions above 21,474,836.
void CProgressDlg::StepProgress(int position, const std::optional<QString>& text)
{
    // A total of 0 has no percentage: the bar stays empty.
    const int percent = total_ > 0 ? static_cast<int>(static_cast<long long>(position) * 100 / total_) : 0;
    bar_->setValue(std::clamp(percent, 0, 100));
    text_->setText(text.value_or(QStringLiteral("%1 %").arg(percent)));
}

QString CProgressDlg::Text() const { return text_->text(); }
int CProgressDlg::Value() const { return bar_->value(); }

} // namespace shell
