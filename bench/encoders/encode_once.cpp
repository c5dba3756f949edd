// One encoding of one wave by delqo, telqo or mirrak, called through the
// library's exports, so that a process measure (peak RSS) sees only it.
// Usage: encode_once delqo|telqo|mirrak WAVE
#include "build_paths.h"
#include "hostif/encoder_library_exports.h"
#include "platform/shared_library.h"
#include "program_copy.h"

#include <chrono>
#include <cstdio>
#include <string>

// Opens the library named on the command line from a copy of the built program, encodes the wave
// once and prints the sample count, time and rate. mirrak does everything in a single call, while
// delqo and telqo are driven step by step: bit setting, wave path, encoding, size, release. The
// exit code is 2 for a wrong argument count, 1 when the library or the encoding fails, else 0.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: encode_once delqo|telqo|mirrak WAVE\n");
        return 2;
    }
    const std::string name = argv[1];
    std::string error;
    const bench::ProgramCopy built(AMBREL_PROGRAM_DIR);
    auto lib = platform::SharedLibrary::Open(platform::CompanionLibraryPath(built.Folder().Path(), name), &error);
    if (!lib) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const auto begin = std::chrono::steady_clock::now();
    long samples = 0;
    bool ok = false;
    if (name == "mirrak") {
        const VrladpcmResult result = lib->Get<VrladpcmExport>("Vrladpcm")(argv[2], "", "", 5);
        // An encoding that ended with warnings still counts as done, so its figures are printed as
        // encoded.
        ok = result.status == 0 || result.status == VRLADPCM_ENCODED_WITH_WARNINGS;
        samples = result.sampleCount;
    } else {
        // Both libraries export this name with different parameter types, so the cast must match
        // the library loaded.
        if (name == "delqo")
            lib->Get<DelqoSetConvertionQbit>("SetConvertionQbit")(5);
        else
            lib->Get<TelqoSetConvertionQbit>("SetConvertionQbit")(1.5f);
        lib->Get<DpcmSetWaveFilePath>("SetWaveFilePath")(argv[2]);
        ok = lib->Get<DpcmEncProcess>("EncProcess")() != 0;
        samples = lib->Get<DpcmGetPCMSize>("GetPCMSize")();
        lib->Get<DpcmReleaseResource>("ReleaseResource")();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::printf("%s: %s, %ld samples in %.3f s, %.0f samples/s\n", name.c_str(), ok ? "encoded" : "FAILED", samples,
                seconds, double(samples) / seconds);
    return ok ? 0 : 1;
}
