// The section parsers that only the older dispatcher, or nothing, calls:
// instruments and rhythms, the older [KEY] form, the timed event sections,
// the 256-mark [WAVEMARK] form of the TQ61 models, the older [FILES] forms
// and the older [OUTPUT_STATES] handler.
#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "devices/family_code.h"
#include "files/file_checks.h"
#include "files/voice_file_names.h"
#include "platform/no_case.h"
#include "reader/number_parsers.h"
#include "sections/definition_line.h"

#include <algorithm>
#include <initializer_list>

namespace lubrik {
namespace {

// Field is a pointer to the member that holds the name. The comparison is exact, so names that
// differ only in case count as different.
template <typename Record, typename Field>
bool HasName(const std::vector<Record>& records, std::string_view name, Field field)
{
    return std::any_of(records.begin(), records.end(), [&](const Record& record) { return record.*field == name; });
}

// A name passes when it begins with one of the prefixes in any case; text may follow the prefix.
bool StartsWithOneOf(std::string_view name, std::initializer_list<std::string_view> prefixes)
{
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](std::string_view prefix) { return platform::StartsWithNoCase(name, prefix); });
}

bool IsRtcName(std::string_view name)
{
    return StartsWithOneOf(name, {"RTC_05s", "RTC_10s"});
}

// Unlike the RTC and timer 1 names, the whole name has to match here.
bool IsTimer0Name(std::string_view name)
{
    return platform::EqualsNoCase(name, "T0_Function");
}

bool IsTimer1Name(std::string_view name)
{
    return StartsWithOneOf(name, {"1ms", "2ms", "4ms", "8ms", "16ms", "32ms"});
}

// E1 to E255.
bool IsMark256Name(std::string_view name)
{
    // The length limit leaves at most three digits, so std::stoi below can neither throw nor
    // overflow. E0 and E256 get through to the range test and fail there; E007 passes as 7.
    if (name.size() < 2 || name.size() > 4 || name[0] != 'E' ||
        name.find_first_not_of("0123456789", 1) != std::string_view::npos)
        return false;
    int mark = std::stoi(std::string(name.substr(1)));
    return mark >= 1 && mark <= 255;
}

bool IsTq61Model(const std::string& deviceName)
{
    return platform::StartsWithNoCase(deviceName, "TQ61");
}

// All tokens of the line joined without blanks: "SCAN = 8" reads SCAN=8.
std::string JoinedLine(std::string_view token, LineTokenizer& rest)
{
    std::string text(token);
    while (auto next = rest.Next())
        text += next->text;
    return text;
}

} // namespace

// Names from this parser go into older_.instrumentFiles, while ParseInstrumentFileLine fills
// older_.instrumentNames, so look at the record type rather than the list's name.
void CCompiler::ParseInstrumentLine(std::string_view token, int line, LineTokenizer&)
{
    if (HasName(older_.instrumentFiles, token, &CInstrumentFile::name)) {
        ReportError(line, "error LU0057: Redefinition of \"" + std::string(token) + "\" in [INSTRUMENT_FILES] section.");
        return;
    }
    older_.instrumentFiles.emplace_back(std::string(token), line);
}

void CCompiler::ParseInstrumentFileLine(std::string_view token, int line, LineTokenizer&)
{
    const std::string name(token);
    // Checked before the repeat test, so a file that cannot be opened gets LU0048 even if it was
    // listed before.
    if (!CanOpenFile(ResolveScriptPath(name))) {
        ReportError(line, "error LU0048: Failed to open file: \"" + name + "\" does not exist.");
        return;
    }
    // Compares the name as written, not the resolved path; two spellings of one file count as two
    // files.
    if (HasName(older_.instrumentNames, name, &CTextItem::text)) {
        ReportError(line, "error LU0044: Redefinition of file \"" + name + "\".");
        return;
    }
    older_.instrumentNames.emplace_back(name, line, 0, 1);
}

void CCompiler::ParseRhythmLine(std::string_view token, int line, LineTokenizer&)
{
    if (HasName(older_.rhythms, token, &CTextItem::text)) {
        ReportError(line, "error LU0058: Redefinition of \"" + std::string(token) + "\" in [RHYTHMS] section.");
        return;
    }
    older_.rhythms.emplace_back(std::string(token), line, 0, 1);
}

