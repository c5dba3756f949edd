/*
 * Builds a chained hash table of the assembler's keyword names and looks words up in it without
 * regard to case. The names are gathered once, copied into a pool, and linked into buckets through
 * pointers between the entries. A lookup walks one bucket and also compares the scheme bits of the
 * ids.
 */
#include "editor/keyword_hash.h"

#include "assembler/directives.h"
#include "assembler/keyword_record.h"
#include "assembler/macro_layer.h"
#include "platform/no_case.h"

#include <algorithm>

namespace editor {

EditorKeywordHash::EditorKeywordHash(std::span<const std::string_view> names)
{
    pool_.reserve(kPoolSize);
    for (std::string_view name : names.first(std::min<size_t>(names.size(), kPoolSize)))
        pool_.push_back(KeywordEntry{1, std::string(name)});
    // Linking waits until the pool has its final size, because the chains hold addresses of pool
    // entries and a later push_back could move them.
    for (KeywordEntry& entry : pool_)
        Enter(entry);
    Enter(endm_);
}

void EditorKeywordHash::Enter(KeywordEntry& entry)
{
    // New entries go to the front of the chain, so of two equal names the one entered last is
    // found first.
    auto& head = buckets_[static_cast<size_t>(Bucket(entry.name))];
    entry.next = head;
    head = &entry;
}

int EditorKeywordHash::Bucket(std::string_view name)
{
    uint32_t h = 0;
    for (size_t i = 0; i < name.size(); i += 2) {
        const uint32_t low = static_cast<unsigned char>(name[i]);
        const uint32_t high = i + 1 < name.size() ? static_cast<unsigned char>(name[i + 1]) : 0;
        h ^= low | high << 8;
    }
    // The masks drop bit 5 of both bytes, where upper and lower case letters differ, so "org" and
    // "ORG" share a bucket. The result lies in 0..1023: "ORG" gives 0x524F ^ 0x0047 = 0x5208, then
    // 0x240 + 8 = 584.
    return static_cast<int>(((h & 0x1F00) >> 3) + (h & 0x1F));
}

const KeywordEntry* EditorKeywordHash::Find(std::string_view word, uint32_t scheme) const
{
    for (const KeywordEntry* entry = buckets_[static_cast<size_t>(Bucket(word))]; entry; entry = entry->next)
        if ((entry->id & kKeywordSchemeMask) == (scheme & kKeywordSchemeMask) && platform::EqualsNoCase(entry->name, word))
            return entry;
    return nullptr;
}

namespace {

std::vector<std::string_view> AssemblerKeywordNames()
{
    // The tables enter themselves into the assembler's table index when
    // their files are part of the program; naming them makes sure they are.
    (void)assembler::AllCpuKeywordTable();
    (void)assembler::MacroLayerKeywordTable();
    std::array<assembler::KeywordNameEntry, EditorKeywordHash::kPoolSize> entries{};
    const int unfilled = assembler::CollectKeywordNames(entries.data(), static_cast<int>(entries.size()));
    // The names fill the array from its end, the first one last.
    std::vector<std::string_view> names;
    // Walks down from the end to restore the collected order; when nothing was filled in, the loop
    // does not run.
    for (size_t i = entries.size(); i-- > static_cast<size_t>(unfilled);)
        names.push_back(entries[i].name);
    return names;
}

} // namespace

const EditorKeywordHash& BuildKeywordHash()
{
    static const EditorKeywordHash hash(AssemblerKeywordNames());
    return hash;
}

} // namespace editor
