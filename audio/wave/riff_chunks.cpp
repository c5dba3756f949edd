/*
 * Walks the chunks of a RIFF image held in memory and answers questions about their order.
 * ReadRiffForm checks the 12-byte header and has ReadChunks list what follows; Find and Follows
 * then search that list.
 */
#include "wave/riff_chunks.h"

#include "files/little_endian.h"

#include <algorithm>

namespace vawen {

const RiffChunk* RiffForm::Find(std::string_view id, std::string_view listType) const
{
    for (const RiffChunk& chunk : chunks)
        if (chunk.id == id && (listType.empty() || chunk.listType == listType))
            return &chunk;
    return nullptr;
}

bool RiffForm::Follows(std::string_view first, std::string_view next) const
{
    const RiffChunk* chunk = Find(first);
    if (!chunk)
        return false;
    // Find returns a pointer into the vector, so subtracting its start gives the index.
    const size_t index = static_cast<size_t>(chunk - chunks.data());
    return index + 1 < chunks.size() && chunks[index + 1].id == next;
}

std::vector<RiffChunk> ReadChunks(std::string_view bytes, size_t begin, size_t end)
{
    std::vector<RiffChunk> chunks;
    end = std::min(end, bytes.size());
    size_t pos = begin;
    while (pos + 8 <= end) {
        RiffChunk chunk;
        chunk.id = std::string(bytes.substr(pos, 4));
        chunk.size = ReadLe32(bytes, pos + 4);
        chunk.dataOffset = pos + 8;
        chunk.available = static_cast<uint32_t>(std::min<uint64_t>(chunk.size, end - chunk.dataOffset));
        if (chunk.id == "LIST" && chunk.available >= 4)
            chunk.listType = std::string(bytes.substr(chunk.dataOffset, 4));
        chunks.push_back(chunk);
        // Bodies of odd size are followed by a pad byte.
        uint64_t next = uint64_t(chunk.dataOffset) + chunk.size + (chunk.size & 1);
        // The 64-bit sum keeps a huge stored size from wrapping back into the file. The chunk is
        // already listed, so one cut short is kept as the last.
        if (next > end)
            break;
        pos = static_cast<size_t>(next);
    }
    return chunks;
}

std::optional<RiffForm> ReadRiffForm(std::string_view bytes)
{
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF")
        return std::nullopt;
    RiffForm form;
    form.riffSize = ReadLe32(bytes, 4);
    form.formType = std::string(bytes.substr(8, 4));
    // The walk is bounded by the real length, not by the stored riffSize, so a wrong header size
    // hides no chunks.
    form.chunks = ReadChunks(bytes, 12, bytes.size());
    return form;
}

} // namespace vawen
