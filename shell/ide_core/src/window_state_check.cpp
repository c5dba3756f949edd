/*
 * Checks that a saved window state is well formed, without restoring it. Check walks the sections
 * in order: version, dock areas, floating tabs, toolbars, then the exact end of the bytes. The
 * methods read through the shared position at_, so their call order is the format itself, and the
 * first mismatch ends the walk with false. Names and layout nodes are counted across all sections.
 */
#include "ide_core/window_state_check.h"

#include <algorithm>
#include <set>
#include <utility>

namespace shell {
namespace {

// The window's own markers and flags.
constexpr std::int32_t kVersionMarker = 0xFF;
constexpr std::uint8_t kDockStateMarker = 0xFD;
constexpr std::uint8_t kFloatingTabsMarker = 0xF9;
// Has the same value as kSequenceMarker; the place in the data tells them apart, at the start of a
// section or inside a layout.
constexpr std::uint8_t kToolBarStateMarker = 0xFC;
constexpr std::uint8_t kSequenceMarker = 0xFC;
constexpr std::uint8_t kTabMarker = 0xFA;
constexpr std::uint8_t kWidgetMarker = 0xFB;
constexpr std::uint8_t kVisibleFlag = 1;
constexpr std::uint8_t kFloatingFlag = 2;
constexpr int kDockAreas = 4;

// The largest widget size the window knows; no size or place lies beyond it.
constexpr std::int32_t kMaxExtent = 16777215;
// Deeper nesting, more layout nodes or toolbar lines than a frame of a few
// dozen bars can make are damage.
constexpr int kMaxDepth = 8;
// Limits both the nodes of the whole state and the item count read for a single node.
constexpr int kMaxNodes = 256;
constexpr std::int32_t kMaxToolBarLines = 64;
constexpr std::uint32_t kMaxNameChars = 64;

// Good for one Check only, since at_, nodes_ and seen_ are not reset. It refers to the bytes and
// names, which must outlive it.
class StateReader {
public:
    StateReader(const std::vector<std::uint8_t>& bytes, const WindowStateNames& names) : bytes_(bytes), names_(names)
    {
    }

    bool Check()
    {
        std::int32_t marker = 0, version = 0;
        if (!Int(marker) || marker != kVersionMarker || !Int(version) || version != 0)
            return false;
        std::uint8_t section = 0;
        if (!Byte(section) || section != kDockStateMarker || !DockAreas())
            return false;
        // The loop also reads the marker that ends it, and the test below uses that value. When
        // the bytes run out, section keeps its old marker, which is not the toolbar one, so the
        // check fails.
        while (Byte(section) && section == kFloatingTabsMarker) {
            if (!Rect() || !AreaInfo(1))
                return false;
        }
        // Bytes left over after the toolbars make the state invalid.
        return section == kToolBarStateMarker && ToolBars() && at_ == bytes_.size();
    }

private:
    bool Byte(std::uint8_t& value)
    {
        if (at_ >= bytes_.size())
            return false;
        value = bytes_[at_++];
        return true;
    }
    bool Word(std::uint32_t& value)
    {
        // at_ never passes the size, so the subtraction cannot wrap.
        if (bytes_.size() - at_ < 4)
            return false;
        value = 0;
        // Highest byte first, unlike the words of the dock state file: 00 00 01 02 gives 258.
        for (int i = 0; i < 4; ++i)
            value = value << 8 | bytes_[at_++];
        return true;
    }
    bool Int(std::int32_t& value)
    {
        std::uint32_t word = 0;
        if (!Word(word))
            return false;
        value = static_cast<std::int32_t>(word);
        return true;
    }
    // Both limits are included, and value is written only on success. Without a pointer the number
    // is checked and skipped.
    bool IntIn(std::int32_t low, std::int32_t high, std::int32_t* value = nullptr)
    {
        std::int32_t read = 0;
        if (!Int(read) || read < low || read > high)
            return false;
        if (value)
            *value = read;
        return true;
    }
    // The && keeps the two reads in order and stops after a failed one.
    bool Size() { return IntIn(-1, kMaxExtent) && IntIn(-1, kMaxExtent); }
    bool Place() { return IntIn(-kMaxExtent, kMaxExtent) && IntIn(-kMaxExtent, kMaxExtent); }
    // Left, top, right and bottom.
    bool Rect() { return Place() && Place(); }
    // Only the frame's own names: printable ASCII in UTF-16.
    bool Name(std::string& name)
    {
        std::uint32_t length = 0;
        // The length is in bytes, two for each character: 128 passes as 64 characters, 130 is too
        // long. The last test keeps the loop below inside the data.
        if (!Word(length) || length == 0 || length % 2 != 0 || length / 2 > kMaxNameChars ||
            bytes_.size() - at_ < length)
            return false;
        name.clear();
        for (std::uint32_t i = 0; i < length; i += 2) {
            const std::uint8_t high = bytes_[at_ + i], low = bytes_[at_ + i + 1];
            if (high != 0 || low < 0x20 || low > 0x7E)
                return false;
            name.push_back(static_cast<char>(low));
        }
        // Moves on only after every character has passed.
        at_ += length;
        return true;
    }
    // A name of `known` not seen before in the state.
    bool FreshName(const std::vector<std::string>& known)
    {
        std::string name;
        // The order matters: only a known name enters seen_, and insert reports false for a
        // repeat. Bars and toolbars share the set, so a name cannot serve as both.
        return Name(name) && std::find(known.begin(), known.end(), name) != known.end() &&
               seen_.insert(name).second;
    }

