// The build's audio converter in the program: the audio conversion library
// bound at start-up converts each resource of the PROGRAM list.
#pragma once

#include "assembler/audio_converter.h"

namespace shell {

class VawenAudioConverter : public assembler::AudioConverter {
public:
    std::optional<assembler::ConvertedResource> Convert(const std::filesystem::path& resource,
                                                        const std::filesystem::path& sourceFolder) override;
};

} // namespace shell