// Joins the line, cuts it after the "=" and reads the rest as a count. MIXEDKEY= must come before
// the counts it is to affect, because mixedKeyMode decides where SCAN= and DIRECT= store theirs.
void CCompiler::ParseKeyLineOld(std::string_view token, int line, LineTokenizer& rest)
{
    CompileContext& context = Context();
    const std::string text = JoinedLine(token, rest);
    size_t equals = text.find('=');
    // The keyword keeps its "=". Without one the whole text becomes the keyword, which then
    // matches none of the three and is reported.
    const std::string keyword = text.substr(0, equals == std::string::npos ? text.size() : equals + 1);
    if (keyword != "MIXEDKEY=" && keyword != "SCAN=" && keyword != "DIRECT=") {
        ReportError(line, "error LU0022: Invalid key type in [Key] section: only direct, scan, mixed key are supported.");
        return;
    }
    const std::string value = text.substr(keyword.size());
    const int count = ParseNumberLiteral(value);
    if (keyword == "MIXEDKEY=") {
        // A count of zero or less switches mixing off without an error and leaves keyType and
        // keyCount as they are.
        context.mixedKeyMode = count > 0 ? 1 : 0;
        if (context.mixedKeyMode) {
            older_.keyType = 2;
            older_.keyCount = 0;
        }
        return;
    }
    if (count <= 0) {
        ReportError(line, value + " is not a valid value in key session.");
        // The -1 stays until a later valid line replaces it.
        older_.keyCount = -1;
        return;
    }
    const bool scan = keyword == "SCAN=";
    // In mixed mode the two counts are kept apart and summed: with no direct keys yet, SCAN=8
    // gives 8, and DIRECT=4 after it gives 12. Otherwise the last line decides both type and
    // count.
    if (context.mixedKeyMode) {
        (scan ? context.mixedScanKeyCount : context.mixedDirectKeyCount) = count;
        older_.keyCount = context.mixedScanKeyCount + context.mixedDirectKeyCount;
    } else {
        older_.keyType = scan ? 0 : 1;
        older_.keyCount = count;
    }
}

// Shared by the timed event and 256-mark parsers, which supply the list, the name test and its
// message. A line either continues the open event or starts a new one with a name and a colon; its
// commands go to the common commands_ list, and the event keeps only the first and last positions
// there.
void CCompiler::ParseEventLine(std::string_view token, int line, LineTokenizer& rest, std::vector<CEventEntry>& events,
                               bool (*isValidName)(std::string_view), const char* nameError)
{
    const DefinitionLine& definition = ReadDefinitionLine({token, 0}, rest, blockOpen_, definitionLine_);
    if (definition.continuation) {
        AppendCommands(commands_, definition.items, line, 1, linesAdopted_);
        // Moves the end of the latest event over the commands just added. With no event in the
        // list, they are stored but belong to none.
        if (!events.empty())
            events.back().last = static_cast<int>(commands_.size());
        return;
    }
    if (!definition.hasColon) {
        ReportError(line, "error LU0031: Expected a label name.");
        return;
    }
    // Has to be taken before the append. Positions count from 1: with 10 commands stored and 3 on
    // this line, first is 11 and last is 13. With none on this line, last is 10, one below first,
    // until a continuation adds some.
    const int first = static_cast<int>(commands_.size()) + 1;
    AppendCommands(commands_, definition.items, line, 1, linesAdopted_);
    const std::string& name = definition.name;
    // Tested ahead of isValidName so that a brace in place of a name gets its own message, not the
    // section's.
    if (!name.empty() && name.front() == '{') {
        ReportError(line, "error LU0032: Invalid label name \"" + name + "\".");
        return;
    }
    if (!isValidName(name)) {
        ReportError(line, nameError);
        return;
    }
    // The commands of a line rejected by these checks are already in commands_; the next event
    // starts after them, so they fall into no event's range.
    if (HasName(events, name, &CEventEntry::name)) {
        ReportError(line, "error LU0038: Redefinition of \"" + name + "\".");
        return;
    }
    events.emplace_back(name, line, first, static_cast<int>(commands_.size()));
    // Set only once the event is stored. ReadDefinitionLine is given this flag with the next line,
    // which lets that line come back as a continuation.
    blockOpen_ = true;
}

void CCompiler::ParseRtcLine(std::string_view token, int line, LineTokenizer& rest)
{
    ParseEventLine(token, line, rest, older_.rtcEvents, &IsRtcName,
                   "error LU0039: [rtc_function] section only supports RTC_05s and RTC_10s.");
}

void CCompiler::ParseTimer0Line(std::string_view token, int line, LineTokenizer& rest)
{
    ParseEventLine(token, line, rest, older_.timer0Events, &IsTimer0Name,
                   "error LU0040: Invalid label name in [timer0_function] section: expected name: \"T0_Function\".");
}

void CCompiler::ParseTimer1Line(std::string_view token, int line, LineTokenizer& rest)
{
    ParseEventLine(token, line, rest, older_.timer1Events, &IsTimer1Name,
                   "error LU0041: Invalid label name in [timer1_function]: expected name:\"1ms,2ms,4ms,8ms,16ms or "
                   "32ms\".");
}

