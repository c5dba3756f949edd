// The project file (.PRJ, INI layout): the LINK, HEAD and DEPEND lists as
// ITEM_1 .. ITEM_n and [INI] OPEN_FILE.
#pragma once

#include "project/project_lists.h"

#include <string>
#include <string_view>
#include <vector>

namespace shell {

// Reads ITEM_1, ITEM_2, ... of `section` until the first missing or empty
// key, from one read of the file. An item whose file is missing is kept,
// and "Can not find the file %s from project : [%s] %s" is shown.
void LoadProjectSection(const ProjectLists& project, std::vector<std::string>& list, std::string_view section);
// Rewrites `section` whole from `list` in one replacement of the file, so a
// failure leaves the old file as it was; false (and the reason shown, e.g.
// a read-only file) when the file could not be written.
bool SaveProjectSection(const ProjectLists& project, const std::vector<std::string>& list, std::string_view section);
void SerializeProjectSection(bool load, ProjectLists& project, std::vector<std::string>& list, std::string_view section);

// LINK, HEAD and DEPEND in that order: one read of the file, one write.
void LoadProjectLists(ProjectLists& project);
bool SaveProjectLists(const ProjectLists& project);

} // namespace shell
