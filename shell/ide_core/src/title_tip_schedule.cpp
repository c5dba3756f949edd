/*
 * Keeps one tip text waiting; idle calls show it and, once more than kShowTime has passed, ask to
 * hide it. A new post replaces a waiting text.
 */
#include "ide_core/title_tip_schedule.h"

namespace shell {

void TitleTipSchedule::Post(std::string text)
{
    waiting_ = std::move(text);
    pending_ = true;
}

TitleTipSchedule::Step TitleTipSchedule::OnIdle(Clock::time_point now)
{
    Step step;
    if (!pending_)
        return step;
    if (!waiting_.empty()) {
        step.show = std::move(waiting_);
        // A moved-from string need not be empty, and leftovers would be shown again.
        waiting_.clear();
        shownAt_ = now;
    } else if (now - shownAt_ > kShowTime) {
        step.hide = true;
        pending_ = false;
    }
    return step;
}

} // namespace shell
