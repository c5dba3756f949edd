// Little-endian byte buffers for module files. The reader checks every
// count and length against what is left before it reads: a damaged module
// makes it fail, never read past the end.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace assembler::module_bytes {

// Texts (names, paths) are stored behind a one-byte length.
inline constexpr size_t kMaxStringLength = 255;

class Writer {
public:
    void U8(uint8_t v) { bytes_.push_back(static_cast<char>(v)); }
    void U16(uint16_t v) { Raw(&v, 2); }
    void U32(uint32_t v) { Raw(&v, 4); }
    void Raw(const void* data, size_t size)
    {
        // Module files are little-endian, as is every host this builds for.
        if (size != 0)
            bytes_.append(static_cast<const char*>(data), size);
    }
    // A u8 length and the characters; false when the text is too long.
    bool String(std::string_view text)
    {
        if (text.size() > kMaxStringLength)
            return false;
        U8(static_cast<uint8_t>(text.size()));
        bytes_.append(text);
        return true;
    }
    void Section(uint8_t tag, uint32_t count, uint32_t address = 0)
    {
        U8(0);
        U8(0);
        U8(0);
        U8(tag);
        U32(count);
        U32(address);
    }
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// The header of a section as Writer::Section writes it.
struct SectionHeader {
    uint8_t bytes[3] = {}; // zero, or a label record's scope and flags
    uint8_t tag = 0;
    uint32_t count = 0;
    uint32_t address = 0;
};

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    size_t Left() const { return bytes_.size() - at_; }
    bool AtEnd() const { return at_ == bytes_.size(); }
    size_t Position() const { return at_; }
    // True when `count` items of `size` bytes are there to read.
    bool Has(uint64_t count, uint64_t size) const { return size == 0 || count <= Left() / size; }

    bool U8(uint8_t& v) { return Raw(&v, 1); }
    bool U16(uint16_t& v) { return Raw(&v, 2); }
    bool U32(uint32_t& v) { return Raw(&v, 4); }
    bool Raw(void* out, size_t size)
    {
        if (Left() < size)
            return false;
        if (size == 0)
            return true;
        std::memcpy(out, bytes_.data() + at_, size);
        at_ += size;
        return true;
    }
    bool String(std::string& text)
    {
        uint8_t length = 0;
        if (!U8(length) || Left() < length)
            return false;
        text.assign(bytes_.substr(at_, length));
        at_ += length;
        return true;
    }
    bool Section(SectionHeader& header)
    {
        return Raw(header.bytes, 3) && U8(header.tag) && U32(header.count) && U32(header.address);
    }
    bool Skip(uint64_t bytes)
    {
        if (Left() < bytes)
            return false;
        at_ += static_cast<size_t>(bytes);
        return true;
    }

private:
    std::string_view bytes_;
    size_t at_ = 0;
};

} // namespace assembler::module_bytes
