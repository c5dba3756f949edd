// Position by name in an append-only record list. A flat table of (hash,
// position) compared against the record's own name: no name is copied, and
// positions stay valid as the list grows. The index catches up with records
// appended since the last look-up, so scripts with many definitions stay linear.
#pragma once

#include "records/name_hash.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace lubrik {

class NameIndex {
public:
    // The 1-based position of the first record of that name, or 0. `key`
    // names the member that holds the name (`name` unless told otherwise).
    template <typename Records> int Find(const Records& records, std::string_view name)
    {
        return Find(records, name, &Records::value_type::name);
    }

    template <typename Records, typename Key> int Find(const Records& records, std::string_view name, Key key)
    {
        if (records.size() != indexed_)
            CatchUp(records, key);
        if (used_ == 0)
            return 0;
        // Most names looked up are of no record (the command encoders try a
        // text as the name of each kind of record in turn): a bit for the
        // first bytes and length of every name turns them away unhashed.
        if (!HoldsStart(name))
            return 0;
        const auto nameAt = [&](uint32_t position) { return std::string_view(records[position - 1].*key); };
        return static_cast<int>(slots_[Probe(HashName(name), name, nameAt)].position);
    }

    // Find for a caller that walks the records in order and whose names
    // mostly name records defined close to the one it is at (a script's
    // paths refer to their neighbours). The table's slots are spread over
    // far more than the cache holds; the hashes of the records around
    // `near` (0-based), kept in record order as records are entered, stay
    // cached and are compared first. Only a record the table holds, the
    // first of its name, has a hash there, so the answer is Find's.
    template <typename Records> int FindNear(const Records& records, std::string_view name, size_t near)
    {
        constexpr auto key = &Records::value_type::name;
        if (records.size() != indexed_)
            CatchUp(records, key);
        if (used_ == 0 || !HoldsStart(name))
            return 0;
        const auto nameAt = [&](uint32_t position) { return std::string_view(records[position - 1].*key); };
        const uint32_t hash = HashName(name);
        // The window begins kNearWindow / 2 records before `near`, in front of which the hashes are padded.
        const size_t first = std::min(near, indexed_);
        for (uint32_t hits = NearHits(nearHashes_.data() + first, hash | kKeptHash); hits != 0; hits &= hits - 1) {
            const size_t at = first + static_cast<size_t>(__builtin_ctz(hits)) - kNearWindow / 2;
            if (nameAt(static_cast<uint32_t>(at) + 1) == name)
                return static_cast<int>(at) + 1;
        }
        return static_cast<int>(slots_[Probe(hash, name, nameAt)].position);
    }

    // Find, and for a name not there `append` adds its record, which the
    // index takes at once: into the free slot the look-up has just brought
    // into the cache, with the hash already made. A list that grows a record
    // at a time so meets each slot once, not once to look and once to enter.
    template <typename Records, typename Append>
    int FindOrAppend(Records& records, std::string_view name, const Append& append)
    {
        constexpr auto key = &Records::value_type::name;
        if (records.size() != indexed_)
            CatchUp(records, key);
        if ((used_ + 1) * 4 > slots_.size() * 3)
            Grow();
        const auto nameAt = [&](uint32_t position) { return std::string_view(records[position - 1].*key); };
        const uint32_t hash = HashName(name);
        Slot& slot = slots_[Probe(hash, name, nameAt)];
        if (slot.position != 0)
            return static_cast<int>(slot.position);
        NoteStart(name);
        append(); // `name` may be gone from here on
        indexed_ = records.size();
        slot = {hash, static_cast<uint32_t>(indexed_)};
        ++used_;
        NoteNear(hash | kKeptHash);
        return 0;
    }

    // Notes the hash of the name of a record about to be appended without a
    // look-up, while the name is at hand; EnterDroppingRepeats then reads the
    // record only where its hash is met again. Either every record appended
    // since the last look-up is noted, in order, or none.
    template <typename Records> void NoteAppended(const Records& records, std::string_view name)
    {
        // Room for a note a record the list has room for, made once: the
        // pages of the room never used are never backed.
        if (notedHashes_.capacity() < records.capacity() - indexed_)
            notedHashes_.reserve(records.capacity() - indexed_);
        notedHashes_.push_back(HashName(name));
        NoteStart(name); // a repeated name has the start of the first
    }

