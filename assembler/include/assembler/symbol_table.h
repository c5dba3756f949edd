// The symbol pool and the 1024-bucket symbol hash. Buckets list the most
// recent definition first; the Search Symbol dialog walks them in order, so
// the order is visible. A name index beside the buckets keeps lookups fast
// when many names share a bucket, without changing that order: one
// open-addressing table of names, each slot heading a chain of its records.
#pragma once

#include "assembler/symbol_record.h"
#include "platform/large_pages.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <vector>

namespace assembler {

class SimulatorMemory;

inline constexpr unsigned kHashBuckets = 1024;

// Five bits of the XOR of the even-position bytes and five of the odd ones.
// The case bit (0x20) of a letter never reaches the bucket, so a name lands
// in the same bucket in any case, as its case-blind look-up needs.
unsigned HashSymbolName(std::string_view name);

// Hash of the name index, under the case rule of the names' comparison
// (ASCII letters fold, the trail byte of a double-byte character does not);
// it reads the bytes as they stand and allocates nothing.
struct NoCaseNameHash {
    uint32_t operator()(std::string_view name) const;
};

// The records of one name in bucket order, as pool offsets.
class NamedRecords {
public:
    struct Node {
        uint32_t record; // pool offset
        uint32_t next;   // node index; 0 ends the chain
    };
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = uint32_t;
        using difference_type = std::ptrdiff_t;
        using pointer = const uint32_t*;
        using reference = uint32_t;
        Iterator() = default;
        Iterator(const Node* nodes, uint32_t at) : nodes_(nodes), at_(at) {}
        uint32_t operator*() const { return nodes_[at_].record; }
        Iterator& operator++()
        {
            at_ = nodes_[at_].next;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        const Node* nodes_ = nullptr;
        uint32_t at_ = 0;
    };

    NamedRecords(const Node* nodes, uint32_t first) : nodes_(nodes), first_(first) {}
    Iterator begin() const { return {nodes_, first_}; }
    Iterator end() const { return {nodes_, 0}; }
    bool empty() const { return first_ == 0; }
    uint32_t front() const { return nodes_[first_].record; }

private:
    const Node* nodes_;
    uint32_t first_;
};

class SymbolTable {
public:
    explicit SymbolTable(SimulatorMemory& memory);
    SymbolTable(const SymbolTable&) = delete;
    SymbolTable& operator=(const SymbolTable&) = delete;

    // Empties the pool and the buckets.
    void Reset();

    // Makes the name index ready for a source of `bytes` without growing
    // while it is read (it still grows past any guess).
    void ExpectSourceBytes(size_t bytes);

    // The pool: records grow upward from its start, other texts downward
    // from its end. Offsets are 4-byte aligned; 0 is never a valid one.
    bool HasRoom(size_t bytes) const;
    uint32_t AllocateUp(size_t bytes);   // 0 when the pool is full
    uint32_t AllocateDown(size_t bytes); // 0 when the pool is full
    uint8_t* PoolAt(uint32_t offset) const { return pool_ + offset; }
    uint32_t UpwardEnd() const { return up_; }
    uint32_t DownwardEnd() const { return down_; }

    // A new undefined record with `prefixBytes` in front of it, chained at
    // the head of its bucket or directly behind `after`. None when the pool
    // is full.
    SymbolRecord* Create(std::string_view name, uint32_t prefixBytes = 0, SymbolRecord* after = nullptr);

    // Takes a record out of its bucket and the name index (a released
    // macro-local label); its pool bytes stay until the next Reset.
    void Unlink(SymbolRecord& record);

    SymbolRecord* At(uint32_t offset) const
    {
        return offset ? reinterpret_cast<SymbolRecord*>(pool_ + offset) : nullptr;
    }
    uint32_t OffsetOf(const SymbolRecord* record) const
    {
        return record ? static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(record) - pool_) : 0;
    }

    SymbolRecord* BucketHead(unsigned bucket) const { return At(buckets_[bucket]); }
    SymbolRecord* NextInBucket(const SymbolRecord& record) const { return At(record.bucketNext); }

    // The records with this name, in bucket order; empty when none. Valid
    // until the next Create, Unlink or Reset.
    NamedRecords Named(std::string_view name) const;

    // The first record of the name's bucket with that exact kind and the name
    // (without regard to case).
    SymbolRecord* FindOfKind(std::string_view name, uint8_t kind) const;

private:
    // A slot of the name index: the name's hash and the first node of its
    // records; `first` 0 is a free slot, kRemovedName one whose name left.
    struct NameSlot {
        uint32_t hash = 0;
        uint32_t first = 0;
    };
    static constexpr uint32_t kRemovedName = 0xFFFFFFFF;

    void IndexBehind(SymbolRecord& record, SymbolRecord* after);
    // The slot holding `name`, or null.
    NameSlot* SlotOf(std::string_view name, uint32_t hash) const;
    // The slot for a new name: the first free or removed one on its probe.
    NameSlot& FreeSlotFor(uint32_t hash);
    void GrowIndex(size_t slots);
    uint32_t NewNode(uint32_t record, uint32_t next);

    uint8_t* pool_;
    uint32_t* buckets_;
    uint32_t up_ = 0;
    uint32_t down_ = 0;
    std::vector<NameSlot, platform::LargePageAllocator<NameSlot, std::size_t{256} << 10>> slots_; // a power of two in size
    size_t takenSlots_ = 0; // names and removed names
    // Node 0 stands for "none". A large source's nodes are reserved at once
    // and filled in: large pages from 256 KiB on.
    std::vector<NamedRecords::Node, platform::LargePageAllocator<NamedRecords::Node, std::size_t{256} << 10>> nodes_;
    uint32_t freeNodes_ = 0; // chain of nodes to use again
};

} // namespace assembler
