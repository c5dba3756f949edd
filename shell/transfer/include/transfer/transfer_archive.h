// The byte form of the transfer's stream, as the peers' framework archives
// write it: little-endian words, counts as a 16-bit word (0xFFFF and a
// 32-bit word when larger), strings with a length prefix of one byte
// (0xFF, then a 16-bit word, then 0xFFFF and a 32-bit word when longer).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace transfer {

// Where the bytes go to and come from: a connection or, in tests, memory.
class ByteStream {
public:
    virtual ~ByteStream() = default;
    virtual bool Read(void* out, size_t size) = 0; // false when fewer came
    virtual bool Write(const void* data, size_t size) = 0;
};

class ArchiveWriter {
public:
    explicit ArchiveWriter(ByteStream& stream) : stream_(stream) {}
    ~ArchiveWriter() { Flush(); }
    ArchiveWriter(const ArchiveWriter&) = delete;
    ArchiveWriter& operator=(const ArchiveWriter&) = delete;

    void U16(uint16_t value) { Bytes(&value, sizeof value); }
    void U32(uint32_t value) { Bytes(&value, sizeof value); }
    void Count(uint32_t count);
    void String(std::string_view text);
    void Bytes(const void* data, size_t size);
    // False once any write failed.
    bool Flush();

private:
    ByteStream& stream_;
    std::string pending_;
    bool failed_ = false;
};

class ArchiveReader {
public:
    explicit ArchiveReader(ByteStream& stream) : stream_(stream) {}

    bool U8(uint8_t& value) { return stream_.Read(&value, sizeof value); }
    bool U16(uint16_t& value) { return stream_.Read(&value, sizeof value); }
    bool U32(uint32_t& value) { return stream_.Read(&value, sizeof value); }
    bool Count(uint32_t& count);
    // False for a string longer than `limit` or a broken stream.
    bool String(std::string& text, size_t limit);
    bool Bytes(void* out, size_t size) { return stream_.Read(out, size); }

private:
    ByteStream& stream_;
};

} // namespace transfer
