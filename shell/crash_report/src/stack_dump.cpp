/*
 * Writes the stack as lines of an address, up to four 32-bit words and their characters. It ends
 * at stackEnd or kStackDumpReach bytes above the stack pointer, whichever is lower, or at the
 * first unreadable word.
 */
#include "crash_report/stack_dump.h"

namespace crash_report {
namespace {

constexpr int kWordsPerLine = 4;

void WriteCharacters(CrashLogWriter& log, const uint32_t* words, int count)
{
    for (int w = 0; w < count; ++w)
        for (int b = 0; b < 4; ++b) {
            // Lowest byte first, which is memory order on a little-endian machine: 0x64636261
            // shows as "abcd".
            const unsigned char byte = (words[w] >> (8 * b)) & 0xFF;
            log.Char(byte >= 0x20 && byte <= 0x7E ? char(byte) : '.');
        }
}

} // namespace

void WriteStackDump(CrashLogWriter& log, const MemoryReader& memory, uintptr_t stackPointer, uintptr_t stackEnd)
{
    log.LineBreak().LineBreak().Text("Stack:").LineBreak();
    uintptr_t limit = stackEnd;
    if (stackPointer + kStackDumpReach < limit)
        limit = stackPointer + kStackDumpReach;

    uint32_t line[kWordsPerLine];
    int inLine = 0;
    for (uintptr_t address = stackPointer; address + 4 <= limit; address += 4) {
        uint32_t word;
        if (!memory.Read(address, &word, sizeof word)) {
            if (inLine > 0)
                log.LineBreak();
            log.Text("Exception encountered during stack dump.").LineBreak();
            return;
        }
        if (inLine == 0)
            log.Text("0x").Hex(address, 8).Text(": ");
        log.Hex(word, 8).Char(' ');
        line[inLine++] = word;
        // Another whole word must fit before the limit; otherwise the short line is finished now.
        if (inLine < kWordsPerLine && address + 8 <= limit)
            continue;
        // A word takes nine columns, so two missing words need 18 blanks.
        log.Blanks(9 * (kWordsPerLine - inLine));
        WriteCharacters(log, line, inLine);
        log.LineBreak();
        inLine = 0;
    }
    log.LineBreak();
}

} // namespace crash_report
