/*
 * Splits a newline-separated template string into seven fields in a fixed order, matches paths
 * against the filter extension and turns that extension into a file pattern.
 */
#include "ide_core/doc_template_string.h"

#include "paths/path_parts.h"

#include <array>
#include <cctype>

namespace shell {

DocTemplateString ParseDocTemplateString(std::string_view text)
{
    DocTemplateString fields;
    const std::array<std::string*, 7> order = {&fields.windowTitle, &fields.docName, &fields.fileNewName,
                                               &fields.filterName, &fields.filterExt, &fields.regFileTypeId,
                                               &fields.regFileTypeName};
    size_t index = 0;
    size_t start = 0;
    // Missing trailing fields stay empty and text after a seventh newline is dropped: "A\nB" sets
    // windowTitle to "A" and docName to "B" and leaves the other five empty.
    while (index < order.size()) {
        const size_t end = text.find('\n', start);
        *order[index++] = std::string(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return fields;
}

bool MatchesFilterExtension(std::string_view path, std::string_view filterExt)
{
    return !filterExt.empty() && HasExtension(path, {filterExt});
}

// ".ASM" gives "*.asm", and an empty extension gives "*".
std::string FilterPattern(std::string_view filterExt)
{
    std::string pattern = "*";
    for (char c : filterExt)
        pattern += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return pattern;
}

} // namespace shell
