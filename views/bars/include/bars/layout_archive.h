// The framework's archive as the window-layout and LCD layout files use it:
// little-endian words, the count encoding and object references of
// serialised classes, written in one direction or read in the other. Qt-free.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace views {

class LayoutArchive {
public:
    // An archive to store into.
    LayoutArchive() = default;
    // An archive that loads from `bytes`.
    explicit LayoutArchive(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)), loading_(true) {}

    bool IsStoring() const { return !loading_; }
    void Write(std::int32_t value);
    // False at the end of the data (the value is left alone).
    bool Read(std::int32_t& value);
    // Stores `value`, or loads into it; false when a load ran out of data.
    bool Exchange(std::int32_t& value);

    void Write16(std::uint16_t value);
    bool Read16(std::uint16_t& value);
    void Write32(std::uint32_t value) { Write(static_cast<std::int32_t>(value)); }
    bool Read32(std::uint32_t& value);
    void WriteBytes(const std::uint8_t* data, size_t size);
    bool ReadBytes(std::uint8_t* data, size_t size);

    // A count: 16 bits, or 0xFFFF followed by 32 bits when it is 0xFFFF or more.
    void WriteCount(std::uint32_t count);
    bool ReadCount(std::uint32_t& count);

    // Object references: a null tag 0, the new-class tag 0xFFFF with the
    // schema and the class name for the first object of a class, the class
    // tag 0x8000 | its map index for every further one.
    void WriteNullObject();
    void WriteObjectOf(std::string_view className, std::uint16_t schema);
    enum class ObjectTag { kNull, kObject, kBad };
    // Reads a reference that must be null or a new object of that class and
    // schema; references to objects already read and other classes are kBad.
    ObjectTag ReadObjectOf(std::string_view className, std::uint16_t schema);

    // Bytes not yet read.
    size_t Remaining() const { return bytes_.size() - position_; }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    size_t position_ = 0;
    bool loading_ = false;
    // Classes and objects share one map of indexes, counted from 1.
    std::uint32_t mapCount_ = 1;
    std::map<std::string, std::uint32_t, std::less<>> classIndex_;
};

} // namespace views
