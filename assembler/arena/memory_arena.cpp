#include "assembler/memory_arena.h"

#include "platform/large_pages.h"

#include <algorithm>

namespace assembler {

MemoryArenaRegion::MemoryArenaRegion(size_t size) : size_(size)
{
    // Anonymous pages read as zero and are backed only once touched, so the
    // whole 48 MB costs only what the build writes. The areas start on large
    // pages; large fills ask for them (PrepareFill).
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
}

void SimulatorMemory::PrepareFill(const void* from, size_t bytes) const
{
    constexpr size_t kLarge = platform::kLargePageBytes;
    if (bytes < kLarge / 4)
        return;
    const auto offset = static_cast<size_t>(static_cast<const uint8_t*>(from) - Base());
    // The arena starts on a large page; its last, partial one stays small.
    const size_t first = offset & ~(kLarge - 1);
    const size_t last = std::min((offset + bytes + kLarge - 1) & ~(kLarge - 1), region_->Size() & ~(kLarge - 1));
    if (last <= first)
        return;
    platform::AdviseLargePages(Base() + first, last - first);
    // The page the fill starts in may hold small pages already (the chip's
    // names before a large source was known).
    platform::CollapseLargePage(Base() + first);
}

std::unique_ptr<SimulatorMemory> CreateSimulatorMemory() { return std::make_unique<SimulatorMemory>(); }

} // namespace assembler
