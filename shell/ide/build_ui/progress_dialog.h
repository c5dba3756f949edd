// CProgressDlg: the modeless general progress window, created at start-up.
// Nothing in the program starts it yet; it shows a bar and "N %" (or a
// text of the caller's) for a position out of a total.
#pragma once

#include <QDialog>

#include <optional>

class QLabel;
class QProgressBar;

namespace shell {

class CProgressDlg : public QDialog {
public:
    explicit CProgressDlg(QWidget* owner);

    // Shows the window at 0 with the text and caption ("0 %", "Progress").
    void StartProgress(int total, const QString& text = QStringLiteral("0 %"),
                       const QString& caption = QStringLiteral("Progress"));
    // The bar at `position`; the text is `text` or the percentage.
    void StepProgress(int position, const std::optional<QString>& text = std::nullopt);
    void HideProgress() { hide(); }

    QString Text() const;
    int Value() const;

private:
    QProgressBar* bar_;
    QLabel* text_;
    int total_ = 0;
};

} // namespace shell
