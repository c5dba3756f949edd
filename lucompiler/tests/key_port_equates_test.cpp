/*
 * Checks the assembler equates written for key ports and the scan matrix, comparing the emitted
 * text character by character. The emitters take key counts, key mode and pin count from the
 * global CompileContext, which each row fills before the text is captured in a string. The single
 * emitters are tested first, then EmitKeyEquates, whose expected text joins their parts according
 * to key mode and pins.
 */
#include "compiler/compile_context.h"
#include "output/text_output.h"
#include "tq40k/assembly/key_port_equates.h"

#include <gtest/gtest.h>

namespace lubrik {
namespace {

// This message lands in the emitted text itself, in place of the port lines that would have
// followed. Its wording is compared exactly, so it has to match the emitter letter for letter.
const std::string kInvalid = "Invalid number of direct/scan in [KEY] session\n";

class KeyPortEquatesTest : public ::testing::Test {
protected:
    // The context is global, so it is reset on both sides: no test sees counts left by another,
    // and none are left for whatever runs next.
    KeyPortEquatesTest() { ResetCompileContext(); }
    ~KeyPortEquatesTest() override { ResetCompileContext(); }

    // SCAN= and DIRECT= as the [KEY] section leaves them; -1: not given.
    static void SetKeys(int scan, int direct)
    {
        CompileContext& context = Context();
        context.scanKeyEntry = scan >= 0;
        context.scanKeyCount = std::max(scan, 0);
        context.directKeyEntry = direct >= 0;
        context.directKeyCount = std::max(direct, 0);
    }

