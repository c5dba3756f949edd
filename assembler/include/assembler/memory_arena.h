// The one block of memory that the assembler, the linker and the debugger
// share: fixed areas at fixed offsets, each indexed directly by address.
#pragma once

#include "assembler/code_record.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace assembler {

// A zero-filled block reserved in one piece; pages are touched on first use.
class MemoryArenaRegion {
public:
    explicit MemoryArenaRegion(size_t size); // throws std::bad_alloc
    virtual ~MemoryArenaRegion();
    MemoryArenaRegion(const MemoryArenaRegion&) = delete;
    MemoryArenaRegion& operator=(const MemoryArenaRegion&) = delete;

    uint8_t* GetBase() const { return base_; }
    size_t Size() const { return size_; }

private:
    uint8_t* base_;
    size_t size_;
};

struct ArenaLayout {
    static constexpr size_t kSize = 0x2E84C00;
    static constexpr size_t kCodeRecords = 0x0000000;
    static constexpr size_t kCodeWords = 0x0200000;
    static constexpr size_t kUsedBlocks = 0x2200000;
    static constexpr size_t kPageWords = 0x2202000;
    static constexpr size_t kListingRecords = 0x2282000;
    static constexpr size_t kSymbolPool = 0x2682000;
    static constexpr size_t kRamImage = 0x2E82000; // also the pool's upper end
    static constexpr size_t kRamWords = 512;
    static constexpr size_t kKeywordBuckets = 0x2E82800;
    static constexpr size_t kSymbolBuckets = 0x2E83800;
    static constexpr size_t kBucketCount = 1024;
    static constexpr size_t kInputStackArea = 0x2E84800;
};

// The arena and its published areas. Created once when the program starts;
// a failed creation is a fatal start-up error (std::bad_alloc).
class SimulatorMemory {
public:
    SimulatorMemory();

    CodeRecord* const codeRecords;  // kCodeTableSize
    uint16_t* const codeWords;      // kCodeWordCount
    uint32_t* const usedBlocks;     // kUsedBlockWords
    uint16_t* const pageWords;      // kCodeTableSize
    ListingRecord* const listingRecords; // kListingRecordLimit
    uint8_t* const symbolPool;      // kSymbolPoolBytes
    uint32_t* const ramImage;       // ArenaLayout::kRamWords
    uint32_t* const keywordBuckets; // ArenaLayout::kBucketCount
    uint32_t* const symbolBuckets;  // ArenaLayout::kBucketCount
    uint8_t* const inputStackArea;
    const uint8_t* const end;       // the arena's last byte

    uint8_t* Base() const { return region_->GetBase(); }

    // About to fill `bytes` from `from` (inside the arena): a fill of a
    // quarter of a large page or more takes large pages, a fault per 2 MiB
    // (the pages it shares with neighbouring areas too); a smaller one keeps
    // small pages, which cost less than clearing a large one.
    void PrepareFill(const void* from, size_t bytes) const;

private:
    explicit SimulatorMemory(std::unique_ptr<MemoryArenaRegion> region);
    // Large pages for every large page that [from, from + bytes) touches,
    // short of the arena's last, partial one.
    void AdviseLargePagesAround(const void* from, size_t bytes) const;
    std::unique_ptr<MemoryArenaRegion> region_;
};

std::unique_ptr<SimulatorMemory> CreateSimulatorMemory();

} // namespace assembler
