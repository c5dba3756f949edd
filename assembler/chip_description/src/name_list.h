// The names of a description in order of first appearance, compared without
// case, each with the codes it received from the one running counter.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace assembler::sym {

struct NameEntry {
    std::string text;
    std::vector<std::uint16_t> codes;
    std::int32_t startNode = -1;
};

class NameList {
public:
    // Codes stay below the operator codes 0xF0xx that the matcher also walks.
    static constexpr std::uint32_t kLastCode = 0xEFFF;

    int Find(std::string_view name) const;
    // The name's index, added when new; -1 when the list is full.
    int FindOrAdd(std::string_view name);
    // Whether `names` new names and `codes` further codes still fit.
    bool HasRoom(size_t names, size_t codes) const;

    std::uint16_t NextCode() const { return static_cast<std::uint16_t>(nextCode_); }
    void GiveCode(int index) { entries_[index].codes.push_back(static_cast<std::uint16_t>(nextCode_++)); }
    void SkipCode() { ++nextCode_; }

    size_t Size() const { return entries_.size(); }
    NameEntry& operator[](size_t index) { return entries_[index]; }
    const NameEntry& operator[](size_t index) const { return entries_[index]; }

private:
    std::vector<NameEntry> entries_;
    std::unordered_map<std::string, int> index_; // upper-case name → index
    std::uint32_t nextCode_ = 1;
};

} // namespace assembler::sym
