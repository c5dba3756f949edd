// Find in Files without threads or windows: which folders a search walks,
// which files its patterns take, and the walk itself, which reports each
// hit and ends with its closing line. Regular files only; links to folders
// are not followed. Paths use '/'.
#pragma once

#include "editor/text_search.h"

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

// What a search takes, copied when it starts. The text comes in the bytes
// of each encoding: a file is searched with those of its own.
struct FindInFilesRequest {
    std::string text;     // code page 936
    std::string textUtf8;
    SearchOptions options;
    bool subfolders = false;
    std::string folder;                  // the main folder
    std::vector<std::string> additional; // the first 32 count
    std::string fileTypes;               // patterns split at ';'
};

class FindInFilesOutput {
public:
    virtual ~FindInFilesOutput() = default;
    // A hit: its file and 1-based line, and the pane's line for it.
    virtual void Hit(std::string_view path, int line, std::string_view paneLine) = 0;
};

struct FindInFilesResult {
    int hits = 0;
    bool canceled = false;
};

inline constexpr int kFindInFilesHitLimit = 255;

// `a` is `b` or lies below it, without regard to case.
bool IsInsideFolder(std::string_view a, std::string_view b);
// The folders in the order they are searched.
std::vector<std::string> SearchFolders(const FindInFilesRequest& request);
// A file-finder pattern: '*' and '?', without regard to case; a name
// without a dot also stands for itself followed by one, so "*.*" takes
// "Makefile".
bool MatchesFilePattern(std::string_view name, std::string_view pattern);
// "path(line): " and the text with each run of spaces and tabs as one space.
std::string FindPaneLine(std::string_view path, int line, std::string_view text);
std::string SearchingLine(std::string_view text);
std::string ClosingLine(const FindInFilesResult& result, std::string_view text);

// Walks the folders until done, `stop` is set (checked per line) or the
// hit limit is reached. Folder and file names are the file system's bytes.
FindInFilesResult RunFindInFiles(const FindInFilesRequest& request, const std::atomic<bool>& stop,
                                 FindInFilesOutput& output);

} // namespace editor
