/*
 * Cuts slash-separated target lists into items and writes them as counted code.
 * AppendListedTargets takes off the brackets and has AppendCountedTargets encode what lies
 * between. ListItems only returns views into the caller's text, which must outlive them.
 */
#include "commands/target_lists.h"

#include "commands/encoded_command.h"
#include "commands/name_lookups.h"
#include "compiler/compile_context.h"

#include <algorithm>

namespace lubrik {
namespace {

// The longest list a switching command takes.
constexpr size_t kMaxTargets = 16;

} // namespace

std::vector<std::string_view> ListItems(std::string_view list)
{
    std::vector<std::string_view> items;
    // One allocation: a list holds at most one item more than it has slashes.
    items.reserve(static_cast<size_t>(std::count(list.begin(), list.end(), '/')) + 1);
    while (!list.empty()) {
        size_t slash = list.find('/');
        if (slash != 0)
            items.push_back(list.substr(0, slash));
        list = slash == std::string_view::npos ? std::string_view() : list.substr(slash + 1);
    }
    return items;
}

std::optional<size_t> AppendCountedTargets(std::string_view items, std::string& text)
{
    // Built in place: no list of codes to gather and copy again.
    const size_t countAt = text.size();
    // The count is known only after the loop, so a zero byte holds its place behind whatever the
    // text already holds. "A//B" ends as 2, the code of A, '@', the code of B, '@'.
    text.push_back('\0');
    size_t count = 0;
    while (!items.empty()) {
        const size_t slash = items.find('/');
        if (slash != 0) {
            if (!AppendTargetCode(items.substr(0, slash), text))
                return std::nullopt;
            text.push_back('@');
            ++count;
        }
        items = slash == std::string_view::npos ? std::string_view() : items.substr(slash + 1);
    }
    text[countAt] = Byte(static_cast<int>(count));
    return count;
}

bool AppendListedTargets(int line, std::string_view command, std::string_view list, std::string& text)
{
    size_t close = list.find(']');
    if (list.empty() || list[0] != '[' || close == std::string_view::npos)
        return false;
    // With '[' at 0, close is at least 1 and close - 1 cannot wrap: "[A/B]" gives substr(1, 3),
    // "A/B".
    const std::optional<size_t> count = AppendCountedTargets(list.substr(1, close - 1), text);
    if (!count || *count == 0)
        return false;
    // Tested after encoding, so a list with an unresolved target has already failed without
    // LU0095.
    if (*count > kMaxTargets) {
        ReportCompileError(line,
                           "error LU0095:Maximum 17 paths are available in command \"" + std::string(command) + "\".");
        return false;
    }
    return true;
}

} // namespace lubrik
