// The application's message box: every message of the program carries the
// application title as its caption.
#pragma once

#include "platform/message_box.h"

#include <string>
#include <string_view>

namespace shell {

// The version text shown in the title; "0.01" until the main frame sets it.
void SetApplicationVersion(std::string_view versionText);
// "Varlo Developer Studio [<version>]".
std::string ApplicationTitle();

platform::MessageAnswer AppMessageBox(std::string_view text, unsigned style = platform::kMsgOk);
// The text followed by ", please contact Varlo for HELP !!!", with the question icon.
void ShowSupportMessage(std::string_view text);

} // namespace shell