    bool DockAreas()
    {
        std::int32_t count = 0;
        if (!IntIn(0, kDockAreas, &count))
            return false;
        bool areaSeen[kDockAreas] = {};
        for (std::int32_t i = 0; i < count; ++i) {
            std::int32_t area = 0;
            // The range test must come first, as area indexes the array. exchange marks the area
            // and returns the old mark, so an area listed twice fails.
            if (!IntIn(0, kDockAreas - 1, &area) || std::exchange(areaSeen[area], true) || !Size() ||
                !AreaInfo(1))
                return false;
        }
        if (!Size())
            return false;
        // The corners: each given to a dock area (left 1, right 2, top 4, bottom 8).
        for (int corner = 0; corner < 4; ++corner) {
            std::int32_t area = 0;
            if (!Int(area) || (area != 1 && area != 2 && area != 4 && area != 8))
                return false;
        }
        return true;
    }

    // Reads one layout node and calls itself for nested ones. The depth limit bounds the
    // recursion, while nodes_ bounds the total over all areas.
    bool AreaInfo(int depth)
    {
        if (depth > kMaxDepth || ++nodes_ > kMaxNodes)
            return false;
        std::uint8_t marker = 0, orientation = 0;
        std::int32_t current = -1;
        if (!Byte(marker) || (marker != kTabMarker && marker != kSequenceMarker))
            return false;
        if (marker == kTabMarker && !Int(current))
            return false;
        std::int32_t count = 0;
        if (!Byte(orientation) || (orientation != 1 && orientation != 2) || !IntIn(0, kMaxNodes, &count))
            return false;
        // The current tab is stored before the count, so it can be checked only here: with three
        // tabs, -1 to 2 pass.
        if (marker == kTabMarker && (current < -1 || current >= count))
            return false;
        for (std::int32_t i = 0; i < count; ++i) {
            std::uint8_t item = 0;
            if (!Byte(item))
                return false;
            // An item is either a bar or a nested node, and a nested node has its place and limits
            // in front of it.
            if (item == kWidgetMarker) {
                if (!DockedWidget())
                    return false;
            } else if (item != kSequenceMarker || !PlaceAndLimits() || !AreaInfo(depth + 1)) {
                return false;
            }
        }
        return true;
    }

    bool DockedWidget()
    {
        std::uint8_t flags = 0;
        // Bits other than visible and floating are refused, so 3 passes and 4 fails.
        if (!FreshName(names_.bars) || !Byte(flags) || (flags & ~(kVisibleFlag | kFloatingFlag)) != 0)
            return false;
        // Both forms take four words but have different ranges: a floating bar's place may be
        // negative, while a docked one allows nothing below -1.
        if (flags & kFloatingFlag)
            return Place() && IntIn(0, kMaxExtent) && IntIn(0, kMaxExtent);
        return PlaceAndLimits();
    }

    // Position and size along the row, the smallest and the largest size.
    bool PlaceAndLimits() { return Size() && IntIn(0, kMaxExtent) && IntIn(0, kMaxExtent); }

    bool ToolBars()
    {
        std::int32_t lines = 0;
        if (!IntIn(0, kMaxToolBarLines, &lines))
            return false;
        // Caps the count of one line; FreshName keeps a toolbar from appearing again in another
        // line.
        const auto toolbars = static_cast<std::int32_t>(names_.toolbars.size());
        for (std::int32_t line = 0; line < lines; ++line) {
            std::int32_t count = 0;
            // The first number is the line's dock area, checked but not kept.
            if (!IntIn(0, kDockAreas - 1) || !IntIn(0, toolbars, &count))
                return false;
            for (std::int32_t i = 0; i < count; ++i) {
                std::uint8_t shown = 0;
                std::uint32_t geometry = 0;
                // Shown and vertical bits; the place in the line, the preferred
                // size; the packed floating geometry (any value unpacks in range).
                if (!FreshName(names_.toolbars) || !Byte(shown) || shown > 3 || !IntIn(-kMaxExtent, kMaxExtent) ||
                    !IntIn(-1, kMaxExtent) || !Word(geometry) || !Word(geometry))
                    return false;
            }
        }
        return true;
    }

    const std::vector<std::uint8_t>& bytes_;
    const WindowStateNames& names_;
    size_t at_ = 0;
    int nodes_ = 0;
    std::set<std::string> seen_;
};

} // namespace

// True only when the whole state parses, down to its last byte, and names no bar or toolbar
// outside the given lists.
bool CheckWindowState(const std::vector<std::uint8_t>& state, const WindowStateNames& names)
{
    return StateReader(state, names).Check();
}

} // namespace shell