    // The writer may be a plain emitter function or a lambda that binds further arguments; it only
    // has to accept the output as its one argument.
    template <typename Writer>
    static std::string Text(Writer writer)
    {
        StringOutput out;
        writer(out);
        return out.Text();
    }
};

// MRXB gets one low bit for each started group of four scan keys, and MRX is its complement: 9
// keys make three groups, so #0111B and #1000B. Above 32 keys the first 32 fill MRXB and MRXB_2,
// and the rest go to MRXB_3: 40 leaves 8, two groups, #0011B.
TEST_F(KeyPortEquatesTest, MatrixEquates)
{
    struct Case {
        int keyCount;
        int scan;
        int direct;
        std::string text;
        int keyCountAfter;
    } const cases[] = {
        {0, -1, -1, "MRXB\tEQU\t#0000B\nMRX\tEQU\t#1111B\n", 0},
        {3, 3, -1, "MRXB\tEQU\t#0001B\nMRX\tEQU\t#1110B\n", 3},
        {9, 9, -1, "MRXB\tEQU\t#0111B\nMRX\tEQU\t#1000B\n", 9},
        {16, 16, -1, "MRXB\tEQU\t#1111B\nMRX\tEQU\t#0000B\n", 16},
        {33, 33, -1,
         "MRXB_2\tEQU\t#1111B\nMRX_2\tEQU\t#0000B\nMRXB_3\tEQU\t#0001B\nMRX_3\tEQU\t#1110B\n"
         "MRXB\tEQU\t#1111B\nMRX\tEQU\t#0000B\n", 33},
        {40, 40, -1,
         "MRXB_2\tEQU\t#1111B\nMRX_2\tEQU\t#0000B\nMRXB_3\tEQU\t#0011B\nMRX_3\tEQU\t#1100B\n"
         "MRXB\tEQU\t#1111B\nMRX\tEQU\t#0000B\n", 40},
        // Both given: the scan count chooses the lines, the sum becomes the key count.
        {99, 8, 3, "MRXB\tEQU\t#0011B\nMRX\tEQU\t#1100B\n", 11},
    };
    for (const Case& c : cases) {
        SetKeys(c.scan, c.direct);
        // Must be set before the emitter runs, because the emitter may overwrite it: the last row
        // starts at 99 and ends at 8 + 3 = 11.
        Context().command.totalKeyCount = c.keyCount;
        EXPECT_EQ(Text(EmitMatrixEquates), c.text) << c.keyCount;
        EXPECT_EQ(Context().command.totalKeyCount, c.keyCountAfter) << c.keyCount;
    }
}

// Scan lines take port bits first, in the order P2, P3, P6, and direct keys follow. With 5 scan
// keys two lines use the low bits of P2, so 3 direct keys get #1100B there and #0001B on P3. When
// the keys don't fit, the port lines already written stay and the message follows them: 32 scan
// keys fill P2 and P3, and 5 direct keys exceed the four bits of P6.
TEST_F(KeyPortEquatesTest, PinChainOverP2P3P6)
{
    const std::string p1 = "KeyP1\tEQU\t#0000B\n";
    auto ports = [](const char* p2, const char* p3, const char* p6) {
        return std::string("KeyP2\tEQU\t") + p2 + "\nKeyP3\tEQU\t" + p3 + "\nKeyP6\tEQU\t" + p6 + "\n";
    };
    struct Case {
        int scan;
        int direct;
        std::string text;
    } const cases[] = {
        {0, 3, p1},
        {37, 1, p1},
        {5, 3, p1 + ports("#1100B", "#0001B", "#0000B")},
        {13, 1, p1 + ports("#0000B", "#0011B", "#0000B")},
        {13, 2, p1 + ports("#0000B", "#0011B", "#0000B")},
        {29, 4, p1 + ports("#0000B", "#0000B", "#1111B")},
        {33, 2, p1 + ports("#0000B", "#0000B", "#0110B")},
        {35, 9, p1 + ports("#0000B", "#0000B", "#1000B")},
        {36, 0, p1 + ports("#0000B", "#0000B", "#0000B")},
        {8, 0, p1 + kInvalid},
        {16, 9, p1 + "KeyP2\tEQU\t#0000B\n" + kInvalid},
        {32, 5, p1 + "KeyP2\tEQU\t#0000B\nKeyP3\tEQU\t#0000B\n" + kInvalid},
    };
    for (const Case& c : cases) {
        SetKeys(c.scan, c.direct);
        EXPECT_EQ(Text(EmitKeyPortsP2P3P6), c.text) << c.scan << " " << c.direct;
    }
}

// Here scan lines and direct keys share the four bits of P3. 8 scan keys use two, so 2 direct keys
// give #1100B and a third is invalid; 12 scan keys leave room for one, #1000B. Outside the handled
// scan counts, as with 4 or 17, only the KeyP2 line appears.
TEST_F(KeyPortEquatesTest, PinChainOnP3)
{
    const std::string p2 = "KeyP2\tEQU\t#0000B\n";
    struct Case {
        int scan;
        int direct;
        std::string text;
    } const cases[] = {
        {4, 1, p2},
        {17, 1, p2},
        {8, 1, p2 + "KeyP3\tEQU\t#0100B\n"},
        {8, 2, p2 + "KeyP3\tEQU\t#1100B\n"},
        {8, 3, p2 + kInvalid},
        {12, 1, p2 + "KeyP3\tEQU\t#1000B\n"},
        {12, 2, p2 + kInvalid},
        {16, 0, p2 + "KeyP3\tEQU\t#0000B\n"},
    };
    for (const Case& c : cases) {
        SetKeys(c.scan, c.direct);
        EXPECT_EQ(Text(EmitKeyPortsP3), c.text) << c.scan << " " << c.direct;
    }
}

// The hex digits name the ports, lowest digit first: 0x32 is P2, then P3. Each port takes up to
// four keys from its low bit, so 5 keys give #1111B and #0001B, and ports left without keys are
// still written as #0000B.
TEST_F(KeyPortEquatesTest, DirectKeysFillThePortsInOrder)
{
    auto byCount = [](int keys, uint32_t digits) {
        return Text([&](TextOutput& out) { EmitKeyPortsByCount(out, keys, digits); });
    };
    EXPECT_EQ(byCount(5, 0x32), "KeyP2\tEQU\t#1111B\nKeyP3\tEQU\t#0001B\n");
    EXPECT_EQ(byCount(7, 0x6321),
              "KeyP1\tEQU\t#1111B\nKeyP2\tEQU\t#0111B\nKeyP3\tEQU\t#0000B\nKeyP6\tEQU\t#0000B\n");
    EXPECT_EQ(byCount(0, 0x321), "KeyP1\tEQU\t#0000B\nKeyP2\tEQU\t#0000B\nKeyP3\tEQU\t#0000B\n");
}

// Key type 1 spreads the direct keys over the ports of the pin count, and type 0 writes those
// ports as zero. Type 2 starts with the key type line and then follows a pin chain: 8 scan and 2
// direct keys put #1100B on P3 with 8 pins, but on P2 with 16.
TEST_F(KeyPortEquatesTest, HeaderKeyPartByKeyTypeAndPins)
{
    const std::string direct = "MRX\tEQU\t#1111B\nMRXB\tEQU\t#0000B\nMRX32\tEQU\t#1111B\nMRX48\tEQU\t#1111B\n"
                               "MRX64\tEQU\t#1111B\n";
    const std::string matrix8 = "MRXB\tEQU\t#0011B\nMRX\tEQU\t#1100B\n";
    struct Case {
        int keyType;
        int pins;
        int scan;
        int direct;
        std::string text;
    } const cases[] = {
        {1, 24, -1, 6, direct + "KeyP1\tEQU\t#1111B\nKeyP2\tEQU\t#0011B\nKeyP3\tEQU\t#0000B\nKeyP6\tEQU\t#0000B\n"},
        {1, 12, -1, 6, direct + "KeyP1\tEQU\t#1111B\nKeyP2\tEQU\t#0011B\nKeyP3\tEQU\t#0000B\n"},
        {1, 8, -1, 12, direct + "KeyP2\tEQU\t#1111B\nKeyP3\tEQU\t#1111B\n"},
        {0, 8, 8, -1, matrix8 + "KeyP3\tEQU\t#0000B\nKeyP2\tEQU\t#0000B\n"},
        {0, 12, 8, -1, matrix8 + "KeyP3\tEQU\t#0000B\nKeyP2\tEQU\t#0000B\nKeyP1\tEQU\t#0000B\n"},
        {0, 24, 8, -1,
         matrix8 + "KeyP3\tEQU\t#0000B\nKeyP2\tEQU\t#0000B\nKeyP1\tEQU\t#0000B\nKeyP6\tEQU\t#0000B\n"},
        {2, 8, 8, 2, "@_key_type_@\tEQU\t#1\n" + matrix8 + "KeyP2\tEQU\t#0000B\nKeyP3\tEQU\t#1100B\n"},
        {2, 16, 8, 2,
         "@_key_type_@\tEQU\t#1\n" + matrix8 +
             "KeyP1\tEQU\t#0000B\nKeyP2\tEQU\t#1100B\nKeyP3\tEQU\t#0000B\nKeyP6\tEQU\t#0000B\n"},
    };
    for (const Case& c : cases) {
        SetKeys(c.scan, c.direct);
        CompileContext& context = Context();
        context.command.keyMode = c.keyType;
        // Each count is clamped before adding, as an absent kind is -1 and would otherwise lower
        // the sum: 8 scan keys alone must give 8, not 7.
        context.command.totalKeyCount = std::max(c.scan, 0) + std::max(c.direct, 0);
        context.model.ioPinCount = c.pins;
        EXPECT_EQ(Text(EmitKeyEquates), c.text) << c.keyType << " " << c.pins;
    }
}

} // namespace
} // namespace lubrik