void CCompiler::ParseWaveMark256Line(std::string_view token, int line, LineTokenizer& rest)
{
    // Other models get the same error as for a line outside any section, and nothing is stored.
    if (!IsTq61Model(deviceName_)) {
        ReportError(line, "error LU0015: Unrecognized section: \"" + std::string(token) + "\".");
        return;
    }
    ParseEventLine(token, line, rest, older_.waveMarks256, &IsMark256Name,
                   "error LU0037: Invalid label name in [wavemark] section: expected range (e0-e255).");
}

// The type and redefinition checks of both older [FILES] forms.
bool CCompiler::CheckOlderVoiceFile(const std::string& name, int line)
{
    // The extension runs from the first dot, so "a.b.wav" yields ".b.wav"; a name without a dot
    // yields an empty one.
    size_t dot = name.find('.');
    const std::string_view extension = dot == std::string::npos ? std::string_view() : std::string_view(name).substr(dot);
    // TQ61 models take only .WAV. The others take what IsVoiceExtension accepts, except that the
    // kTq40kFamily family does not get .MLD.
    const bool supported = IsTq61Model(deviceName_)
                               ? platform::EqualsNoCase(extension, ".WAV")
                               : IsVoiceExtension(extension) &&
                                     !(platform::EqualsNoCase(extension, ".MLD") && Context().familyCode == kTq40kFamily);
    if (!supported) {
        ReportError(line, "error LU0043: Unsupported voice file type \"" + name + "\".");
        return false;
    }
    // The two older forms store into different lists, so both lookups are needed to find a repeat.
    // FindVoiceFile answers 0 when it has no match.
    if (FindVoiceFile(name) != 0 || HasName(older_.voiceFiles2, name, &CVoiceFile::name)) {
        ReportError(line, "error LU0044: Redefinition of file \"" + name + "\".");
        return false;
    }
    return true;
}

// Stores into older_.voiceFiles2, whereas ParseVoiceFileLineOld2 adds to voiceFiles_ and refuses
// names with a "/".
void CCompiler::ParseVoiceFileLineOld(std::string_view token, int line, LineTokenizer&)
{
    const std::string name(token);
    if (CheckOlderVoiceFile(name, line))
        older_.voiceFiles2.emplace_back(name, line).labelName = VoiceLabelName(name);
}

void CCompiler::ParseVoiceFileLineOld2(std::string_view token, int line, LineTokenizer&)
{
    const std::string name(token);
    if (!CheckOlderVoiceFile(name, line))
        return;
    if (name.find('/') != std::string::npos) {
        ReportError(line, "error LU0046: Invalid path name\"" + name + "\": expect '' instead of '/'.");
        return;
    }
    // emplace_back returns the new record itself, so the label is set on the stored element.
    voiceFiles_.emplace_back(name, line).labelName = VoiceLabelName(name);
}

// Follows the same steps as ParseEventLine, but accepts any name that does not begin with a brace
// and has its own messages.
void CCompiler::ParseOutputStateLineOld(std::string_view token, int line, LineTokenizer& rest)
{
    // This handler's commands carry no columns.
    auto appendCommands = [&](const DefinitionLine& definition) {
        for (const DefinitionItem& item : definition.items)
            commands_.emplace_back(item.text, line, 0, 0, {});
    };
    std::vector<COutputState>& states = older_.outputStates;
    const DefinitionLine& definition = ReadDefinitionLine({token, 0}, rest, blockOpen_, definitionLine_);
    if (definition.continuation) {
        appendCommands(definition);
        // Stretches the latest state over the commands just added, as ParseEventLine does for
        // events.
        if (!states.empty())
            states.back().last = static_cast<int>(commands_.size());
        return;
    }
    if (!definition.hasColon) {
        ReportError(line, "error LU0028: Expect label name in [output_states] section.");
        return;
    }
    // Taken before the append and counted from 1: after 4 stored commands, a line with 2 gives the
    // range 5 to 6.
    const int first = static_cast<int>(commands_.size()) + 1;
    appendCommands(definition);
    const std::string& name = definition.name;
    if (!name.empty() && name.front() == '{') {
        ReportError(line, name + " is not a valid State Name.");
        return;
    }
    // Case matters, so "Idle" and "idle" are two states.
    if (HasName(states, name, &COutputState::name)) {
        ReportError(line, "The State " + name + " is re-declared.");
        return;
    }
    states.emplace_back(name, line, first, static_cast<int>(commands_.size()), 0, 0);
    blockOpen_ = true;
}

} // namespace lubrik
