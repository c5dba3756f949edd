/*
 * Builds the caption of the message boxes from one version text shared by the whole process, with
 * a mutex around its reads and writes.
 */
#include "paths/app_message.h"

#include <mutex>

namespace shell {
namespace {

std::mutex& TitleLock()
{
    static std::mutex lock;
    return lock;
}

std::string& VersionText()
{
    static std::string version = "0.01";
    return version;
}

} // namespace

void SetApplicationVersion(std::string_view versionText)
{
    std::lock_guard<std::mutex> guard(TitleLock());
    VersionText() = versionText;
}

std::string ApplicationTitle()
{
    std::lock_guard<std::mutex> guard(TitleLock());
    return "Varlo Developer Studio [" + VersionText() + "]";
}

platform::MessageAnswer AppMessageBox(std::string_view text, unsigned style)
{
    // The title is a copy and its lock is already released here, so an open box doesn't block
    // SetApplicationVersion.
    return platform::ShowMessage(text, ApplicationTitle(), style);
}

void ShowSupportMessage(std::string_view text)
{
    AppMessageBox(std::string(text) + ", please contact Varlo for HELP !!!",
                  platform::kMsgOk | platform::kMsgIconQuestion);
}

} // namespace shell
