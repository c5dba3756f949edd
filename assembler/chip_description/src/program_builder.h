// The syntax program under construction: class headers, format programs and
// the decode list, little-endian. Offsets into it are 16-bit, so it never
// grows past 65,536 bytes; callers check HasRoom before they append.
#pragma once

#include "chip_description/chip_description.h"

#include <cstdint>
#include <vector>

namespace assembler::sym {

class ProgramBuilder {
public:
    ProgramBuilder() { U16(0); } // the link to the first decode entry

    size_t Size() const { return bytes_.size(); }
    bool HasRoom(size_t count) const { return bytes_.size() + count <= kMaxSyntaxProgramBytes; }

    void U8(std::uint32_t v) { bytes_.push_back(static_cast<std::uint8_t>(v)); }
    void U16(std::uint32_t v) { U8(v); U8(v >> 8); }
    void U32(std::uint32_t v) { U16(v); U16(v >> 16); }
    void PutU8(size_t at, std::uint32_t v) { bytes_[at] = static_cast<std::uint8_t>(v); }
    void PutU16(size_t at, std::uint32_t v) { PutU8(at, v); PutU8(at + 1, v >> 8); }
    void PutU32(size_t at, std::uint32_t v) { PutU16(at, v); PutU16(at + 2, v >> 16); }
    void Truncate(size_t size) { bytes_.resize(size); }

    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace assembler::sym
