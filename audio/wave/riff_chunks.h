// The chunks of a RIFF file, found by walking their sizes. Every chunk's
// extent is bounded by the bytes the file really holds, so a damaged size
// never leads a reader past the end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vawen {

struct RiffChunk {
    std::string id;       // four characters
    std::string listType; // the form type of a "LIST" chunk, else empty
    size_t dataOffset = 0;
    uint32_t size = 0;      // as stored
    uint32_t available = 0; // bytes of the body that the file holds

    std::string_view Body(std::string_view file) const { return file.substr(dataOffset, available); }
};

struct RiffForm {
    std::string formType;
    uint32_t riffSize = 0;
    std::vector<RiffChunk> chunks; // top-level chunks in file order

    // The first chunk with this id (and list type, for "LIST"), or null.
    const RiffChunk* Find(std::string_view id, std::string_view listType = {}) const;
    // Whether the chunk that comes right after the first `first` is `next`.
    bool Follows(std::string_view first, std::string_view next) const;
};

// The chunks of the body [begin, end) of `bytes`; a chunk whose padded size
// runs past `end` is the last one, cut to what is there.
std::vector<RiffChunk> ReadChunks(std::string_view bytes, size_t begin, size_t end);

// Null when the bytes are not a RIFF file (fewer than 12 bytes, no "RIFF").
std::optional<RiffForm> ReadRiffForm(std::string_view bytes);

} // namespace vawen
