// The Lu messages as the Build pane lists them after a translation.
#pragma once

#include "build_messages/build_message_list.h"

#include <string>

namespace shell {

// Nothing for an empty list; else the header line with the first message's
// file, "Compile ...", one location line per message and the counts line.
std::string ListLuMessages(const CBuildMessageList& list);
// The Lu error list so listed on standard output, the Build pane of a run
// without windows.
void PrintLuMessages();

} // namespace shell
