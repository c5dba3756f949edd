/*
 * Routes a message to the presenter installed for the process, or to standard error when there is
 * none. The presenter sits in a shared slot behind a mutex; showing copies the pointer out under
 * the lock and calls it after release. Standard error cannot ask anyone, so that path answers with
 * the style's default button.
 */
#include "platform/message_box.h"

#include <cstdio>
#include <iterator>
#include <mutex>

namespace platform {
namespace {

// Guards only the installed presenter, never a message being shown.
std::mutex& PresenterLock()
{
    static std::mutex lock;
    return lock;
}

std::shared_ptr<MessagePresenter>& InstalledPresenter()
{
    static std::shared_ptr<MessagePresenter> presenter;
    return presenter;
}

} // namespace

MessageAnswer DefaultAnswer(unsigned style)
{
    // Rows are indexed by the button bits of the style; short rows are padded with their first
    // answer.
    static const MessageAnswer kButtons[][3] = {
        {kAnswerOk, kAnswerOk, kAnswerOk},          {kAnswerOk, kAnswerCancel, kAnswerOk},
        {kAnswerAbort, kAnswerRetry, kAnswerIgnore}, {kAnswerYes, kAnswerNo, kAnswerCancel},
        {kAnswerYes, kAnswerNo, kAnswerYes},         {kAnswerRetry, kAnswerCancel, kAnswerRetry},
    };
    static const unsigned kButtonCount[] = {1, 2, 3, 3, 2, 2};
    unsigned buttons = style & kMsgButtonMask;
    if (buttons >= std::size(kButtonCount))
        buttons = 0;
    // Buttons 4 with choice 1 gives kAnswerNo; choice 2 is past its two buttons and gives
    // kAnswerYes.
    unsigned choice = (style & kMsgDefMask) >> 8;
    // A default past the last button falls back to the first, as a message box does.
    if (choice >= kButtonCount[buttons])
        choice = 0;
    return kButtons[buttons][choice];
}

std::shared_ptr<MessagePresenter> SetMessagePresenter(std::shared_ptr<MessagePresenter> presenter)
{
    std::lock_guard<std::mutex> guard(PresenterLock());
    // The old presenter leaves through the parameter, so its destructor does not run under the
    // lock.
    InstalledPresenter().swap(presenter);
    return presenter;
}

MessageAnswer ShowMessage(std::string_view text, std::string_view caption, unsigned style)
{
    std::shared_ptr<MessagePresenter> presenter;
    {
        std::lock_guard<std::mutex> guard(PresenterLock());
        // This copy keeps the presenter alive if another thread replaces it during Show.
        presenter = InstalledPresenter();
    }
    if (presenter)
        return presenter->Show(text, caption, style);
    StandardErrorPresenter fallback;
    return fallback.Show(text, caption, style);
}

MessageAnswer StandardErrorPresenter::Show(std::string_view text, std::string_view caption,
                                           unsigned style)
{
    std::string line;
    if (!caption.empty())
        line.append(caption).append(": ");
    line.append(text).append("\n");
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    return DefaultAnswer(style);
}

} // namespace platform
