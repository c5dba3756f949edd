// CCompiler::DispatchSectionsOld: the section dispatcher that came before the
// section table. It knows the older sections ([INSTRUMENTS], [RHYTHMS],
// [INSTRUMENT_FILES]) and the older [KEY] and [CONFIGURE] forms; Compile
// always splits with the table instead.
#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "platform/no_case.h"
#include "reader/line_preparation.h"
#include "sections/ir_states_section.h"
#include "sections/keyword_table.h"

#include <array>

namespace lubrik {
namespace {

// The order must match kSectionNames, because FindSection casts an index in that array to a
// Section. kNoSection is one past the last real section, so it must never index the opened array.
enum Section {
    kDevice, kCore, kConfigure, kIrStates, kKey, kWaveMark, kSpeakerType, kRandom, kAsm, kFiles, kInputStates,
    kPaths, kOutputStates, kInstruments, kInstrumentFiles, kRhythms, kSectionCount, kNoSection = kSectionCount
};

// In the order in which a line's first word is compared with them, by prefix.
constexpr std::array<const char*, kSectionCount> kSectionNames = {
    "[DEVICE]", "[CORE]", "[CONFIGURE]", "[IR_STATES]", "[KEY]", "[WAVEMARK]", "[SPEAKER_TYPE]", "[RANDOM]",
    "[ASM]", "[FILES]", "[INPUT_STATES]", "[PATHS]", "[OUTPUT_STATES]", "[INSTRUMENTS]", "[INSTRUMENT_FILES]",
    "[RHYTHMS]",
};

// The family whose [CONFIGURE] takes no IR speed.
constexpr int kFamilyWithoutIrSpeed = 16;

// Only the start of the word has to match, in any case, so "[key]x" also opens [KEY]. The closing
// bracket in each name keeps one section from matching as the start of another.
Section FindSection(std::string_view token)
{
    for (int i = 0; i < kSectionCount; ++i)
        if (platform::StartsWithNoCase(token, kSectionNames[i]))
            return static_cast<Section>(i);
    return kNoSection;
}

// Only the first header of these sections counts; the lines after a second
// one stay in the section that was current.
bool OpensOnce(Section section)
{
    return section == kFiles || section == kInputStates || section == kPaths || section == kOutputStates;
}

} // namespace

// Both entries are built afresh for each line, so nothing is remembered between lines and a later
// IRSET= replaces the earlier value.
void CCompiler::ParseConfigureLineOld(std::string_view token)
{
    CompileContext& context = Context();
    using Entry = KeywordEntry;
    Entry irSet{Entry::Kind::Enumerated, Entry::Use::Once, "IRSET=",
                {{"TRANSMIT", 1}, {"RECEIVE", 2}, {"BIDIRECTION", 3}}, {0, 0}, 0, &context.irMode};
    Entry irSpeed{Entry::Kind::Enumerated, Entry::Use::Once, "IR_SPEED=", {{"FAST", 1}, {"SLOW", 2}}, {0, 0}, 0,
                  &context.irSpeed};
    int answer = ParseEnumKey(token, irSet);
    // For the family without IR speed the answer stays 0, so an IR_SPEED= line ends in LU0162 like
    // an unknown keyword.
    if (answer == 0 && context.familyCode != kFamilyWithoutIrSpeed)
        answer = ParseEnumKey(token, irSpeed);
    if (answer == 0)
        context.errorMessage = "error LU0162: Invalid value \"" + std::string(token) + "\"in [CONFIGURE] section.";
    // For -1 the message was set by ParseEnumKey, for 0 just above.
    if (answer <= 0)
        ReportCompileErrorHere();
}

// Walks the prepared lines once. A header line only changes the current section; any other line
// goes to that section's parser, which receives the first word and, in most cases, the tokenizer
// to take the rest from.
void CCompiler::DispatchSectionsOld()
{
    CompileContext& context = Context();
    // The flags live in the compile context and outlast a run; without the reset, codes of an
    // earlier run would be reported as re-defined.
    ResetIrStates();
    ResetOutputStatesOld();
    std::array<bool, kSectionCount> opened{};
    Section current = kNoSection;
    bool coreNamed = false;

    for (const SourceLine& source : sourceLines_) {
        // Set before any parser runs, because ParseIrStateLine and ParseConfigureLineOld take no
        // line number and report at the current line.
        context.currentLine = source.number;
        currentColumn_ = source.column;
        const int line = source.number;
        // The whole line is dropped before the header test, so an overlong header does not change
        // the section.
        if (source.text.size() > kMaxLineLength) {
            ReportError(line, "error LU0008: failed to parse lu file - maximum 1000 characters in one line.");
            continue;
        }
        LineTokenizer tokens(source.text);
        std::string_view token = tokens.Next()->text; // a prepared line is never empty

        if (Section header = FindSection(token); header != kNoSection) {
            // With [FILES], [PATHS], [FILES] in that order, the lines after the third header still
            // go to ParsePathLine.
            if (OpensOnce(header) && opened[header])
                continue;
            opened[header] = true;
            current = header;
            // Ends a block left open by an earlier section, so that the first line here is not
            // taken as its continuation. A repeated header skipped above does not get this far and
            // leaves the block as it was.
            if (header == kInputStates || header == kPaths || header == kOutputStates || header == kWaveMark)
                blockOpen_ = false;
            // ParseKeyLineOld reads this mode, so a [KEY] section starts with a single key type
            // until a MIXEDKEY= line turns mixing on.
            if (header == kKey || header == kWaveMark)
                context.mixedKeyMode = 0;
            continue;
        }

        switch (current) {
        // Reached only by lines that stand before the first header, as no header sets current back
        // to kNoSection.
        case kNoSection: ReportError(line, "error LU0015: Unrecognized section: \"" + std::string(token) + "\"."); break;
        case kDevice: ParseDeviceLine(token, line, tokens); break;
        case kCore:
            // One line is accepted for the whole source: coreNamed is not cleared by a second
            // [CORE] header.
            if (coreNamed)
                ReportError(line, "error LU0014:  Current chip does not support [core] section.");
            else
                context.coreFileText = std::string(token);
            coreNamed = true;
            break;
        case kConfigure: ParseConfigureLineOld(token); break;
        case kIrStates: ParseIrStateLine(token); break;
        case kKey: ParseKeyLineOld(token, line, tokens); break;
        case kWaveMark: ParseWaveMarkLine(token, line, tokens); break;
        case kSpeakerType: ParseSpeakerTypeLine(token, line, tokens); break;
        case kRandom: ParseRandomLine(token, line, tokens); break;
        case kAsm: ParseAsmLine(token, line, tokens); break;
        case kFiles: ParseVoiceFileLine(token, line, tokens); break;
        case kInputStates: ParseInputStateLine(token, line, tokens); break;
        case kPaths: ParsePathLine(token, line, tokens); break;
        case kOutputStates: ParseOutputStateLine(token, line, tokens); break;
        case kInstruments: ParseInstrumentLine(token, line, tokens); break;
        case kInstrumentFiles: ParseInstrumentFileLine(token, line, tokens); break;
        case kRhythms: ParseRhythmLine(token, line, tokens); break;
        }
    }
    if (!context.openAsmMacro.empty())
        ReportError(0, "error LU0017: No end mark in macro \"" + context.openAsmMacro + "\": expect \"END_XXX\".");
}

} // namespace lubrik
