/* The ICE link as it travels through pelcon: frame kinds and sizes, the
 * emulator's control registers and their bits, and the bit order of the
 * bytes. The debugger sends these frames; the pelcon stand-in's simulated
 * ICE answers them. Plain C. */
#ifndef AMBREL_HOSTIF_ICE_LINK_FRAMES_H
#define AMBREL_HOSTIF_ICE_LINK_FRAMES_H

#ifdef __cplusplus
extern "C" {
#endif

/* The first byte of a frame. */
enum IceFrameKind {
    ICE_FRAME_REGISTER = 0x03,    /* a register write, or part 1 of a read (length byte 1) */
    ICE_FRAME_READ_REPLY = 0x04,  /* part 2 of a read: the value's byte count */
    ICE_FRAME_DOWNLOAD = 0x06,    /* 31 code words */
    ICE_FRAME_CODE_BLOCK = 0x07,  /* code words: address and count, 3 bytes each */
    ICE_FRAME_IDENTIFY = 0x0A,
    ICE_FRAME_DATA_BLOCK = 0x0B,  /* data-space bytes: start and count */
    ICE_FRAME_RAW_COMMAND = 0x0F,
    ICE_FRAME_STATUS = 0x1B
};

enum IceFrameSizes {
    ICE_FRAME_BYTES = 64,
    ICE_WORDS_PER_DOWNLOAD_FRAME = 31,
    ICE_REGISTER_REPLY_BYTES = 16,
    ICE_DATA_SPACE_END = 255,  /* a data-space block ends at or below it */
    ICE_PC_NIBBLE_BYTES = 0x80 /* data-space bytes 0x80..0x84: the program counter's nibbles */
};

/* Control registers: write number n, read number ICE_READ_NUMBER + n. */
enum IceControlRegister {
    ICE_REG_IDENTITY = 0x00,
    ICE_REG_RUN_CONTROL = 0x02,
    ICE_REG_RESET_CONTROL = 0x04,
    ICE_REG_EVENT_CONTROL = 0x05,
    ICE_REG_CYCLE_COUNT = 0x0C,      /* 4 bytes, read only: cycles since the last reset, as the stand-in counts them */
    ICE_REG_PROGRAM_COUNTER = 0x0E,
    ICE_REG_DOWNLOAD_CONTROL = 0x10,
    ICE_REG_DOWNLOAD_ADDRESS = 0x11,
    ICE_REG_DOWNLOAD_WORD = 0x12,
    ICE_REG_INDIRECT_SELECT = 0x20,
    ICE_REG_INDIRECT_ADDRESS = 0x21,
    ICE_REG_INDIRECT_VALUE = 0x22,
    ICE_REG_FIRST_BREAKPOINT = 0x40, /* breakpoint k is 0x40 + k, k = 0..15 */
    ICE_READ_NUMBER = 0x80
};

enum IceControlBits {
    ICE_RUN_STOPPED = 0x01, /* register 2, read: the target has stopped */
    ICE_RUN_STEP = 0x10,
    ICE_RUN_ENABLE = 0x20,
    ICE_RUN_HALT = 0x80,
    ICE_RESET_LINE = 0x80,  /* register 4 */
    ICE_EVENT_FLAG = 0x20,  /* register 5 */
    ICE_DOWNLOAD_START = 0xC7,     /* register 0x10 before a download */
    ICE_DOWNLOAD_COMPARE_FAILED = 0x08,
    ICE_INDIRECT_DATA_SPACE = 7,   /* register 0x20 */
    ICE_RAW_RESET = 1,
    ICE_IDENTITY_VALUE = 0x28,
    ICE_IDENTIFICATION_REPLY = 0x0A
};

#define ICE_BREAKPOINT_ARMED 0x1000000u
#define ICE_BREAKPOINT_ADDRESS 0xFFFFFFu

/* Every byte of a register number, a value or a code word travels with its
 * bits reversed (bit 0 as bit 7); frame kinds, lengths and block-read
 * arguments do not. */
static inline unsigned char IceReverseBits(unsigned char byte)
{
    unsigned char reversed = 0;
    int bit;
    for (bit = 0; bit < 8; ++bit)
        if (byte & (1u << bit))
            reversed |= (unsigned char)(0x80u >> bit);
    return reversed;
}

#ifdef __cplusplus
}
#endif

#endif
