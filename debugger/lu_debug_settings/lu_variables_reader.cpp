#include "lu_debug_settings/lu_variables_reader.h"

#include "lu_text/text_fields.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace debugger {
namespace {

// The CPU type as the device settings give it is cut to 19 characters.
constexpr size_t kMaxCpuTypeLength = 19;

// "name count ram flag format last", separated by commas, blanks or tabs;
// missing fields stay 0. Answers the part count as written.
std::string_view ReadDefinition(std::string_view definition, LuDebugVariable& variable)
{
    std::vector<std::string_view> words = SplitWords(definition);
    auto word = [&](size_t i) { return i < words.size() ? words[i] : std::string_view(); };
    variable.name = word(0);
    variable.partCount = ParseNumberText(word(1));
    variable.inRam = ReadDecimal(word(2)) != 0;
    variable.secondFlag = ReadDecimal(word(3)) != 0;
    variable.displayFormat = ParseNumberText(word(4));
    variable.lastNumber = ParseNumberText(word(5));
    return word(1);
}

// "text mask text mask ...": the first part always exists; further parts up
// to the part count are taken while fields remain.
void ReadParts(std::string_view line, LuDebugVariable& variable)
{
    std::vector<std::string_view> words = SplitWords(line);
    variable.parts.assign(1, {});
    for (size_t i = 0; i < words.size(); i += 2) {
        if (i > 0) {
            if (variable.parts.size() >= variable.partCount)
                break;
            variable.parts.emplace_back();
        }
        variable.parts.back().text = words[i];
        if (i + 1 < words.size())
            variable.parts.back().mask = ParseNumberText(words[i + 1]);
    }
}

bool IsPortVariable(std::string_view name)
{
    return name.size() >= 2 && (name[0] == 'P' || name[0] == 'p') && name[1] >= '0' && name[1] <= '9';
}

std::string CpuTypeOf(const DeviceCpuTypeSource& deviceCpuType)
{
    return deviceCpuType ? deviceCpuType().substr(0, kMaxCpuTypeLength) : std::string();
}

} // namespace

LuVariableList LoadVariables(const platform::IniFile& file, const DeviceCpuTypeSource& deviceCpuType)
{
    LuVariableList list;
    const platform::IniSnapshot settings = file.Snapshot();
    if (!settings.Exists())
        return list;
    // "file(line): [section] what; no variables were loaded.": the file is
    // past what the views can use, and nothing is sized from it.
    auto refuse = [&](std::string_view section, std::string_view key, const std::string& what) {
        LuVariableList refused;
        refused.error = file.Path().string() + "(" + std::to_string(settings.KeyLine(section, key).value_or(0)) +
                        "): [" + std::string(section) + "] " + what + "; no variables were loaded.";
        return refused;
    };
    auto tooLong = [](std::string_view key, std::string_view value) {
        return std::string(key) + " is " + std::to_string(value.size()) + " characters long, above the limit of " +
               std::to_string(kMaxLuSettingsValueLength);
    };

    const std::string_view count = settings.ReadStringView("Variables", "Count");
    // A damaged count would size the list before a single item is read; a
    // number past 32 bits is said as written, not as the read wraps it.
    if (NumberTextAbove(count, kMaxLuVariables))
        return refuse("Variables", "Count",
                      "Count=" + std::string(count) + " is above the limit of " + std::to_string(kMaxLuVariables) +
                          " variables");
    list.count = std::uint32_t(std::max(0, ReadDecimal(count)));

    // Named only when a port variable asks for its parts.
    std::optional<std::string> chipSection;
    list.variables.resize(list.count);
    for (std::uint32_t i = 0; i < list.count; ++i) {
        LuDebugVariable& variable = list.variables[i];
        const std::string item = "Item" + std::to_string(i);
        const std::string_view definition = settings.ReadStringView("Variables", item);
        if (definition.empty())
            continue;
        if (definition.size() > kMaxLuSettingsValueLength)
            return refuse("Variables", item, tooLong(item, definition));
        const std::string_view partCount = ReadDefinition(definition, variable);
        // A negative count wraps to a large one; a count past 32 bits may wrap to a small one.
        if (variable.partCount > kMaxLuVariableParts || NumberTextAbove(partCount, kMaxLuVariableParts))
            return refuse("Variables", item,
                          item + " gives " + std::string(partCount) + " parts, above the limit of " +
                              std::to_string(kMaxLuVariableParts) + " parts a variable");
        if (variable.partCount == 0)
            continue;
        std::string_view section = "Variables Mapping";
        if (IsPortVariable(variable.name)) {
            if (!chipSection)
                chipSection = CpuTypeOf(deviceCpuType);
            section = *chipSection;
        }
        const std::string_view parts = section.empty() ? std::string_view() : settings.ReadStringView(section, variable.name);
        if (parts.size() > kMaxLuSettingsValueLength)
            return refuse(section, variable.name, tooLong(variable.name, parts));
        ReadParts(parts, variable);
    }
    return list;
}

} // namespace debugger
