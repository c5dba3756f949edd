/*
 * Turns a debug variable into the text of its value column. GetVariableText picks the source by
 * the start of the name: frequency variables are computed from two I/O registers, some variables
 * without parts come from LuDebugInfo, and others are joined from RAM or register parts and
 * formatted by displayFormat. Output state variables go through LuPortStateText instead, which
 * gives each pin the level of the first value that has its bit set. PassesPortFilter separately
 * decides which variables belong to a given list of ports.
 */
#include "lu_views/lu_variable_text.h"

#include "auto_view/value_text.h"
#include "lu_debug_info/lu_debug_info.h"
#include "lu_text/text_fields.h"
#include "lu_views/lu_view_source.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace views {
namespace {

constexpr const char* kLevelTexts[] = {"0", "FV", "1", "X"};

bool StartsWithFolded(std::string_view name, std::string_view prefix)
{
    // The size test comes first because std::equal reads prefix.size() characters of name; the
    // casts keep toupper defined for negative char values.
    return name.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), name.begin(), [](char a, char b) {
               return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
           });
}

bool StartsWithAny(std::string_view name, std::initializer_list<std::string_view> prefixes)
{
    return std::any_of(prefixes.begin(), prefixes.end(), [name](std::string_view p) { return name.starts_with(p); });
}

// "P1_OutStates" to "P6_OutStates".
bool IsOutputStateName(std::string_view name)
{
    return name.size() >= 12 && name[0] == 'P' && name[1] >= '1' && name[1] <= '6' &&
           name.substr(2).starts_with("_OutStates");
}

std::string FrequencyText(LuViewSource& source)
{
    // RH is the high nibble. With RH and RL both 0 the result is 1000 / (56 * 8), shown as 2.232K.
    const std::uint32_t v = source.ReadIoRegisterByName("RH") << 4 | source.ReadIoRegisterByName("RL");
    // v = 56 divides by zero: the formatter's text for an infinite value.
    const double kilohertz = 1000.0 / ((56.0 - static_cast<double>(v)) * 8.0);
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", kilohertz);
    return std::string(text) + "K";
}

std::string FormatVariableValue(std::uint32_t format, std::uint32_t value, int unitWidth)
{
    switch (format) {
    case 0: return value != 0 ? "Enable" : "Disable";
    case 2: return FormatValue(kBinaryFormat, value, unitWidth);
    case 10: return FormatValue(kDecimalFormat, value, unitWidth);
    case 16: {
        // At least the unit's digits; a value of several units shows them all.
        char text[16];
        std::snprintf(text, sizeof text, "0x%0*X", (unitWidth + 3) / 4, value);
        return text;
    }
    default: return {};
    }
}

} // namespace

void LuPortStateText::Apply(std::uint32_t value, int level)
{
    // Slot 0 holds pin 3, so the text runs from the highest pin down.
    for (int pin = 3; pin >= 0; --pin) {
        int& slot = slots_[static_cast<size_t>(3 - pin)];
        // A slot already set keeps its level, so the order of the Apply calls is the order of
        // precedence.
        if ((value >> pin & 1) && slot == 0)
            slot = level;
    }
}

std::string LuPortStateText::Text() const
{
    std::string text;
    for (int level : slots_) {
        if (!text.empty())
            text += ' ';
        text += kLevelTexts[level & 3];
    }
    return text;
}

std::string LuPortStateText::TwoValues(std::uint32_t a, std::uint32_t b)
{
    Reset();
    Apply(a, 2);
    Apply(b, 3);
    return Text();
}

std::string LuPortStateText::ThreeValues(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    Reset();
    Apply(a, 1);
    Apply(b, 2);
    Apply(c, 3);
    return Text();
}

bool PassesPortFilter(std::string_view name, const std::vector<std::string>& ports)
{
    // Names that do not start with P and a digit belong to no port and pass; PWMIO_P30 is one,
    // since W follows its P.
    if (name.size() < 2 || (name[0] != 'P' && name[0] != 'p') || !std::isdigit(static_cast<unsigned char>(name[1])))
        return true;
    return std::any_of(ports.begin(), ports.end(), [name](const std::string& port) {
        return port.size() >= 2 && StartsWithFolded(port, name.substr(0, 2));
    });
}

bool IsFrequencyVariable(std::string_view name) { return StartsWithFolded(name, "FREQ"); }

std::string GetVariableText(const debugger::LuDebugVariable& variable, LuViewSource& source)
{
    const std::string_view name = variable.name;
    if (IsFrequencyVariable(name))
        return FrequencyText(source);
    debugger::LuDebugInfo& info = source.LuInfo();
    std::uint32_t value = 0;
    int unitWidth = 4;
    // Kept as the start value, so the parts are shifted in below it: bit 2 set and one part
    // reading 1 give 0x41.
    if (name.starts_with("IRin"))
        value = source.ReadRam(info.GetIrInMemoryMap()) & 4;
    if (variable.partCount == 0) {
        for (std::size_t i = 0; i < 3; ++i) {
            const std::string prefix = "Rand" + std::to_string(i) + "_Max";
            if (name.starts_with(prefix))
                value = static_cast<std::uint32_t>(info.GetRandomLimit(i));
        }
        if (name.starts_with("Debounce")) {
            value = static_cast<std::uint32_t>(info.GetDebounce());
            unitWidth = 8;
        }
        if (name.starts_with("IR_Config"))
            return info.GetIrConfig();
    }
    if (StartsWithAny(name, {"PWMIO_P30", "PWMIO_P31", "PWMIO_P32", "PWMIO_P33", "PWMIO_P60", "PWMIO_P61"}))
        unitWidth = 8;

    // A part the parts line did not give reads 0.
    const auto raw = [&](std::uint32_t part) -> std::uint32_t {
        if (part >= variable.parts.size())
            return 0;
        const std::string& text = variable.parts[part].text;
        return variable.inRam ? source.ReadRam(debugger::ParseNumberText(text)) : source.ReadIoRegisterByName(text);
    };
    const auto read = [&](std::uint32_t part) {
        return part < variable.parts.size() ? raw(part) & variable.parts[part].mask : 0;
    };
    if (IsOutputStateName(name) && (variable.partCount == 2 || variable.partCount == 3)) {
        if (!variable.inRam)
            return {};
        // The parts are taken raw here, without their masks; Apply looks at bits 0 to 3 only.
        LuPortStateText pins;
        return variable.partCount == 2 ? pins.TwoValues(raw(0), raw(1)) : pins.ThreeValues(raw(0), raw(1), raw(2));
    }
    // The first part ends up highest: 1, 2, 3, 4 give 0x1234. A declared part that was not given
    // still shifts in a zero, so two declared parts with only a 1 given make 0x10.
    for (std::uint32_t part = 0; part < std::min(variable.partCount, debugger::kMaxLuVariableParts); ++part)
        value = value << 4 | read(part);
    return FormatVariableValue(variable.displayFormat, value, unitWidth);
}

} // namespace views
