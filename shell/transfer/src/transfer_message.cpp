/*
 * Puts a message on the stream and takes it back: the kind, the counted names, then the counted
 * values. The lists are separate, so their lengths are compared only after both have been read.
 */
#include "transfer/transfer_message.h"

namespace transfer {

void CMessage::Serialize(ArchiveWriter& archive) const
{
    archive.U32(uint32_t(kind));
    archive.Count(uint32_t(names.size()));
    for (const std::string& name : names)
        archive.String(name);
    archive.Count(uint32_t(values.size()));
    for (uint32_t value : values)
        archive.U32(value);
}

bool CMessage::Load(ArchiveReader& archive)
{
    uint32_t word, count;
    if (!archive.U32(word) || !archive.Count(count) || count > kMaxEntries)
        return false;
    // The cast restores negative kinds: -1 travels as 0xFFFFFFFF.
    kind = int32_t(word);
    for (uint32_t i = 0; i < count; ++i) {
        std::string name;
        if (!archive.String(name, kMaxName))
            return false;
        names.push_back(std::move(name));
    }
    // `count` is reused; from here it is the number of values.
    if (!archive.Count(count) || count > kMaxEntries)
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        if (!archive.U32(word))
            return false;
        values.push_back(word);
    }
    return values.empty() || values.size() >= names.size(); // a request has names only
}

} // namespace transfer
