// CCompiler::ReadAndSplitSections: the script is read and prepared on a
// thread of its own while the sections take its lines. The outcome is that
// of ReadSource and then SplitSections: the reader's errors come before the
// sections', and no sound archive is unpacked before every include file
// has been read.
#include "compiler/compiler.h"
#include "output/line_end_count.h"
#include "reader/reading_thread.h"
#include "sections/section_split.h"

#include <optional>
#include <system_error>

namespace lubrik {

void CCompiler::ReadAndSplitSections(std::string_view sourceText)
{
    const size_t lineCount = CountLineEnds(sourceText.data(), sourceText.data() + sourceText.size()) + 1;
    SourceReader reader(baseFolder_, sourceText_);
    std::optional<ReadingThread> reading;
    try {
        reading.emplace(reader, sourceText, lineCount);
    } catch (const std::system_error&) {
        // No thread to be had: one after the other.
        ReadSource(sourceText);
        SplitSections();
        return;
    }
    const size_t firstSplitError = errors_.size();
    SectionSplit split(*this, lineCount);
    split.BeforeArchives([&] { reading->WaitUntilRead(); });
    for (std::span<const SourceLine> lines = reading->Next(); !lines.empty(); lines = reading->Next())
        split.Take(lines);
    reading.reset();
    ReportReadErrors(reader.Errors(), firstSplitError);
    split.Finish();
}

} // namespace lubrik
