// The open project: its three file lists (LINK, HEAD, DEPEND) as full paths,
// the build target and the files a build starts from.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shell {

struct ProjectLists {
    std::vector<std::string> link;
    std::vector<std::string> head;
    std::vector<std::string> depend;
    std::string buildTarget;   // the project file while a project is open, or the file built
    std::string projectFolder; // the build target's folder, ending with '/'
    std::string firstFile;     // LINK ITEM_1
    std::string startFile;     // OPEN_FILE, else the first file
    bool projectOpen = false;
};

// The program's one project state.
ProjectLists& CurrentProject();

// The build target becomes `path` and the project folder its folder; the
// lists are emptied (the caller clears build OK).
void SetProjectTarget(ProjectLists& project, std::string_view path);

// " {Proj : %s}" while a project is open, " {%s}" for a single file, empty
// otherwise; %s is the build target shortened to 50 characters.
std::string ProjectTitleSuffix(const ProjectLists& project);
// A path shortened to at most `limit` characters, keeping its first folder
// and its file name: "/home/.../src/a.prj"; the file name alone when even
// that is too long.
std::string AbbreviatePath(std::string_view path, size_t limit);

} // namespace shell
