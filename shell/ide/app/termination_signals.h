// SIGTERM and SIGINT close the program the way its window's close does: the
// handler only notes the signal; the GUI thread runs `onSignal`.
#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace shell {

class TerminationSignals : public QObject {
public:
    explicit TerminationSignals(std::function<void()> onSignal);
    ~TerminationSignals() override;

private:
    std::function<void()> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace shell
