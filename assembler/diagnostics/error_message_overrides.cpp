// ERRINFO.MSG: a symbolic name on a line of its own, then the entry's text on
// a line that begins with a tab; a second tab line is shown as a note under
// the error, further tab lines are accepted and not shown.
#include "assembler/error_table.h"
#include "assembler/host_interfaces.h"
#include "assembler/text_format.h"

#include "platform/message_box.h"
#include "platform/regular_file.h"

#include <string>
#include <vector>

namespace assembler {

namespace {

struct FileLine {
    std::string_view text;
    bool terminated; // a line end followed it
};

std::vector<FileLine> SplitLines(std::string_view bytes)
{
    std::vector<FileLine> lines;
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines.push_back({bytes.substr(start, i - start), true});
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.push_back({bytes.substr(start), false});
    return lines;
}

bool IsTabLine(const FileLine& line) { return !line.text.empty() && line.text[0] == '\t'; }

std::string_view TrimTrailingBlanks(std::string_view text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace

void LoadErrorMessageOverrides(ErrorTable& table, const std::filesystem::path& programFolder,
                               AsmMessageBox& messageBox)
{
    table.ClearOverrides();
    const std::optional<std::string> bytes = platform::ReadRegularFile(programFolder / "ERRINFO.MSG");
    if (!bytes)
        return;
    const std::vector<FileLine> lines = SplitLines(*bytes);

    auto fail = [&](size_t at) {
        messageBox.Show(FormatText("Line %d error, %s", {static_cast<int>(at + 1), lines[at].text}),
                        platform::kMsgIconQuestion);
    };
    for (size_t i = 0; i < lines.size();) {
        if (lines[i].text.empty()) {
            ++i;
            continue;
        }
        int index = ErrorTable::FindByName(TrimTrailingBlanks(lines[i].text));
        if (index < 0 || i + 1 >= lines.size())
            return fail(i);
        if (!IsTabLine(lines[i + 1]))
            return fail(i + 1);
        size_t end = i + 1;
        while (end < lines.size() && IsTabLine(lines[end])) {
            if (!lines[end].terminated)
                return fail(end);
            ++end;
        }
        std::string_view second = end - i > 2 ? lines[i + 2].text.substr(1) : std::string_view();
        // An override whose conversions differ from the built-in text is not taken.
        table.SetOverride(index, lines[i + 1].text.substr(1), second);
        i = end;
    }
}

} // namespace assembler
