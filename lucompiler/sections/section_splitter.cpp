// CCompiler::SplitSections: walks the source lines, keeps track of the
// section each belongs to and hands every content line to its section.
#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "reader/line_preparation.h"
#include "sections/ir_states_section.h"
#include "sections/key_sections.h"
#include "sections/macro_files_section.h"

#include <array>

namespace lubrik {
namespace {

constexpr unsigned kRequired = 0x100;
constexpr unsigned kOptional = 0x200;
constexpr unsigned kOneLine = 0x400;

enum class SectionKind { Parser = 1, LineHandler = 2, Text = 3, Keywords = 4 };

using SectionParser = void (CCompiler::*)(std::string_view token, int line, LineTokenizer& rest);

struct SectionRow {
    std::string_view name;
    SectionKind kind;
    unsigned flags;
    SectionParser parser = nullptr;
    void (*lineHandler)(std::string_view token) = nullptr;
    void (*resetHandler)() = nullptr;
    std::string CompileContext::*text = nullptr;
    KeywordTable (*makeKeywords)(CompileContext&) = nullptr;
};

// The sections of the language.
const std::array<SectionRow, 17>& SectionRows()
{
    static const std::array<SectionRow, 17> rows = {{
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
        {"[SDFILES]", SectionKind::Parser, kOptional, &CCompiler::ParseSdFileLine},
    }};
    return rows;
}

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

void CCompiler::SplitSections()
{
    CompileContext& context = Context();
    const auto& rows = SectionRows();
    std::array<bool, 17> hasContent{};
    std::array<KeywordTable, 17> keywordTables;
    for (size_t i = 0; i < rows.size(); ++i) {
        const SectionRow& row = rows[i];
        if (row.resetHandler)
            row.resetHandler();
        if (row.text)
            (context.*row.text).clear();
        if (row.makeKeywords) {
            keywordTables[i] = row.makeKeywords(context);
            ResetKeywordTable(keywordTables[i]);
        }
    }
    auto reportHere = [&](std::string text) { ReportError(context.currentLine, std::move(text)); };

    // No line holds two paths: the path list never copies itself to grow, and
    // the pages of its unused tail are never touched.
    paths_.reserve(paths_.size() + sourceLines_.size());

    int current = -1;
    for (const SourceLine& source : sourceLines_) {
        context.currentLine = source.number;
        currentColumn_ = source.column;
        const std::string_view line = source.text;
        // Included lines are not cut to the limit while they are read.
        if (line.size() > kMaxLineLength) {
            reportHere("error LU0008: failed to parse lu file - maximum 1000 characters in one line.");
            continue;
        }
        int section = FindSectionRow(line);
        if (section >= 0) {
            blockOpen_ = false;
            if (hasContent[section]) {
                reportHere("error LU0019: Redefinition of \"" + std::string(line) + "\" section.");
                current = -1;
            } else {
                current = section;
            }
            continue;
        }
        if (current < 0) {
            reportHere(std::string(line) + " is located in unknown session.");
            continue;
        }
        const SectionRow& row = rows[current];
        if ((row.flags & kOneLine) && hasContent[current]) {
            reportHere(std::string(row.name) + " session only access one parameter.");
            continue;
        }
        hasContent[current] = true;

        LineTokenizer tokens(line);
        std::string_view first = tokens.Next()->text; // a prepared line is never empty
        switch (row.kind) {
        case SectionKind::Parser:
            if (row.parser)
                (this->*row.parser)(first, source.number, tokens);
            break;
        case SectionKind::LineHandler:
            if (row.lineHandler)
                row.lineHandler(first);
            break;
        case SectionKind::Text:
            context.*row.text = std::string(first);
            break;
        case SectionKind::Keywords:
            ParseKeyLine(first, keywordTables[current]);
            break;
        }
    }

    for (size_t i = 0; i < rows.size(); ++i)
        if ((rows[i].flags & kRequired) && !hasContent[i])
            reportHere("error LU0016:\"" + std::string(rows[i].name) + "\" section must be defined in LU file.");
    if (!context.openAsmMacro.empty())
        reportHere("error LU0017: No end mark in macro \"" + context.openAsmMacro + "\": expect \"END_XXX\".");
}

} // namespace lubrik
