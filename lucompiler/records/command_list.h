// The command list of a compile: records in chunks of fixed size, so that an
// append never moves the records already there (references to them stay
// valid) and a long list never holds a doubled buffer while it grows. The
// list keeps the texts and codes of its commands in one arena.
#pragma once

#include "records/records.h"
#include "platform/large_pages.h"
#include "records/text_arena.h"

#include <cstddef>
#include <iterator>
#include <span>
#include <vector>

namespace lubrik {

class CommandList {
public:
    using value_type = CCommand;

    // A command written in place once more keeps the .ASM line of its earlier
    // writing here, for the debug description, instead of a copy of itself.
    struct EarlierAsmLine {
        int command; // 1-based
        int column; // the command's column then; the debug description may change it
        int asmLine;
        bool operator==(const EarlierAsmLine&) const = default;
    };
    // Its room lies in large pages once it is large: a long script's lines
    // written again fault in a page per 2 MiB, not per 4 KiB.
    using EarlierAsmLineList = std::vector<EarlierAsmLine, platform::LargePageAllocator<EarlierAsmLine>>;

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

    CCommand& emplace_back(std::string_view text, int line, int column, int endColumn, std::string_view code)
    {
        return Append(texts_.Keep(text), line, column, endColumn, texts_.Keep(code));
    }
    // A command without code whose text lies in an arena that the list has
    // taken or will take over (AdoptTexts): the text is not copied.
    CCommand& AppendAdopted(std::string_view text, int line, int column, int endColumn)
    {
        return Append(text, line, column, endColumn, {});
    }
    // The list keeps `texts` as long as its own, for the commands that view it.
    void AdoptTexts(TextArena&& texts) { adoptedTexts_.push_back(std::move(texts)); }
    void SetCode(size_t index, std::string_view code) { (*this)[index].code = texts_.Keep(code); }
    // The code of an earlier command of the list, not copied.
    void ShareCode(size_t index, size_t from) { (*this)[index].code = (*this)[from].code; }
    void clear()
    {
        chunks_.clear();
        size_ = 0;
        earlierAsmLines_.clear();
        texts_.Clear();
        adoptedTexts_.clear();
    }

    void KeepEarlierAsmLine(int command)
    {
        // A body is mostly written again once: room for a line a command,
        // made at once rather than copied as it grows. Pages of the room that
        // are never written are never backed.
        if (earlierAsmLines_.capacity() == 0)
            earlierAsmLines_.reserve(size_);
        const CCommand& kept = (*this)[command - 1];
        earlierAsmLines_.push_back({command, kept.column, kept.asmLine});
    }
    const EarlierAsmLineList& EarlierAsmLines() const { return earlierAsmLines_; }

    // The records in order, a chunk at a time: a walk over every record
    // without an index to split for each.
    size_t ChunkCount() const { return chunks_.size(); }
    std::span<CCommand> Chunk(size_t chunk) { return chunks_[chunk]; }

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, size_}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }

    // A chunk fills one large page: the records fault in a page per 2 MiB,
    // not per 4 KiB, which a long script's hundreds of thousands of
    // commands feel (page faults are dear on virtual machines).
    static constexpr size_t kChunkSize = platform::kLargePageBytes / sizeof(CCommand);

private:
    CCommand& Append(std::string_view text, int line, int column, int endColumn, std::string_view code)
    {
        if (size_ % kChunkSize == 0) {
            chunks_.emplace_back();
            chunks_.back().reserve(kChunkSize);
            // A long script's chunk is filled soon: backed in one call. The
            // first is backed as it is written, so a short script's list
            // holds only the pages it uses where large pages are not given.
            if (chunks_.size() > 1)
                platform::PopulatePages(chunks_.back().data(), kChunkSize * sizeof(CCommand));
        }
        ++size_;
        return chunks_.back().emplace_back(text, line, column, endColumn, code);
    }

    // A chunk's room is mapped in large pages (it is more than half of one).
    using ChunkRecords = std::vector<CCommand, platform::LargePageAllocator<CCommand, platform::kLargePageBytes / 2>>;
    std::vector<ChunkRecords> chunks_;
    size_t size_ = 0;
    EarlierAsmLineList earlierAsmLines_;
    TextArena texts_;
    std::vector<TextArena> adoptedTexts_;
};

} // namespace lubrik
