#include "assembler/memory_arena.h"

#include "platform/large_pages.h"

#include <algorithm>

namespace assembler {

MemoryArenaRegion::MemoryArenaRegion(size_t size) : size_(size)
{
    // Anonymous pages read as zero and are backed only once touched, so the
    // whole 48 MB costs only what the build writes. The areas start on large
    // pages; the symbol pool and large fills ask for them.
    base_ = static_cast<uint8_t*>(platform::MapLargePages(size, false));
}

MemoryArenaRegion::~MemoryArenaRegion() { platform::UnmapLargePages(base_, size_); }

SimulatorMemory::SimulatorMemory()
    : SimulatorMemory(std::make_unique<MemoryArenaRegion>(ArenaLayout::kSize))
{
}

SimulatorMemory::SimulatorMemory(std::unique_ptr<MemoryArenaRegion> region)
    : codeRecords(reinterpret_cast<CodeRecord*>(region->GetBase() + ArenaLayout::kCodeRecords)),
      codeWords(reinterpret_cast<uint16_t*>(region->GetBase() + ArenaLayout::kCodeWords)),
      usedBlocks(reinterpret_cast<uint32_t*>(region->GetBase() + ArenaLayout::kUsedBlocks)),
      pageWords(reinterpret_cast<uint16_t*>(region->GetBase() + ArenaLayout::kPageWords)),
      listingRecords(reinterpret_cast<ListingRecord*>(region->GetBase() + ArenaLayout::kListingRecords)),
      symbolPool(region->GetBase() + ArenaLayout::kSymbolPool),
      ramImage(reinterpret_cast<uint32_t*>(region->GetBase() + ArenaLayout::kRamImage)),
      keywordBuckets(reinterpret_cast<uint32_t*>(region->GetBase() + ArenaLayout::kKeywordBuckets)),
      symbolBuckets(reinterpret_cast<uint32_t*>(region->GetBase() + ArenaLayout::kSymbolBuckets)),
      inputStackArea(region->GetBase() + ArenaLayout::kInputStackArea),
      end(region->GetBase() + ArenaLayout::kSize - 1),
      region_(std::move(region))
{
    // Every build makes names from the pool's start, the keywords' and the
    // chip's before its source is read: a large build's names would
    // otherwise lie on small pages taken before its size was known.
    AdviseLargePagesAround(symbolPool, kSymbolPoolBytes);
}

void SimulatorMemory::PrepareFill(const void* from, size_t bytes) const
{
    if (bytes >= platform::kLargePageBytes / 4)
        AdviseLargePagesAround(from, bytes);
}

void SimulatorMemory::AdviseLargePagesAround(const void* from, size_t bytes) const
{
    constexpr size_t kLarge = platform::kLargePageBytes;
    const auto offset = static_cast<size_t>(static_cast<const uint8_t*>(from) - Base());
    const size_t first = offset & ~(kLarge - 1);
    const size_t last = std::min((offset + bytes + kLarge - 1) & ~(kLarge - 1), region_->Size() & ~(kLarge - 1));
    if (last > first)
        platform::AdviseLargePages(Base() + first, last - first);
}

std::unique_ptr<SimulatorMemory> CreateSimulatorMemory() { return std::make_unique<SimulatorMemory>(); }

} // namespace assembler
