#include "assembler/symbol_table.h"

#include "assembler/memory_arena.h"
#include "platform/no_case.h"
#include "platform/no_case_hash.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace assembler {

namespace {

constexpr uint32_t kFirstOffset = 4; // offset 0 means "none"

uint32_t Aligned(size_t bytes) { return static_cast<uint32_t>((bytes + 3) & ~size_t{3}); }

// A stored name equals `name` without regard to case. The same bytes are
// the common case, seen without measuring the stored name first.
bool NameMatches(std::string_view name, const char* stored)
{
    if (std::strncmp(stored, name.data(), name.size()) == 0 && stored[name.size()] == '\0')
        return true;
    return platform::EqualsNoCase(name, stored);
}

// The index starts with room for the chip's own names; a source makes it
// ready for one name per so many of its bytes (a label or equate line and
// a few lines using it), twice that in slots, since the index stays at most
// half full.
constexpr size_t kFirstIndexSlots = 4096;
constexpr size_t kSourceBytesPerName = 48;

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

uint32_t NoCaseNameHash::operator()(std::string_view name) const
{
    return platform::NoCaseHash(name);
}

SymbolTable::SymbolTable(SimulatorMemory& memory) : pool_(memory.symbolPool), buckets_(memory.symbolBuckets)
{
    slots_.resize(kFirstIndexSlots);
    Reset();
}

void SymbolTable::Reset()
{
    up_ = kFirstOffset;
    down_ = kSymbolPoolBytes;
    // Cleared as bytes: an instrumented build keeps a fill a loop of checked stores.
    std::memset(buckets_, 0, kHashBuckets * sizeof(uint32_t));
    std::memset(static_cast<void*>(slots_.data()), 0, slots_.size() * sizeof(NameSlot));
    takenSlots_ = 0;
    nodes_.assign(1, NamedRecords::Node{0, 0});
    freeNodes_ = 0;
}

void SymbolTable::ExpectSourceBytes(size_t bytes)
{
    const size_t names = bytes / kSourceBytesPerName;
    const size_t slots = std::bit_ceil(2 * (takenSlots_ + names) + 1);
    if (slots > slots_.size())
        GrowIndex(slots);
    // Each included source asks again: the room grows by at least half,
    // not by one file's guess at a time.
    if (nodes_.size() + names > nodes_.capacity())
        nodes_.reserve(std::max(nodes_.size() + names, nodes_.capacity() * 3 / 2));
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

// Keeps the name's chain in bucket order: a record at the bucket's head is
// the name's first; one behind `after` follows the same-named records that
// stand before it in the bucket.
void SymbolTable::IndexBehind(SymbolRecord& record, SymbolRecord* after)
{
    const std::string_view name(record.Name());
    const uint32_t hash = NoCaseNameHash{}(name);
    const uint32_t node = NewNode(OffsetOf(&record), 0);
    NameSlot* slot = SlotOf(name, hash);
    if (!slot) {
        if (2 * (takenSlots_ + 1) > slots_.size())
            GrowIndex(2 * slots_.size());
        NameSlot& fresh = FreeSlotFor(hash);
        fresh = NameSlot{hash, node};
        return;
    }
    size_t before = 0;
    if (after)
        for (SymbolRecord* walk = BucketHead(HashSymbolName(name)); walk && walk != &record; walk = NextInBucket(*walk))
            if (platform::EqualsNoCase(name, walk->Name()))
                ++before;
    uint32_t* link = &slot->first;
    for (; before > 0 && *link; --before)
        link = &nodes_[*link].next;
    nodes_[node].next = *link;
    *link = node;
}

SymbolTable::NameSlot* SymbolTable::SlotOf(std::string_view name, uint32_t hash) const
{
    const size_t mask = slots_.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const NameSlot& slot = slots_[at];
        if (slot.first == 0)
            return nullptr;
        if (slot.first != kRemovedName && slot.hash == hash && NameMatches(name, At(nodes_[slot.first].record)->Name()))
            return const_cast<NameSlot*>(&slot);
    }
}

SymbolTable::NameSlot& SymbolTable::FreeSlotFor(uint32_t hash)
{
    const size_t mask = slots_.size() - 1;
    size_t at = hash & mask;
    while (slots_[at].first != 0 && slots_[at].first != kRemovedName)
        at = (at + 1) & mask;
    if (slots_[at].first == 0)
        ++takenSlots_;
    return slots_[at];
}

void SymbolTable::GrowIndex(size_t slots)
{
    decltype(slots_) old(slots, NameSlot{});
    old.swap(slots_);
    takenSlots_ = 0;
    for (const NameSlot& slot : old)
        if (slot.first != 0 && slot.first != kRemovedName)
            FreeSlotFor(slot.hash) = slot;
}

uint32_t SymbolTable::NewNode(uint32_t record, uint32_t next)
{
    if (freeNodes_) {
        const uint32_t node = freeNodes_;
        freeNodes_ = nodes_[node].next;
        nodes_[node] = {record, next};
        return node;
    }
    nodes_.push_back({record, next});
    return static_cast<uint32_t>(nodes_.size() - 1);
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
    NameSlot* slot = SlotOf(name, NoCaseNameHash{}(name));
    if (!slot)
        return;
    for (uint32_t* link = &slot->first; *link; link = &nodes_[*link].next) {
        if (nodes_[*link].record == offset) {
            const uint32_t node = *link;
            *link = nodes_[node].next;
            nodes_[node].next = freeNodes_;
            freeNodes_ = node;
            break;
        }
    }
    if (slot->first == 0)
        slot->first = kRemovedName;
}

NamedRecords SymbolTable::Named(std::string_view name) const
{
    const NameSlot* slot = SlotOf(name, NoCaseNameHash{}(name));
    return NamedRecords(nodes_.data(), slot ? slot->first : 0);
}

SymbolRecord* SymbolTable::FindOfKind(std::string_view name, uint8_t kind) const
{
    for (uint32_t offset : Named(name))
        if (At(offset)->kind == kind)
            return At(offset);
    return nullptr;
}

} // namespace assembler
