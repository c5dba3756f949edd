// The .LC1 file: the frame's dock state with the names of the bars and
// toolbars it records, so that a state naming a bar the frame lacks is
// never applied. Layout: "ALC1", the version, the name count, each name as a
// length and its bytes (32-bit little-endian words), then the state bytes.
// Version 1 files come from the program before its editing layout always
// kept the Output bar: they are read, and the reader repairs that layout.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace shell {

inline constexpr std::uint32_t kDockStateVersion = 2;

struct DockStateFile {
    std::vector<std::string> names;
    std::vector<std::uint8_t> state;
    // What a read file says; a file is always written as kDockStateVersion.
    std::uint32_t version = kDockStateVersion;
};

std::vector<std::uint8_t> EncodeDockStateFile(const DockStateFile& file);
// Nothing for a file of another kind or version, or cut short.
std::optional<DockStateFile> DecodeDockStateFile(const std::vector<std::uint8_t>& bytes);
// True when every recorded name is one of `existing`.
bool NamesAllExist(const DockStateFile& file, const std::vector<std::string>& existing);

} // namespace shell
