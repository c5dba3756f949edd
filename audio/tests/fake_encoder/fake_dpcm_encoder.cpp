// A recording stand-in for delqo (FAKE_INTEGER_QBIT) and telqo: it keeps
// every call's arguments and answers what the test set.
#include "fake_encoder_state.h"

#include <cstring>

// The C name is what dlsym looks up, and default visibility keeps it exported even in a build that
// hides symbols.
#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {
FakeEncoderState state;
// Filled by EncProcess, so words a test sets after the encoding don't reach GetConvertionData.
uint16_t coded[64];
} // namespace

EXPORT FakeEncoderState* FakeEncoderRecord() { return &state; }

// Copies at most 511 characters; the last byte is not written and stays the terminator from the
// cleared record.
EXPORT void SetWaveFilePath(const char* path) { std::strncpy(state.wavePath, path, sizeof state.wavePath - 1); }
#ifdef FAKE_INTEGER_QBIT
EXPORT void SetConvertionQbit(int32_t qbit) { state.intQbit = qbit; ++state.qbitCalls; }
#else
EXPORT void SetConvertionQbit(float qbit) { state.floatQbit = qbit; ++state.qbitCalls; }
#endif
EXPORT void SetPCMSeg(const PcmSegment* ranges, int32_t count)
{
    // Successive calls append, and segments beyond the fourth are dropped.
    for (int32_t i = 0; i < count && state.segmentCount < 4; ++i)
        state.segments[state.segmentCount++] = ranges[i];
}
EXPORT void SetMarkEvent(const EventMark* marks, int32_t count)
{
    // Describes the latest call. A null pointer is harmless with a count of 0, since the loop then
    // reads nothing.
    state.marksWereNull = marks == nullptr;
    for (int32_t i = 0; i < count && state.markCount < 16; ++i)
        state.marks[state.markCount++] = marks[i];
}
EXPORT uint8_t EncProcess()
{
    ++state.encodeCalls;
    std::memcpy(coded, state.words, sizeof coded);
    return state.encodeResult;
}
EXPORT int32_t GetErrorCode() { return state.errorCode; }
EXPORT uint16_t CheckOverCodecRang() { return state.overRange; }
EXPORT uint16_t* GetConvertionData() { return coded; }
EXPORT int32_t GetConvertionSize() { return state.wordCount; }
EXPORT int32_t GetWarningMsgSize() { return state.warningCount; }
EXPORT uint8_t GetWarningMessage(char** buffers)
{
    // The caller provides at least warningCount buffers, each with room for its text and
    // terminator.
    for (int32_t i = 0; i < state.warningCount; ++i)
        std::strcpy(buffers[i], state.warnings[i]);
    return state.warningCount > 0;
}
EXPORT void ReleaseResource() { ++state.releaseCalls; }
