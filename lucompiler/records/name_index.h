// Position by name in an append-only record list. A flat table of (hash,
// position) compared against the record's own name: no name is copied, and
// positions stay valid as the list grows. The index catches up with records
// appended since the last look-up, so scripts with many definitions stay linear.
#pragma once

#include "records/name_hash.h"

#include <cstddef>
#include <cstdint>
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
        const auto nameAt = [&](uint32_t position) { return std::string_view(records[position - 1].*key); };
        return static_cast<int>(slots_[Probe(HashName(name), name, nameAt)].position);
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
        append(); // `name` may be gone from here on
        indexed_ = records.size();
        slot = {hash, static_cast<uint32_t>(indexed_)};
        ++used_;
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
            for (size_t at = indexed_; at < records.size(); ++at)
                notedHashes_.push_back(HashName(records[at].*key));
        }
        // The slot of a name a few records ahead is fetched while this one is looked up.
        constexpr size_t kAhead = 16;
        const size_t first = indexed_;
        const size_t end = records.size();
        const size_t mask = slots_.size() - 1;
        for (size_t at = 0; at < notedHashes_.size() && at < kAhead; ++at)
            __builtin_prefetch(&slots_[notedHashes_[at] & mask]);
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

    std::vector<Slot> slots_; // a power of two in size
    size_t used_ = 0;
    size_t indexed_ = 0;
    std::vector<uint32_t> notedHashes_; // of the records from indexed_ on (NoteAppended)
};

} // namespace lubrik
