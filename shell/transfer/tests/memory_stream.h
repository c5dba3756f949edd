// A byte stream in memory for the transfer tests.
#pragma once

#include "transfer/transfer_archive.h"

#include <cstring>
#include <string>

namespace transfer {

// Writes append at the end while reads consume from the front, so one stream can be filled and
// then read back; Bytes() still returns what was already read.
class MemoryStream : public ByteStream {
public:
    explicit MemoryStream(std::string bytes = {}) : bytes_(std::move(bytes)) {}
    bool Read(void* out, size_t size) override
    {
        // A short read fails whole and leaves at_ unmoved. As at_ never passes the size, the
        // subtraction cannot wrap.
        if (bytes_.size() - at_ < size)
            return false;
        std::memcpy(out, bytes_.data() + at_, size);
        at_ += size;
        return true;
    }
    bool Write(const void* data, size_t size) override
    {
        bytes_.append(static_cast<const char*>(data), size);
        return true;
    }
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
    size_t at_ = 0;
};

} // namespace transfer
