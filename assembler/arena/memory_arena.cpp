#include "assembler/memory_arena.h"

#include "platform/large_pages.h"

namespace assembler {

MemoryArenaRegion::MemoryArenaRegion(size_t size) : size_(size)
{
    // Anonymous pages read as zero and are backed only once touched, so the
    // whole 48 MB costs only what the build writes. The areas start on large
    // pages; the chip set-up asks for them where a device fills one whole.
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

std::unique_ptr<SimulatorMemory> CreateSimulatorMemory() { return std::make_unique<SimulatorMemory>(); }

} // namespace assembler
