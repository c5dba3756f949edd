/*
 * Loads an encoder library and turns its exports into typed function pointers. Load opens the file
 * and lets Bind look up each name through Resolve; one missing name discards the half-bound
 * object, so a caller gets either a complete binding or null.
 */
#include "dpcm_host/dpcm_library.h"

namespace vawen {
namespace {

template <typename Function>
bool Resolve(const platform::SharedLibrary& library, const char* name, Function* function,
             std::string* missing)
{
    *function = library.Get<Function>(name);
    // Only the first gap is recorded: without SetPCMSeg and EncProcess the error reads "no export
    // SetPCMSeg".
    if (!*function && missing->empty())
        *missing = name;
    return *function != nullptr;
}

} // namespace

std::unique_ptr<CDpcmLibrary> CDpcmLibrary::Load(const std::filesystem::path& path, bool integerQbit,
                                                 std::string* error)
{
    auto library = platform::SharedLibrary::Open(path, error);
    if (!library)
        return nullptr;
    // The constructor is private, so std::make_unique can't be used here.
    std::unique_ptr<CDpcmLibrary> bound(new CDpcmLibrary(std::move(library)));
    std::string missing;
    if (!bound->Bind(integerQbit, &missing)) {
        if (error)
            *error = "no export " + missing;
        return nullptr;
    }
    return bound;
}

bool CDpcmLibrary::Bind(bool integerQbit, std::string* missing)
{
    const platform::SharedLibrary& lib = *library_;
    // Both libraries export this name with different parameter types. Only the pointer for the
    // chosen mode is filled; the other stays null, so its overload must not be called.
    bool qbit = integerQbit ? Resolve(lib, "SetConvertionQbit", &setIntQbit_, missing)
                            : Resolve(lib, "SetConvertionQbit", &setFloatQbit_, missing);
    // Every lookup runs so that the first missing name is the one reported.
    bool all = qbit;
    all &= Resolve(lib, "SetWaveFilePath", &setWaveFilePath_, missing);
    all &= Resolve(lib, "SetPCMSeg", &setPcmSeg_, missing);
    all &= Resolve(lib, "SetMarkEvent", &setMarkEvent_, missing);
    all &= Resolve(lib, "EncProcess", &encProcess_, missing);
    all &= Resolve(lib, "GetErrorCode", &getErrorCode_, missing);
    all &= Resolve(lib, "CheckOverCodecRang", &checkOverCodecRang_, missing);
    all &= Resolve(lib, "GetConvertionData", &getConvertionData_, missing);
    all &= Resolve(lib, "GetConvertionSize", &getConvertionSize_, missing);
    all &= Resolve(lib, "GetWarningMsgSize", &getWarningMsgSize_, missing);
    all &= Resolve(lib, "GetWarningMessage", &getWarningMessage_, missing);
    all &= Resolve(lib, "ReleaseResource", &releaseResource_, missing);
    return all;
}

} // namespace vawen
