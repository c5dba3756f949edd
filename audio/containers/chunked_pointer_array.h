// A growing list of owned objects whose pointers are kept in linked chunks
// of 1024, so that adding never moves a stored pointer. Removing an element
// destroys it; so does destroying the array.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace vawen {

template <typename T> class ChunkedPointerArray {
public:
    static constexpr int kChunkSize = 1024;

    ChunkedPointerArray() = default;
    ~ChunkedPointerArray()
    {
        while (count_ > 0)
            RemoveAt(count_ - 1);
    }
    ChunkedPointerArray(const ChunkedPointerArray&) = delete;
    ChunkedPointerArray& operator=(const ChunkedPointerArray&) = delete;

    // The three values are the owner's; the array keeps them and nothing more.
    void Init(int32_t value1, int32_t value2, int32_t value3)
    {
        count_ = 0;
        values_ = {value1, value2, value3};
    }
    const std::array<int32_t, 3>& GetInitValues() const { return values_; }

    int GetCount() const { return count_; }
    int GetChunkCount() const { return chunkCount_; }

    // 0 <= i < GetCount() is the caller's duty.
    T* GetAt(int i) const { return ChunkOf(i)->slots[i % kChunkSize]; }

    void Add(T* element)
    {
        if (count_ % kChunkSize == 0) {
            auto chunk = std::make_unique<Chunk>();
            Chunk* raw = chunk.get();
            if (!first_)
                first_ = std::move(chunk);
            else
                last_->next = std::move(chunk);
            last_ = raw;
            ++chunkCount_;
        }
        last_->slots[count_ % kChunkSize] = element;
        ++count_;
    }

    void RemoveAt(int i)
    {
        --count_;
        Chunk* chunk = ChunkOf(i);
        delete chunk->slots[i % kChunkSize];
        // Close the gap; across a boundary the next chunk's first element
        // moves into the last slot of the chunk before it.
        for (int at = i; at < count_; ++at) {
            Chunk* to = chunk;
            if ((at + 1) % kChunkSize == 0)
                chunk = chunk->next.get();
            to->slots[at % kChunkSize] = chunk->slots[(at + 1) % kChunkSize];
        }
        if (count_ % kChunkSize == 0)
            ReleaseLastChunk();
    }

private:
    struct Chunk {
        std::array<T*, kChunkSize> slots{};
        std::unique_ptr<Chunk> next;
    };

    Chunk* ChunkOf(int i) const
    {
        Chunk* chunk = first_.get();
        for (int hops = i / kChunkSize; hops > 0; --hops)
            chunk = chunk->next.get();
        return chunk;
    }

    void ReleaseLastChunk()
    {
        --chunkCount_;
        if (chunkCount_ == 0) {
            first_.reset();
            last_ = nullptr;
            return;
        }
        Chunk* before = ChunkOf((chunkCount_ - 1) * kChunkSize);
        before->next.reset();
        last_ = before;
    }

    int count_ = 0;
    int chunkCount_ = 0;
    std::unique_ptr<Chunk> first_;
    Chunk* last_ = nullptr;
    std::array<int32_t, 3> values_{};
};

} // namespace vawen
