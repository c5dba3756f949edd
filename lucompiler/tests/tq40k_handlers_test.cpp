/*
 * Hand-encoded commands are sent through the generator's handler table, and the assembler text
 * that comes back is compared character by character. Stateless cases go through ExpectCases,
 * which puts the current page back to 9 before each one and checks the page the handler leaves.
 * Tests about state carried between commands, such as the page, key mode or background flags, call
 * Run directly, since it resets nothing. Tests about recorded line numbers dispatch to the
 * generator's own AsmOut instead, because that is the output that counts lines.
 */
#include "tq40k_test_support.h"

namespace lubrik::testing {
namespace {

using Tq40kHandlersTest = Tq40kTest;

// A page of -1 means that the selected page is unknown afterwards, as after a jump or at a label,
// which can be reached from elsewhere.
TEST_F(Tq40kHandlersTest, FlowCommands)
{
    // With pageBase 3, a variable's page and cell follow from its number in groups of sixteen: M20
    // gives 3 + 19 / 16 = page 4 and cell 19 % 16 + 1 = M4. Paths are numbered from 1 in the order
    // the fixture adds them, so P2 becomes @@_A and P3 becomes @@_B. The entry P/ keeps its place
    // in a switch as an empty operand.
    ExpectCases({
        {Code(1, "IDLE"), "\tPAGE1\t\n\tMOV\tTrigState1\tIDLE1\n\tMOV\tTrigState2\tIDLE2\n", 1},
        {Code(19, "A"), "\tJMP\t@@_A\n", -1},
        {Code(2, "L1"), "\tJMP\t@@_L1\n", -1},
        {Code(18, "L1"), "@@_L1:\n", -1},
        {Code(7), "\tJMP\t@@SCANKEY1\n", -1},
        {Code(22, "1@5@P2@"), "\tRAND?Data_Label\tRand1,5,@@_A\n", 2},
        {Code(22, "0@M20@P3@"), "\tRAND?Mi_Label\tRand0,M4,@@_B\n", 4},
        {Code(23, std::string("2@\x03P2@P/@P3@")), "\tSwitch_Rand\tRand2,@@_A,,@@_B\n", 2},
    });
}

// The page left behind is that of the last variable touched: M2 = M17 ends on page 3 for M2, while
// comparing M4 with M33 ends on page 5 for M33.
TEST_F(Tq40kHandlersTest, VariableCommands)
{
    // Two constants are folded into one four-bit result: 12 + 7 = 19 wraps to 3, and 12 AND 6 is
    // 4. Adding 3 to a variable becomes three INCA. A bit is cleared by AND with the inverted
    // mask, so bit 2 uses #1011B, set by OR with the mask, and toggled by XOR. A bit test masks
    // first, then compares with the mask itself for 1 or with zero for 0. In the value switch the
    // skipped entry still uses up its value, so B is compared with 2.
    ExpectCases({
        {Code(3, "M3@5@@@"), "\tMOV\tA\t#0101B\n\tMOV\tM3\tA\n", 3},
        {Code(3, "M20@1@@@"), "\tMOV\tA\t#0001B\n\tMOV\tM4\tA\n", 4},
        {Code(3, "M2@M17@@@"), "\tMOV\tA\tM1\n\tMOV\tM2\tA\n", 3},
        {Code(3, "M2@M3@#0101B@AND@"), "\tMOV\tA\t#0101B\n\tAND\tA\tM3\n\tMOV\tM2\tA\n", 3},
        {Code(3, "M2@6@M18@XOR@"), "\tMOV\tA\t#0110B\n\tXOR\tA\tM2\n\tMOV\tM2\tA\n", 3},
        {Code(3, "M2@M3@3@+@"), "\tMOV\tA\tM3\n\tINCA\n\tINCA\n\tINCA\n\tMOV\tM2\tA\n", 3},
        {Code(3, "M2@12@7@+@"), "\tMOV\tA\t#0011B\n\tMOV\tM2\tA\n", 3},
        {Code(3, "M2@12@6@AND@"), "\tMOV\tA\t#0100B\n\tMOV\tM2\tA\n", 3},
        {Code(3, "M1(2)@0@@@"), "\tMOV\tA\t#1011B\n\tAND\tA\tM1\n\tMOV\tM1\tA\n", 3},
        {Code(3, "M17(0)@1@@@"), "\tMOV\tA\t#0001B\n\tOR\tA\tM1\n\tMOV\tM1\tA\n", 4},
        {Code(17, "M5"), "\tMOV\tA\t#1111B\n\tXOR\tA\tM5\n\tMOV\tM5\tA\n", 3},
        {Code(17, "M5(3)"), "\tMOV\tA\t#1000B\n\tXOR\tA\tM5\n\tMOV\tM5\tA\n", 3},
        {Code(4, "M4@9@P2@"), "\tMOV\tA\tM4\n\tCAJE\t#1001B\t@@_A\n", 3},
        {Code(4, "M4@M33@L1@"), "\tMOV\tA\tM4\n\tCAJE\tM1\t@@_L1\n", 5},
        {Code(4, "M4(1)@1@P3@"), "\tMOV\tA\t#0010B\n\tAND\tA\tM4\n\tCAJE\t#0010B\t@@_B\n", 3},
        {Code(4, "M4(1)@0@P3@"), "\tMOV\tA\t#0010B\n\tAND\tA\tM4\n\tCAJE\t#0000B\t@@_B\n", 3},
        // M1:[A/X/B]
        {Code(10, std::string("M1@\x03P2@P/@P3@")), "\tMOV\tA\tM1\n\tCAJE\t#0000B\t@@_A\n\tCAJE\t#0010B\t@@_B\n", 3},
    });
}

// Pin patterns read from pin 3 down to pin 0. In %10VX the operands are therefore #1000B for the
// pin at 1, #0011B for the two pins without a fixed level, and #0010B for the V pin. In %AB10, A
// and B each get their own mask, in P3_FV1 and P3_FV2.
TEST_F(Tq40kHandlersTest, PortCommands)
{
    // GO1 takes the level and GO2 has a 0 for each pin being written, so P1.2 = 1 gives #0100B and
    // #1011B, and a whole port gives #0000B in GO2. For DX1D the mask #1011B drops the X pin, and
    // the entry index fills the D pins with the leftmost as the high bit: index 2 is binary 10,
    // which with the fixed 1 makes #1010B. Index 1 is the skipped entry and gets no line.
    ExpectCases({
        // The output cells are written on the port's page.
        {Code(20, "P1.2@1"), "\tPAGE2\n\tMOV\tP1_GO1\t#0100B\n\tMOV\tP1_GO2\t#1011B\n", 2},
        {Code(20, "P5.2@0"), "\tPAGE7\n\tMOV\tP5_GO1\t#0000B\n\tMOV\tP5_GO2\t#1011B\n", 7},
        {Code(20, "P6@5"), "\tPAGE4\n\tMOV\tP6_GO1\t#0101B\n\tMOV\tP6_GO2\t#0000B\n", 4},
        {Code(20, "P3@%10VX"), "\tPnFV_Data\tP3,#1000B,#0011B,#0010B\n", 2},
        {Code(20, "P3@%~001"), "\tPnFV_Data_S\tP3,#0001B,#1000B,#1000B\n", 2},
        {Code(20, "P3@%AB10"), "\tPn_Data\tP3,#0010B,#1100B\n\tMOV\tP3_FV1\t#1000B\n\tMOV\tP3_FV2\t#0100B\n", 2},
        {Code(28, "M18@P2"), "\tMOV\tA\tP2\n\tMOV\tM2\tA\n", 4},
        {std::string("\x27\x09P4@M18@", 9), "\tPn_Mi\tP4,M18\n", 7},
        {Code(12, std::string("P2.1@H\x01P2@")),
         "\tPAGE1\n\tMOV\tTEMP4\t#0010B\n\tMOV\tA\tP2\n\tAND\tA\tTEMP4\n\tCAJE\t#0010B\t@@_A\n", 1},
        {Code(12, std::string("P2.3@L\x01P3")),
         "\tPAGE1\n\tMOV\tTEMP4\t#1000B\n\tMOV\tA\tP2\n\tAND\tA\tTEMP4\n\tCAJE\t#0000B\t@@_B\n", 1},
        // D X 1 D: three entries with two D pins; the second is X.
        {Code(12, std::string("P1@DX1D@\x04P2@P/@P3@P1@")),
         "\tPn_Data_LABEL\tP1,#0010B,#1011B,@@_A\n\tPn_Data_LABEL\tP1,#1010B,#1011B,@@_B\n"
         "\tPn_Data_LABEL\tP1,#1011B,#1011B,@@_IDLE\n", 1},
        // One D pin: entries past the second are never reached.
        {Code(12, std::string("P1@D000@\x03P2@P3@P1@")),
         "\tPn_Data_LABEL\tP1,#0000B,#1111B,@@_A\n\tPn_Data_LABEL\tP1,#1000B,#1111B,@@_B\n", 1},
    });
}

// A port output after one on the same page selects no page again.
TEST_F(Tq40kHandlersTest, APortOutputOnThePageSelectedSelectsItNotAgain)
{
    // Page 9 forces the first output to select page 2. Run does not reset the page, so the second
    // output finds page 2 still selected; ExpectCases would hide this by going back to 9.
    Context().currentPage = 9;
    EXPECT_EQ(Run(Code(20, "P2.0@0")), "\tPAGE2\n\tMOV\tP2_GO1\t#0000B\n\tMOV\tP2_GO2\t#1110B\n");
    EXPECT_EQ(Run(Code(20, "P3@5")), "\tMOV\tP3_GO1\t#0101B\n\tMOV\tP3_GO2\t#0000B\n");
}

// Key modes 1 and 2 read one pin per key, four keys to a port: with 12 pins, key 6 is index 5, so
// the second port and bit 1. Mode 0 treats the keys as a matrix: key 5 has row 1 and column 0, so
// #0010B is driven on P2 and bit 0 is read from P1. With 8 pins the ports are P2 and P3 instead.
// Key 17 is beyond the pins of a 12-pin model, and its port name comes out as P?.
TEST_F(Tq40kHandlersTest, KeyTestReadsThePortOfTheKeyType)
{
    CompileContext& context = Context();
    struct Case {
        int pins;
        int keyMode;
        std::string code;
        std::string text;
    } const cases[] = {
        {12, 1, Code(5, "6@H@P2@"), "\tPAGE1\n\tMOV\tA\tP2\n\tMOV\tTEMP4\t#0010B\n\tAND\tA\tTEMP4\n\tCAJE\t#0010B\t@@_A\n"},
        {16, 2, Code(5, "13@L@P3@"), "\tPAGE1\n\tMOV\tA\tP6\n\tMOV\tTEMP4\t#0001B\n\tAND\tA\tTEMP4\n\tCAJE\t#0000B\t@@_B\n"},
        {12, 1, Code(5, "17@L@P3@"), "\tPAGE1\n\tMOV\tA\tP?\n\tMOV\tTEMP4\t#0001B\n\tAND\tA\tTEMP4\n\tCAJE\t#0000B\t@@_B\n"},
        {12, 0, Code(5, "5@H@P2@"),
         "\tPAGE0\n\tMOV\tA\t#0010B\n\tOR\tA\tP2STATE\n\tMOV\tP2\tA\n\tMOV\tA\tMRX\n\tMOV\tP2S\tA\n\tMOV\tA\t#1111B\n"
         "\tMOV\tP2S\tA\n\tMOV\tA\tP1\n\tPAGE1\n\tMOV\tTEMP4\t#0001B\n\tAND\tA\tTEMP4\n\tCAJE\t#0001B\t@@_A\n"},
        {8, 1, Code(5, "5@H@P2@"), "\tPAGE1\n\tMOV\tA\tP3\n\tMOV\tTEMP4\t#0001B\n\tAND\tA\tTEMP4\n\tCAJE\t#0001B\t@@_A\n"},
        {8, 0, Code(5, "1@H@P2@"),
         "\tPAGE0\n\tMOV\tA\t#0001B\n\tOR\tA\tP3STATE\n\tMOV\tP3\tA\n\tMOV\tA\tMRX\n\tMOV\tP3S\tA\n\tMOV\tA\t#1111B\n"
         "\tMOV\tP3S\tA\n\tMOV\tA\tP2\n\tPAGE1\n\tMOV\tTEMP4\t#0001B\n\tAND\tA\tTEMP4\n\tCAJE\t#0001B\t@@_A\n"},
        {4, 1, Code(5, "2@H@P2@"), "\tPAGE1\n\tMOV\tA\tP2\n\tMOV\tTEMP4\t#0010B\n\tAND\tA\tTEMP4\n\tCAJE\t#0010B\t@@_A\n"},
    };
    // The page is not reset between cases. From the second case on page 1 is already current, yet
    // the text still has its PAGE line: a key test selects its page without looking at the current
    // one, unlike a port output.
    for (const Case& c : cases) {
        context.model.ioPinCount = c.pins;
        context.command.keyMode = c.keyMode;
        EXPECT_EQ(Run(c.code), c.text) << c.pins << " " << c.keyMode;
        EXPECT_EQ(context.currentPage, 1);
    }
}

// An adjacent literal is split where the next character is a hex digit, because "\x05A" would be
// read as a single escape.
TEST_F(Tq40kHandlersTest, VoiceAndToneCommands)
{
    compiler.GetVoiceFileList().emplace_back("SONG.WAV", 1);
    // The _C after the file name becomes the last operand and selects EIO_Name_S_X; the same name
    // without it gets EIO_Name_S_WV.
    const std::string songEio = std::string("\x09\x03") + "SONG.WAV_C*SONG";
    const std::string songPlain = std::string("\x09\x03") + "SONG.WAV*SONG";
    // The two FREQ operands are the high and low nibble of one value. Frequencies 2 and
    // 0.00000000001 give the same pair, so low values end at a floor. F18 is F1 with the value 8,
    // which is why its last stores hold the nibbles of F@8. A voice of kind 13 carries a whole
    // encoded command after its name, and that command's text comes first; when the inner one
    // writes nothing, only the voice is left.
    ExpectCases({
        {std::string("\x09\x02\xFF\x01V", 5), "\tVoiceName\t<V>\n", -1},
        {std::string("\x09\x01\x08\x05" "A.EIO", 9), "\tEIO_Name\t<A>\n", 9}, // with an event mark
        {std::string("\x09\x02\xFF\x05" "A.EIO", 9), "\tEIO_Name\t<A>\n", -1},
        {songEio, "\tEIO_Name_S_X\tSONG,SONG,C\n", 9},
        {songPlain, "\tEIO_Name_S_WV\tSONG,SONG\n", 9},
        {std::string("\x09\x07", 2), "", 9},
        {Code(15, "F@8"), "\tFREQ\t#0010B\t#1000B\n", 9},
        {Code(15, "F@2"), "\tFREQ\t#0000B\t#0110B\n", 9},
        {Code(15, "F@22"), "\tFREQ\t#0011B\t#0010B\n", 9},
        {Code(15, "F@0.00000000001"), "\tFREQ\t#0000B\t#0110B\n", 9},
        {Code(15, "F1" "8"), "\tMOV\tA\t#0010B\n\tMOV\tRH1\tA\n\tMOV\tA\t#0000B\n\tMOV\tRL1\tA\n"
                             "\tMOV\tA\t#0010B\n\tMOV\tRH1\tA\n\tMOV\tA\t#1000B\n\tMOV\tRL1\tA\n", 9},
        {Code(15, "T@120"), "\tPAGE0\n\tMOV\tA\t#1000B\n\tMOV\tTEMPO\tA\n", 0},
        {Code(15, "T@0"), "\tPAGE0\n\tMOV\tA\t#1111B\n\tMOV\tTEMPO\tA\n", 0},
        {Code(15, "V@3"), "", 9},
        {Code(13, "V@" + Code(15, "F@8")), "\tFREQ\t#0010B\t#1000B\n\tVoiceName\t<V>\n", -1},
        {Code(13, "V@" + Code(15, "V@8")), "\tVoiceName\t<V>\n", -1},
        {Code(16, "V"), "\tPAGE2\n\tMOV\tA #0101B\n\tOR\t A ENTER_B\n\tMOV\tENTER_B A\n\tCALL1\t@@CHK_VOC1\n"
                        "\tPLAY\tV\n\tCALL1\t@@SCANKEY1\n", -1},
        {Code(29), "\tTAIL\n", -1},
        {std::string("\x22\x31") + "A>,<B", "\t@_@Repeatall\t<A>,<B>\n", 9},
        {std::string("\x22\x30") + "A", "\t@_@Repeat\t<A>\n", 9},
        {std::string("\x22\x32") + "A", "", 9},
    });
}

// Each command has up to three forms: foreground, background path and background code. A
// background path moves to the CALL2 routines and the _P macros, and drops STOP_all and STOP_P
// altogether. Background code mostly keeps the foreground text, but has its own delay, tail and
// macro number.
TEST_F(Tq40kHandlersTest, BackgroundFormsOfVoiceTailDelayAndMacro)
{
    CompileContext& context = Context();
    const std::string songEio = std::string("\x09\x03") + "SONG.WAV_C*SONG";
    // The first voice of a pair goes to PLAY1 and the second to PLAY2, each after a check of its
    // own channel, and one key scan follows them both.
    const std::string foregroundAB = "\tPAGE0\n\tMOV\tA #0010B\n\tOR\tA DOUBLE_F\n\tMOV\tDOUBLE_F A\n"
                                     "\tCALL1\t@@CHK_VOC1\n\tCALL1\t@@CLEAR_ENTER_B1\n\tPLAY1\tA\n"
                                     "\tCALL1\t@@CHK_VOC2\n\tCALL1\t@@CLEAR_ENTER_B2\n\tPLAY2\tB\n"
                                     "\tPAGE0\n\tMOV\tA #1000B\n\tOR\tA DOUBLE_F\n\tMOV\tDOUBLE_F A\n"
                                     "\tCALL1\t@@SCANKEY1\n";
    const std::string backgroundVoiceA = "\tPAGE2\n\tMOV\tA #0101B\n\tOR\t A ENTER_B\n\tMOV\tENTER_B A\n"
                                         "\tCALL1\t@@CHK_VOC1\n\tPLAY1\tA\n\tCALL1\t@@SCANKEY1\n";
    struct Case {
        std::string code;
        std::string foreground;
        std::string backgroundPath;
        std::string backgroundCode;
    } const cases[] = {
        {std::string("\x09\x02\xFF\x01V", 5), "\tVoiceName\t<V>\n", "\tVoiceName_P\t<V>\n", "\tVoiceName\t<V>\n"},
        {songEio, "\tEIO_Name_S_X\tSONG,SONG,C\n", "\tEIO_Name_S_X_P\tSONG,SONG,C\n", "\tEIO_Name_S_X\tSONG,SONG,C\n"},
        {Code(29), "\tTAIL\n", "\tCALL2\t@@CHK_VOC2\n\tCALL2\t@@SPEECH_START\n\tCALL2\t@@TAILXO\n",
         "\tCALL2\t@@CHK_VOC2\n\tCALL2\t@@SPEECH_START\n\tCALL2\t@@TAILXO\n"},
        {Code(6, "1@25@"), "\tDELAY\t#1010B,#1101B,#1110B\n", "\tP_DELAY\t#1010B,#1101B,#1110B\n",
         "\tS_DELAY\t#1010B,#1101B,#1110B\n"},
        {Code(30, "MAC"), "\tASM\t@@_MAC,#0001B\n", "\tASM\t@@_MAC,#0010B\n", "\tASM\t@@_MAC,#0011B\n"},
        {std::string("\x22\x30") + "A", "\t@_@Repeat\t<A>\n", "\t@_@Repeat_p\t<A>\n", "\t@_@Repeat\t<A>\n"},
        {Code(11), "\tSTOP_all\n", "", "\tSTOP_all\n"},
        {Code(14), "\tSTOP_P\n", "", "\tSTOP_P\n"},
        {Code(24), "", "", ""},
        {Code(25), "\tSTOP_O\n", "\tSTOP_O\n", "\tSTOP_O\n"},
        {Code(33), "\tSTOP_R\n", "\tSTOP_R\n", "\tSTOP_R\n"},
        // A device with two voice channels: both voices start together.
        {std::string("\x09\x02\xFF\x09\x01\x03" "A@\x02\x03" "B@", 12) + '\0', foregroundAB,
         "\tMOV\tA #0100B\n\tOR\tA V_STATE\n\tMOV\tV_STATE A\n"
         "\tCALL2\t@@CHK_VOC_P1\n\tCALL2\t@@CLEAR_ENTER_P1\n\tPLAY1\tA\n"
         "\tMOV\tA #1000B\n\tOR\tA V_STATE\n\tMOV\tV_STATE A\n"
         "\tCALL2\t@@CHK_VOC_P2\n\tCALL2\t@@CLEAR_ENTER_P2\n\tPLAY2\tB\n\tCALL2\t@@SCANKEY1\n",
         foregroundAB},
        // A background voice plays alike wherever it stands.
        {std::string("\x10\x05\x01\x03" "A@", 7) + '\0', backgroundVoiceA, backgroundVoiceA, backgroundVoiceA},
    };
    // The flags live in the shared context, so each is cleared before the next form or the next
    // case runs; a flag left set would change the text of every later command that depends on it.
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.code), c.foreground) << ::testing::PrintToString(c.code);
        context.backgroundPathActive = -1;
        EXPECT_EQ(Run(c.code), c.backgroundPath) << ::testing::PrintToString(c.code);
        context.backgroundPathActive = 0;
        context.backgroundCodeActive = 1;
        EXPECT_EQ(Run(c.code), c.backgroundCode) << ::testing::PrintToString(c.code);
        context.backgroundCodeActive = 0;
    }
}

