/*
 * Compares the assembler text written for single commands, macro blocks and trigger blocks with
 * exact strings for the CTM37, CTM380 and CTM383 families. Command tests feed an encoded command
 * to a generator of the named family, while the block tests direct its output to a string and call
 * an emit method. Settings in the compiler, the context or SetBackground have to be in place
 * before the generator runs, and a background setting holds for the later tables of the same test.
 */
#include "tm3x_test_support.h"

namespace lubrik::testing {
namespace {

// The fields of command 3 are target, first operand, second operand and operator. A number is
// loaded into A first, whichever side it stands on; of two variables the second is loaded and the
// first is combined with it. Adding a number to a variable is the exception: the variable is
// loaded and INCA is repeated, three times for M2+3.
TEST_F(Tm3xHandlersTest, VariableAssignment)
{
    // Folding 15 + 2 gives 17, of which four bits leave 1. Bit masks come from the bit number:
    // clearing bit 3 needs 0111, setting it 1000, and command 17 flips bit 1 with 0010 or a whole
    // variable with 1111.
    ExpectTexts({
        {Tm37(), Code(3, "M2@M3@#0101B@AND"), "\tPAGE1\n\tMOV\tA\t#0101B\n\tAND\tA\tM3\n\tMOV\tM2\tA\n"},
        {Tm380(), Code(3, "M2@M3@#0101B@AND"), "\tPAGE3\n\tMOV\tA\t#0101B\n\tAND\tA\tM3\n\tMOV\tM2\tA\n"},
        {Tm383(), Code(3, "M2@5@M3@OR"), "\tPAGE3\n\tMOV\tA\t#0101B\n\tOR\tA\tM3\n\tMOV\tM2\tA\n"},
        {Tm37(), Code(3, "M2@M4@M3@XOR"), "\tPAGE1\n\tMOV\tA\tM3\n\tXOR\tA\tM4\n\tMOV\tM2\tA\n"},
        // Two numbers are folded, modulo 16.
        {Tm37(), Code(3, "M2@#0011B@#0110B@AND"), "\tPAGE1\n\tMOV\tA\t#0010B\n\tMOV\tM2\tA\n"},
        {Tm37(), Code(3, "M2@#1111B@#0010B@+"), "\tPAGE1\n\tMOV\tA\t#0001B\n\tMOV\tM2\tA\n"},
        {Tm37(), Code(3, "M2@M2@3@+"), "\tPAGE1\n\tMOV\tA\tM2\n\tINCA\n\tINCA\n\tINCA\n\tMOV\tM2\tA\n"},
        {Tm37(), Code(3, "M1@7@@"), "\tPAGE1\n\tMOV\tA\t#0111B\n\tMOV\tM1\tA\n"},
        {Tm37(), Code(3, "M1@M4@@"), "\tPAGE1\n\tMOV\tA\tM4\n\tMOV\tM1\tA\n"},
        // One bit: set with OR, cleared with AND; the last line names the whole variable.
        {Tm37(), Code(3, "M2(3)@0@@"), "\tPAGE1\n\tMOV\tA\t#0111B\n\tAND\tA\tM2\n\tMOV\tM2\tA\n"},
        {Tm37(), Code(3, "M2(3)@1@@"), "\tPAGE1\n\tMOV\tA\t#1000B\n\tOR\tA\tM2\n\tMOV\tM2\tA\n"},
        {Tm380(), Code(17, "M4"), "\tPAGE3\n\tMOV\tA\t#1111B\n\tXOR\tA\tM4\n\tMOV\tM4\tA\n"},
        {Tm37(), Code(17, "M4(1)"), "\tPAGE1\n\tMOV\tA\t#0010B\n\tXOR\tA\tM4\n\tMOV\tM4\tA\n"},
        {Tm37(), Code(28, "M1@P2"), "\tMOV\tA\tP2\n\tPAGE1\n\tMOV\tM1\tA\n"},
        {Tm383(), Code(28, "M1@P3"), "\tMOV\tA\tP3\n\tPAGE3\n\tMOV\tM1\tA\n"},
    });
}

// A test of one bit masks the variable first, so A holds either the mask or zero: for bit 0 the
// comparison is with 0001 when a 1 is wanted and with 0000 when a 0 is wanted. Targets given as P
// and a number are written with the name of that path, while L1 keeps its own name.
TEST_F(Tm3xHandlersTest, TestsAndSwitches)
{
    // The byte before a switch list is its entry count. In these literals the hex escape ends only
    // because P is no hex digit; an entry starting with 0 to 9 or A to F would be swallowed by it.
    ExpectTexts({
        {Tm37(), Code(4, "M4@9@P2"), "\tPAGE1\t\n\tMOV\tA\tM4\n\tCAJE\t#1001B\t@@_p2\n"},
        {Tm380(), Code(4, "M4@M5@L1"), "\tPAGE3\t\n\tMOV\tA\tM4\n\tCAJE\tM5\t@@_L1\n"},
        {Tm37(), Code(4, "M4(0)@0@O1"), "\tPAGE1\t\n\tMOV\tA\t#0001B\n\tAND\tA\tM4\n\tCAJE\t#0000B\t@@_OS\n"},
        {Tm37(), Code(4, "M4(0)@1@O1"), "\tPAGE1\t\n\tMOV\tA\t#0001B\n\tAND\tA\tM4\n\tCAJE\t#0001B\t@@_OS\n"},
        // M1:[p1/X/p3]: entry i compares with i, skipped entries included.
        {Tm37(), Code(10, std::string("M1@\x03P1@P/@P3@")),
         "\tPAGE1\t\n\tMOV\tA\tM1\n\tCAJE\t#0000B\t@@_p1\n\tCAJE\t#0010B\t@@_p3\n"},
        {Tm383(), Code(10, std::string("M1@\x01P2@")), "\tPAGE3\t\n\tMOV\tA\tM1\n\tCAJE\t#0000B\t@@_p2\n"},
        {Tm37(), Code(22, "0@3@P1"), "\tPAGE1\t\n\tMOV\tA\tRAND0\n\tPAGE3\t\n\tCAJE\t#0011B\t@@_p1\n"},
        {Tm380(), Code(22, "2@M3@L1"), "\tPAGE2\t\n\tMOV\tA\tRAND2\n\tPAGE3\t\n\tCAJE\tM3\t@@_L1\n"},
        {Tm37(), Code(23, std::string("1@\x02P/@P2@")), "\tPAGE1\t\n\tMOV\tA\tRAND1\n\tCAJE\t#0001B\t@@_p2\n"},
        {Tm383(), Code(23, std::string("0@\x01P3@")), "\tPAGE2\t\n\tMOV\tA\tRAND0\n\tCAJE\t#0000B\t@@_p3\n"},
    });
}

TEST_F(Tm3xHandlersTest, SwitchesStopAtSixteenEntries)
{
    std::string list;
    for (int i = 0; i < 17; ++i)
        list += "P1@";
    // The count byte 0x11 announces 17 entries, one more than four bits can tell apart.
    std::string text = Run(Make(Tm37()), Code(23, "0@" + std::string(1, '\x11') + list));
    EXPECT_NE(text.find("\tCAJE\t#1111B\t@@_p1\n"), std::string::npos);
    // Two lines select the page and load the random value; sixteen comparisons, 0 to 15, follow,
    // and the seventeenth entry leaves no line.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 + 16);
}

TEST_F(Tm3xHandlersTest, InputStateSwitch)
{
    // CTM37 keeps the input state in one nibble, the other two families in two. The names Idle1
    // and Idle2 are the constants that the trigger blocks define with EQU for each state, so the
    // suffixes here and there must agree.
    ExpectTexts({
        {Tm37(), Code(1, "Idle"), "\tPAGE0\t\n\tMOV\tTrigState1\tIdle1\n"},
        {Tm380(), Code(1, "Idle"), "\tPAGE1\t\n\tMOV\tTrigState1\tIdle1\n\tMOV\tTrigState2\tIdle2\n"},
        {Tm383(), Code(1, "Idle"), "\tPAGE1\t\n\tMOV\tTrigState1\tIdle1\n\tMOV\tTrigState2\tIdle2\n"},
    });
}

// Plain jumps and labels need no page. A macro call first stores its call level in a register,
// TEMP4 on CTM37 and TEMP5 on CTM380, because the macro reads it at its end to choose the matching
// return.
TEST_F(Tm3xHandlersTest, JumpsLabelsAndCalls)
{
    ExpectTexts({
        {Tm37(), Code(2, "L1"), "\tJMP\t@@_L1\n"},
        {Tm380(), Code(19, "p2"), "\tJMP\t@@_p2\n"},
        {Tm383(), Code(18, "ABC"), "@@_ABC:\n"},
        {Tm37(), Code(7), "\tJMP\t@@SCANKEY1\n"},
        {Tm380(), Code(8, "p3"), "\tPAGE2\n\tMOV\tENTER_B\t#0001B\n\tCALL1\t@@_p3\n"},
        {Tm37(), Code(30, "Mac"), "\tPAGE1\n\tMOV\tTEMP4\t#0001B\n\tCALL1\t@@_Mac\n"},
        {Tm380(), Code(30, "Mac"), "\tPAGE1\n\tMOV\tTEMP5\t#0001B\n\tCALL1\t@@_Mac\n"},
    });
}

TEST_F(Tm3xHandlersTest, LongNamesAreWrittenWhole)
{
    const std::string name(100, 'n');
    // The fixture already supplies p1 to p3, so the appended path becomes P4, the target used in
    // the second row.
    compiler.GetPathList().emplace_back(name, 1, 1, 0, 0);
    ExpectTexts({
        {Tm37(), Code(18, name), "@@_" + name + ":\n"},
        {Tm380(), Code(4, "M1@1@P4"), "\tPAGE3\t\n\tMOV\tA\tM1\n\tCAJE\t#0001B\t@@_" + name + "\n"},
    });
}

TEST_F(Tm3xHandlersTest, MacroCallsTakeTheLevelOfTheirCode)
{
    // With these arguments the level is 2: the stored number and the CALL instruction both change
    // from their value of 1 in the foreground.
    SetBackground(-1, 0);
    ExpectTexts({
        {Tm37(), Code(30, "Mac"), "\tPAGE1\n\tMOV\tTEMP4\t#0010B\n\tCALL2\t@@_Mac\n"},
        {Tm383(), Code(30, "Mac"), "\tPAGE1\n\tMOV\tTEMP5\t#0010B\n\tCALL2\t@@_Mac\n"},
    });
    // Background code comes first, whatever the path.
    SetBackground(-1, 1);
    ExpectTexts({
        {Tm37(), Code(30, "Mac"), "\tPAGE1\n\tMOV\tTEMP4\t#0011B\n\tCALL3\t@@_Mac\n"},
        {Tm380(), Code(30, "Mac"), "\tPAGE1\n\tMOV\tTEMP5\t#0011B\n\tCALL3\t@@_Mac\n"},
    });
    // The background setting above still applies. This template has two return levels, so the call
    // is CALL2 although the register holds 3; the macro's end returns with RET2 for any level
    // other than 1, which keeps call and return paired.
    ExpectTexts({{Tm37(), Code(30, "Mac"), "\tPAGE1\n\tMOV\tTEMP4\t#0011B\n\tCALL2\t@@_Mac\n"}}, "TM35_2LU.ASM");
}

// The digits after the seconds are a decimal fraction, so 1@25@ is 1.25 seconds. The registers
// hold complements: 15 - 1 = 14 for the seconds, 15 - 2 = 13 for the tenths, and 16 - 6 = 10 for
// the remaining 50 ms, which make six steps of 8 ms. With no remainder the last register holds 15,
// the same as for one step. A delay of zero seconds and no fraction writes nothing at all.
TEST_F(Tm3xHandlersTest, Delays)
{
    const std::string ones = "\tMOV\tDELAY8M\t#1111B\n\tMOV\tDELAY01\t#1111B\n\tMOV\tDELAY1S\t#1111B\n";
    ExpectTexts({
        {Tm37(), Code(6, "1@25@"),
         "\tPAGE0\n\tMOV\tDELAY8M\t#1010B\n\tMOV\tDELAY01\t#1101B\n\tMOV\tDELAY1S\t#1110B\n\tCALL1\t@@SCANKEY1\n"},
        {Tm37(), Code(6, "0@000@"), ""},
        {Tm37(), Code(6, "0@@"), ""},
        {Tm37(), Code(6, "0@004@"), "\tPAGE0\n" + ones + "\tCALL1\t@@SCANKEY1\n"},
        // 12 ms round to two steps of 8 ms.
        {Tm37(), Code(6, "0@012@"),
         "\tPAGE0\n\tMOV\tDELAY8M\t#1110B\n\tMOV\tDELAY01\t#1111B\n\tMOV\tDELAY1S\t#1111B\n\tCALL1\t@@SCANKEY1\n"},
        // An empty seconds field is no zero delay.
        {Tm37(), Code(6, "@0@"), "\tPAGE0\n" + ones + "\tCALL1\t@@SCANKEY1\n"},
        {Tm380(), Code(6, "15@@"),
         "\tPAGE1\n\tMOV\tDELAY8M\t#1111B\n\tMOV\tDELAY01\t#1111B\n\tMOV\tDELAY1S\t#0000B\n\tCALL1\t@@SCANKEY1\n"},
        {Tm383(), Code(6, "@996@"),
         "\tPAGE1\n\tMOV\tDELAY8M\t#0100B\n\tMOV\tDELAY01\t#0110B\n\tMOV\tDELAY1S\t#1111B\n\tCALL1\t@@SCANKEY1\n"},
    });
    SetBackground(0, 1);
    // The values are those of the foreground case for 1.25 seconds; only the registers and the
    // called routine differ.
    const std::string background = "\tMOV\tS_DELAY1\t#1010B\n\tMOV\tS_DELAY2\t#1101B\n\tMOV\tS_DELAY3\t#1110B\n";
    ExpectTexts({{Tm37(), Code(6, "1@25@"), "\tPAGE0\n" + background + "\tCALL2\t@@TOGGLE_2_BACK\n"}},
                "TM35_2LU.ASM");
    ExpectTexts({
        {Tm37(), Code(6, "1@25@"), "\tPAGE0\n" + background + "\tCALL3\t@@TOGGLE_2_BACK\n"},
        {Tm380(), Code(6, "1@25@"), "\tPAGE1\n" + background + "\tCALL3\t@@TOGGLE_2_BACK\n"},
    });
    // Background paths of the two-channel families count on their own registers.
    SetBackground(-1, 1);
    // P_DELAY1 to P_DELAY3 take the same complements as before, but on PAGE2 and with a call to
    // the key scan. The CTM37 row gives the same text as under the previous setting, so the first
    // argument makes no difference to it.
    ExpectTexts({
        {Tm383(), Code(6, "1@25@"),
         "\tPAGE2\n\tMOV\tP_DELAY1\t#1010B\n\tMOV\tP_DELAY2\t#1101B\n\tMOV\tP_DELAY3\t#1110B\n\tCALL2\t@@SCANKEY1\n"},
        {Tm37(), Code(6, "1@25@"), "\tPAGE0\n" + background + "\tCALL3\t@@TOGGLE_2_BACK\n"},
    });
}

// Builds the expected text of a key test from two parts. Drive or a plain port read leaves the
// input bits in A with PAGE1 selected, and Test continues from exactly that state, so the parts
// only fit in this order.
class Tm3xKeyInputTest : public Tm3xHandlersTest {
protected:
    struct KeyCase {
        const GeneratorClass& family;
        std::string codeTemplate;
        int directKeys;
        int keyCount;
        std::string code;
        std::string text;
    };
    void ExpectKeyTexts(std::initializer_list<KeyCase> cases)
    {
        for (const KeyCase& c : cases) {
            Tm3xGenerator& generator = Make(c.family, c.codeTemplate);
            // The key layout has to be set after Make and before Run, since it decides whether the
            // handler scans the key or reads its port directly.
            generator.CheckKeys(c.directKeys, c.keyCount);
            EXPECT_EQ(Run(generator, c.code), c.text)
                << c.family.className << " " << c.codeTemplate << " keys " << c.directKeys << " "
                << ::testing::PrintToString(c.code);
        }
    }
    // The group bit is combined with the drive port's STATE value before it is written out, so the
    // other bits of that value stay as they were. The read port is loaded last, after the drive
    // port and its S register have been written.
    static std::string Drive(const std::string& drive, const std::string& group, const std::string& read)
    {
        return "\tPAGE0\n\tMOV\tA\t" + group + "\n\tOR\tA\t" + drive + "STATE\n\tMOV\t" + drive +
               "\tA\n\tMOV\tA\tMRX\n\tMOV\t" + drive + "S\tA\n\tMOV\tA\t#1111B\n\tMOV\t" + drive +
               "S\tA\n\tMOV\tA\t" + read + "\n\tPAGE1\n";
    }
    // Only one input bit survives the AND, so a high key compares equal to the bit itself and a
    // low key to zero.
    static std::string Test(const std::string& bit, bool high, const std::string& target)
    {
        return "\tMOV\tTEMP4\t" + bit + "\n\tAND\tA\tTEMP4\n\tCAJE\t" + (high ? bit : "#0000B") + "\t@@_" +
               target + "\n";
    }
};

TEST_F(Tm3xKeyInputTest, ScanKeysAreDrivenDirectKeysRead)
{
    // Keys count from 1 in groups of four: TR14 is index 13, so 13 / 4 = 3 drives group bit 1000
    // and 13 % 4 = 1 tests input bit 0010. For direct keys the group picks the port instead: on
    // the twelve-pin template TR5 reads P2 and TR12 reads P3.
    ExpectKeyTexts({
        {Tm37(), "TM37LU.ASM", 0, 8, Code(5, "TR6@H@P1"), Drive("P3", "#0010B", "P2") + Test("#0010B", true, "p1")},
        {Tm37(), "TM37LU.ASM", 1, 6, Code(5, "TR6@H@P1"), "\tPAGE1\n\tMOV\tA\tP3\n" + Test("#0010B", true, "p1")},
        {Tm37(), "TM37LU.ASM", 1, 6, Code(5, "TR6@L@L1"), "\tPAGE1\n\tMOV\tA\tP3\n" + Test("#0010B", false, "L1")},
        {Tm37(), "TM37LU.ASM", 0, 8, Code(5, "TR1@L@P2"), Drive("P3", "#0001B", "P2") + Test("#0001B", false, "p2")},
        // Groups past the wired ports read the first.
        {Tm37(), "TM37LU.ASM", 1, 6, Code(5, "TR9@H@P1"), "\tPAGE1\n\tMOV\tA\tP2\n" + Test("#0001B", true, "p1")},
        {Tm380(), "TM38_12X.ASM", 1, 12, Code(5, "TR5@H@P1"), "\tPAGE1\n\tMOV\tA\tP2\n" + Test("#0001B", true, "p1")},
        {Tm380(), "TM38_12X.ASM", 1, 12, Code(5, "TR12@H@P1"),
         "\tPAGE1\n\tMOV\tA\tP3\n" + Test("#1000B", true, "p1")},
        {Tm380(), "TM38_12X.ASM", 0, 16, Code(5, "TR14@H@P1"),
         Drive("P2", "#1000B", "P1") + Test("#0010B", true, "p1")},
        {Tm380(), "TM380LU.ASM", 0, 16, Code(5, "TR2@H@P1"), Drive("P3", "#0001B", "P2") + Test("#0010B", true, "p1")},
        // The four-pin model has no scan keys: its keys are always read.
        {Tm380(), "TM38DLU.ASM", 0, 4, Code(5, "TR4@H@P1"), "\tPAGE1\n\tMOV\tA\tP2\n" + Test("#1000B", true, "p1")},
        {Tm383(), "TM383LU.ASM", 1, 8, Code(5, "TR5@H@P1"), "\tPAGE1\n\tMOV\tA\tP3\n" + Test("#0001B", true, "p1")},
        {Tm383(), "TM383LU.ASM", 0, 16, Code(5, "TR5@H@P1"), Drive("P4", "#0010B", "P3") + Test("#0001B", true, "p1")},
        // No input number: nothing.
        {Tm37(), "TM37LU.ASM", 1, 6, Code(5, "TR0@H@P1"), ""},
    });
}

TEST_F(Tm3xKeyInputTest, MixedKeysReadTheDirectKeysAfterTheScannedOnes)
{
    CompileContext& context = Context();
    // These go in before ExpectKeyTexts, which makes the generators. With four scanned keys, TR4
    // is the last one scanned and TR5 the first direct key, so its bit is counted afresh from
    // 0001.
    context.mixedKeyMode = 1;
    context.mixedScanKeyCount = 4;
    context.mixedDirectKeyCount = 4;
    ExpectKeyTexts({
        {Tm383(), "TM383LU.ASM", 2, 8, Code(5, "TR5@H@P1"), "\tPAGE1\n\tMOV\tA\tP2\n" + Test("#0001B", true, "p1")},
        {Tm383(), "TM383LU.ASM", 2, 8, Code(5, "TR6@H@P1"), "\tPAGE1\n\tMOV\tA\tP2\n" + Test("#0010B", true, "p1")},
        {Tm383(), "TM383LU.ASM", 2, 8, Code(5, "TR4@H@P1"), Drive("P4", "#0001B", "P3") + Test("#1000B", true, "p1")},
    });
}

TEST_F(Tm3xHandlersTest, AsmMacroBlocksReturnByTheCallersLevel)
{
    auto blocks = [&](const GeneratorClass& family, const std::string& codeTemplate) {
        StringOutput out;
        Tm3xGenerator& generator = Make(family, codeTemplate);
        generator.SetOutput(out, "");
        generator.EmitAsmMacroBlocks();
        // The lambda's deduced return type is a value, so the text is copied out before the local
        // output is destroyed.
        return out.Text();
    };
    // Every macro ends by comparing the level its caller stored. Level 1 jumps to RET1; with two
    // levels anything else runs into RET2, while with three levels 2 is compared as well and the
    // rest runs into RET3.
    const std::string head = "@@_Mac:\n\tPAGE1\n\tNOP\n\tPAGE1\n\tMOV\tA\tTEMP4\n\tCAJE\t#0001B\t@@__Mac_RET1\n";
    EXPECT_EQ(blocks(Tm37(), "TM35_2LU.ASM"), head + "\tRET2\n@@__Mac_RET1:\n\tRET1\n");
    const std::string threeLevels =
        "\tCAJE\t#0010B\t@@__Mac_RET2\n\tRET3\n@@__Mac_RET1:\n\tRET1\n@@__Mac_RET2:\n\tRET2\n";
    EXPECT_EQ(blocks(Tm37(), "TM37LU.ASM"), head + threeLevels);
    // The twelve-pin model shares the return chain and differs only in the page of the body and in
    // the register that holds the level.
    EXPECT_EQ(blocks(Tm380(), "TM38_12X.ASM"),
              "@@_Mac:\n\tPAGE3\n\tNOP\n\tPAGE1\n\tMOV\tA\tTEMP5\n\tCAJE\t#0001B\t@@__Mac_RET1\n" + threeLevels);
}

class Tm3xTriggerBlocksTest : public Tm3xTest {
protected:
    // States have to be added before this is called. The check runs ahead of the emitter and must
    // return 1; if it does not, the collected errors are printed and the test goes on.
    std::string Blocks(const GeneratorClass& family, const std::string& codeTemplate)
    {
        StringOutput out;
        Tm3xGenerator& generator = Make(family, codeTemplate);
        generator.SetOutput(out, "");
        EXPECT_EQ(generator.CheckStatesAndTriggers(), 1) << ::testing::PrintToString(Errors());
        generator.EmitTriggerBlocks();
        return out.Text();
    }
    // The text from the label of one block to the next label of a block.
    static std::string Block(const std::string& text, const std::string& label, const std::string& next)
    {
        // A missing label gives an empty string. If the next label is missing, the length becomes
        // larger than the text and substr stops at the end, so the last block can be cut out too.
        // The colon in a label keeps it from matching longer ones such as @@TR3F_0.
        size_t from = text.find(label);
        return from == std::string::npos ? std::string() : text.substr(from, text.find(next, from) - from);
    }
};

TEST_F(Tm3xTriggerBlocksTest, SmallModelsHaveATriggerPerPin)
{
    AddState("A", {"X"});
    std::string empty;
    // Each trigger has a rising and then a falling block, and one without a path in any state just
    // returns to the key scan.
    for (int t = 1; t <= 4; ++t)
        for (const char* edge : {"R", "F"})
            empty += "@@TR" + std::to_string(t) + edge + ":\n\tJMP\t@@SCANKEY1\n";
    EXPECT_EQ(Blocks(Tm37(), "TM35_4LU.ASM"), "A1\tEQU\t#0000B\n" + empty);
    std::string six = Blocks(Tm37(), "TM37LU.ASM");
    EXPECT_NE(six.find("@@TR16F:\n\tJMP\t@@SCANKEY1\n"), std::string::npos);
    EXPECT_EQ(six.find("@@TR17R:"), std::string::npos);
}

TEST_F(Tm3xTriggerBlocksTest, OneLevelDispatchByTheStateNibble)
{
    // The part before the slash is the rising path, the part after it the falling one. States are
    // numbered in the order they are added, so A is 0 and B is 1; B has no falling path and is
    // therefore absent from TR1F.
    AddState("A", {"p1/p2"});
    AddState("B", {"p3"});
    std::string text = Blocks(Tm37(), "TM37LU.ASM");
    EXPECT_EQ(text.substr(0, text.find("@@TR1R:")), "A1\tEQU\t#0000B\nB1\tEQU\t#0001B\n");
    EXPECT_EQ(Block(text, "@@TR1R:", "@@TR2R:"),
              "@@TR1R:\n\tPAGE0\n\tMOV\tA\tTrigState1\n\tCAJE\t#0000B\t@@_p1\n\tCAJE\t#0001B\t@@_p3\n"
              "\tJMP\t@@SCANKEY1\n"
              "@@TR1F:\n\tPAGE0\n\tMOV\tA\tTrigState1\n\tCAJE\t#0000B\t@@_p2\n\tJMP\t@@SCANKEY1\n");
}

TEST_F(Tm3xTriggerBlocksTest, TwoLevelDispatchByHighThenLowNibble)
{
    // More than sixteen states are needed to reach a second value of the high nibble: state 16
    // splits into 1 and 0, and Idle, number 17, into 1 and 1.
    for (int i = 0; i < 18; ++i) {
        std::string name = i == 17 ? "Idle" : "S" + std::to_string(i);
        // Only states 0, 1 and 16 act on the falling edge of the third trigger, which puts two
        // targets under high nibble 0 and one under high nibble 1.
        const char* falling = i == 0 ? "X/p1" : i == 1 ? "X/p2" : i == 16 ? "X/p3" : nullptr;
        if (falling)
            AddState(name, {"X", "X", falling});
        else
            AddState(name, {"X"});
    }
    std::string text = Blocks(Tm380(), "TM380LU.ASM");
    EXPECT_NE(text.find("S161\tEQU\t#0001B\nS162\tEQU\t#0000B\nIdle1\tEQU\t#0001B\nIdle2\tEQU\t#0001B\n@@TR1R:"),
              std::string::npos);
    // TrigState1 selects a sublist and TrigState2 the path within it. Each list ends with its own
    // jump to the key scan, so a state without a path cannot run on into the next list.
    EXPECT_EQ(Block(text, "@@TR3F:", "@@TR4R:"),
              "@@TR3F:\n"
              "\tPAGE1\n"
              "\tMOV\tA\tTrigState1\n"
              "\tCAJE\t#0000B\t@@TR3F_0\n"
              "\tCAJE\t#0001B\t@@TR3F_1\n"
              "\tJMP\t@@SCANKEY1\n"
              "@@TR3F_0:\n"
              "\tMOV\tA\tTrigState2\n"
              "\tCAJE\t#0000B\t@@_p1\n"
              "\tCAJE\t#0001B\t@@_p2\n"
              "\tJMP\t@@SCANKEY1\n"
              "@@TR3F_1:\n"
              "\tMOV\tA\tTrigState2\n"
              "\tCAJE\t#0000B\t@@_p3\n"
              "\tJMP\t@@SCANKEY1\n");
    // No state has a rising path here, so page selection and comparisons are left out altogether.
    EXPECT_EQ(Block(text, "@@TR3R:", "@@TR3F:"), "@@TR3R:\n\tJMP\t@@SCANKEY1\n");
}

} // namespace
} // namespace lubrik::testing
