// Opens the recording encoder stand-in that vawen will load and clears its
// record. Keeping it open keeps one copy of its state for the whole test.
#pragma once

#include "build_paths.h"
#include "fake_encoder_state.h"

#include <cstring>
#include <dlfcn.h>
#include <stdexcept>
#include <string>

namespace vawen::test {

inline FakeEncoderState& FakeEncoder(const char* name)
{
    std::string path = std::string(AUDIO_TEST_PROGRAM_DIR) + "/DLL/" + name + ".so";
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        throw std::runtime_error(dlerror());
    auto record = reinterpret_cast<FakeEncoderStateExport>(dlsym(handle, "FakeEncoderRecord"));
    FakeEncoderState& state = *record();
    std::memset(&state, 0, sizeof state);
    state.encodeResult = 1;
    return state;
}

} // namespace vawen::test
