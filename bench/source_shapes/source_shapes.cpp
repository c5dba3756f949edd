/*
 * Builds the benchmark sources as text, each shape once in ambrel syntax and once for GNU as,
 * block by block from one running number, so that both twins carry the same label names and
 * constants. The shape functions take a line budget and pass it to the generators, which add
 * blocks while the next one fits. The macro shape shares its budget out over included files
 * instead. Nothing is written to disk, and equal budgets give equal texts. The line counts used
 * here are kept by hand and must follow any change to the texts.
 */
#include "source_shapes.h"

#include <algorithm>

namespace bench {

namespace {

// These are the newline counts of the block and table texts below, not free settings: a line added
// to a text without raising its number makes the files longer than asked.
constexpr int kBlockLines = 10;
constexpr int kTableLines = 3;
// Also the length of a data row, so that a row of STEP names reaches back over exactly the blocks
// since the last table.
constexpr int kBlocksPerTable = 8;

// Calls `block(n)` and `table(n)` while the next piece still fits in `lines`.
template <typename Block, typename Table>
void Blocks(int headerLines, int lines, Block block, Table table)
{
    int used = headerLines;
    // Room for a table is asked for before every block, even one that brings none, so a file may
    // end up to 12 lines short. With a head of 7 and a budget of 100, blocks 0 to 7 bring `used`
    // to 87 and the table to 90; 90 + 13 is over, so the loop ends there.
    for (int n = 0; used + kBlockLines + kTableLines <= lines; ++n) {
        block(n);
        used += kBlockLines;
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

std::string AmbrelPlainSource(int lines)
{
    std::string text = ".NEW_SYNTAX\nCHIP BENCH16\nProgram\nBUMP MACRO reg\n  ADD reg, reg\n  CMP reg, R3\nENDM\n";
    // The 7 is the line count of the head above and must change with it. The GNU as head has the
    // same length, which gives both twins the same number of blocks.
    Blocks(
        7, lines,
        [&](int n) {
            const std::string k = std::to_string(n);
            // The constant runs from 1 to 200 and starts over, so it is never zero and fits a
            // byte: block 199 gets 200, block 200 gets 1. The number in the names is not reduced,
            // which keeps them unique.
            text += "STEP" + k + " EQU " + std::to_string(n % 200 + 1) + "\nL" + k + ":\n        CMP     R0, #STEP" + k
                    + "\n        BRA     F" + k + "\n        BUMP    R2\n        ADD     R1, R1\n        NOP\nF" + k
                    + ":\n        CMP     R1, R2\n        ADD     R0, R0\n";
        },
        [&](int n) {
            // The first table comes at n = 7, after block 7 has defined its equate, so n - i runs
            // from 7 down to 0 and never names a missing STEP.
            text += "        .ALIGN  16\n        DW      "
                    + EightItems([n](int i) { return std::to_string((n + i) % 1000); }) + "\n        DW      "
                    + EightItems([n](int i) { return "STEP" + std::to_string(n - i); }) + "\n";
        });
    return text;
}

// Follows AmbrelPlainSource line for line; a change to the block or table there needs its
// counterpart here, or the two assemblers no longer get like work.
std::string GnuAsPlainSource(int lines)
{
    std::string text = "        .text\n        .macro bump reg\n        addl    \\reg, \\reg\n        cmpl    %ecx, \\reg\n"
                       "        .endm\n        .globl start\nstart:\n";
    Blocks(
        7, lines,
        [&](int n) {
            const std::string k = std::to_string(n);
            text += "        .equ STEP" + k + ", " + std::to_string(n % 200 + 1) + "\nL" + k
                    + ":\n        cmpl    $STEP" + k + ", %eax\n        jmp     F" + k
                    + "\n        bump    %edx\n        addl    %ebx, %ebx\n        nop\nF" + k
                    + ":\n        cmpl    %edx, %ebx\n        addl    %eax, %eax\n";
        },
        [&](int n) {
            text += "        .balign 16\n        .word   "
                    + EightItems([n](int i) { return std::to_string((n + i) % 1000); }) + "\n        .word   "
                    + EightItems([n](int i) { return "STEP" + std::to_string(n - i); }) + "\n";
        });
    return text;
}

// The macro shape: block n of a file, in both syntaxes (ten lines for the
// code block, eight for the table; a block emits 1-4 words, so the 16K
// words of the TQ40K device hold 200,000 lines).
constexpr int kMacroFiles = 12;

// LEN runs from 1 to 13 and SEL is its low two bits. Block 3 has LEN 4 and SEL 0, so SETCH picks;
// block 4 has 5 and 1 and stores; block 5 has 6 and 2 and gets the NOP; block 6 has 7 and 3, which
// matches no branch of SETCH.
std::string AmbrelMacroBlock(int n)
{
    const std::string k = std::to_string(n);
    const std::string ram = "M" + std::to_string(n % 16);
    std::string text = "; block " + k + ": channel " + std::to_string(n % 16) + "\nLEN" + k + "      EQU     "
                       + std::to_string(n % 13 + 1) + "\nSEL" + k + "      EQU     LEN" + k
                       + " & 3\nIFDEF TRACE\n        MOV     A M1\n        CALL1   TraceOut\nENDIF\n        SETCH   "
                       + ram + ", LEN" + k + ", SEL" + k + "\n; port table " + k + "\n";
    for (int i = 0; i < 6; ++i)
        text += "PORT" + k + "_" + std::to_string(i) + "    EQU     " + std::to_string((n + i) % 16) + "\n";
    // There are only four guard names, so blocks 0 to 3 define them and later blocks skip the EQU.
    const std::string count = "PORT_COUNT" + std::to_string(n % 4);
    return text + "IFNDEF " + count + "\n" + count + " EQU 6\nENDIF\n";
}

// MacroShape counts only the ambrel block's lines, so this text must keep to the same 18 for the
// included files to match in size.
std::string GnuAsMacroBlock(int n)
{
    const std::string k = std::to_string(n);
    const std::string ram = "m" + std::to_string(n % 16);
    std::string text = "# block " + k + ": channel " + std::to_string(n % 16) + "\n        .equ LEN" + k + ", "
                       + std::to_string(n % 13 + 1) + "\n        .equ SEL" + k + ", LEN" + k
                       + " & 3\n.ifdef TRACE\n        movb    m1, %al\n        call    TraceOut\n.endif\n        setch   "
                       + ram + ", LEN" + k + ", SEL" + k + "\n# port table " + k + "\n";
    for (int i = 0; i < 6; ++i)
        text += "        .equ PORT" + k + "_" + std::to_string(i) + ", " + std::to_string((n + i) % 16) + "\n";
    const std::string count = "PORT_COUNT" + std::to_string(n % 4);
    return text + ".ifndef " + count + "\n        .equ " + count + ", 6\n.endif\n";
}

// PICK reads a nibble and, for a long channel, steps it past zero; STORE
// sets it; SETCH chooses by the channel's selector.
const char* const kAmbrelMacros = "CHIP BENCH40K\nPROGRAM\n"
                                  "PICK MACRO ram, len\n        LOCAL skip\n        MOV     A ram\n"
                                  "        IF len > 8\n        CAJE    #0 skip\n        INCA\nskip:\n        ENDIF\nENDM\n"
                                  "STORE MACRO ram, len\n        MOV     ram #&len\nENDM\n"
                                  "; SETCH ram, len, sel: picks, stores or waits by the channel's selector\n"
                                  "SETCH MACRO ram, len, sel\n        IF sel == 0\n          PICK    ram, len\n"
                                  "        ELSEIF sel == 1\n          STORE   ram, len\n        ELSEIF sel == 2\n"
                                  "          IFDEF TRACE\n            CALL1   TraceOut\n          ENDIF\n"
                                  "          NOP\n        ENDIF\nENDM\n";

// LOCAL needs the alternate macro mode of GNU as.
const char* const kGnuAsMacros = ".altmacro\n.text\n"
                                 ".macro pick ram, len\n        LOCAL skip\n        movb    \\ram, %al\n"
                                 "        .if \\len > 8\n        cmpb    $0, %al\n        je      skip\n"
                                 "        incb    %al\nskip:\n        .endif\n.endm\n"
                                 ".macro store ram, len\n        movb    $\\len, \\ram\n.endm\n"
                                 "# setch ram, len, sel: picks, stores or waits by the channel's selector\n"
                                 ".macro setch ram, len, sel\n        .if \\sel == 0\n          pick    \\ram, \\len\n"
                                 "        .elseif \\sel == 1\n          store   \\ram, \\len\n"
                                 "        .elseif \\sel == 2\n          .ifdef TRACE\n            call    TraceOut\n"
                                 "          .endif\n          nop\n        .endif\n.endm\n";

int LinesOf(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// The jump shapes: blocks of ten lines behind a head of three, each block
// with a forward jump, `ambrelJump` or `gnuAsJump`, past two instructions.
constexpr int kJumpHeadLines = 3;

// `ambrelJump` brings its own padding, as the target's name is joined straight to it.
std::string AmbrelJumpsSource(const std::string& chip, const std::string& ambrelJump, int lines)
{
    std::string text = ".NEW_SYNTAX\nCHIP " + chip + "\nProgram\n";
    // There are no tables here, so only the block itself must fit: a budget of 33 gives 3 blocks
    // and uses every line, and one under 13 leaves the head alone.
    for (int block = 0; (block + 1) * kBlockLines + kJumpHeadLines <= lines; ++block) {
        const std::string n = std::to_string(block);
        text += "STEP" + n + " EQU " + std::to_string(block % 200 + 1) + "\n";
        text += "L" + n + ":\n";
        text += "        MOV     R0, #STEP" + n + "\n";
        text += "        ADD     R0, R1\n";
        text += "        CMP     R0, #0x20\n";
        text += "        " + ambrelJump + "F" + n + "\n";
        text += "        OUT     PB, R0\n";
        text += "        SHL     R1, 2\n";
        text += "F" + n + ":\n";
        text += "        BSET    PB, 7\n";
    }
    return text;
}

std::string GnuAsJumpsSource(const std::string& gnuAsJump, int lines)
{
    std::string text = "        .text\n        .globl start\nstart:\n";
    for (int block = 0; (block + 1) * kBlockLines + kJumpHeadLines <= lines; ++block) {
        const std::string n = std::to_string(block);
        text += "        .equ STEP" + n + ", " + std::to_string(block % 200 + 1) + "\n";
        text += "L" + n + ":\n";
        text += "        movl    $STEP" + n + ", %eax\n";
        text += "        addl    %ebx, %eax\n";
        text += "        cmpl    $0x20, %eax\n";
        text += "        " + gnuAsJump + "F" + n + "\n";
        text += "        movl    %eax, %ecx\n";
        text += "        shll    $2, %ebx\n";
        text += "F" + n + ":\n";
        text += "        orl     $0x80, %ecx\n";
    }
    return text;
}

} // namespace

// A block of the plain shape takes ten words, and every eighth adds a table
// of sixteen, so 200,000 lines fit the 256K words of code; every instruction
// and datum keeps bits 10-13 of its words clear, as the device's segment
// check wants of each 16-word block.
const char* const kShapeDevices = "[BENCH16]\r\nCPU_TYPE=DEMO16\r\nRAM_SIZE=256\r\nROM_SIZE=256K\r\n"
                                  "CODE_SIZE=256K\r\nTEST_CODE=DEMO16.H\r\nPLAY_USED=0\r\n\r\n"
                                  "[BENCH40K]\r\nCPU_TYPE=TQ40K\r\nRAM_SIZE=128\r\nROM_SIZE=64K\r\n"
                                  "CODE_SIZE=16K\r\nTEST_CODE=TQ40K.H\r\nPLAY_USED=0\r\n\r\n"
                                  "[WREN9]\r\nCPU_TYPE=WREN9\r\nRAM_SIZE=256\r\nROM_SIZE=256K\r\n"
                                  "CODE_SIZE=256K\r\nTEST_CODE=DEMO16.H\r\nPLAY_USED=0\r\n";

// FAR's first word keeps address bits 10-17 in its bits 0-7 and the second
// word bits 0-9, as the family's two-word jumps place a code address; a
// block of "wren9" takes 13 words, so 200,000 lines fit the 256K words.
std::string Wren9ChipDescription(std::string_view demoChip)
{
    // The line is joined on without a break before it, so `demoChip` must end with one, or FAR
    // would land on its last line.
    return std::string(demoChip) + "FAR ADR_ABS(18)         #: DD 0xC0000 $1,0\r\n";
}

SourceShape PlainShape(int lines)
{
    return {"plain", {{"shape.asm", AmbrelPlainSource(lines)}}, {{"shape.s", GnuAsPlainSource(lines)}}};
}

SourceShape MacroShape(int lines)
{
    std::string ambrelMain = kAmbrelMacros;
    std::string gnuAsMain = kGnuAsMacros;
    // The RAM nibbles as the x86 twin's memory operands.
    for (int i = 0; i < 16; ++i)
        gnuAsMain += "        .equ m" + std::to_string(i) + ", " + std::to_string(0x100 + i) + "\n";
    // The macro texts, one INCLUDE per part and the closing NOP come off the budget first. For
    // 200,000 lines that leaves 200,000 - 27 - 12 - 1 = 199,960, or 16,663 per part, which holds
    // 925 blocks of 18 lines. The GNU as main file is longer and is not measured.
    const int perFile = (lines - LinesOf(ambrelMain) - kMacroFiles - 1) / kMacroFiles;
    // The main files take the first place now, as that is the one to assemble, and get their text
    // once the loop has gathered the include lines.
    SourceShape shape{"macros", {{"macros.asm", ""}}, {{"macros.s", ""}}};
    int n = 0;
    for (int file = 0; file < kMacroFiles; ++file) {
        std::string ambrel;
        std::string gnuAs;
        // `n` runs on from part to part, and the break skips the increment, so a block that did
        // not fit is built again as the first of the next part. No number is lost or used twice,
        // which keeps the LEN, SEL and PORT names unique across the parts. A share under 18 lines
        // leaves every part empty.
        for (int used = 0;; ++n) {
            std::string block = AmbrelMacroBlock(n);
            used += LinesOf(block);
            if (used > perFile)
                break;
            ambrel += block;
            gnuAs += GnuAsMacroBlock(n);
        }
        const std::string name = "part" + std::to_string(file / 10) + std::to_string(file % 10);
        ambrelMain += "INCLUDE " + name + ".inc\n";
        gnuAsMain += ".include \"" + name + ".si\"\n";
        shape.ambrel.emplace_back(name + ".inc", std::move(ambrel));
        shape.gnuAs.emplace_back(name + ".si", std::move(gnuAs));
    }
    shape.ambrel.front().second = ambrelMain + "        NOP\n";
    shape.gnuAs.front().second = gnuAsMain + "        nop\n";
    return shape;
}

SourceShape JumpsShape(int lines)
{
    return {"jumps", {{"jumps.asm", AmbrelJumpsSource("BENCH16", "BNZ     ", lines)}},
            {{"jumps.s", GnuAsJumpsSource("jne     ", lines)}}};
}

// Differs from JumpsShape only in the CHIP line, the jump and the names of the shape and its
// files.
SourceShape Wren9Shape(int lines)
{
    return {"wren9", {{"wren9.asm", AmbrelJumpsSource("WREN9", "FAR     ", lines)}},
            {{"wren9.s", GnuAsJumpsSource("jmp     ", lines)}}};
}

} // namespace bench
