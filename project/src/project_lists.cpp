/*
 * Holds the program's single project state, sets its target and shortens paths for the title. The
 * project folder is derived from the build target in SetProjectTarget alone, so code that assigns
 * the target directly has to call it before items are resolved.
 */
#include "project/project_lists.h"

#include <algorithm>

namespace shell {

ProjectLists& CurrentProject()
{
    static ProjectLists project;
    return project;
}

void SetProjectTarget(ProjectLists& project, std::string_view path)
{
    project.buildTarget = path;
    std::replace(project.buildTarget.begin(), project.buildTarget.end(), '\\', '/');
    size_t slash = project.buildTarget.rfind('/');
    // The slash is kept: "/w/Demo.prj" gives "/w/". A target without a slash gives an empty
    // folder.
    project.projectFolder = slash == std::string::npos ? std::string() : project.buildTarget.substr(0, slash + 1);
    project.link.clear();
    project.head.clear();
    project.depend.clear();
}

std::string AbbreviatePath(std::string_view path, size_t limit)
{
    if (path.size() <= limit)
        return std::string(path);
    size_t nameStart = path.find_last_of("/\\");
    std::string_view name = nameStart == std::string_view::npos ? path : path.substr(nameStart + 1);
    // Keep the root and first folder, then as many trailing folders as fit.
    size_t firstEnd = path.find_first_of("/\\", path.find_first_not_of("/\\"));
    // No folder lies between the first one and the name, so there is nothing to replace by dots.
    if (firstEnd == std::string_view::npos || firstEnd >= nameStart)
        return std::string(name);
    std::string_view head = path.substr(0, firstEnd + 1);
    size_t tailStart = nameStart;
    // With limit 20, "/home/dev/work/src/a.prj" (24 characters) keeps "/home/" and first takes
    // "/src/a.prj": 6 + 3 + 10 = 19 fits. Adding "/work" would make 24, so the result is
    // "/home/.../src/a.prj".
    while (tailStart > firstEnd) {
        size_t previous = path.find_last_of("/\\", tailStart - 1);
        if (previous <= firstEnd || head.size() + 3 + (path.size() - previous) > limit)
            break;
        tailStart = previous;
    }
    std::string shortened = std::string(head) + "..." + std::string(path.substr(tailStart));
    return shortened.size() <= limit ? shortened : std::string(name);
}

std::string ProjectTitleSuffix(const ProjectLists& project)
{
    if (project.buildTarget.empty())
        return {};
    std::string shortened = AbbreviatePath(project.buildTarget, 50);
    return project.projectOpen ? " {Proj : " + shortened + "}" : " {" + shortened + "}";
}

} // namespace shell
