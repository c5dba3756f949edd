#include "reader/source_reader.h"
#include "reader/line_preparation.h"

#include "checks/locate_label_names.h"

#include "platform/paths.h"
#include "platform/regular_file.h"

#include <new>
#include <optional>

namespace lubrik {
namespace {

constexpr std::string_view kIncludePrefix = "<INCLUDE";

bool IsIncludeLine(std::string_view line)
{
    // The first byte alone rules out almost every line.
    return !line.empty() && line.front() == '<' && line.starts_with(kIncludePrefix);
}

} // namespace

// The prepared line, or false when it is empty or illegal (reported).
bool SourceReader::PrepareAndCheck(std::string& line, int number, int& column)
{
    PrepareLine(line, column);
    size_t illegal = FindIllegalCharacter(line);
    if (illegal != std::string::npos) {
        errors_.push_back({number, "error LU0056: Illegal token \"" + line.substr(illegal) + "\"."});
        return false;
    }
    return !line.empty();
}

void SourceReader::Read(std::string_view text, std::vector<SourceLine>& block, size_t blockLines,
                        const BlockSink& sink)
{
    int number = 0;
    // Every prepared line is copied, on the reading thread, so that the
    // commands can view their words in it without copies of their own.
    auto take = [&](std::string_view prepared, int column) {
        if (IsIncludeLine(prepared))
            ReadIncludeLine(prepared, number, block);
        else
            block.push_back({kept_.Keep(prepared), number, column, HoldsLocateMarker(prepared)});
        if (block.size() >= blockLines)
            sink(block);
    };
    std::string line; // one buffer for every line that needs changing: a line costs no allocation of its own
    ForEachLine(text, [&](std::string_view raw) {
        ++number;
        if (raw.size() > kMaxLineLength) {
            errors_.push_back({number, "error LU0008: Failed to parse LU file: maximum 1000 characters each line."});
            return;
        }
        int column = 1;
        if (std::optional<std::string_view> inPlace = PrepareInPlace(raw, column)) {
            if (!inPlace->empty())
                take(*inPlace, column);
            return;
        }
        ExpandTabs(raw, line);
        if (PrepareAndCheck(line, number, column))
            take(line, column);
    });
}

void SourceReader::ReadIncludeLine(std::string_view line, int number, std::vector<SourceLine>& block)
{
    std::string_view rest = line.substr(kIncludePrefix.size());
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
    size_t close = rest.find('>');
    if (close == std::string_view::npos) {
        errors_.push_back({number, "error LU0003:Expected syntax: <INCLUDE filename>."});
        return;
    }
    std::string name(rest.substr(0, close));

    // The name arrives upper-cased; the resolver finds the file as it is spelled on disk.
    std::optional<std::string> content;
    try {
        content = platform::ReadRegularFile(platform::ResolveUserPath(name, baseFolder_));
        if (!content) {
            errors_.push_back(
                {number, "error LU0004: Failed to read file: \"" + name + "\" does not exist or can not be opened."});
            return;
        }
    } catch (const std::bad_alloc&) {
        errors_.push_back(
            {number, "error LU0005: Out of memory: no enough space to load include file \"" + name + "\"."});
        return;
    }

    // Included lines keep their tabs and have no length limit here; an
    // include line inside them stays an ordinary line.
    std::string included;
    ForEachLine(*content, [&](std::string_view raw) {
        included.assign(raw);
        int column = 1;
        if (PrepareAndCheck(included, number, column))
            block.push_back({kept_.Keep(included), number, 1, HoldsLocateMarker(included)});
    });
}

} // namespace lubrik
