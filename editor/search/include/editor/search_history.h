// The drop-down histories of the search dialogs, most recent first, kept in
// the IDE state file: one section each, keys STR_1 (the newest) upward.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

class SearchHistory {
public:
    // What a stored entry keeps when read back.
    static constexpr size_t kStoredLength = 259;

    SearchHistory(std::string section, int maximum) : section_(std::move(section)), maximum_(maximum) {}

    const std::string& Section() const { return section_; }
    int Maximum() const { return maximum_; }
    const std::vector<std::string>& Entries() const { return entries_; }
    bool Empty() const { return entries_.empty(); }

    // An empty text is ignored; an equal entry (with case) moves to the top.
    void Add(std::string_view text);
    // The list as a list box holds it, at most Maximum() from the top.
    void Assign(const std::vector<std::string>& entries);
    template <typename Predicate> void RemoveIf(Predicate predicate) { std::erase_if(entries_, predicate); }

    // STR_1 up to the first empty value.
    void Load(const std::filesystem::path& iniFile);
    std::vector<std::pair<std::string, std::string>> StoredEntries() const;

private:
    std::string section_;
    int maximum_;
    std::vector<std::string> entries_;
};

// The five histories of the run.
struct SearchHistories {
    SearchHistory find{"EDIT_FIND", 20};
    SearchHistory replace{"EDIT_REPLACE", 20};
    SearchHistory folder{"EDIT_FOLDER", 10};
    SearchHistory type{"EDIT_TYPE", 10};
    SearchHistory addFolder{"ADD_FOLDER", 10};

    void Load(const std::filesystem::path& iniFile);
    // Each section becomes exactly its entries, in one write of the file;
    // false when it could not be written.
    bool Save(const std::filesystem::path& iniFile) const;
};

} // namespace editor
