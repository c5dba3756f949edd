/*
 * Turns the project's lists and a build's file list into the file tree, and carries the order of
 * an edited tree back into the lists. BuildIncludeFiles strips the raw build list of markers and
 * of files the project already shows, which makes it fit for the `buildFiles` of a FileTreeInput.
 * BuildFileTree then lays out the folders in a fixed order, sources at index 0 and, for an open
 * project, headers at index 1. SyncProjectListsFromTree relies on these two positions, so no other
 * folder may go in front of them.
 */
#include "workspace/file_tree.h"

#include "assembler/protected_source.h"
#include "paths/file_checks.h"
#include "paths/path_parts.h"
#include "platform/no_case.h"

#include <algorithm>

namespace shell {
namespace {

// The assembler's own sources, which a project never shows.
bool IsHiddenSystemSource(std::string_view name)
{
    return platform::EqualsNoCase(name, "TQ30KEV.ASM") || platform::EqualsNoCase(name, "TQ30K.ASM");
}

bool IsLibrary(std::string_view path) { return HasExtension(path, {".Lib"}); }

TreeNode Folder(std::string text, uint32_t code) { return TreeNode{std::move(text), code, {}, {}}; }

TreeNode FileItem(const std::string& path, uint32_t data = 0)
{
    return TreeNode{std::string(GetFileNamePart(path)), data, path, {}};
}

// Step 5 of the tree: every path an item named by its file name; libraries
// only where `libraries` asks for them. Answers whether a library was seen.
bool AddList(TreeNode& folder, const std::vector<std::string>& paths, bool libraries = false)
{
    // Hidden sources drop out before the library test and so never count. A library that is left
    // out because `libraries` is false still sets the answer, which tells the caller that a second
    // pass with true will find something.
    bool sawLibrary = false;
    for (const std::string& path : paths) {
        const std::string_view name = GetFileNamePart(path);
        if (IsHiddenSystemSource(name))
            continue;
        const bool library = IsLibrary(name);
        sawLibrary = sawLibrary || library;
        if (library == libraries)
            folder.children.push_back(FileItem(path));
    }
    return sawLibrary;
}

bool ContainsNoCase(const std::vector<std::string>& list, std::string_view path)
{
    return std::any_of(list.begin(), list.end(),
                       [path](const std::string& entry) { return platform::PathEqualsNoCase(entry, path); });
}

bool HasNamedGroups(const std::vector<std::string>& files)
{
    return std::any_of(files.begin(), files.end(), [](const std::string& f) { return !f.empty() && f[0] == '*'; });
}

void AddIncludeFolders(TreeNode& root, const FileTreeInput& input)
{
    // A single starred entry switches the whole listing to named groups: the DEPEND list is then
    // not read, and entries ahead of the first star have no group and are dropped.
    if (HasNamedGroups(input.buildFiles)) {
        TreeNode* group = nullptr;
        for (const std::string& entry : input.buildFiles) {
            if (!entry.empty() && entry[0] == '*') {
                root.children.push_back(Folder(entry.substr(1), kIncludeFolder));
                // push_back may move the folders already in root, so the pointer is taken afresh
                // after each new one. Filling a group changes only that group's children and
                // leaves the pointer valid.
                group = &root.children.back();
            } else if (group) {
                AddList(*group, {entry});
            }
        }
    } else {
        // The project's DEPEND files, then the build's own include files.
        std::vector<std::string> includes = input.project.depend;
        // The search runs over the growing list, so a path that the build names twice goes in
        // once, and /p/Y.INC is left out when DEPEND has /p/y.inc.
        for (const std::string& file : input.buildFiles)
            if (!ContainsNoCase(includes, file))
                includes.push_back(file);
        TreeNode folder = Folder("Include files", kIncludeFolder);
        const bool libraries = AddList(folder, includes);
        root.children.push_back(std::move(folder));
        // The include folder stands even when it is empty; the library folder appears only when
        // the pass above met a library.
        if (libraries) {
            TreeNode libraryFolder = Folder("Library files", kIncludeFolder);
            AddList(libraryFolder, includes, true);
            root.children.push_back(std::move(libraryFolder));
        }
    }
    if (input.withResources && !input.resources.empty()) {
        TreeNode folder = Folder("Resource Files", kResourceFolder);
        for (const std::string& resource : input.resources)
            folder.children.push_back(FileItem(resource, kResourceItem));
        root.children.push_back(std::move(folder));
    }
}

} // namespace

TreeNode BuildFileTree(const FileTreeInput& input)
{
    const ProjectLists& project = input.project;
    if (project.buildTarget.empty())
        return Folder(kNoProjectText, kRootFolder);
    TreeNode root = Folder(RootText(project.buildTarget, " files"), kRootFolder);
    root.children.push_back(Folder("Source Files", kFirstFolder));
    // This reference is good only until the next push_back on root.children, so the sources are
    // filled before another folder is added.
    TreeNode& sources = root.children.back();
    if (!project.projectOpen) {
        // A generated assembly file shows the Lu source it came from first.
        const std::string luSource = ChangeFileExt(project.buildTarget, ".LU");
        if (input.luMode && FileExists(luSource))
            AddList(sources, {luSource});
        AddList(sources, {project.buildTarget});
        if (!input.buildFiles.empty() || input.withResources)
            AddIncludeFolders(root, input);
        return root;
    }
    AddList(sources, project.link);
    root.children.push_back(Folder("Header Files", kSecondFolder));
    AddList(root.children.back(), project.head);
    AddIncludeFolders(root, input);
    return root;
}

std::vector<std::string> BuildIncludeFiles(const std::vector<std::string>& fileList, const ProjectLists& project)
{
    std::vector<std::string> files;
    bool skipNext = false;
    for (const std::string& entry : fileList) {
        // A pending skip is settled before the entry is looked at, so the entry after a marker 1
        // or 3 is dropped even if it has the form of a marker itself.
        if (skipNext) {
            skipNext = false;
            continue;
        }
        // A one-byte entry from 1 to 4 is a marker, not a path. 1 and 3 also take the next entry
        // with them: \1, a.inc, \2, b.inc leaves b.inc.
        if (entry.size() == 1 && entry[0] >= 1 && entry[0] <= 4) {
            skipNext = entry[0] == 1 || entry[0] == 3;
            continue;
        }
        // The hidden internal source: the list's name for a protected source.
        if (platform::EqualsNoCase(entry, assembler::kProtectedSourceListName))
            continue;
        const bool inProject = project.projectOpen
                                   ? ContainsNoCase(project.link, entry) || ContainsNoCase(project.head, entry)
                                   : platform::PathEqualsNoCase(entry, project.buildTarget);
        if (!inProject)
            files.push_back(entry);
    }
    return files;
}

void SyncProjectListsFromTree(const TreeNode& root, ProjectLists& project, bool withHeaders)
{
    // Only a tree made for a project has "Header Files"; any other tree
    // (a single file's, "No Project") says nothing about the lists.
    if (!project.projectOpen || root.children.size() < 2 || root.children[1].data != kSecondFolder)
        return;
    const auto pathsOf = [](const TreeNode& folder) {
        std::vector<std::string> paths;
        for (const TreeNode& item : folder.children)
            paths.push_back(item.path);
        return paths;
    };
    // The lists are replaced whole, in tree order, not merged. Without `withHeaders` the head list
    // stays as it was.
    project.link = pathsOf(root.children[0]);
    if (withHeaders && root.children.size() > 1)
        project.head = pathsOf(root.children[1]);
}

} // namespace shell
