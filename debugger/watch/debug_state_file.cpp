/*
 * Moves the debugger's state between memory and an INI file, with a flag choosing the direction.
 * Watch lists load from one snapshot of the file, and the changed ones are saved together in a
 * single call. A load fills only names and text; it resolves no symbols and builds no rows. The
 * combined function runs these two steps before the callbacks that handle the rest of the file.
 */
#include "watch/debug_state_file.h"

#include "platform/ini_file.h"

#include <string>

namespace debugger {

namespace {

std::string WatchSection(int list) { return "WATCH_" + std::to_string(list); }
std::string WatchKey(size_t position) { return "VAR_" + std::to_string(position); }
constexpr std::string_view kRegisterSection = "REGISTER_0";

} // namespace

void SerializeWatchLists(DebugLists& lists, bool load, platform::IniFile& file)
{
    if (load) {
        const platform::IniSnapshot snapshot = file.Snapshot();
        for (int n = 0; n < kWatchListCount; ++n) {
            WatchList& list = lists.Watch(n);
            list.names.clear();
            for (size_t position = 0;; ++position) {
                std::string name = snapshot.ReadString(WatchSection(n), WatchKey(position));
                if (name.empty())
                    break;
                list.names.push_back(std::move(name));
            }
            // The names now match the file, so a save skips this list until something marks it
            // again.
            list.dirty = kWatchClean;
        }
        return;
    }
    std::vector<std::pair<std::string, platform::IniEntries>> sections;
    for (int n = 0; n < kWatchListCount; ++n) {
        const WatchList& list = lists.Watch(n);
        if (list.dirty == kWatchClean)
            continue;
        // A changed list without names still hands over its section, with no entries.
        platform::IniEntries entries;
        for (size_t position = 0; position < list.names.size(); ++position)
            entries.emplace_back(WatchKey(position), list.names[position]);
        sections.emplace_back(WatchSection(n), std::move(entries));
    }
    if (!sections.empty())
        file.ReplaceSections(sections);
}

void SerializeRegisterGroups(RegisterGroup& group, bool load, platform::IniFile& file)
{
    if (load) {
        group.rebuild = true;
        std::string text;
        for (const auto& [key, value] : file.ReadSection(kRegisterSection)) {
            if (!text.empty())
                text += kGroupLineSeparator;
            // A line without an equals sign arrives with an empty key and is taken whole;
            // otherwise both halves are joined again.
            text += key.empty() ? value : key + "=" + value;
        }
        group.text = text.empty() ? std::string(kDefaultRegisterGroup) : text;
        group.state = kGroupLoaded;
        return;
    }
    if (group.state == kGroupLoaded)
        return;
    platform::IniEntries lines;
    // The empty key makes each entry a bare line such as "PC,d A,b".
    for (std::string& line : RegisterGroupSectionLines(group))
        lines.emplace_back(std::string(), std::move(line));
    file.ReplaceSection(kRegisterSection, lines);
}

void SerializeDebugState(DebugLists& lists, bool load, platform::IniFile& file, const DebugStateParts& parts)
{
    SerializeWatchLists(lists, load, file);
    SerializeRegisterGroups(lists.Registers(), load, file);
    if (parts.breakpoints)
        parts.breakpoints(load, file);
    if (parts.registerBreaks)
        parts.registerBreaks(load, file);
    // Called on loads and saves alike, after everything that uses the file.
    if (parts.projectLists)
        parts.projectLists();
}

} // namespace debugger
