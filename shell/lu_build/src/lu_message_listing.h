// The Lu messages as the Build pane lists them after a translation, and as
// the "e" switch prints them.
#pragma once

#include "app/console_host.h"
#include "build_messages/build_message_list.h"

#include <string>
#include <string_view>

namespace shell {

// One location line per message.
std::string LuLocationLines(const CBuildMessageList& list);
// Nothing for an empty list; else the header line with the first message's
// file, "Compile ...", the location lines and the counts line: each line to
// `line`, a message as a Located line that leads to its place.
void EachLuListingLine(const CBuildMessageList& list, const BuildPaneSink& line);
// That listing as text, a line each.
std::string ListLuMessages(const CBuildMessageList& list);
// The Lu error list so listed on standard output, the Build pane of a run
// without windows.
void PrintLuMessages();
// After a translation with errors ("e"): the location lines of the Lu error
// list and the summary "%s - %d error(s), %d warning(s)" with the source and
// the compile's count, which may exceed the listed messages.
void PrintLuTranslationErrors(std::string_view source, int errorCount);

} // namespace shell