    // Enters the records appended since the last look-up at once, in order,
    // keeping only the first record of each name: a later one is handed to
    // `drop(at, kept)`, `at` being its place in the list (it has not moved)
    // and `kept` the number of records that stay before it, and taken out of
    // the list. One loop over many names lets their look-ups wait for their
    // cache misses together, where names entered one at a time during a long
    // parse each wait alone.
    template <typename Records, typename Drop> void EnterDroppingRepeats(Records& records, const Drop& drop)
    {
        constexpr auto key = &Records::value_type::name;
        if (records.size() < indexed_)
            Clear();
        size_t size = slots_.empty() ? 16 : slots_.size();
        while ((used_ + records.size() - indexed_ + 1) * 4 > size * 3)
            size *= 2;
        if (size != slots_.size())
            Resize(size);
        const auto nameAt = [&](uint32_t position) { return std::string_view(records[position - 1].*key); };
        if (notedHashes_.size() != records.size() - indexed_) {
            notedHashes_.clear();
            for (size_t at = indexed_; at < records.size(); ++at) {
                notedHashes_.push_back(HashName(records[at].*key));
                NoteStart(records[at].*key);
            }
        }
        // The slot of a name a few records ahead is fetched while this one is looked up.
        constexpr size_t kAhead = 16;
        const size_t first = indexed_;
        const size_t end = records.size();
        const size_t mask = slots_.size() - 1;
        for (size_t at = 0; at < notedHashes_.size() && at < kAhead; ++at)
            __builtin_prefetch(&slots_[notedHashes_[at] & mask]);
        nearHashes_.reserve(kNearWindow + end); // room for every record kept, made once
        size_t kept = first;
        for (size_t at = first; at < end; ++at) {
            const uint32_t hash = notedHashes_[at - first];
            if (at - first + kAhead < notedHashes_.size())
                __builtin_prefetch(&slots_[notedHashes_[at - first + kAhead] & mask]);
            Slot& slot = slots_[ProbeFor(hash, [&](uint32_t position) {
                return nameAt(position) == std::string_view(records[at].*key);
            })];
            if (slot.position != 0) {
                drop(at, kept);
                continue;
            }
            NoteNear(hash | kKeptHash);
            if (kept != at)
                records[kept] = std::move(records[at]);
            slot = {hash, static_cast<uint32_t>(++kept)};
            ++used_;
        }
        records.erase(records.begin() + static_cast<std::ptrdiff_t>(kept), records.end());
        indexed_ = kept;
        // Given back: the notes of a long list are not kept for the rest of the compile.
        std::vector<uint32_t>().swap(notedHashes_);
    }

    void Clear()
    {
        slots_.clear();
        nearHashes_.clear();
        nameStarts_.fill(0);
        used_ = 0;
        indexed_ = 0;
        notedHashes_.clear();
    }

private:
    struct Slot {
        uint32_t hash = 0;
        uint32_t position = 0; // 1-based; 0 marks a free slot
    };

    // Enters the records appended since the last look-up, or starts again
    // when the list was emptied. Kept apart, so that the look-up itself
    // stays small where it is called.
    template <typename Records, typename Key> void CatchUp(const Records& records, Key key)
    {
        if (records.size() < indexed_)
            Clear();
        notedHashes_.clear();
        const auto nameAt = [&](uint32_t position) { return std::string_view(records[position - 1].*key); };
        for (; indexed_ < records.size(); ++indexed_) {
            if ((used_ + 1) * 4 > slots_.size() * 3)
                Grow();
            const std::string_view added = nameAt(static_cast<uint32_t>(indexed_) + 1);
            const uint32_t hash = HashName(added);
            Slot& slot = slots_[Probe(hash, added, nameAt)];
            if (slot.position == 0) {
                slot = {hash, static_cast<uint32_t>(indexed_) + 1};
                ++used_;
                NoteStart(added);
                NoteNear(hash | kKeptHash);
            } else {
                NoteNear(0);
            }
        }
    }

    // The slot that holds this name, or the free slot where it would go.
    template <typename NameAt> size_t Probe(uint32_t hash, std::string_view name, const NameAt& nameAt) const
    {
        return ProbeFor(hash, [&](uint32_t position) { return nameAt(position) == name; });
    }

