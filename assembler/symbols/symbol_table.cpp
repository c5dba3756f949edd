#include "assembler/symbol_table.h"

#include "assembler/memory_arena.h"
#include "platform/no_case.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

namespace assembler {

namespace {

constexpr uint32_t kFirstOffset = 4; // offset 0 means "none"

uint32_t Aligned(size_t bytes) { return static_cast<uint32_t>((bytes + 3) & ~size_t{3}); }

const std::vector<uint32_t> kNoRecords;

} // namespace

unsigned HashSymbolName(std::string_view name)
{
    uint16_t h = 0;
    for (size_t i = 0; i < name.size(); i += 2) {
        const uint8_t low = static_cast<uint8_t>(name[i]);
        const uint8_t high = i + 1 < name.size() ? static_cast<uint8_t>(name[i + 1]) : 0;
        h ^= static_cast<uint16_t>(low | high << 8);
    }
    return ((h & 0x1F00u) >> 3) + (h & 0x1Fu);
}

size_t NoCaseNameHash::operator()(std::string_view name) const
{
    return std::hash<std::string>{}(platform::ToUpperAscii(name));
}

bool NoCaseNameEqual::operator()(std::string_view a, std::string_view b) const
{
    return platform::EqualsNoCase(a, b);
}

SymbolTable::SymbolTable(SimulatorMemory& memory) : pool_(memory.symbolPool), buckets_(memory.symbolBuckets)
{
    Reset();
}

void SymbolTable::Reset()
{
    up_ = kFirstOffset;
    down_ = kSymbolPoolBytes;
    std::fill(buckets_, buckets_ + kHashBuckets, 0u);
    byName_.clear();
}

bool SymbolTable::HasRoom(size_t bytes) const { return bytes <= down_ - up_; }

uint32_t SymbolTable::AllocateUp(size_t bytes)
{
    const uint32_t size = Aligned(bytes);
    if (!HasRoom(size))
        return 0;
    const uint32_t offset = up_;
    up_ += size;
    return offset;
}

uint32_t SymbolTable::AllocateDown(size_t bytes)
{
    const uint32_t size = Aligned(bytes);
    if (!HasRoom(size))
        return 0;
    down_ -= size;
    return down_;
}

SymbolRecord* SymbolTable::Create(std::string_view name, uint32_t prefixBytes, SymbolRecord* after)
{
    const uint32_t start = AllocateUp(prefixBytes + sizeof(SymbolRecord) + name.size() + 1);
    if (!start)
        return nullptr;
    std::memset(pool_ + start, 0, prefixBytes);
    if (prefixBytes >= kRangePrefixBytes)
        reinterpret_cast<SymbolRangePrefix*>(pool_ + start + prefixBytes - kRangePrefixBytes)->last = 0xFFFFFFFF;
    auto* record = new (pool_ + start + prefixBytes) SymbolRecord{};
    char* text = reinterpret_cast<char*>(record + 1);
    std::memcpy(text, name.data(), name.size());
    text[name.size()] = '\0';
    const uint32_t offset = OffsetOf(record);
    if (after) {
        record->bucketNext = after->bucketNext;
        after->bucketNext = offset;
    } else {
        uint32_t& head = buckets_[HashSymbolName(name)];
        record->bucketNext = head;
        head = offset;
    }
    IndexBehind(*record, after);
    return record;
}

// Keeps the name's index in bucket order: a record at the bucket's head is
// the name's first; one behind `after` follows the same-named records that
// stand before it in the chain.
void SymbolTable::IndexBehind(SymbolRecord& record, SymbolRecord* after)
{
    std::vector<uint32_t>& same = byName_[std::string_view(record.Name())];
    const uint32_t offset = OffsetOf(&record);
    if (!after) {
        same.insert(same.begin(), offset);
        return;
    }
    size_t before = 0;
    const std::string_view name(record.Name());
    for (SymbolRecord* walk = BucketHead(HashSymbolName(name)); walk && walk != &record; walk = NextInBucket(*walk))
        if (platform::EqualsNoCase(name, walk->Name()))
            ++before;
    same.insert(same.begin() + static_cast<std::ptrdiff_t>(before), offset);
}

void SymbolTable::Unlink(SymbolRecord& record)
{
    const std::string_view name(record.Name());
    const uint32_t offset = OffsetOf(&record);
    for (uint32_t* link = &buckets_[HashSymbolName(name)]; *link; link = &At(*link)->bucketNext) {
        if (*link == offset) {
            *link = record.bucketNext;
            break;
        }
    }
    record.bucketNext = 0;
    auto found = byName_.find(name);
    if (found == byName_.end())
        return;
    std::erase(found->second, offset);
    if (found->second.empty())
        byName_.erase(found);
}

const std::vector<uint32_t>& SymbolTable::Named(std::string_view name) const
{
    auto found = byName_.find(name);
    return found == byName_.end() ? kNoRecords : found->second;
}

SymbolRecord* SymbolTable::FindOfKind(std::string_view name, uint8_t kind) const
{
    for (uint32_t offset : Named(name))
        if (At(offset)->kind == kind)
            return At(offset);
    return nullptr;
}

} // namespace assembler
