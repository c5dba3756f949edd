/*
 * Keeps a project's link, head and depend lists as numbered ini keys, ITEM_1 upward, one section
 * per list. Loading turns each stored value into a path through ResolveProjectItem, and saving
 * turns it back through StoredProjectItem. Each section load or save opens the file anew from
 * buildTarget, so that must be set first.
 */
#include "project/project_file.h"

#include "paths/app_message.h"
#include "paths/file_checks.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "project/project_items.h"

namespace shell {
namespace {

constexpr const char* kSections[] = {"LINK", "HEAD", "DEPEND"};
// Runs parallel to kSections: entry i is the list stored in section i, so both must keep the same
// order.
constexpr std::vector<std::string> ProjectLists::*kLists[] = {&ProjectLists::link, &ProjectLists::head,
                                                             &ProjectLists::depend};

platform::IniFile ProjectFile(const ProjectLists& project)
{
    return platform::IniFile(platform::ResolveUserPath(project.buildTarget));
}

std::string ItemKey(size_t number)
{
    return "ITEM_" + std::to_string(number);
}

} // namespace

void LoadProjectSection(const ProjectLists& project, std::vector<std::string>& list, std::string_view section)
{
    list.clear();
    platform::IniFile file = ProjectFile(project);
    for (size_t n = 1;; ++n) {
        std::string key = ItemKey(n);
        std::string value = file.ReadString(section, key);
        // The first missing or empty key ends the list: with ITEM_1 and ITEM_3 but no ITEM_2, one
        // item is loaded.
        if (value.empty())
            break;
        list.push_back(ResolveProjectItem(value, project.projectFolder));
        if (!FileExists(list.back()))
            AppMessageBox("Can not find the file " + list.back() + " from project : [" + std::string(section) + "] " + key,
                          platform::kMsgIconQuestion);
    }
}

bool SaveProjectSection(const ProjectLists& project, const std::vector<std::string>& list, std::string_view section)
{
    platform::IniFile file = ProjectFile(project);
    // The old keys go first, or 3 items saved over 5 would still load the former ITEM_4 and
    // ITEM_5.
    bool ok = file.ReadSection(section).empty() || file.DeleteSection(section);
    for (size_t n = 1; ok && n <= list.size(); ++n)
        ok = file.WriteString(section, ItemKey(n), StoredProjectItem(list[n - 1], project.projectFolder));
    return ok;
}

void SerializeProjectSection(bool load, ProjectLists& project, std::vector<std::string>& list, std::string_view section)
{
    if (load)
        LoadProjectSection(project, list, section);
    else
        SaveProjectSection(project, list, section);
}

void LoadProjectLists(ProjectLists& project)
{
    for (int i = 0; i < 3; ++i)
        LoadProjectSection(project, project.*kLists[i], kSections[i]);
}

bool SaveProjectLists(const ProjectLists& project)
{
    bool ok = true;
    // The call stands left of && so that a failed section does not keep the later ones from being
    // saved.
    for (int i = 0; i < 3; ++i)
        ok = SaveProjectSection(project, project.*kLists[i], kSections[i]) && ok;
    return ok;
}

} // namespace shell
