// The LCD layout: its six fields, the COM count that splits an element index
// into SEG and COM, and LCD_INFO, the dot lists of every SEG/COM pair that
// the dot editor writes into a .LCD file. Qt-free.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace views {

class LayoutArchive;

// Six 32-bit fields at the head of both LCD file kinds.
struct LcdLayoutFields {
    std::uint32_t width = 0;  // dots
    std::uint32_t height = 0; // dots
    std::uint32_t seg = 0;    // the SEG line being edited
    std::uint32_t com = 0;    // the COM line being edited
    std::uint32_t zoom = 4;   // screen pixels per dot in the editor
    std::uint32_t simZoom = 4; // screen pixels per dot in the run window
};

inline constexpr std::uint32_t kSegCount = 256;
inline constexpr std::uint32_t kDefaultComCount = 32;
inline constexpr std::uint32_t kDefaultComWidth = 5;
inline constexpr std::uint32_t kMinComCount = 3;
inline constexpr std::uint32_t kMaxComCount = 256;

// The number of bits of a COM count (16 gives 5, 32 gives 6).
std::uint32_t ComIndexWidth(std::uint32_t comCount);

// How an element index splits: SEG << width | COM.
struct ComSplit {
    std::uint32_t count = kDefaultComCount;
    std::uint32_t width = kDefaultComWidth;

    void SetCount(std::uint32_t comCount) { count = comCount; width = ComIndexWidth(comCount); }
    std::uint32_t Index(std::uint32_t seg, std::uint32_t com) const { return seg << width | com; }
    std::uint32_t SegOf(std::uint32_t index) const { return index >> width; }
    std::uint32_t ComOf(std::uint32_t index) const { return index & ((1u << width) - 1); }
    std::uint32_t ElementCount() const { return kSegCount << width; }
    // The element stands for a pair of the display: SEG 0..255, COM below the count.
    bool Holds(std::uint32_t index) const { return SegOf(index) < kSegCount && ComOf(index) < count; }
};

// The layout block: the COM field carries the count in its high 16 bits
// whenever the split is not the default one.
void StoreLayoutBlock(LayoutArchive& archive, const LcdLayoutFields& layout, const ComSplit& split);
// False on missing data or a stored COM count outside 3..256.
bool LoadLayoutBlock(LayoutArchive& archive, LcdLayoutFields& layout, ComSplit& split);

// A dot: x in the low 16 bits, y in the high 16 bits.
using DotList = std::vector<std::uint32_t>;

class LCD_INFO {
public:
    LcdLayoutFields layout;
    // Index = element index; an absent pair has no list.
    std::vector<std::unique_ptr<DotList>> elements;

    void Clear() { elements.clear(); }
    DotList* At(std::uint32_t index) const { return index < elements.size() ? elements[index].get() : nullptr; }
    DotList& Make(std::uint32_t index);

    // The .LCD file, stored or loaded by the archive's direction. Loading
    // empties the object first, bounds every count by the data left, and
    // drops elements that stand for no pair of the split.
    bool Serialize(LayoutArchive& archive, ComSplit& split);
    void Store(LayoutArchive& archive, const ComSplit& split) const;
    bool Load(LayoutArchive& archive, ComSplit& split);

    // Moves every list to its index under `to`, dropping the pairs it cannot hold.
    void Resplit(const ComSplit& from, const ComSplit& to);
};

} // namespace views
