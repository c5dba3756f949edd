// One walk through the sections of a script: the section each line belongs
// to and what each has had, from the first line taken to Finish. The lines
// may come all at once or block after block.
#pragma once

#include "records/records.h"
#include "sections/keyword_table.h"

#include <array>
#include <cstddef>
#include <functional>
#include <span>

namespace lubrik {

class CCompiler;
struct CompileContext;

class SectionSplit {
public:
    static constexpr size_t kSectionCount = 17;

    // `lineCount` is what is known of the lines to come: no line holds two
    // paths, so that the path list is reserved from it. The lines must be
    // those the compiler's reader keeps (its sourceText_).
    SectionSplit(CCompiler& compiler, size_t lineCount);
    ~SectionSplit();
    SectionSplit(const SectionSplit&) = delete;
    SectionSplit& operator=(const SectionSplit&) = delete;
    // `wait` runs once, before the first line of the section that unpacks
    // sound archives into the script's folder.
    void BeforeArchives(std::function<void()> wait) { beforeArchives_ = std::move(wait); }
    void Take(std::span<const SourceLine> lines);
    // Reports the required sections that had no line, and an open macro.
    void Finish();

private:
    void TakeLine(const SourceLine& source);
    void ReportHere(std::string text);

    CCompiler& compiler_;
    CompileContext& context_;
    std::array<bool, kSectionCount> hasContent_{};
    std::array<KeywordTable, kSectionCount> keywordTables_;
    int current_ = -1;
    std::function<void()> beforeArchives_;
};

} // namespace lubrik
