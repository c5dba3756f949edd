// Position by name in an append-only record list. A flat table of (hash,
// position) compared against the record's own name: no name is copied, and
// positions stay valid as the list grows. The index catches up with records
// appended since the last look-up, so scripts with many definitions stay linear.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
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
        if (records.size() < indexed_)
            Clear();
        auto nameAt = [&](uint32_t position) { return std::string_view(records[position - 1].*key); };
        for (; indexed_ < records.size(); ++indexed_) {
            if ((used_ + 1) * 2 > slots_.size())
                Grow();
            const std::string_view added = nameAt(static_cast<uint32_t>(indexed_) + 1);
            const uint32_t hash = Hash(added);
            Slot& slot = slots_[Probe(hash, added, nameAt)];
            if (slot.position == 0) {
                slot = {hash, static_cast<uint32_t>(indexed_) + 1};
                ++used_;
            }
        }
        if (used_ == 0)
            return 0;
        return static_cast<int>(slots_[Probe(Hash(name), name, nameAt)].position);
    }

    void Clear()
    {
        slots_.clear();
        used_ = 0;
        indexed_ = 0;
    }

private:
    struct Slot {
        uint32_t hash = 0;
        uint32_t position = 0; // 1-based; 0 marks a free slot
    };

    // Inline and eight bytes at a time: the names are short and looked up
    // several times per command. The last word or the short tail is read in
    // overlapping pieces (the length is hashed too). The second round
    // spreads every byte into the low bits that pick the slot: names often
    // differ only at the end.
    static uint32_t Hash(std::string_view name)
    {
        constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
        const char* bytes = name.data();
        const size_t size = name.size();
        uint64_t hash = size;
        uint64_t last = 0;
        if (size >= 8) {
            for (size_t at = 0; at + 8 < size; at += 8)
                hash = (hash ^ Load<uint64_t>(bytes + at)) * kMultiplier;
            last = Load<uint64_t>(bytes + size - 8);
        } else if (size >= 4) {
            last = Load<uint32_t>(bytes) | static_cast<uint64_t>(Load<uint32_t>(bytes + size - 4)) << 32;
        } else if (size > 0) {
            const auto byte = [&](size_t at) { return static_cast<uint64_t>(static_cast<unsigned char>(bytes[at])); };
            last = byte(0) | byte(size / 2) << 8 | byte(size - 1) << 16;
        }
        hash = (hash ^ last) * kMultiplier;
        hash = (hash ^ hash >> 32) * kMultiplier;
        return static_cast<uint32_t>(hash >> 32);
    }

    template <typename Word> static uint64_t Load(const char* bytes)
    {
        Word word;
        std::memcpy(&word, bytes, sizeof word);
        return word;
    }

    // The slot that holds this name, or the free slot where it would go.
    template <typename NameAt> size_t Probe(uint32_t hash, std::string_view name, const NameAt& nameAt) const
    {
        const size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.position == 0 || (slot.hash == hash && nameAt(slot.position) == name))
                return i;
        }
    }

    // Doubles the table (kept at most half full, so probes stay short) and
    // places every entry again by its stored hash; the names are not read.
    void Grow()
    {
        std::vector<Slot> old(slots_.empty() ? 16 : slots_.size() * 2);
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
};

} // namespace lubrik
