/*
 * Packs integers, counts, raw bytes and object tags into a byte buffer, low byte first, and takes
 * them out again. Writing appends to bytes_, while reading moves position_ forward after checking
 * that enough bytes remain. Exchange picks the direction, so one routine can both save and load.
 * The object tags depend on classIndex_ and mapCount_, which carry over from call to call, so a
 * reader must ask for the same objects in the order they were written.
 */
#include "bars/layout_archive.h"

#include <algorithm>

namespace views {
namespace {

constexpr std::uint16_t kNullTag = 0;
constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kClassTag = 0x8000;
constexpr std::uint16_t kBigCount = 0xFFFF;

} // namespace

void LayoutArchive::Write(std::int32_t value)
{
    // The low byte goes first: 300, which is 0x12C, is stored as 2C 01 00 00.
    const auto word = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        bytes_.push_back(static_cast<std::uint8_t>(word >> shift));
}

bool LayoutArchive::Read32(std::uint32_t& value)
{
    // Too few bytes leave both `value` and position_ unchanged.
    if (Remaining() < 4)
        return false;
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i)
        word |= static_cast<std::uint32_t>(bytes_[position_ + i]) << (8 * i);
    position_ += 4;
    value = word;
    return true;
}

bool LayoutArchive::Read(std::int32_t& value)
{
    std::uint32_t word = 0;
    if (!Read32(word))
        return false;
    value = static_cast<std::int32_t>(word);
    return true;
}

bool LayoutArchive::Exchange(std::int32_t& value)
{
    if (IsStoring()) {
        Write(value);
        return true;
    }
    return Read(value);
}

void LayoutArchive::Write16(std::uint16_t value)
{
    bytes_.push_back(static_cast<std::uint8_t>(value));
    bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
}

bool LayoutArchive::Read16(std::uint16_t& value)
{
    if (Remaining() < 2)
        return false;
    value = static_cast<std::uint16_t>(bytes_[position_] | bytes_[position_ + 1] << 8);
    position_ += 2;
    return true;
}

void LayoutArchive::WriteBytes(const std::uint8_t* data, size_t size)
{
    bytes_.insert(bytes_.end(), data, data + size);
}

bool LayoutArchive::ReadBytes(std::uint8_t* data, size_t size)
{
    if (Remaining() < size)
        return false;
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(position_), size, data);
    position_ += size;
    return true;
}

void LayoutArchive::WriteCount(std::uint32_t count)
{
    // 65534 still fits in two bytes. 65535 is the mark for a long count, so it is itself written
    // long: FF FF, then FF FF 00 00.
    if (count < kBigCount) {
        Write16(static_cast<std::uint16_t>(count));
        return;
    }
    Write16(kBigCount);
    Write32(count);
}

bool LayoutArchive::ReadCount(std::uint32_t& count)
{
    std::uint16_t small = 0;
    if (!Read16(small))
        return false;
    if (small != kBigCount) {
        count = small;
        return true;
    }
    return Read32(count);
}

void LayoutArchive::WriteNullObject() { Write16(kNullTag); }

// Classes and objects draw their numbers from one counter. If mapCount_ stands at n, the first
// object of a class gives n to the class and n+1 to itself; the next one is written as 0x8000 | n
// and takes n+2. A null object takes no number.
void LayoutArchive::WriteObjectOf(std::string_view className, std::uint16_t schema)
{
    const auto known = classIndex_.find(className);
    if (known != classIndex_.end()) {
        Write16(static_cast<std::uint16_t>(kClassTag | known->second));
    } else {
        Write16(kNewClassTag);
        Write16(schema);
        Write16(static_cast<std::uint16_t>(className.size()));
        WriteBytes(reinterpret_cast<const std::uint8_t*>(className.data()), className.size());
        classIndex_.emplace(std::string(className), mapCount_++);
    }
    ++mapCount_; // the object's own index
}

LayoutArchive::ObjectTag LayoutArchive::ReadObjectOf(std::string_view className, std::uint16_t schema)
{
    std::uint16_t tag = 0;
    if (!Read16(tag))
        return ObjectTag::kBad;
    if (tag == kNullTag)
        return ObjectTag::kNull;
    const auto known = classIndex_.find(className);
    if (tag == kNewClassTag) {
        std::uint16_t storedSchema = 0;
        std::uint16_t length = 0;
        // A class is introduced once, so a second introduction is refused, as is another schema or
        // name length. The length is checked against the remaining bytes before the name is copied
        // out.
        if (known != classIndex_.end() || !Read16(storedSchema) || !Read16(length)
            || storedSchema != schema || length != className.size() || Remaining() < length)
            return ObjectTag::kBad;
        const std::string name(bytes_.begin() + static_cast<std::ptrdiff_t>(position_),
                               bytes_.begin() + static_cast<std::ptrdiff_t>(position_ + length));
        position_ += length;
        if (name != className)
            return ObjectTag::kBad;
        classIndex_.emplace(name, mapCount_++);
    } else if (known == classIndex_.end() || tag != (kClassTag | known->second)) {
        return ObjectTag::kBad;
    }
    // Counts the object itself, as the writer did; without this the next new class would get a
    // different number here.
    ++mapCount_;
    return ObjectTag::kObject;
}

} // namespace views
