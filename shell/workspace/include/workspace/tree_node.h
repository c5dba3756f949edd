// The workspace trees as plain data: the Qt-free builders make them, the
// tree views show them. Folder items carry a code at or above 0xFFFFFFF0 as
// their data; file items their path (FileView) or a position (InfoView,
// CallTree).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace shell {

// The folder codes, as the views' item data holds them (-15 .. -10).
enum FolderCode : uint32_t {
    kRootFolder = 0xFFFFFFF1,     // the project's root, or "No Project"
    kFirstFolder = 0xFFFFFFF2,    // "Source Files", "Code Label", "Main Code"
    kSecondFolder = 0xFFFFFFF3,   // "Header Files", "Data Label", "Interrupt"
    kIncludeFolder = 0xFFFFFFF4,  // "Include files", "Library files", named groups
    kResourceFolder = 0xFFFFFFF5, // "Resource Files"
    kResourceItem = 0xFFFFFFF6,   // the data of a resource file item
};

inline constexpr uint32_t kFolderCodeBase = 0xFFFFFFF0;
inline bool IsFolderData(uint32_t data) { return data >= kFolderCodeBase; }

// The bit of a folder's expanded state: code + 16 (the root is bit 1).
inline uint32_t ExpandedBit(uint32_t folderCode)
{
    return 1u << (static_cast<int32_t>(folderCode) + 16);
}
// Every folder starts expanded.
inline constexpr uint32_t kAllExpanded = 0xFFFFFFFF;

// The tree's pictures: folders open and closed, file items.
enum TreeImage : int { kOpenFolderImage = 2, kClosedFolderImage = 3, kFileImage = 4 };

struct TreeNode {
    std::string text;
    uint32_t data = 0;
    std::string path; // a FileView file item's path; empty otherwise
    std::vector<TreeNode> children;

    // Folder-coded data: nothing opens it. Resource items carry such data
    // but are files to look at.
    bool IsFolder() const { return IsFolderData(data); }
    bool ShowsAsFolder() const { return IsFolder() && data != kResourceItem; }
};

// A node's place: the child indexes from the root down ({} is the root).
using NodePath = std::vector<int>;

// The node at `path`, or null when the tree has none there.
const TreeNode* NodeAt(const TreeNode& root, const NodePath& path);
TreeNode* NodeAt(TreeNode& root, const NodePath& path);

// The root's text: the project name (the build target's file name without
// folder and extension) followed by `suffix`; a suffix that does not begin
// with a blank stands alone.
std::string RootText(std::string_view buildTarget, std::string_view suffix);

inline constexpr const char* kNoProjectText = "No Project";

} // namespace shell