// The explicit lengths matter where a command holds a zero byte, as the BGROUND one does: without
// a length the string would end there.
TEST_F(Tq40kHandlersTest, DelayAndControlCommands)
{
    // Delay operands are inverted nibbles, smallest part first: 1@25 gives 5, 2 and 1, written as
    // #1010B, #1101B and #1110B. A delay of 0 writes nothing and leaves the page alone, but one
    // with both parts empty writes three #1111B. The byte 0x12 is split into its nibbles for
    // BGROUND1 and BGROUND2.
    ExpectCases({
        {Code(6, "0@@"), "", 9},
        {Code(6, "0@0@"), "", 9},
        {Code(6, "@@"), "\tDELAY\t#1111B,#1111B,#1111B\n", -1},
        {Code(6, "0@5@"), "\tDELAY\t#1111B,#1010B,#1111B\n", -1},
        {Code(6, "15@999@"), "\tDELAY\t#0100B,#0110B,#0000B\n", -1},
        {Code(8, "B"), "\tPAGE2\n\tMOV\tENTER_B\t#0001B\n\tCALL1\t@@_B\n", -1},
        {std::string("\x15\x01\x12\x00", 4), "\tPAGE1\n\tMOV\tBGROUND1\t#0001B\n\tMOV\tBGROUND2\t#0010B\n", 1},
        {std::string("\x23\x05\x03" "128@", 7), "\tPWMIO3 128\n", 9},
        {std::string("\x24\x02\x03\x05", 4), "\tPWMIO3_X X5\n", 9},
        {std::string("\x25\x01\x02", 3), "\tPWMIO_EN2\n", 9},
        {std::string("\x26\x01\x02", 3), "\tPWMIO_OFF2\n", 9},
        {std::string("\x28\x01\x07", 3), "\t@@PWMIO_PS\t7\n", 9},
        {Code(41), "\tCall1\t@_ProductionTestMode_@\n", 9},
    });
}

