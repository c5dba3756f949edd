// CBuildProgressDlg: the modeless window that follows a build: the file and
// line being assembled, then the error and warning counts, with which it
// takes the keyboard and waits for "Ok", taking it back whenever a message
// box closes meanwhile and once the build's end has brought its first
// message's source forward. While a build runs on its worker, its first button
// reads "Stop"; either button hides the window and, during such a build,
// asks the build to stop.
#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QLabel;
class QPushButton;

namespace shell {

class CBuildProgressDlg : public QDialog {
public:
    // With a name the caption reads "<name> Assembly Developer Studio".
    explicit CBuildProgressDlg(QWidget* owner, const std::optional<std::string>& name = std::nullopt);

    // `stop` is asked when a button hides the window during a worker's build.
    void SetStopRequest(std::function<void()> stop) { stop_ = std::move(stop); }

    void ShowBuildProgress(bool onWorker);
    void SetBuildProgressFile(const QString& file);
    void SetBuildProgressLine(std::uint32_t line);
    void SetBuildProgressCounts(int errors, int warnings);
    void HideBuildProgress();
    // The build on the worker has ended: the first button reads "Ok" again.
    void BuildEnded();
    // While the counts wait for "Ok", the window has the keyboard.
    void TakeKeyboardWhileWaiting();

    QString FileText() const;
    QString LineText() const;
    QString ErrorText() const;
    QString WarningText() const;
    QPushButton& FirstButton() const { return *first_; }

protected:
    // While the counts wait for "Ok": a message box that closed.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QLabel* file_;
    QLabel* line_;
    QLabel* errors_;
    QLabel* warnings_;
    QPushButton* first_;
    std::function<void()> stop_;
    bool onWorker_ = false;
    bool countsShown_ = false;
};

} // namespace shell
