// The hash of a name or command text that the look-up tables share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace lubrik {

// Inline and eight bytes at a time: the names are short and looked up
// several times per command. The last word or the short tail is read in
// overlapping pieces (the length is hashed too). The second round spreads
// every byte into the low bits that pick a slot: names often differ only at
// the end.
inline uint32_t HashName(std::string_view name)
{
    constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    const auto load = [](const char* bytes, auto word) {
        std::memcpy(&word, bytes, sizeof word);
        return static_cast<uint64_t>(word);
    };
    const char* bytes = name.data();
    const size_t size = name.size();
    uint64_t hash = size;
    uint64_t last = 0;
    if (size >= 8) {
        for (size_t at = 0; at + 8 < size; at += 8)
            hash = (hash ^ load(bytes + at, uint64_t{})) * kMultiplier;
        last = load(bytes + size - 8, uint64_t{});
    } else if (size >= 4) {
        last = load(bytes, uint32_t{}) | load(bytes + size - 4, uint32_t{}) << 32;
    } else if (size > 0) {
        const auto byte = [&](size_t at) { return static_cast<uint64_t>(static_cast<unsigned char>(bytes[at])); };
        last = byte(0) | byte(size / 2) << 8 | byte(size - 1) << 16;
    }
    hash = (hash ^ last) * kMultiplier;
    hash = (hash ^ hash >> 32) * kMultiplier;
    return static_cast<uint32_t>(hash >> 32);
}

// Whether a text found under a hash is the one looked for. Most texts are
// short: compared a word or two at a time, not by a call.
inline bool SameText(std::string_view kept, std::string_view text)
{
    const size_t size = text.size();
    if (kept.size() != size)
        return false;
    const auto same = [&](size_t at, auto word) {
        auto other = word;
        std::memcpy(&word, kept.data() + at, sizeof word);
        std::memcpy(&other, text.data() + at, sizeof other);
        return word == other;
    };
    if (size > 16)
        return kept == text;
    if (size >= 8)
        return same(0, uint64_t{}) && same(size - 8, uint64_t{});
    if (size >= 4)
        return same(0, uint32_t{}) && same(size - 4, uint32_t{});
    return kept == text;
}

} // namespace lubrik