TEST_F(Tq40kHandlersTest, RepeatGroupWritesItsBodyNTimes)
{
    auto& commands = compiler.GetCommandList();
    commands.emplace_back("V1", 1, 1, 2, std::string("\x09\x02\xFF\x02V1", 6));
    // A command with no code stands between the two voices and must add nothing to the text.
    commands.emplace_back("X", 1, 1, 2, std::string());
    commands.emplace_back("V2", 1, 1, 2, std::string("\x09\x02\xFF\x02V2", 6));
    // The body runs from command 1 to command 3, both included.
    compiler.GetGeneratedPathList().emplace_back("", 0, 1, 3, 0);
    // This is the text of one round, with both voices in it.
    const std::string twice = "\tVoiceName\t<V1>\n\tVoiceName\t<V2>\n";
    // Zero rounds of kind 26 write nothing but still leave page 2, as three rounds do. A count of
    // 17 and an unknown body write nothing and leave page 9 untouched.
    ExpectCases({
        {std::string("\x1A\x03\xFF\x01\x02" "3", 6), twice + twice + twice, 2},
        {std::string("\x1B\x03\xFF\x01\x02" "1", 6), twice, -1},
        {std::string("\x1A\x03\xFF\x01\x02" "0", 6), "", 2},
        {std::string("\x1A\x03\xFF\x01\x02" "17", 7), "", 9},
        {std::string("\x1A\x03\xFF\x02\x02" "2", 6), "", 9}, // no such body
    });
}

