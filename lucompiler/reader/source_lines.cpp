// CCompiler::ReadSource: the prepared lines of the script in one list, for
// the section splitter to walk.
#include "compiler/compiler.h"
#include "output/line_end_count.h"
#include "reader/source_reader.h"

#include "platform/large_pages.h"

#include <limits>

namespace lubrik {

void CCompiler::ReportReadErrors(const std::vector<SourceReader::Error>& errors, size_t at)
{
    std::vector<CTextItem> items;
    items.reserve(errors.size());
    for (const SourceReader::Error& error : errors)
        items.emplace_back(error.text, error.line, 0, 1);
    errors_.insert(errors_.begin() + static_cast<std::ptrdiff_t>(at), items.begin(), items.end());
    errorCount_ += static_cast<int>(errors.size());
}

void CCompiler::FreeSourceLines()
{
    std::vector<SourceLine>().swap(sourceLines_);
    // Commands may view the words of the lines.
    commands_.AdoptTexts(std::move(sourceText_));
    sourceText_.Clear();
}

int CCompiler::ReadSource(std::string_view sourceText)
{
    // One record a line, made once: a long script never copies the list to grow it.
    sourceLines_.reserve(sourceLines_.size() + CountLineEnds(sourceText.data(), sourceText.data() + sourceText.size()) + 1);
    // Almost every line fills a record: they are backed in one call, not a fault a page.
    platform::PopulatePages(sourceLines_.data() + sourceLines_.size(),
                            (sourceLines_.capacity() - sourceLines_.size()) * sizeof(SourceLine));
    SourceReader reader(baseFolder_, sourceText_);
    // All lines in one block, which is never handed on.
    reader.Read(sourceText, sourceLines_, std::numeric_limits<size_t>::max(), {});
    ReportReadErrors(reader.Errors(), errors_.size());
    return static_cast<int>(sourceLines_.size());
}

} // namespace lubrik
