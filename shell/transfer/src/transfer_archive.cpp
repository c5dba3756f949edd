/*
 * Encodes and decodes the stream's counts and strings. The writer gathers bytes and passes them on
 * in larger blocks, so its result is known only after Flush; the reader takes bytes straight from
 * the stream.
 */
#include "transfer/transfer_archive.h"

namespace transfer {
namespace {

constexpr size_t kFlushAt = 4096;

} // namespace

void ArchiveWriter::Bytes(const void* data, size_t size)
{
    pending_.append(static_cast<const char*>(data), size);
    if (pending_.size() >= kFlushAt)
        Flush();
}

void ArchiveWriter::Count(uint32_t count)
{
    // 65534 still fits the short form; 65535 is the marker itself and goes as 0xFFFF plus 32 bits.
    if (count < 0xFFFF) {
        U16(uint16_t(count));
        return;
    }
    U16(0xFFFF);
    U32(count);
}

void ArchiveWriter::String(std::string_view text)
{
    const size_t length = text.size();
    if (length < 0xFF) {
        const uint8_t prefix = uint8_t(length);
        Bytes(&prefix, 1);
    } else {
        const uint8_t marker = 0xFF;
        Bytes(&marker, 1);
        // 0xFFFE is kept out of the 16-bit form because String on the reading side takes it for a
        // wide-character string. A length of 300 goes as 0xFF, then 0x012C.
        if (length < 0xFFFE) {
            U16(uint16_t(length));
        } else {
            U16(0xFFFF);
            U32(uint32_t(length));
        }
    }
    Bytes(text.data(), length);
}

bool ArchiveWriter::Flush()
{
    if (!pending_.empty() && !failed_)
        failed_ = !stream_.Write(pending_.data(), pending_.size());
    // Cleared after a failure too, so a broken stream does not make the buffer grow.
    pending_.clear();
    return !failed_;
}

bool ArchiveReader::Count(uint32_t& count)
{
    uint16_t small;
    if (!U16(small))
        return false;
    count = small;
    return small != 0xFFFF || U32(count);
}

bool ArchiveReader::String(std::string& text, size_t limit)
{
    uint8_t prefix;
    if (!U8(prefix))
        return false;
    uint32_t length = prefix;
    if (prefix == 0xFF) {
        uint16_t word;
        if (!U16(word))
            return false;
        length = word;
        if (word == 0xFFFE)
            return false; // a wide-character string: the peers write none
        if (word == 0xFFFF && !U32(length))
            return false;
    }
    // Checked before the resize, so a length from the peer cannot force a large allocation.
    if (length > limit)
        return false;
    text.resize(length);
    return length == 0 || Bytes(text.data(), length);
}

} // namespace transfer
