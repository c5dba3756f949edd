// The recent-file list, kept in the IDE state file instead of the registry:
// section "RECENT_FILE", keys "File1" .. "File12".
#pragma once

#include "platform/ini_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace shell {

class CIdeRecentFileList {
public:
    CIdeRecentFileList(std::string section, std::string entryFormat, int size);

    // Puts the path first; an entry of the same path (without case) moves up
    // instead of being repeated, and the last entry falls off a full list.
    void Add(std::string_view path);
    // Removes entry `index`; the later entries move up one place.
    void Remove(int index);
    int GetSize() const { return static_cast<int>(entries_.size()); }
    // The entry at `index`; empty where the list has none.
    const std::string& operator[](int index) const { return entries_.at(index); }

    void ReadFromFile(const platform::IniFile& file);
    // Writes every non-empty entry under its key and deletes the keys of the
    // empty ones, so that a removed entry stays removed at the next start.
    // `clearFirst` deletes the whole section first. False when a write failed.
    bool WriteToFile(platform::IniFile& file, bool clearFirst) const;

private:
    std::string KeyOf(int index) const;

    std::string section_;
    std::string entryFormat_;
    std::vector<std::string> entries_;
};

// The list the program shows: created by the settings load, written at exit
// only when it was created.
CIdeRecentFileList* RecentFileList();
CIdeRecentFileList& CreateRecentFileList(const platform::IniFile& ideState);
// Writes (without clear-first) and deletes the list when it exists.
bool WriteAndDeleteRecentFileList(platform::IniFile& ideState);

} // namespace shell
