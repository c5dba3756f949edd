/*
 * Keeps each history as a plain list, newest first, and moves it to and from numbered keys.
 * SearchHistories passes the lists on together, so saving is a single call for the five sections.
 */
#include "editor/search_history.h"

#include "platform/ini_file.h"

#include <algorithm>

namespace editor {

void SearchHistory::Add(std::string_view text)
{
    if (text.empty())
        return;
    // Removing before inserting moves a repeat up: adding "b" to a, b, c gives b, a, c. The list
    // grows by one at most, so one pop_back is enough.
    std::erase(entries_, text);
    entries_.insert(entries_.begin(), std::string(text));
    if (static_cast<int>(entries_.size()) > maximum_)
        entries_.pop_back();
}

// Takes the order as given, without looking for repeats or empty texts.
void SearchHistory::Assign(const std::vector<std::string>& entries)
{
    const size_t count = std::min(entries.size(), static_cast<size_t>(maximum_));
    entries_.assign(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(count));
}

void SearchHistory::Load(const std::filesystem::path& iniFile)
{
    entries_.clear();
    const platform::IniFile ini(iniFile);
    for (int n = 1; n <= maximum_; ++n) {
        std::string value = ini.ReadString(section_, "STR_" + std::to_string(n));
        if (value.empty())
            break;
        // The length is counted in bytes; StoredEntries writes entries uncut.
        if (value.size() > kStoredLength)
            value.resize(kStoredLength);
        entries_.push_back(std::move(value));
    }
}

// Keys run from 1 without gaps, because Load stops at the first empty value.
std::vector<std::pair<std::string, std::string>> SearchHistory::StoredEntries() const
{
    std::vector<std::pair<std::string, std::string>> stored;
    for (size_t i = 0; i < entries_.size(); ++i)
        stored.emplace_back("STR_" + std::to_string(i + 1), entries_[i]);
    return stored;
}

void SearchHistories::Load(const std::filesystem::path& iniFile)
{
    for (SearchHistory* history : {&find, &replace, &folder, &type, &addFolder})
        history->Load(iniFile);
}

bool SearchHistories::Save(const std::filesystem::path& iniFile) const
{
    std::vector<std::pair<std::string, platform::IniEntries>> sections;
    // An empty history is passed too, so that its old section is replaced.
    for (const SearchHistory* history : {&find, &replace, &folder, &type, &addFolder})
        sections.emplace_back(history->Section(), history->StoredEntries());
    return platform::IniFile(iniFile).ReplaceSections(sections);
}

} // namespace editor
