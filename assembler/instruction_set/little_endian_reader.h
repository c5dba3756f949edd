// Little-endian numbers and lines from a byte block; a read that would pass
// the block's end fails and reads nothing.
#pragma once

#include <cstdint>
#include <string_view>

namespace assembler {

class LittleEndianReader {
public:
    explicit LittleEndianReader(std::string_view bytes) : bytes_(bytes) {}

    bool HasBytes(std::uint64_t count) const { return count <= bytes_.size() - at_; }

    bool U8(std::uint8_t& value) { return Read(1, value); }
    bool U16(std::uint16_t& value) { return Read(2, value); }
    bool U32(std::uint32_t& value) { return Read(4, value); }

    // The text up to the next line feed (which is consumed), at most `limit`
    // characters; fails when no line feed comes within that.
    bool Line(std::size_t limit, std::string_view& line)
    {
        std::string_view rest = bytes_.substr(at_, limit + 1);
        std::size_t end = rest.find('\n');
        if (end == std::string_view::npos)
            return false;
        line = rest.substr(0, end);
        at_ += end + 1;
        return true;
    }

private:
    template <typename T> bool Read(std::size_t size, T& value)
    {
        if (!HasBytes(size))
            return false;
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < size; ++i)
            v |= std::uint32_t(static_cast<std::uint8_t>(bytes_[at_ + i])) << (8 * i);
        at_ += size;
        value = static_cast<T>(v);
        return true;
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
};

} // namespace assembler
