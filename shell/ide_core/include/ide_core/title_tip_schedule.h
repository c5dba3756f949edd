// When the idle passes show and hide a text posted for the title tip: the
// next pass shows it, and the first pass more than 1000 ms later hides it.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace shell {

class TitleTipSchedule {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kShowTime{1000};

    // PostTitleTip: the text waits for the next idle pass.
    void Post(std::string text);

    struct Step {
        std::optional<std::string> show; // a text to show now
        bool hide = false;               // the shown tip goes
    };
    // A shown tip hides at the first pass a second after it appeared (at
    // once when it appeared longer ago); a pending text shows first.
    void ArmHide() { pending_ = true; }
    // One idle pass at `now`.
    Step OnIdle(Clock::time_point now);

    // A tip is waiting or shown and not hidden yet.
    bool Pending() const { return pending_; }

private:
    bool pending_ = false;
    std::string waiting_;
    Clock::time_point shownAt_{};
};

} // namespace shell
