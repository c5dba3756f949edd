// The symbol pool and the 1024-bucket symbol hash. Buckets list the most
// recent definition first; the Search Symbol dialog walks them in order, so
// the order is visible. A name index beside the buckets keeps lookups fast
// when many names share a bucket, without changing that order.
#pragma once

#include "assembler/symbol_record.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace assembler {

class SimulatorMemory;

inline constexpr unsigned kHashBuckets = 1024;

// Five bits of the XOR of the even-position bytes and five of the odd ones.
// The case bit (0x20) of a letter never reaches the bucket, so a name lands
// in the same bucket in any case, as its case-blind look-up needs.
unsigned HashSymbolName(std::string_view name);

// Hash and equality of the name index, under the same case rule.
struct NoCaseNameHash {
    size_t operator()(std::string_view name) const;
};
struct NoCaseNameEqual {
    bool operator()(std::string_view a, std::string_view b) const;
};

class SymbolTable {
public:
    explicit SymbolTable(SimulatorMemory& memory);
    SymbolTable(const SymbolTable&) = delete;
    SymbolTable& operator=(const SymbolTable&) = delete;

    // Empties the pool and the buckets.
    void Reset();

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

    // The records with this name, in bucket order; empty when none.
    const std::vector<uint32_t>& Named(std::string_view name) const;

    // The first record of the name's bucket with that exact kind and the name
    // (without regard to case).
    SymbolRecord* FindOfKind(std::string_view name, uint8_t kind) const;

private:
    void IndexBehind(SymbolRecord& record, SymbolRecord* after);

    uint8_t* pool_;
    uint32_t* buckets_;
    uint32_t up_ = 0;
    uint32_t down_ = 0;
    std::unordered_map<std::string_view, std::vector<uint32_t>, NoCaseNameHash, NoCaseNameEqual> byName_;
};

} // namespace assembler
