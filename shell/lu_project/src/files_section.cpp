/*
 * Finds where audio entries belong in a script and builds the text to put there.
 * FindFilesSectionLine scans line by line and returns a 1-based line, and AudioFilesInsertion uses
 * its result to decide whether a header must come along.
 */
#include "lu_project/files_section.h"

#include "platform/no_case.h"

namespace shell {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view head)
{
    return text.size() >= head.size() && platform::EqualsNoCase(text.substr(0, head.size()), head);
}

} // namespace

FilesSectionLine FindFilesSectionLine(std::string_view script)
{
    FilesSectionLine place;
    int number = 0;
    for (size_t start = 0; start < script.size();) {
        size_t end = script.find('\n', start);
        if (end == std::string_view::npos)
            end = script.size();
        std::string_view line = script.substr(start, end - start);
        start = end + 1;
        ++number;
        // Without a ';' find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find(';'));
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos)
            continue;
        line.remove_prefix(first);
        // A later [Key] overwrites an earlier one; with neither header the line stays 0.
        if (StartsWithNoCase(line, "[Key]"))
            place.line = number;
        if (StartsWithNoCase(line, "[files]")) {
            place.found = true;
            // Entries go right below the header.
            place.line = number + 1;
            return place;
        }
    }
    return place;
}

std::string AudioFilesInsertion(const FilesSectionLine& place, std::string_view entries)
{
    if (place.found)
        return std::string(entries);
    return "[files]\r" + std::string(entries) + "\r";
}

} // namespace shell
