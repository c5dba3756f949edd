// Bytes kept for the life of a compile in large blocks: a kept text never
// moves, so views of it stay valid, and a short text costs no allocation of
// its own.
#pragma once

#include "platform/large_pages.h"

#include <algorithm>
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
        if (capacity_ - used_ < text.size()) {
            capacity_ = std::max(kBlockSize, text.size());
            blocks_.emplace_back(new char[capacity_]);
            // A block is filled soon: backed in one call, not a fault a page.
            platform::PopulatePages(blocks_.back().get(), capacity_);
            used_ = 0;
        }
        char* kept = blocks_.back().get() + used_;
        std::memcpy(kept, text.data(), text.size());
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
    static constexpr size_t kBlockSize = 64 * 1024;

    std::vector<std::unique_ptr<char[]>> blocks_;
    size_t used_ = 0;
    size_t capacity_ = 0;
};

} // namespace lubrik
