/* The exports of the encoder libraries: delqo and telqo (two builds of one
 * DPCM encoder with the same 20 names) and mirrak (the ADPCM encoder).
 * Plain C: a caller looks each name up at run time and calls it through the
 * matching pointer type below; no C++ object crosses the boundary. */
#ifndef AMBREL_HOSTIF_ENCODER_LIBRARY_EXPORTS_H
#define AMBREL_HOSTIF_ENCODER_LIBRARY_EXPORTS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- DPCM encoders: delqo and telqo ---------------------------------- */

/* An event mark: sample index and event number 0 to 15; 8 bytes. */
typedef struct EventMark {
    int32_t position;
    int16_t code;
    int16_t padding;
} EventMark;

/* A range of samples, both ends inclusive; 8 bytes. */
typedef struct PcmSegment {
    int32_t begin;
    int32_t end;
} PcmSegment;

/* GetErrorCode's answers. 2 and 3 are never set. */
enum DpcmErrorCode {
    DPCM_ERROR_NONE = 0,
    DPCM_ERROR_WAVE_NOT_OPENED = 1,
    DPCM_ERROR_TOO_FEW_SAMPLES = 4,      /* fewer than 32 samples */
    DPCM_ERROR_PCM_END_BEFORE_BEGIN = 5,
    DPCM_ERROR_PCM_BEGIN_OUTSIDE = 6,
    DPCM_ERROR_PCM_END_NEGATIVE = 7,
    DPCM_ERROR_UNKNOWN_WORD = 8,         /* decoding met a word of unknown form */
    DPCM_ERROR_Q10_END_BEFORE_BEGIN = 9,
    DPCM_ERROR_Q10_BEGIN_OUTSIDE = 10,
    DPCM_ERROR_Q10_END_NEGATIVE = 11,
    DPCM_ERROR_NOT_RIFF = 12,
    DPCM_ERROR_NOT_WAVE = 13,
    DPCM_ERROR_NO_FMT_OR_DATA = 14,
    DPCM_ERROR_NOT_PCM_OR_MU_LAW = 15,
    DPCM_ERROR_NOT_MONO = 16,
    DPCM_ERROR_NOT_8_OR_16_BITS = 17
};

/* GetWarningMessage copies each warning into a caller buffer of at least
 * this many bytes, one buffer per warning. */
#define DPCM_WARNING_BUFFER_SIZE 200

typedef uint16_t (*DpcmCheckOverCodecRang)(void);
typedef uint8_t (*DpcmDecProcess)(void);
typedef uint8_t (*DpcmEncProcess)(void);
/* The coded words; the caller may rewrite them in place until ReleaseResource. */
typedef uint16_t* (*DpcmGetConvertionData)(void);
typedef int32_t (*DpcmGetConvertionSize)(void);
typedef int16_t* (*DpcmGetDecPCMData)(void);
typedef int32_t (*DpcmGetErrorCode)(void);
/* The library keeps every copy it hands out and frees them in ReleaseResource. */
typedef int16_t* (*DpcmGetEventMarkData)(void);
typedef int32_t (*DpcmGetEventMarkSize)(void);
typedef int32_t (*DpcmGetPCMSize)(void);
typedef const char* (*DpcmGetVer)(void);
typedef uint8_t (*DpcmGetWarningMessage)(char** buffers);
typedef int32_t (*DpcmGetWarningMsgSize)(void);
typedef void (*DpcmReleaseResource)(void);
typedef void (*DpcmSetMarkEvent)(const EventMark* marks, int32_t count);
typedef void (*DpcmSetPCMSeg)(const PcmSegment* ranges, int32_t count);
typedef void (*DpcmSetQ10Seg)(const PcmSegment* ranges, int32_t count);
typedef void (*DpcmSetWaveFilePath)(const char* path);

/* The two builds differ only in the Qbit's type: delqo takes an integer 5 to
 * 10, telqo a number 1.0 to 2.0. */
typedef void (*DelqoSetConvertionQbit)(int32_t qbit);
typedef int32_t (*DelqoGetConvertionQbit)(void);
typedef void (*TelqoSetConvertionQbit)(float qbit);
typedef float (*TelqoGetConvertionQbit)(void);

/* ---- ADPCM encoder: mirrak ------------------------------------------- */

/* Vrladpcm's answer, returned in one 64-bit register: status in the low
 * half, the number of samples read (32 when reading stopped early) above. */
typedef struct VrladpcmResult {
    int32_t status;
    int32_t sampleCount;
} VrladpcmResult;

enum VrladpcmStatus {
    VRLADPCM_OK = 0,
    VRLADPCM_WAVE_NOT_OPENED = -1,
    VRLADPCM_EVENT_LIST_NOT_OPENED = -2,
    VRLADPCM_PCM_LIST_NOT_OPENED = -3,
    VRLADPCM_LOG_NOT_CREATED = -4,
    VRLADPCM_WORD_FILE_NOT_CREATED = -5,
    VRLADPCM_COMPANION_FILE_NOT_CREATED = -6,
    VRLADPCM_DECODED_PCM_NOT_CREATED = -7,
    VRLADPCM_EVENT_CODE_FILE_NOT_CREATED = -8,
    VRLADPCM_DECODED_DAC_NOT_CREATED = -9,
    VRLADPCM_HEADER_REJECTED = -10,
    VRLADPCM_INPUT_ERROR = -12,          /* too few samples, or an error in a list */
    VRLADPCM_ENCODED_WITH_WARNINGS = -13
};

/* WAV path, event list path, PCM region list path (an empty path: no such
 * list) and the Qbit 5 to 10 (any other value counts as 5). */
typedef VrladpcmResult (*VrladpcmExport)(const char* wavePath, const char* eventListPath,
                                         const char* pcmRegionListPath, int32_t qbit);

#ifdef __cplusplus
static_assert(sizeof(EventMark) == 8 && sizeof(PcmSegment) == 8, "records of 8 bytes");
static_assert(sizeof(VrladpcmResult) == 8, "one 64-bit answer");
} /* extern "C" */
#else
_Static_assert(sizeof(EventMark) == 8 && sizeof(PcmSegment) == 8, "records of 8 bytes");
_Static_assert(sizeof(VrladpcmResult) == 8, "one 64-bit answer");
#endif

#endif
