#include "lu_debug_info/dbg_file_reader.h"

#include "lu_text/text_fields.h"
#include "platform/no_case.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace debugger {
namespace {

// Header names are matched as prefixes, so text behind the name (the
// writer's "//Entry Points", the closing bracket) does not matter.
constexpr std::pair<std::string_view, DbgSection> kSections[] = {
    {"General", DbgSection::General},
    {"Configure", DbgSection::Configure},
    {"input_states", DbgSection::InputStates},
    {"StepIntoEntry", DbgSection::StepIntoEntry},
    {"Command", DbgSection::Command},
    {"InlineAsmCmd", DbgSection::InlineAsmCmd},
    {"SpecialCmd", DbgSection::SpecialCmd},
};

// The value of a "key=value" line: it begins one character behind the key,
// whatever that character is.
std::optional<std::string_view> ValueOf(std::string_view line, std::string_view key)
{
    if (!platform::StartsWithNoCase(line, key))
        return std::nullopt;
    return line.substr(std::min(line.size(), key.size() + 1));
}

std::uint32_t Number(std::string_view field)
{
    return std::uint32_t(ReadDecimal(field));
}

// "L, C1, E1, A1, C2, E2, A2, ..." — only complete triples are commands.
void ReadCommandLine(std::string_view line, LuDebugTables& tables)
{
    std::vector<std::string_view> fields = SplitFields(line, ',');
    std::vector<CommandNode> chain;
    for (size_t i = 1; i + 2 < fields.size(); i += 3)
        chain.push_back({Number(fields[i]), Number(fields[i + 1]), Number(fields[i + 2])});
    tables.AddCommandLine(Number(fields[0]), chain);
}

// "name, state, state, ..." — the list ends at the first empty field; a
// field of blanks still gives a (empty) state name.
void ReadInputStateLine(std::string_view line, LuDebugDescription& into)
{
    std::vector<std::string_view> fields = SplitFields(line, ',');
    InputStateGroup group{std::string(TrimBlanks(fields[0])), {}};
    size_t comma = line.find(',');
    if (comma != std::string_view::npos)
        AppendNameList(line.substr(comma + 1), group.states, into.widestName);
    into.inputStates.push_back(std::move(group));
}

void ReadInlineAsmLine(std::string_view line, LuDebugTables& tables)
{
    std::vector<std::string_view> fields = SplitFields(line, ',');
    if (fields.size() >= 2) // ".ASM line, Lu line;" — the ';' ends the number
        tables.AddInlineAsm(Number(fields[0]), Number(fields[1]));
}

} // namespace

void DbgFileReader::Read(std::string_view bytes, LuDebugDescription& into)
{
    for (std::string_view line : SplitTextLines(bytes, kMaxLineLength))
        ReadLine(line, into);
}

void DbgFileReader::ReadLine(std::string_view line, LuDebugDescription& into)
{
    if (line.empty())
        return;
    if (line.front() == '[') {
        std::string_view name = line.substr(1);
        for (const auto& [sectionName, section] : kSections) {
            if (platform::StartsWithNoCase(name, sectionName)) {
                section_ = section;
                break;
            }
        }
        return;
    }
    switch (section_) {
    case DbgSection::General:
        ReadGeneral(line);
        break;
    case DbgSection::Configure:
        ReadConfigure(line, into.configuration);
        break;
    case DbgSection::InputStates:
        ReadInputStateLine(line, into);
        break;
    case DbgSection::StepIntoEntry:
        into.tables.AddStepIntoEntry(Number(line));
        break;
    case DbgSection::SpecialCmd:
        into.tables.AddSpecialCommand(Number(line));
        break;
    case DbgSection::Command:
        ReadCommandLine(line, into.tables);
        break;
    case DbgSection::InlineAsmCmd:
        ReadInlineAsmLine(line, into.tables);
        break;
    }
}

void DbgFileReader::ReadGeneral(std::string_view line)
{
    constexpr std::string_view kCpuType = "CPU_TYPE=";
    if (onCpuType_ && platform::StartsWithNoCase(line, kCpuType))
        onCpuType_(line.substr(kCpuType.size()));
}

void DbgFileReader::ReadConfigure(std::string_view line, LuConfiguration& configuration)
{
    constexpr std::string_view kRandomKeys[] = {"Rand0", "Rand1", "Rand2"};
    for (size_t i = 0; i < 3; ++i) {
        if (auto value = ValueOf(line, kRandomKeys[i])) {
            configuration.randomLimits[i] = ReadDecimal(*value);
            return;
        }
    }
    if (auto value = ValueOf(line, "Debounce")) {
        configuration.debounce = ReadDecimal(*value);
    } else if (auto value = ValueOf(line, "IR_Config")) {
        configuration.irConfig = TrimBlanks(*value);
    } else if (auto value = ValueOf(line, "Key")) {
        // "scan,direct" and the writer's "\t\t\t;Scan,Direct" behind it
        size_t comma = value->find(',');
        configuration.keyScan = Number(*value);
        configuration.keyDirect = comma == std::string_view::npos ? 0 : Number(value->substr(comma + 1));
    }
}

} // namespace debugger
