// SectionSplit and CCompiler::SplitSections: walks the source lines, keeps
// track of the section each belongs to and hands every content line to its
// section.
#include "sections/section_split.h"
#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "reader/line_preparation.h"
#include "sections/ir_states_section.h"
#include "sections/key_sections.h"
#include "sections/macro_files_section.h"

#include <array>
#include <utility>

namespace lubrik {
namespace {

// These are bits, so that one row can combine several. kRequired is looked at once, in Finish,
// while kOneLine is tested for each content line.
constexpr unsigned kRequired = 0x100;
constexpr unsigned kOptional = 0x200;
constexpr unsigned kOneLine = 0x400;
// The section's commands are not words of its lines (they come from a file).
constexpr unsigned kCommandsElsewhere = 0x800;

// The kind decides which member of SectionRow TakeLine uses for a content line; a row must fill
// the member that goes with its kind.
enum class SectionKind { Parser = 1, LineHandler = 2, Text = 3, Keywords = 4 };

using SectionParser = void (CCompiler::*)(std::string_view token, int line, LineTokenizer& rest);

// A row's position in the table is the section's number: current_, hasContent_ and keywordTables_
// are all indexed by it.
struct SectionRow {
    std::string_view name;
    SectionKind kind;
    unsigned flags;
    SectionParser parser = nullptr;
    void (*lineHandler)(std::string_view token) = nullptr;
    // Run by the SectionSplit constructor, before any line is taken, so that a new walk does not
    // start with the states of an earlier one.
    void (*resetHandler)() = nullptr;
    // A member pointer rather than a string, because the table is static while the context is
    // looked up for each walk.
    std::string CompileContext::*text = nullptr;
    KeywordTable (*makeKeywords)(CompileContext&) = nullptr;
};

// The sections of the language.
const std::array<SectionRow, SectionSplit::kSectionCount>& SectionRows()
{
    static const std::array<SectionRow, SectionSplit::kSectionCount> rows = {{
        {"[DEVICE]", SectionKind::Parser, kRequired, &CCompiler::ParseDeviceLine},
        {"[FILES]", SectionKind::Parser, kOptional, &CCompiler::ParseVoiceFileLine},
        {"[CORE]", SectionKind::Text, kOptional | kOneLine, nullptr, nullptr, nullptr, &CompileContext::coreFileText},
        {"[INSTRUMENT_FILE]", SectionKind::Text, kOptional | kOneLine, nullptr, nullptr, nullptr,
         &CompileContext::instrumentFileText},
        {"[CONFIGURE]", SectionKind::Keywords, kOptional, nullptr, nullptr, nullptr, nullptr, &MakeConfigureTable},
        {"[IR_STATES]", SectionKind::LineHandler, kOptional, nullptr, &ParseIrStateLine, &ResetIrStates},
        {"[WAVEMARK]", SectionKind::Parser, kOptional, &CCompiler::ParseWaveMarkLine},
        {"[MACRO_FILES]", SectionKind::LineHandler, kOptional, nullptr, &ParseMacroFilesLine},
        {"[KEY]", SectionKind::Keywords, kRequired, nullptr, nullptr, nullptr, nullptr, &MakeKeyTable},
        {"[RANDOM]", SectionKind::Parser, kOptional, &CCompiler::ParseRandomLine},
        {"[SPEAKER_TYPE]", SectionKind::Parser, kOptional, &CCompiler::ParseSpeakerTypeLine},
        {"[ASM]", SectionKind::Parser, kOptional, &CCompiler::ParseAsmLine},
        {"[INPUT_STATES]", SectionKind::Parser, kRequired, &CCompiler::ParseInputStateLine},
        {"[PATHS]", SectionKind::Parser, kRequired, &CCompiler::ParsePathLine},
        {"[OUTPUT_STATES]", SectionKind::Parser, kOptional, &CCompiler::ParseOutputStateLine},
        {"[MACROS]", SectionKind::Parser, kOptional, &CCompiler::ParseMacroStateLine},
        {"[SDFILES]", SectionKind::Parser, kOptional | kCommandsElsewhere, &CCompiler::ParseSdFileLine},
    }};
    return rows;
}

// The whole line must equal the name, case included. Any other bracketed line, such as "[FOO]",
// gives -1 and is then handled as content of the current section.
int FindSectionRow(std::string_view line)
{
    if (line.empty() || line[0] != '[')
        return -1;
    const auto& rows = SectionRows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (line == rows[i].name)
            return static_cast<int>(i);
    return -1;
}

} // namespace

// Brings the context back to its starting state before the first line: handlers are reset,
// one-line texts cleared and keyword tables built anew. The two flags set at the end hold for the
// life of this object and change how the compiler's section parsers work.
SectionSplit::SectionSplit(CCompiler& compiler, size_t lineCount) : compiler_(compiler), context_(Context())
{
    const auto& rows = SectionRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const SectionRow& row = rows[i];
        if (row.resetHandler)
            row.resetHandler();
        if (row.text)
            (context_.*row.text).clear();
        if (row.makeKeywords) {
            keywordTables_[i] = row.makeKeywords(context_);
            ResetKeywordTable(keywordTables_[i]);
        }
    }
    // The path list never copies itself to grow, and the pages of its unused
    // tail are never touched. Nor, mostly, do the list of label declarations
    // (a line seldom declares more than one) and the repeat bodies that the
    // commands make later (a line seldom holds more than one repeat).
    compiler_.paths_.reserve(compiler_.paths_.size() + lineCount);
    compiler_.generatedPaths_.reserve(compiler_.generatedPaths_.size() + lineCount);
    compiler_.locateDeclarations_.reserve(compiler_.locateDeclarations_.size() + lineCount);
    compiler_.linesAdopted_ = true;
    // Lets ParsePathLine append paths inside an open block without looking for repeats;
    // SettlePaths makes up for it later, so a walk must end with Finish.
    compiler_.pathChecksWait_ = true;
}

