// The 20 exports of the DPCM encoder over the library's one encoder object.
// Built twice: delqo (integer Qbit) and telqo (DPCM_FIXED_BIT_RATE, fractional Qbit).
#include "codec/dpcm_encoder.h"
#include "hostif/encoder_library_exports.h"

#include <cstring>
#include <type_traits>

// C linkage keeps the names unmangled, so callers can look them up by the plain name, and the
// default visibility exports them even when the build hides symbols by default.
#define DPCM_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

#ifdef DPCM_FIXED_BIT_RATE
// The object lives as long as the library stays loaded, so settings, marks and results carry over
// from one call to the next, and all callers within a process share them. A typical run calls
// ReleaseResource, sets the path and Qbit, calls EncProcess and then fetches the words.
codec::CDpcmEncoder encoder(codec::QuantisationSetting::FixedBitRate);
#else
codec::CDpcmEncoder encoder(codec::QuantisationSetting::IntegerQbit);
#endif

const char kVersion[] = "verion 1.3.0";

} // namespace

// The encoder's bool answers leave as integers of fixed width, 1 for true and 0 for false, so the
// interface does not depend on how a caller's language represents bool.
DPCM_EXPORT uint16_t CheckOverCodecRang() { return encoder.OverRange() ? 1 : 0; }
DPCM_EXPORT uint8_t DecProcess() { return encoder.DecProcess() ? 1 : 0; }
DPCM_EXPORT uint8_t EncProcess() { return encoder.EncProcess() ? 1 : 0; }
// The words come without an end marker; GetConvertionSize tells how many there are.
DPCM_EXPORT uint16_t* GetConvertionData() { return encoder.Words(); }
DPCM_EXPORT int32_t GetConvertionSize() { return encoder.WordCount(); }
DPCM_EXPORT int16_t* GetDecPCMData() { return encoder.DecodedSamples(); }
DPCM_EXPORT int32_t GetErrorCode() { return encoder.ErrorCode(); }
DPCM_EXPORT int16_t* GetEventMarkData() { return encoder.CopyDecodedEvents(); }
DPCM_EXPORT int32_t GetEventMarkSize() { return encoder.DecodedEventCount(); }
DPCM_EXPORT int32_t GetPCMSize() { return encoder.SampleCount(); }
// The text has static storage, so the caller must not free it.
DPCM_EXPORT const char* GetVer() { return kVersion; }

DPCM_EXPORT uint8_t GetWarningMessage(char** buffers)
{
    const auto& warnings = encoder.Warnings();
    // The answer 0 covers both a missing buffer list and an encoding without warnings.
    if (!buffers || warnings.empty())
        return 0;
    // The caller must pass at least as many entries as GetWarningMsgSize reports, because the loop
    // runs over the warnings and not over the buffers. A null entry skips that one text.
    for (size_t i = 0; i < warnings.size(); ++i)
        if (buffers[i]) // every text is shorter than DPCM_WARNING_BUFFER_SIZE
            std::memcpy(buffers[i], warnings[i].c_str(), warnings[i].size() + 1);
    return 1;
}

DPCM_EXPORT int32_t GetWarningMsgSize() { return int32_t(encoder.Warnings().size()); }
DPCM_EXPORT void ReleaseResource() { encoder.ReleaseResource(); }
DPCM_EXPORT void SetMarkEvent(const EventMark* marks, int32_t count) { encoder.AddMarks(marks, count); }
DPCM_EXPORT void SetPCMSeg(const PcmSegment* ranges, int32_t count) { encoder.AddPcmRanges(ranges, count); }
DPCM_EXPORT void SetQ10Seg(const PcmSegment* ranges, int32_t count) { encoder.AddFinestRanges(ranges, count); }
DPCM_EXPORT void SetWaveFilePath(const char* path) { encoder.SetWaveFilePath(path); }

#ifdef DPCM_FIXED_BIT_RATE
DPCM_EXPORT void SetConvertionQbit(float qbit) { encoder.SetFractionalQbit(qbit); }
DPCM_EXPORT float GetConvertionQbit() { return encoder.FractionalQbit(); }
// The two builds export these names with different types, float here and int32_t in the other. A C
// symbol carries no type, so a lookup by name would succeed even for a mismatched pointer;
// comparing the types here turns a mismatch into a build error.
static_assert(std::is_same_v<decltype(&SetConvertionQbit), TelqoSetConvertionQbit>);
static_assert(std::is_same_v<decltype(&GetConvertionQbit), TelqoGetConvertionQbit>);
#else
DPCM_EXPORT void SetConvertionQbit(int32_t qbit) { encoder.SetIntegerQbit(qbit); }
DPCM_EXPORT int32_t GetConvertionQbit() { return encoder.IntegerQbit(); }
static_assert(std::is_same_v<decltype(&SetConvertionQbit), DelqoSetConvertionQbit>);
static_assert(std::is_same_v<decltype(&GetConvertionQbit), DelqoGetConvertionQbit>);
#endif

// The callers' pointer types must match what is built here.
static_assert(std::is_same_v<decltype(&CheckOverCodecRang), DpcmCheckOverCodecRang>);
// A changed return width, such as uint8_t against int32_t, would still load and link, so it has to
// be caught at compile time.
static_assert(std::is_same_v<decltype(&DecProcess), DpcmDecProcess>);
static_assert(std::is_same_v<decltype(&EncProcess), DpcmEncProcess>);
static_assert(std::is_same_v<decltype(&GetConvertionData), DpcmGetConvertionData>);
static_assert(std::is_same_v<decltype(&GetConvertionSize), DpcmGetConvertionSize>);
static_assert(std::is_same_v<decltype(&GetDecPCMData), DpcmGetDecPCMData>);
static_assert(std::is_same_v<decltype(&GetErrorCode), DpcmGetErrorCode>);
static_assert(std::is_same_v<decltype(&GetEventMarkData), DpcmGetEventMarkData>);
static_assert(std::is_same_v<decltype(&GetEventMarkSize), DpcmGetEventMarkSize>);
static_assert(std::is_same_v<decltype(&GetPCMSize), DpcmGetPCMSize>);
static_assert(std::is_same_v<decltype(&GetVer), DpcmGetVer>);
static_assert(std::is_same_v<decltype(&GetWarningMessage), DpcmGetWarningMessage>);
static_assert(std::is_same_v<decltype(&GetWarningMsgSize), DpcmGetWarningMsgSize>);
static_assert(std::is_same_v<decltype(&ReleaseResource), DpcmReleaseResource>);
static_assert(std::is_same_v<decltype(&SetMarkEvent), DpcmSetMarkEvent>);
static_assert(std::is_same_v<decltype(&SetPCMSeg), DpcmSetPCMSeg>);
static_assert(std::is_same_v<decltype(&SetQ10Seg), DpcmSetQ10Seg>);
static_assert(std::is_same_v<decltype(&SetWaveFilePath), DpcmSetWaveFilePath>);