// A body's text is written once and copied, but every round still reads
// what the round before left: here the key mode that a trigger test sets.
TEST_F(Tq40kHandlersTest, RepeatGroupRoundsReadWhatTheRoundBeforeLeft)
{
    CompileContext& context = Context();
    context.model.ioPinCount = 16;
    context.scanKeyCount = 20;
    context.directKeyCount = 2;
    const std::string keyTest = Code(5, "1@H@P2@");
    const std::string directKeyTrigger = Bytes({32, 3, 8, 22, 2, 1}) + "Q";
    auto& commands = compiler.GetCommandList();
    commands.emplace_back("", 0, 0, 0, keyTest);
    commands.emplace_back("", 0, 0, 0, directKeyTrigger);
    compiler.GetGeneratedPathList().emplace_back("", 0, 1, 2, 0);

    // The commands one by one, in order.
    auto round = [&] {
        // The key test runs before the trigger that changes the key mode, so a round sees the mode
        // left by the round before and not its own change.
        std::string text = Run(keyTest);
        return text + Run(directKeyTrigger);
    };
    // Mode 0 is the start for the first round only. The second call is deliberately made without a
    // reset, so it gives the text of every later round.
    context.command.keyMode = 0;
    const std::string firstRound = round();
    const std::string laterRound = round();
    // If both rounds read alike, the comparison below could not tell a plain copy of the first
    // round from the right text.
    ASSERT_NE(firstRound, laterRound);
    // The group is used twice from mode 0, so text kept from the first use must not replace the
    // differing first round of the second.
    for (int use = 0; use < 2; ++use) {
        context.command.keyMode = 0;
        EXPECT_EQ(Run(std::string("\x1A\x03\xFF\x01\x02" "3", 6)), firstRound + laterRound + laterRound);
        EXPECT_EQ(context.command.keyMode, 1);
    }
}

