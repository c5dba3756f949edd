#include "lu_message_listing.h"

#include "build_messages/location_line.h"
#include "build_messages/lu_message_lists.h"

#include <cstdio>

namespace shell {
namespace {

std::string CountsLine(std::string_view file, size_t errors)
{
    return std::string(file) + " - " + std::to_string(errors) + " error(s), 0 warning(s)\n";
}

void Print(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

} // namespace

std::string LuLocationLines(const CBuildMessageList& list)
{
    std::string lines;
    for (size_t i = 0; i < list.GetCount(); ++i) {
        const CBuildMessage& message = list.GetMessageAt(i);
        lines += LocationLine(message.file, message.line, message.text) + "\n";
    }
    return lines;
}

std::string ListLuMessages(const CBuildMessageList& list)
{
    if (list.IsEmpty())
        return {};
    const std::string& file = list.GetMessageAt(0).file;
    std::string text = "----------------------------" + file + "----------------------------\n";
    text += "Compile ...\n";
    text += LuLocationLines(list);
    // The pane's counts take every listed message as an error.
    return text + CountsLine(file, list.GetCount());
}

void PrintLuMessages()
{
    Print(ListLuMessages(LuErrorList()));
}

void PrintLuTranslationErrors(std::string_view source, int errorCount)
{
    Print(LuLocationLines(LuErrorList()) + CountsLine(source, static_cast<size_t>(errorCount)));
}

} // namespace shell
