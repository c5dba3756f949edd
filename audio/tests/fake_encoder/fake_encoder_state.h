// What the recording stand-in of the DPCM encoder libraries saw and will
// answer. Tests reach it through the extra export "FakeEncoderRecord" of the
// same loaded library that vawen uses.
#pragma once

#include "hostif/encoder_library_exports.h"

#include <cstdint>

struct FakeEncoderState {
    // Recorded.
    char wavePath[512];
    int32_t intQbit;
    float floatQbit;
    int qbitCalls;
    EventMark marks[16];
    int32_t markCount;
    bool marksWereNull;
    PcmSegment segments[4];
    int32_t segmentCount;
    int encodeCalls;
    int releaseCalls;
    // Answers.
    uint8_t encodeResult;
    int32_t errorCode;
    uint16_t overRange;
    uint16_t words[64];
    int32_t wordCount;
    char warnings[4][DPCM_WARNING_BUFFER_SIZE];
    int32_t warningCount;
};

using FakeEncoderStateExport = FakeEncoderState* (*)();