// The commands of an output state in a body take the line of every round,
// the earlier rounds' lines kept, wherever the group stands.
TEST_F(Tq40kHandlersTest, RepeatGroupRecordsTheLinesOfEveryRound)
{
    // Command 1 belongs to the output state and lies outside the body, which is commands 2 and 3.
    // The body reaches it only through its OS command.
    auto& commands = compiler.GetCommandList();
    commands.emplace_back("V1", 4, 1, 2, std::string("\x09\x02\xFF\x02V1", 6));
    commands.emplace_back("", 0, 0, 0, Code(31, "OS"));
    commands.emplace_back("", 0, 0, 0, std::string("\x09\x02\xFF\x02V2", 6));
    compiler.GetOutputStateList().emplace_back("OS", 4, 1, 1, 0, 0);
    compiler.GetGeneratedPathList().emplace_back("", 0, 2, 3, 0);
    const std::string twice = std::string("\x1A\x03\xFF\x01\x02" "2", 6);

    TextOutput& asmOut = generator.AsmOut();
    asmOut << "one\n";
    generator.Handlers().Dispatch(generator, twice, asmOut);
    asmOut << "two\n";
    generator.Handlers().Dispatch(generator, twice, asmOut);
    const std::string round = "\tVoiceName\t<V1>\n\tVoiceName\t<V2>\n";
    EXPECT_EQ(asmText.Text(), "one\n" + round + round + "two\n" + round + round);
    EXPECT_EQ(commands[0].asmLine, 9);
    EXPECT_EQ(commands.EarlierAsmLines(),
              (CommandList::EarlierAsmLineList{{1, 1, 2}, {1, 1, 4}, {1, 1, 7}}));
}

