/*
 * Folds bytes into a running 32-bit sum, with shifts chosen by a byte counter mixed with the sum
 * so far. Sum and counter carry over between pieces, so a file read in blocks gets the same value
 * as its bytes in one call.
 */
#include "transfer/file_checksum.h"

#include "platform/regular_file.h"

namespace transfer {
namespace {

class Checksum {
public:
    void Add(std::string_view bytes)
    {
        for (unsigned char byte : bytes) {
            k_ += 49;
            const uint32_t t = k_ ^ sum_;
            sum_ += uint32_t(byte) << (t & 15);
            sum_ ^= uint32_t(byte) << (24 - ((t >> 4) & 15));
        }
    }
    // The complement moves small sums out of the reserved range: 2 becomes 0xFFFFFFFD, and empty
    // input, with sum 0, gives 0xFFFFFFFF.
    uint32_t Value() const { return sum_ <= 3 ? ~sum_ : sum_; }

private:
    uint32_t sum_ = 0;
    uint32_t k_ = 0;
};

} // namespace

uint32_t FileChecksum(std::string_view bytes)
{
    Checksum checksum;
    checksum.Add(bytes);
    return checksum.Value();
}

std::optional<uint32_t> FileChecksumOf(const std::filesystem::path& file)
{
    const platform::FilePtr in = platform::OpenRegularFile(file);
    if (!in)
        return std::nullopt;
    Checksum checksum;
    char buffer[16384];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, in.get())) > 0;)
        checksum.Add(std::string_view(buffer, got));
    // fread also returns 0 on an error, so a partly read file is told apart from a finished one
    // here.
    if (std::ferror(in.get()))
        return std::nullopt;
    return checksum.Value();
}

} // namespace transfer
