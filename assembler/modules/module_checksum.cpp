#include "module_bytes.h"
#include "module_seal.h"

#include "assembler/module_files.h"

#include <zlib.h>

namespace assembler {

// CRC-32 (the reflected polynomial 0xEDB88320, as every module file written
// so far carries it): a file that lost, repeated or changed bytes keeps it
// only by a chance of one in 2^32. zlib's form takes several bytes a step.
uint32_t ModuleChecksum(std::string_view bytes, uint32_t before)
{
    // zlib takes no bytes at a null address for the start of a checksum.
    if (bytes.empty())
        return before;
    return static_cast<uint32_t>(crc32_z(before, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

bool SealsModule(std::string_view endSection, uint32_t checksum)
{
    module_bytes::Reader in(endSection);
    module_bytes::SectionHeader end;
    return endSection.size() == kEndSectionBytes && in.Section(end) && !end.bytes[0] && !end.bytes[1] && !end.bytes[2]
           && end.tag == kTagEnd && end.address == 0 && end.count == checksum;
}

} // namespace assembler
