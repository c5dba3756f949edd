// The names the colouring paints as keywords: the assembler's keyword
// tables and "ENDM", in 1024 buckets chosen by a hash that ignores the case
// of ASCII letters. Built once at program start; read by every view.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

struct KeywordEntry {
    uint32_t id = 0; // bits 28-31 the scheme, bit 19 the second keyword colour
    std::string name;
    const KeywordEntry* next = nullptr; // in the bucket
};

inline constexpr uint32_t kKeywordSecondColour = 1u << 19;
inline constexpr uint32_t kKeywordSchemeMask = 0xF0000000u;

class EditorKeywordHash {
public:
    static constexpr int kBuckets = 1024;
    static constexpr int kPoolSize = 192;

    // Holds `names` (at most kPoolSize, the first ones) and "ENDM", all with id 1.
    explicit EditorKeywordHash(std::span<const std::string_view> names);
    EditorKeywordHash(const EditorKeywordHash&) = delete;
    EditorKeywordHash& operator=(const EditorKeywordHash&) = delete;

    // The entry of the word in `scheme` (bits 28-31), compared without case.
    const KeywordEntry* Find(std::string_view word, uint32_t scheme = 0) const;

    static int Bucket(std::string_view name);

private:
    void Enter(KeywordEntry& entry);

    std::vector<KeywordEntry> pool_;
    KeywordEntry endm_{1, "ENDM"};
    std::array<const KeywordEntry*, kBuckets> buckets_{};
};

// The hash over the assembler's keyword tables 1, 2, 0 and 3.
const EditorKeywordHash& BuildKeywordHash();

} // namespace editor
