// Bytes kept for the life of a compile in large blocks: a kept text never
// moves, so views of it stay valid, and a short text costs no allocation of
// its own.
#pragma once

#include "platform/large_pages.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace lubrik {

class TextArena {
public:
    std::string_view Keep(std::string_view text)
    {
        if (text.empty())
            return {};
        if (capacity_ - used_ < text.size())
            AddBlock(text.size());
        char* kept = blocks_.back().get() + used_;
        Copy(kept, text.data(), text.size());
        used_ += text.size();
        return {kept, text.size()};
    }

    void Clear()
    {
        blocks_.clear();
        used_ = 0;
        capacity_ = 0;
    }

private:
    // Most kept texts (codes, names) are a few bytes: copied a word or two
    // at a time, not by a call or a string move that costs more to start.
    // `size` is at least 1.
    static void Copy(char* to, const char* from, size_t size)
    {
        const auto ends = [&](auto word) {
            auto last = word;
            std::memcpy(&word, from, sizeof word);
            std::memcpy(&last, from + size - sizeof last, sizeof last);
            std::memcpy(to, &word, sizeof word);
            std::memcpy(to + size - sizeof last, &last, sizeof last);
        };
        struct Sixteen {
            uint64_t halves[2];
        };
        if (size > 32)
            std::memcpy(to, from, size);
        else if (size > 16)
            ends(Sixteen{});
        else if (size >= 8)
            ends(uint64_t{});
        else if (size >= 4)
            ends(uint32_t{});
        else {
            to[0] = from[0];
            to[size / 2] = from[size / 2];
            to[size - 1] = from[size - 1];
        }
    }

    static constexpr size_t kFirstBlockSize = 64 * 1024;

    // The first block suits the many short compiles; the texts of a long
    // script go on in whole large pages, a page fault per 2 MiB instead of
    // per 4 KiB.
    void AddBlock(size_t atLeast)
    {
        capacity_ = blocks_.empty() ? std::max(kFirstBlockSize, atLeast) : platform::WholeLargePages(atLeast);
        blocks_.push_back(platform::MakeLargePageBytes(capacity_));
        // A block is filled soon: backed in one call, not a fault a page.
        platform::PopulatePages(blocks_.back().get(), capacity_);
        used_ = 0;
    }

    std::vector<platform::LargePageBytes> blocks_;
    size_t used_ = 0;
    size_t capacity_ = 0;
};

} // namespace lubrik
