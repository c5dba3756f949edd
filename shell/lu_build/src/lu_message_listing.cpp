/*
 * Turns the Lu error list into text in two layouts: bare location lines, and the Build pane's
 * listing with a banner and a closing count. EachLuListingLine hands the listing to a sink line by
 * line, and ListLuMessages uses it with a sink that joins the lines into one string for printing.
 */
#include "lu_message_listing.h"

#include "build_messages/location_line.h"
#include "build_messages/lu_message_lists.h"

#include <cstdio>

namespace shell {
namespace {

std::string CountsText(std::string_view file, size_t errors)
{
    return std::string(file) + " - " + std::to_string(errors) + " error(s), 0 warning(s)";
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

void EachLuListingLine(const CBuildMessageList& list, const BuildPaneSink& line)
{
    // An empty list gives no lines at all, neither banner nor count.
    if (list.IsEmpty())
        return;
    // The first message's file stands for the whole listing, in the banner and in the count.
    const std::string& file = list.GetMessageAt(0).file;
    line({BuildPaneLine::Plain, "----------------------------" + file + "----------------------------", {}, 0});
    line({BuildPaneLine::Plain, "Compile ...", {}, 0});
    for (size_t i = 0; i < list.GetCount(); ++i) {
        const CBuildMessage& message = list.GetMessageAt(i);
        line({BuildPaneLine::Located, message.text, message.file, message.line});
    }
    // The pane's counts take every listed message as an error.
    line({BuildPaneLine::Plain, CountsText(file, list.GetCount()), {}, 0});
}

std::string ListLuMessages(const CBuildMessageList& list)
{
    std::string text;
    EachLuListingLine(list, [&text](const BuildPaneLine& line) {
        // Located lines are formatted with their file and line number; plain ones carry just their
        // text.
        text += (line.kind == BuildPaneLine::Located
                     ? LocationLine(line.file, static_cast<uint32_t>(line.line), line.text)
                     : std::string(line.text)) + "\n";
    });
    return text;
}

void PrintLuMessages()
{
    Print(ListLuMessages(LuErrorList()));
}

// The summary uses the caller's count, not the list's size: 3 with an empty list still prints "3
// error(s)".
void PrintLuTranslationErrors(std::string_view source, int errorCount)
{
    Print(LuLocationLines(LuErrorList()) + CountsText(source, static_cast<size_t>(errorCount)) + "\n");
}

} // namespace shell
