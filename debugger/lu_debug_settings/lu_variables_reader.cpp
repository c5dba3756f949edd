#include "lu_debug_settings/lu_variables_reader.h"

#include "lu_text/text_fields.h"
#include "platform/no_case.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace debugger {
namespace {

// The CPU type as the device settings give it is cut to 19 characters.
constexpr size_t kMaxCpuTypeLength = 19;

// A section's values by key, without regard to case, the first of each name.
class Section {
public:
    Section() = default;
    explicit Section(const platform::IniEntries& entries)
    {
        for (const auto& [name, value] : entries)
            if (!name.empty())
                values_.try_emplace(platform::ToUpperAscii(name), value);
    }

    std::optional<std::string_view> Lookup(std::string_view key) const
    {
        auto found = values_.find(platform::ToUpperAscii(key));
        return found == values_.end() ? std::nullopt : std::optional<std::string_view>(found->second);
    }

private:
    std::unordered_map<std::string, std::string> values_;
};

// "name count ram flag format last", separated by commas, blanks or tabs;
// missing fields stay 0.
void ReadDefinition(std::string_view definition, LuDebugVariable& variable)
{
    std::vector<std::string_view> words = SplitWords(definition);
    auto word = [&](size_t i) { return i < words.size() ? words[i] : std::string_view(); };
    variable.name = word(0);
    variable.partCount = ParseNumberText(word(1));
    variable.inRam = ReadDecimal(word(2)) != 0;
    variable.secondFlag = ReadDecimal(word(3)) != 0;
    variable.displayFormat = ParseNumberText(word(4));
    variable.lastNumber = ParseNumberText(word(5));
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
    const Section variables(settings.ReadSection("Variables"));
    auto count = variables.Lookup("Count");
    const std::uint32_t stated = count ? std::uint32_t(std::max(0, ReadDecimal(*count))) : 0;
    // A damaged count would size the list before a single item is read.
    if (stated > kMaxLuVariables) {
        list.error = file.Path().string() + "(" + std::to_string(settings.KeyLine("Variables", "Count").value_or(0)) +
                     "): [Variables] Count=" + std::to_string(stated) + " is above the limit of " +
                     std::to_string(kMaxLuVariables) + " variables; no variables were loaded.";
        return list;
    }
    list.count = stated;

    // Read only when a variable with parts asks for them.
    std::optional<Section> mapping;
    std::optional<Section> chip;
    list.variables.resize(list.count);
    for (std::uint32_t i = 0; i < list.count; ++i) {
        LuDebugVariable& variable = list.variables[i];
        auto definition = variables.Lookup("Item" + std::to_string(i));
        if (!definition || definition->empty())
            continue;
        ReadDefinition(*definition, variable);
        if (variable.partCount == 0)
            continue;
        bool port = IsPortVariable(variable.name);
        std::optional<Section>& source = port ? chip : mapping;
        if (!source) {
            std::string name = port ? CpuTypeOf(deviceCpuType) : std::string("Variables Mapping");
            source = name.empty() ? Section() : Section(settings.ReadSection(name));
        }
        ReadParts(source->Lookup(variable.name).value_or(std::string_view()), variable);
    }
    return list;
}

} // namespace debugger
