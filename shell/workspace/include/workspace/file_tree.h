// The FileView's tree, built from the build target, the project lists, the
// files of the last build and the Lu mode; and the way back from the tree's
// order to the project lists.
#pragma once

#include "project/project_lists.h"
#include "workspace/tree_node.h"

#include <string>
#include <vector>

namespace shell {

struct FileTreeInput {
    explicit FileTreeInput(const ProjectLists& lists, bool lu = false) : project(lists), luMode(lu) {}

    const ProjectLists& project;
    bool luMode;
    // The files of the last build that the project lists do not hold
    // (BuildIncludeFiles); empty before a build.
    std::vector<std::string> buildFiles;
    // The resources of the last build, shown only with `withResources`.
    std::vector<std::string> resources;
    bool withResources = false;
};

// "No Project" without a build target; else "<name> files" with "Source
// Files", and with a project "Header Files" and the include folders.
TreeNode BuildFileTree(const FileTreeInput& input);

// The build's file list as the tree takes it: one-character entries with a
// code 1 to 4 are markers (after 1 or 3 the next entry is skipped); the
// hidden internal source, the project's LINK and HEAD files (without a
// project: the build target) are left out. Named groups ("*name") stay.
std::vector<std::string> BuildIncludeFiles(const std::vector<std::string>& fileList, const ProjectLists& project);

// The LINK list becomes the paths under "Source Files" in tree order; with
// `withHeaders` the HEAD list likewise from "Header Files". Nothing changes
// when the tree shows no project.
void SyncProjectListsFromTree(const TreeNode& root, ProjectLists& project, bool withHeaders);

} // namespace shell
