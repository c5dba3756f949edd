/*
 * Builds two assembler sources of the same shape as text, one in ambrel's syntax and one in x86-64
 * syntax for GNU as. Both generators write a seven-line header and then hand Blocks a writer for
 * ten-line blocks and one for three-line tables. As Blocks alone decides how many pieces fit,
 * equal line counts give twins that match piece by piece.
 */
#include "source_shapes.h"

namespace bench {

namespace {

// These counts must equal the line breaks that the writers below put out, or the sources miss the
// length asked for.
constexpr int kBlockLines = 10;
constexpr int kTableLines = 3;
constexpr int kBlocksPerTable = 8;

// Calls `block(n)` and `table(n)` while the next piece still fits in `lines`.
template <typename Block, typename Table>
void Blocks(int headerLines, int lines, Block block, Table table)
{
    // Room for a table is demanded before every block, so the text never exceeds the limit but may
    // fall short. With 100 lines and a header of 7, eight blocks and one table make 90, and a
    // ninth block would need 103.
    int used = headerLines;
    for (int n = 0; used + kBlockLines + kTableLines <= lines; ++n) {
        block(n);
        used += kBlockLines;
        // True for n = 7, 15, 23, so a table follows each full group of eight blocks.
        if (n % kBlocksPerTable == kBlocksPerTable - 1) {
            table(n);
            used += kTableLines;
        }
    }
}

// "a, b, ..." of eight items made by `item(i)`.
template <typename Item> std::string EightItems(Item item)
{
    std::string text;
    for (int i = 0; i < kBlocksPerTable; ++i)
        text += (i ? ", " : "") + item(i);
    return text;
}

} // namespace

// Every instruction and datum of the shape keeps bits 10-13 of its words
// clear, as the device's segment check wants of each 16-word block.
const char* const kShapeDevice = "[BENCH16]\r\nCPU_TYPE=DEMO16\r\nRAM_SIZE=256\r\nROM_SIZE=256K\r\n"
                                 "CODE_SIZE=256K\r\nTEST_CODE=DEMO16.H\r\nPLAY_USED=0\r\n";

std::string AmbrelShapeSource(int lines)
{
    std::string text = ".NEW_SYNTAX\nCHIP BENCH16\nProgram\nBUMP MACRO reg\n  SHL reg, 1\n  CMP reg, #3\nENDM\n";
    Blocks(
        7, lines,
        [&](int n) {
            const std::string k = std::to_string(n);
            // The equate runs from 1 to 200 and then starts again. The block number in each name
            // keeps symbols unique, and the branch goes forward to a label defined later in the
            // same block.
            text += "STEP" + k + " EQU " + std::to_string(n % 200 + 1) + "\nL" + k + ":\n        CMP     R0, #STEP" + k
                    + "\n        BRA     F" + k + "\n        BUMP    R2\n        SHL     R1, 2\n        NOP\nF" + k
                    + ":\n        CMP     R1, #0x20\n        SHL     R0, 1\n";
        },
        [&](int n) {
            // The remainder keeps each number below 1000, hence below bit 10, as the device's
            // check needs. The second row names the equates of the last eight blocks: n = 7 lists
            // STEP7 down to STEP0, so no index is negative.
            text += "        .ALIGN  16\n        DW      "
                    + EightItems([n](int i) { return std::to_string((n + i) % 1000); }) + "\n        DW      "
                    + EightItems([n](int i) { return "STEP" + std::to_string(n - i); }) + "\n";
        });
    return text;
}

std::string GnuAsShapeSource(int lines)
{
    std::string text = "        .text\n        .macro bump reg\n        shll    $1, \\reg\n        cmpl    $3, \\reg\n"
                       "        .endm\n        .globl start\nstart:\n";
    Blocks(
        7, lines,
        [&](int n) {
            // Each piece has as many lines as its ambrel counterpart, and a change to one must be
            // made in both.
            const std::string k = std::to_string(n);
            text += "        .equ STEP" + k + ", " + std::to_string(n % 200 + 1) + "\nL" + k
                    + ":\n        cmpl    $STEP" + k + ", %eax\n        jmp     F" + k
                    + "\n        bump    %edx\n        shll    $2, %ebx\n        nop\nF" + k
                    + ":\n        cmpl    $0x20, %ebx\n        shll    $1, %eax\n";
        },
        [&](int n) {
            text += "        .balign 16\n        .word   "
                    + EightItems([n](int i) { return std::to_string((n + i) % 1000); }) + "\n        .word   "
                    + EightItems([n](int i) { return "STEP" + std::to_string(n - i); }) + "\n";
        });
    return text;
}

} // namespace bench
