// The command list of a compile: records in chunks of fixed size, so that an
// append never moves the records already there (references to them stay
// valid) and a long list never holds a doubled buffer while it grows.
#pragma once

#include "records/records.h"

#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace lubrik {

class CommandList {
public:
    using value_type = CCommand;

    template <typename List, typename Record> class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = CCommand;
        using difference_type = std::ptrdiff_t;
        using pointer = Record*;
        using reference = Record&;

        Iterator() = default;
        Iterator(List* list, size_t index) : list_(list), index_(index) {}
        Record& operator*() const { return (*list_)[index_]; }
        Record* operator->() const { return &(*list_)[index_]; }
        Iterator& operator++()
        {
            ++index_;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++index_;
            return before;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        List* list_ = nullptr;
        size_t index_ = 0;
    };
    using iterator = Iterator<CommandList, CCommand>;
    using const_iterator = Iterator<const CommandList, const CCommand>;

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    CCommand& operator[](size_t index) { return chunks_[index / kChunkSize][index % kChunkSize]; }
    const CCommand& operator[](size_t index) const { return chunks_[index / kChunkSize][index % kChunkSize]; }
    CCommand& back() { return (*this)[size_ - 1]; }

    template <typename... Arguments> CCommand& emplace_back(Arguments&&... arguments)
    {
        if (size_ % kChunkSize == 0) {
            chunks_.emplace_back();
            chunks_.back().reserve(kChunkSize);
        }
        ++size_;
        return chunks_.back().emplace_back(std::forward<Arguments>(arguments)...);
    }
    void push_back(CCommand command) { emplace_back(std::move(command)); }
    void clear()
    {
        chunks_.clear();
        size_ = 0;
    }

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, size_}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }

private:
    static constexpr size_t kChunkSize = 4096;

    std::vector<std::vector<CCommand>> chunks_;
    size_t size_ = 0;
};

} // namespace lubrik