// Clearing the flags here rather than in Finish also covers a walk that is left early by an
// exception.
SectionSplit::~SectionSplit()
{
    compiler_.linesAdopted_ = false;
    compiler_.pathChecksWait_ = false;
}

void SectionSplit::ReportHere(std::string text) { compiler_.ReportError(context_.currentLine, std::move(text)); }

void SectionSplit::Take(std::span<const SourceLine> lines)
{
    for (const SourceLine& source : lines)
        TakeLine(source);
}

// The order of the checks matters: an overlong line is dropped before it can count as a header or
// as content, and a header is recognised even while no section is current, which is how the walk
// recovers after an unknown or repeated one.
void SectionSplit::TakeLine(const SourceLine& source)
{
    const auto& rows = SectionRows();
    // Set before any check, because ReportHere takes its line number from the context. Finish
    // therefore reports at the last line taken.
    context_.currentLine = source.number;
    compiler_.currentColumn_ = source.column;
    const std::string_view line = source.text;
    // Included lines are not cut to the limit while they are read.
    if (line.size() > kMaxLineLength) {
        ReportHere("error LU0008: failed to parse lu file - maximum 1000 characters in one line.");
        return;
    }
    int section = FindSectionRow(line);
    if (section >= 0) {
        // The sections share blockOpen_. Without this, a block left open by one section would
        // still count as open when the next section's first line is read.
        compiler_.blockOpen_ = false;
        // Only content makes a repeat: a header followed directly by the same header passes. After
        // a real repeat current_ is -1, so each content line up to the next header is reported as
        // well.
        if (hasContent_[section]) {
            ReportHere("error LU0019: Redefinition of \"" + std::string(line) + "\" section.");
            current_ = -1;
        } else {
            current_ = section;
        }
        return;
    }
    if (current_ < 0) {
        ReportHere(std::string(line) + " is located in unknown session.");
        return;
    }
    const SectionRow& row = rows[current_];
    if ((row.flags & kOneLine) && hasContent_[current_]) {
        ReportHere(std::string(row.name) + " session only access one parameter.");
        return;
    }
    // Set before the line is parsed, so a required section whose only line is faulty still counts
    // as present in Finish.
    hasContent_[current_] = true;
    // The exchange empties the member before calling it, so later lines of the section find
    // nothing to call. It has to stay ahead of the switch, where the parser runs.
    if (beforeArchives_ && row.parser == &CCompiler::ParseSdFileLine)
        std::exchange(beforeArchives_, nullptr)();

    LineTokenizer tokens(line);
    std::string_view first = tokens.Next()->text; // a prepared line is never empty
    switch (row.kind) {
    case SectionKind::Parser:
        if (row.parser) {
            // Taken before the parser runs: the commands from this index on are the ones this line
            // added, and NoteLocateLabels starts there.
            const size_t lineStart = compiler_.commands_.size();
            (compiler_.*row.parser)(first, source.number, tokens);
            // A word declares a label only where its line holds the marker.
            compiler_.NoteLocateLabels(lineStart, source.mayDeclareLabels || (row.flags & kCommandsElsewhere));
        }
        break;
    case SectionKind::LineHandler:
        // Only the first word is passed on; the rest of the line is not read.
        if (row.lineHandler)
            row.lineHandler(first);
        break;
    case SectionKind::Text:
        context_.*row.text = std::string(first);
        break;
    case SectionKind::Keywords:
        ParseKeyLine(first, keywordTables_[current_]);
        break;
    }
}

// Must be called once, after the last line. Paths still waiting are settled first, so their
// redefinition errors come before those for missing sections.
void SectionSplit::Finish()
{
    compiler_.SettlePaths();
    const auto& rows = SectionRows();
    for (size_t i = 0; i < rows.size(); ++i)
        if ((rows[i].flags & kRequired) && !hasContent_[i])
            ReportHere("error LU0016:\"" + std::string(rows[i].name) + "\" section must be defined in LU file.");
    if (!context_.openAsmMacro.empty())
        ReportHere("error LU0017: No end mark in macro \"" + context_.openAsmMacro + "\": expect \"END_XXX\".");
}

// The walk over a list that is already complete. No BeforeArchives callback is set, since nothing
// is left to wait for.
void CCompiler::SplitSections()
{
    SectionSplit split(*this, sourceLines_.size());
    split.Take(sourceLines_);
    split.Finish();
}

} // namespace lubrik
