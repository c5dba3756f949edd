// The audio conversion the report step runs on every resource of the
// PROGRAM list. The program binds the audio conversion library behind it;
// tests use a double.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace assembler {

struct ConvertedResource {
    std::filesystem::path file; // the words to merge: two bytes a word, low byte first
    uint32_t alignment = 32;    // in ROM words: 32 for voice data, 16 for melody and word lists
};

class AudioConverter {
public:
    virtual ~AudioConverter() = default;
    // Converts one resource, chosen by its extension. `resource` is the
    // name as written, resolved against the source's folder, where the
    // conversion works (its temporary files and WAVE_WARNING.LOG go there).
    // Nothing on failure, after the converter has reported why.
    virtual std::optional<ConvertedResource> Convert(const std::filesystem::path& resource,
                                                     const std::filesystem::path& sourceFolder) = 0;
};

} // namespace assembler
