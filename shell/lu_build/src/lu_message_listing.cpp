#include "lu_message_listing.h"

#include "build_messages/lu_message_lists.h"

#include <cstdio>

namespace shell {

std::string ListLuMessages(const CBuildMessageList& list)
{
    if (list.IsEmpty())
        return {};
    const std::string& file = list.GetMessageAt(0).file;
    std::string text = "----------------------------" + file + "----------------------------\n";
    text += "Compile ...\n";
    for (size_t i = 0; i < list.GetCount(); ++i) {
        const CBuildMessage& message = list.GetMessageAt(i);
        text += message.file + "(" + std::to_string(message.line) + ") : " + message.text + "\n";
    }
    // The pane's counts take every listed message as an error.
    text += file + " - " + std::to_string(list.GetCount()) + " error(s), 0 warning(s)\n";
    return text;
}

void PrintLuMessages()
{
    const std::string listing = ListLuMessages(LuErrorList());
    std::fwrite(listing.data(), 1, listing.size(), stdout);
    std::fflush(stdout);
}

} // namespace shell
