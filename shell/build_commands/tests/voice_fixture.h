// The build road with the TQ40K sample chip, whose sources play voices:
// the voices are converted as the program converts them, by vawen.
#pragma once

#include "project_fixture.h"

#include "app/vawen_audio_converter.h"
#include "binder/wave_host_table.h"

namespace shell::testing {

class VoiceRoadTest : public ProjectRoadTest {
protected:
    VoiceRoadTest()
    {
        const fs::path samples = fs::path(testsupport::kSourceDir) / "samples";
        for (const char* name : {"TQ40K.SYM", "TQ40K.H"})
            fs::copy_file(samples / name, programFolder.Path() / name);
        EXPECT_TRUE(BindAudioLibrary(testsupport::kProgramDir));
        state.host.audio = &audio;
    }

    VawenAudioConverter audio;
};

} // namespace shell::testing
