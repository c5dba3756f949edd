#include "assembler/module_files.h"

#include <zlib.h>

namespace assembler {

// CRC-32 (the reflected polynomial 0xEDB88320, as every module file written
// so far carries it): a file that lost, repeated or changed bytes keeps it
// only by a chance of one in 2^32. zlib's form takes several bytes a step.
uint32_t ModuleChecksum(std::string_view bytes)
{
    uLong crc = crc32_z(0, Z_NULL, 0);
    crc = crc32_z(crc, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
    return static_cast<uint32_t>(crc);
}

} // namespace assembler
