// The Lu build's error and warning lists, filled by the Lu compiler's
// callbacks and listed in the Build pane after a compile.
#pragma once

#include "build_messages/build_message_list.h"

namespace shell {

constexpr int kLuMessageListMaximum = 100;

CBuildMessageList& LuErrorList();
CBuildMessageList& LuWarningList();

} // namespace shell