    // The same, where `isName(position)` tells whether the record there has
    // the name: it is asked only when the hashes are equal.
    template <typename IsName> size_t ProbeFor(uint32_t hash, const IsName& isName) const
    {
        const size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.position == 0 || (slot.hash == hash && isName(slot.position)))
                return i;
        }
    }

    // Doubles the table. The table is kept at most three quarters full:
    // probes stay within a cache line or two, and a long list's table, half
    // the size of one kept half full, is more often cached.
    void Grow() { Resize(slots_.empty() ? 16 : slots_.size() * 2); }

    // A table of `size` slots (a power of two) with every entry placed again
    // by its stored hash; the names are not read.
    void Resize(size_t size)
    {
        std::vector<Slot> old(size);
        old.swap(slots_);
        const size_t mask = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (slot.position == 0)
                continue;
            size_t i = slot.hash & mask;
            while (slots_[i].position != 0)
                i = (i + 1) & mask;
            slots_[i] = slot;
        }
    }

    // A kept hash has this bit set; a record that is not the first of its
    // name keeps 0, which no hash matches.
    static constexpr uint32_t kKeptHash = 1;
    // FindNear compares this many records around `near`.
    static constexpr size_t kNearWindow = 16;
    static constexpr uint32_t kStartBits = 8192;

    // A bit for each of the kNearWindow hashes at `window` that equals `kept`,
    // four compared at once.
    static uint32_t NearHits(const uint32_t* window, uint32_t kept)
    {
        using Lanes = uint32_t __attribute__((vector_size(16)));
        const Lanes wanted = {kept, kept, kept, kept};
        Lanes hits = {};
        for (uint32_t group = 0; group < kNearWindow / 4; ++group) {
            Lanes lanes;
            std::memcpy(&lanes, window + 4 * group, sizeof lanes);
            const Lanes bits = {1u << 4 * group, 2u << 4 * group, 4u << 4 * group, 8u << 4 * group};
            hits |= reinterpret_cast<Lanes>(lanes == wanted) & bits;
        }
        return hits[0] | hits[1] | hits[2] | hits[3];
    }

    // The window of FindNear takes the record entered last: the hash of its
    // name with kKeptHash, or 0 when a record before it has that name.
    void NoteNear(uint32_t keptHash)
    {
        if (nearHashes_.empty())
            nearHashes_.assign(kNearWindow, 0);
        nearHashes_.push_back(0);
        nearHashes_[nearHashes_.size() - 1 - kNearWindow / 2] = keptHash;
    }

    // The start bits take the name of a record entered.
    void NoteStart(std::string_view name)
    {
        const uint32_t start = StartBit(name);
        nameStarts_[start / 64] |= uint64_t{1} << start % 64;
    }

    bool HoldsStart(std::string_view name) const
    {
        const uint32_t start = StartBit(name);
        return nameStarts_[start / 64] >> start % 64 & 1;
    }

    // The bit of a name's first four bytes and length among kStartBits.
    static uint32_t StartBit(std::string_view name)
    {
        uint32_t first = 0;
        if (name.size() >= sizeof first)
            std::memcpy(&first, name.data(), sizeof first);
        else
            for (size_t at = 0; at < name.size(); ++at)
                first |= uint32_t{static_cast<unsigned char>(name[at])} << 8 * at;
        const uint64_t start = (uint64_t{first} << 16 | std::min<size_t>(name.size(), 0xFFFF)) * 0x9E3779B97F4A7C15ull;
        return static_cast<uint32_t>(start >> 51); // 13 bits: kStartBits
    }

    std::vector<Slot> slots_; // a power of two in size
    // The look-asides: for FindNear, the records' hashes with kNearWindow / 2
    // zeros on either side (empty before the first record); for both finds,
    // the StartBit of every name entered.
    std::vector<uint32_t> nearHashes_;
    std::array<uint64_t, kStartBits / 64> nameStarts_{};
    size_t used_ = 0;
    size_t indexed_ = 0;
    std::vector<uint32_t> notedHashes_; // of the records from indexed_ on (NoteAppended)
};

} // namespace lubrik