TEST_F(Tq40kHandlersTest, MacroStateUsedTwiceKeepsBothAsmLines)
{
    // END belongs both to the macro state, commands 1 to 2, and to the output state, command 2
    // alone, so either one can move its line.
    auto& commands = compiler.GetCommandList();
    commands.emplace_back("V1", 4, 1, 2, std::string("\x09\x02\xFF\x02V1", 6));
    commands.emplace_back("END", 4, 4, 6, Code(7));
    compiler.GetMacroStateList().emplace_back("MS", 4, 1, 2, 0, 0);
    compiler.GetOutputStateList().emplace_back("OS", 5, 2, 2, 0, 0);

    TextOutput& asmOut = generator.AsmOut();
    asmOut << "one\ntwo\n";
    generator.Handlers().Dispatch(generator, Code(42, "MS"), asmOut);
    // Using a state must not append copies of its commands; the assertion also protects the
    // indexing that follows.
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].asmLine, 3);
    EXPECT_EQ(commands[1].asmLine, 4);
    generator.Handlers().Dispatch(generator, Code(42, "MS"), asmOut);
    ASSERT_EQ(commands.size(), 2u);
    // The earlier lines keep the first use.
    EXPECT_EQ(commands.EarlierAsmLines(), (CommandList::EarlierAsmLineList{{1, 1, 3}, {2, 4, 4}}));
    // The second use overwrites the lines in the commands, so the first use's 3 and 4 survive only
    // in the earlier-lines list.
    EXPECT_EQ(commands[0].asmLine, 5);
    EXPECT_EQ(commands[1].asmLine, 6);
    generator.Handlers().Dispatch(generator, Code(31, "OS"), asmOut);
    generator.Handlers().Dispatch(generator, Code(31, "NONE"), asmOut);
    EXPECT_EQ(commands[1].asmLine, 7);
    EXPECT_EQ(asmText.Text(), "one\ntwo\n\tVoiceName\t<V1>\n\tJMP\t@@SCANKEY1\n\tVoiceName\t<V1>\n\tJMP\t@@SCANKEY1\n"
                              "\tJMP\t@@SCANKEY1\n");
}

TEST_F(Tq40kHandlersTest, SdFileBodyRecordsLinesWithoutCopies)
{
    auto& commands = compiler.GetCommandList();
    commands.emplace_back("V1", 4, 1, 2, std::string("\x09\x02\xFF\x02V1", 6));
    compiler.GetSdFileList().emplace_back("ARC", 4, 1, 1, 0, 0);
    commands[0].asmLine = 12;
    generator.Handlers().Dispatch(generator, Code(43, "ARC"), generator.AsmOut());
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_TRUE(commands.EarlierAsmLines().empty());
    EXPECT_EQ(commands[0].asmLine, 1);
}

} // namespace
} // namespace lubrik::testing
