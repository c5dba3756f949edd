// A hash of a name that ignores the case of its letters as the settings and
// the assembler compare names: ASCII letters fold to upper case, but never
// the trail byte of a double-byte character.
#pragma once

#include "platform/double_byte.h"

#include <cstdint>
#include <string_view>

namespace platform {

inline uint32_t NoCaseHash(std::string_view name)
{
    uint32_t hash = 2166136261u; // FNV-1a over the folded bytes
    bool trail = false;
    for (const char byte : name) {
        const auto c = static_cast<unsigned char>(byte);
        hash = (hash ^ (!trail && c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c)) * 16777619u;
        trail = !trail && IsDoubleByteLead(c);
    }
    // Names that differ in their last characters only spread over the low bits too.
    hash ^= hash >> 16;
    hash *= 0x7feb352du;
    return hash ^ (hash >> 15);
}

} // namespace platform
