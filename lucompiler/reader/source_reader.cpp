// CCompiler::ReadSource: the script text into the list of prepared source
// lines, with <INCLUDE name> lines replaced by the lines of their file.
#include "compiler/compiler.h"
#include "output/line_end_count.h"
#include "reader/line_preparation.h"

#include "platform/large_pages.h"
#include "platform/paths.h"
#include "platform/regular_file.h"

#include <new>
#include <system_error>

namespace lubrik {
namespace {

constexpr std::string_view kIncludePrefix = "<INCLUDE";

bool IsIncludeLine(std::string_view line)
{
    // The first byte alone rules out almost every line.
    return !line.empty() && line.front() == '<' && line.starts_with(kIncludePrefix);
}

// The prepared line, or nothing when it is empty or illegal (reported).
bool PrepareAndCheck(CCompiler& compiler, std::string& line, int number, int& column)
{
    PrepareLine(line, column);
    size_t illegal = FindIllegalCharacter(line);
    if (illegal != std::string::npos) {
        compiler.ReportError(number, "error LU0056: Illegal token \"" + line.substr(illegal) + "\".");
        return false;
    }
    return !line.empty();
}

} // namespace

void CCompiler::AppendSourceLine(std::string_view line, int number, int column)
{
    sourceLines_.push_back({sourceText_.Keep(line), number, column});
}

void CCompiler::FreeSourceLines()
{
    std::vector<SourceLine>().swap(sourceLines_);
    sourceText_.Clear();
}

int CCompiler::ReadSource(std::string_view sourceText)
{
    // One record a line, made once: a long script never copies the list to grow it.
    sourceLines_.reserve(sourceLines_.size() + CountLineEnds(sourceText.data(), sourceText.data() + sourceText.size()) + 1);
    // Almost every line fills a record: they are backed in one call, not a fault a page.
    platform::PopulatePages(sourceLines_.data() + sourceLines_.size(),
                            (sourceLines_.capacity() - sourceLines_.size()) * sizeof(SourceLine));
    int number = 0;
    // A prepared line is kept as a view of the script when preparing changed
    // none of its bytes, else as a copy.
    auto take = [&](std::string_view prepared, int column, bool inScript) {
        if (IsIncludeLine(prepared))
            ReadIncludeLine(prepared, number);
        else
            sourceLines_.push_back({inScript ? prepared : sourceText_.Keep(prepared), number, column});
    };
    std::string line; // one buffer for every line that needs changing: a line costs no allocation of its own
    ForEachLine(sourceText, [&](std::string_view raw) {
        ++number;
        if (raw.size() > kMaxLineLength) {
            ReportError(number, "error LU0008: Failed to parse LU file: maximum 1000 characters each line.");
            return;
        }
        int column = 1;
        if (std::optional<std::string_view> inPlace = PrepareInPlace(raw, column)) {
            if (!inPlace->empty())
                take(*inPlace, column, true);
            return;
        }
        ExpandTabs(raw, line);
        if (PrepareAndCheck(*this, line, number, column))
            take(line, column, false);
    });
    return static_cast<int>(sourceLines_.size());
}

void CCompiler::ReadIncludeLine(std::string_view line, int number)
{
    std::string_view rest = line.substr(kIncludePrefix.size());
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
    size_t close = rest.find('>');
    if (close == std::string_view::npos) {
        ReportError(number, "error LU0003:Expected syntax: <INCLUDE filename>.");
        return;
    }
    std::string name(rest.substr(0, close));

    // The name arrives upper-cased; the resolver finds the file as it is spelled on disk.
    std::optional<std::string> content;
    try {
        content = platform::ReadRegularFile(platform::ResolveUserPath(name, baseFolder_));
        if (!content) {
            ReportError(number, "error LU0004: Failed to read file: \"" + name +
                                    "\" does not exist or can not be opened.");
            return;
        }
    } catch (const std::bad_alloc&) {
        ReportError(number, "error LU0005: Out of memory: no enough space to load include file \"" + name + "\".");
        return;
    }

    // Included lines keep their tabs and have no length limit here; an
    // include line inside them stays an ordinary line.
    std::string included;
    ForEachLine(*content, [&](std::string_view raw) {
        included.assign(raw);
        int column = 1;
        if (PrepareAndCheck(*this, included, number, column))
            AppendSourceLine(included, number, 1);
    });
}

} // namespace lubrik
