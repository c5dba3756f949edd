/*
 * Turns menu command ids into option values and writes each choice to the IDE state file at once.
 * The distance of an id from the first of its group is the value kept, so the ids of a group must
 * be consecutive and in the order of the values. IsChecked takes the same distance to find the
 * entry to mark.
 */
#include "settings/ide_options.h"

#include "commands/command_ids.h"
#include "settings/setting_values.h"

#include <cstdio>

namespace shell {
namespace {

bool InRange(int id, int first, int last) { return id >= first && id <= last; }

} // namespace

bool IdeOptions::SetEvPower(int commandId)
{
    static constexpr const char* kTexts[] = {"NULL", "3.3V", "5.0V"};
    if (!InRange(commandId, ID_EV_POWER_CLOSE, ID_EV_POWER_5V0))
        return false;
    evPower_ = commandId - ID_EV_POWER_CLOSE;
    return ideState_.WriteString("ICE", "EV_POWER", kTexts[evPower_]);
}

bool IdeOptions::SetReadBreakMode(int commandId, int* previous)
{
    static constexpr const char* kTexts[] = {"DISABLE", "DETECT", "BYPASS"};
    // Filled before the id is checked, so the caller gets the mode in force even when the answer
    // is false. After the assignment below the old mode would be lost.
    if (previous)
        *previous = readBreakMode_;
    if (!InRange(commandId, ID_RD_SWBRK_DISABLE, ID_RD_SWBRK_BYPASS))
        return false;
    readBreakMode_ = commandId - ID_RD_SWBRK_DISABLE;
    return ideState_.WriteString("ICE", "RD_SWBRK", kTexts[readBreakMode_]);
}

bool IdeOptions::SetOptimization(int commandId)
{
    if (!InRange(commandId, ID_OPTIMIZATION_DISABLE, ID_OPTIMIZATION_ENABLE))
        return false;
    // Gives 0 or 1, the same values that LoadOptimization gets from the file, so IsChecked works
    // after either.
    optimization_ = commandId - ID_OPTIMIZATION_DISABLE;
    return ideState_.WriteString("INI", "OPTIMIZATION", optimization_ ? "YES" : "NO");
}

bool IdeOptions::SetEvClock(int clock, int clockSelection)
{
    evClock_ = clock;
    evClockSelection_ = clockSelection;
    bool ok = ideState_.WriteString("ICE", "EV_CLOCK", std::to_string(clock));
    // The write stands left of && so that the selection is stored even when the clock could not
    // be.
    return ideState_.WriteString("ICE", "EV_CLOCK_SEL", std::to_string(clockSelection)) && ok;
}

bool IdeOptions::SetAddPort(unsigned port)
{
    addPort_ = port;
    return ideState_.WriteString("ICE", "ADD_PORT", AddPortText());
}

void IdeOptions::LoadOptimization()
{
    optimization_ = ReadYesNoSetting("INI", "OPTIMIZATION", ideState_, kYesNoDefaultNo);
}

std::string IdeOptions::AddPortText() const
{
    // "0x", 8 digits of a 32-bit value and the end mark take 11 characters, so 16 are enough.
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", addPort_);
    return text;
}

bool IdeOptions::IsChecked(int commandId) const
{
    // The first range that holds the id decides, so the three ranges must not overlap.
    if (InRange(commandId, ID_EV_POWER_CLOSE, ID_EV_POWER_5V0))
        return commandId - ID_EV_POWER_CLOSE == evPower_;
    if (InRange(commandId, ID_RD_SWBRK_DISABLE, ID_RD_SWBRK_BYPASS))
        return commandId - ID_RD_SWBRK_DISABLE == readBreakMode_;
    if (InRange(commandId, ID_OPTIMIZATION_DISABLE, ID_OPTIMIZATION_ENABLE))
        return commandId - ID_OPTIMIZATION_DISABLE == optimization_;
    return false;
}

bool SaveLastProjectSetting(platform::IniFile& ideState, std::string_view openProjectPath)
{
    return ideState.WriteString("INI", "Project", openProjectPath);
}

} // namespace shell
