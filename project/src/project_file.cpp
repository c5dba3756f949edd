/*
 * Moves the three file lists between a project's memory state and its INI file. Loading takes one
 * snapshot of the file and turns each stored item into a full path; saving builds the stored forms
 * of the items and hands them over in one replacement. The file is found from the build target and
 * items are resolved against the project folder, so both must be set before any call here. Failed
 * saves are shown to the user on the way out.
 */
#include "project/project_file.h"

#include "paths/app_message.h"
#include "paths/file_checks.h"
#include "platform/ini_file.h"
#include "platform/ini_value.h"
#include "platform/paths.h"
#include "project/project_items.h"

namespace shell {
namespace {

// The two arrays run in parallel: index i pairs a section name with the member that holds its
// list, so a change to one needs the same change in the other.
constexpr const char* kSections[] = {"LINK", "HEAD", "DEPEND"};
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

// One section of the file as read once.
void LoadSection(const platform::IniSnapshot& file, const ProjectLists& project, std::vector<std::string>& list,
                 std::string_view section)
{
    // Emptied first, so a section without ITEM_1 leaves an empty list and not the old one.
    list.clear();
    for (size_t n = 1;; ++n) {
        std::string key = ItemKey(n);
        std::string value = file.ReadString(section, key);
        if (value.empty())
            break;
        list.push_back(ResolveProjectItem(value, project.projectFolder));
        if (!FileExists(list.back()))
            AppMessageBox("Can not find the file " + list.back() + " from project : [" + std::string(section) + "] " + key,
                          platform::kMsgIconQuestion);
    }
}

platform::IniEntries StoredItems(const ProjectLists& project, const std::vector<std::string>& list)
{
    platform::IniEntries entries;
    // Keys are numbered from 1 without gaps, which loading relies on: a list of two gives ITEM_1
    // and ITEM_2, and the search for ITEM_3 ends the next load.
    for (size_t n = 1; n <= list.size(); ++n)
        entries.emplace_back(ItemKey(n),
                             platform::IniValueText(StoredProjectItem(list[n - 1], project.projectFolder)));
    return entries;
}

// The user learns that the project was not saved, and why (a read-only
// project file says so).
bool Saved(bool ok, const platform::IniFile& file)
{
    if (!ok)
        AppMessageBox(file.LastError(), platform::kMsgIconWarning);
    return ok;
}

} // namespace

void LoadProjectSection(const ProjectLists& project, std::vector<std::string>& list, std::string_view section)
{
    LoadSection(ProjectFile(project).Snapshot(), project, list, section);
}

bool SaveProjectSection(const ProjectLists& project, const std::vector<std::string>& list, std::string_view section)
{
    platform::IniFile file = ProjectFile(project);
    // The file is passed by reference, so LastError is read after the replacement has run.
    return Saved(file.ReplaceSection(section, StoredItems(project, list)), file);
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
    const platform::IniSnapshot file = ProjectFile(project).Snapshot();
    for (int i = 0; i < 3; ++i)
        LoadSection(file, project, project.*kLists[i], kSections[i]);
}

bool SaveProjectLists(const ProjectLists& project)
{
    std::vector<std::pair<std::string, platform::IniEntries>> sections;
    for (int i = 0; i < 3; ++i)
        sections.emplace_back(kSections[i], StoredItems(project, project.*kLists[i]));
    platform::IniFile file = ProjectFile(project);
    return Saved(file.ReplaceSections(sections), file);
}

} // namespace shell
