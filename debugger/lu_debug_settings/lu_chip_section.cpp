/*
 * Fills the chip values from one settings section, picked by taking the CPU type as a prefix
 * without regard to case. Its keys are run against small tables that pair a key name with the
 * member to fill, so numbers are overwritten and lists grow. An empty or unmatched CPU type leaves
 * everything as it was.
 */
#include "lu_debug_settings/lu_chip_section.h"

#include "lu_text/text_fields.h"
#include "platform/no_case.h"

#include <algorithm>

namespace debugger {
namespace {

void AppendNumberList(std::string_view text, std::vector<std::uint32_t>& numbers)
{
    for (std::string_view field : SplitFields(text, ',')) {
        // An empty field ends the list, so "48,49,,50" adds 48 and 49 only.
        if (field.empty())
            return;
        numbers.push_back(std::uint32_t(ReadDecimal(field)));
    }
}

} // namespace

void LoadChipSection(const platform::IniFile& settings, std::string_view cpuType, LuChipValues& chip,
                     std::size_t& widestName)
{
    // An empty CPU type would be a prefix of every section name.
    if (cpuType.empty())
        return;
    std::vector<std::string> names = settings.SectionNames();
    // Takes the first match in the order SectionNames gives, so a short CPU type that fits several
    // sections depends on that order.
    auto section = std::find_if(names.begin(), names.end(),
                                [&](const std::string& name) { return platform::StartsWithNoCase(name, cpuType); });
    if (section == names.end())
        return;

    struct NumberKey {
        std::string_view key;
        // A pointer to member names the field without an object; the loop below applies it to the
        // chip passed in.
        std::uint32_t LuChipValues::*value;
    };
    const NumberKey numberKeys[] = {
        {"Memory4bitModeSize", &LuChipValues::memory4BitModeSize},
        {"Memory8bitModeSize", &LuChipValues::memory8BitModeSize},
        {"MemoryStartAddr", &LuChipValues::memoryStartAddr},
        {"IRinMemoryMap", &LuChipValues::irInMemoryMap},
    };
    struct NameListKey {
        std::string_view key;
        std::vector<std::string> LuChipValues::*names;
    };
    const NameListKey nameListKeys[] = {
        {"Ports", &LuChipValues::ports},
        {"InputPorts", &LuChipValues::inputPorts},
        {"OutputPorts", &LuChipValues::outputPorts},
    };

    for (const auto& [key, value] : settings.ReadSection(*section)) {
        for (const NumberKey& number : numberKeys)
            if (platform::EqualsNoCase(key, number.key))
                chip.*number.value = std::uint32_t(ReadDecimal(value));
        for (const NameListKey& list : nameListKeys)
            if (platform::EqualsNoCase(key, list.key))
                AppendNameList(value, chip.*list.names, widestName);
        if (platform::EqualsNoCase(key, "InputStateMemMap"))
            AppendNumberList(value, chip.inputStateMemMap);
    }
}

} // namespace debugger
