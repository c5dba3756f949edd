/*
 * Keeps a fixed number of recent paths, newest first, with empty strings as free slots at the end
 * after Add and Remove. One shared list lives in `recentFiles`: CreateRecentFileList fills it from
 * the IDE state file, RecentFileList lends it out, and WriteAndDeleteRecentFileList stores and
 * destroys it, after which RecentFileList returns null.
 */
#include "settings/recent_file_list.h"

#include "platform/no_case.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace shell {
namespace {

constexpr int kRecentFileCount = 12;
std::unique_ptr<CIdeRecentFileList> recentFiles;

} // namespace

CIdeRecentFileList::CIdeRecentFileList(std::string section, std::string entryFormat, int size)
    : section_(std::move(section)), entryFormat_(std::move(entryFormat)), entries_(std::max(size, 0))
{
}

void CIdeRecentFileList::Add(std::string_view path)
{
    if (entries_.empty() || path.empty())
        return;
    auto same = std::find_if(entries_.begin(), entries_.end(),
                             [&](const std::string& entry) { return platform::PathEqualsNoCase(entry, path); });
    // A new path pushes out the last slot, a known one just gives up its old place. In a, b, c,
    // adding B moves a down and gives B, a, c, with the new spelling kept.
    auto last = same == entries_.end() ? entries_.end() - 1 : same;
    std::move_backward(entries_.begin(), last, last + 1);
    entries_.front() = path;
}

void CIdeRecentFileList::Remove(int index)
{
    if (index < 0 || index >= GetSize())
        return;
    entries_.erase(entries_.begin() + index);
    // The empty slot at the end keeps the size constant, and WriteToFile later deletes the key
    // that belongs to it.
    entries_.emplace_back();
}

std::string CIdeRecentFileList::KeyOf(int index) const
{
    char key[64];
    // Keys count from 1, so index 0 with "File%d" is File1.
    std::snprintf(key, sizeof key, entryFormat_.c_str(), index + 1);
    return key;
}

void CIdeRecentFileList::ReadFromFile(const platform::IniFile& file)
{
    for (int i = 0; i < GetSize(); ++i)
        entries_[i] = file.ReadString(section_, KeyOf(i));
}

bool CIdeRecentFileList::WriteToFile(platform::IniFile& file, bool clearFirst) const
{
    if (clearFirst) {
        // The section becomes the list in one write, never an empty section
        // left behind by a write that failed after the clearing.
        platform::IniEntries entries;
        for (int i = 0; i < GetSize(); ++i)
            if (!entries_[i].empty())
                entries.emplace_back(KeyOf(i), entries_[i]);
        return file.ReplaceSection(section_, entries);
    }
    bool ok = true;
    for (int i = 0; i < GetSize(); ++i) {
        std::string key = KeyOf(i);
        if (!entries_[i].empty())
            ok = file.WriteString(section_, key, entries_[i]) && ok;
        else if (!file.ReadString(section_, key).empty())
            ok = file.DeleteKey(section_, key) && ok;
    }
    return ok;
}

CIdeRecentFileList* RecentFileList()
{
    return recentFiles.get();
}

CIdeRecentFileList& CreateRecentFileList(const platform::IniFile& ideState)
{
    recentFiles = std::make_unique<CIdeRecentFileList>("RECENT_FILE", "File%d", kRecentFileCount);
    recentFiles->ReadFromFile(ideState);
    return *recentFiles;
}

bool WriteAndDeleteRecentFileList(platform::IniFile& ideState)
{
    if (!recentFiles)
        return true;
    bool ok = recentFiles->WriteToFile(ideState, false);
    recentFiles.reset();
    return ok;
}

} // namespace shell
