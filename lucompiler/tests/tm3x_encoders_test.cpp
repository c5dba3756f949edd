/*
 * Checks the command encoders of the generator one at a time: each takes the text of a script
 * command and yields a code, an error message, or neither. Most tests are tables whose rows give a
 * device family, an encoder held as a member pointer, the command text, and the code and error
 * expected; where both are empty, the encoder must turn the text down without a message. The tests
 * of output state names and input names build a generator themselves, because they look at return
 * values and at state kept beside the code. Family and code template together set the pins and
 * limits, so some tables run again under another template.
 */
#include "tm3x_test_support.h"

namespace lubrik::testing {
namespace {

// The same message is expected whether the list belongs to M1, RAND2 or P2, so the tables share
// it.
const std::string kTooManyTargets =
    "error LU0095: error - command \"randn:[path1 path2...]\" supports 17 paths at most.";

// Values are four bits wide: 16 is refused as an assigned value, as a logic operand and as a
// compared value. A logic code keeps four places joined by @, namely target, first operand, second
// operand and operator, and leaves unused ones empty: M1=7 gives M1@7@@ and M1=M2+3 gives
// M1@M2@3@+.
TEST_F(Tm3xEncodersTest, MemoryVariables)
{
    const Encoder logic = &Tm3xGenerator::EncodeVariableLogic;
    const Encoder jump = &Tm3xGenerator::EncodeVariableJump;
    // The byte after M1@ counts the targets. Each is a kind letter and a one-based number, P1 for
    // the first path, O1 for the first output state, L1 for the first label. An empty place adds
    // nothing, so [p1/X//p3] counts 3. X, written P/, is taken only inside such a list: M4?1:X is
    // refused.
    const Encoder switches = &Tm3xGenerator::EncodeVariableSwitch;
    const Encoder invert = &Tm3xGenerator::EncodeInvert;
    ExpectEncodings({
        {Tm37(), logic, "M1=M2.AND.3", Code(3, "M1@M2@3@AND"), ""},
        {Tm37(), logic, "M1=7", Code(3, "M1@7@@"), ""},
        {Tm380(), logic, "M15(2)=#1111B.XOR.M3", Code(3, "M15(2)@#1111B@M3@XOR"), ""},
        {Tm37(), logic, "M1=M2+3", Code(3, "M1@M2@3@+"), ""},
        {Tm37(), logic, "M1=M2+M3", "", ""},
        {Tm37(), logic, "M1=16", "", ""},
        {Tm37(), logic, "M1=M2.OR.16", "", ""},
        {Tm37(), logic, "M6=1", "", ""},
        {Tm37(), jump, "M4?9:p2", Code(4, "M4@9@P2"), ""},
        {Tm37(), jump, "M4?M5:OS", Code(4, "M4@M5@O1"), ""},
        {Tm37(), jump, "M4?16:p2", "", ""},
        {Tm37(), jump, "M4?1:X", "", ""},
        {Tm37(), jump, "M4?1", "", ""},
        {Tm37(), switches, "M1:[p1/X//p3]", Code(10, "M1@" + Bytes({3}) + "P1@P/@P3@"), ""},
        {Tm37(), switches, "M1:" + Targets(16, "p1"), Code(10, "M1@" + References(16, "P1")), ""},
        {Tm37(), switches, "M1:" + Targets(17, "p1"), "", kTooManyTargets},
        {Tm37(), switches, "M1:[p1/nowhere]", "", ""},
        {Tm37(), switches, "M1:[p1", "", ""},
        {Tm37(), invert, ".INV.M2", Code(17, "M2"), ""},
        {Tm37(), invert, ".INV.P2", "", "error LU0096: error - \"P2\" must be a memory variable."},
        {Tm37(), invert, ".inv.M2", "", ""},
    });
}

// The bound belongs to the random: RAND0?3 passes and RAND0?4 is an error, while RAND1?7 passes. A
// variable such as M2 is encoded by name, without a range error. The prefix may be in lower case,
// unlike .INV. above.
TEST_F(Tm3xEncodersTest, Randoms)
{
    const Encoder random = &Tm3xGenerator::EncodeRandom;
    ExpectEncodings({
        {Tm37(), random, "RAND0?3:p1", Code(22, "0@3@P1"), ""},
        {Tm37(), random, "RAND0?4:p1", "", "error LU0142: error - \"4\" exceeds the range."},
        {Tm37(), random, "RAND1?7:L1", Code(22, "1@7@L1"), ""},
        {Tm37(), random, "RAND1?M2:p1", Code(22, "1@M2@P1"), ""},
        {Tm37(), random, "rand0?1:p1", Code(22, "0@1@P1"), ""},
        {Tm37(), random, "RAND2?0:p1", "", ""},
        {Tm380(), random, "RAND2?0:p1", Code(22, "2@0@P1"), ""},
        {Tm37(), random, "RAND0?1:X", "", ""},
        {Tm37(), random, "RAND0?x1:p1", "", ""},
        {Tm37(), random, "RAND0:[X/p1]", Code(23, "0@" + Bytes({2}) + "P/@P1@"), ""},
        {Tm383(), random, "RAND2:" + Targets(17, "p2"), "", kTooManyTargets},
        {Tm37(), random, "RAND0=1", "", ""},
    });
}

// A trigger test gets code 5, but a pin test gets 12, the code that the pattern tests of a whole
// port use too. Text of the wrong form is passed over in silence, as P2?H:p1, which names no pin;
// a well-formed test of a port that cannot be read is reported.
TEST_F(Tm3xEncodersTest, LevelTestsAndPortReads)
{
    const Encoder level = &Tm3xGenerator::EncodeLevelJump;
    // A read takes the port as a whole, so M1=P2.1 is no read.
    const Encoder read = &Tm3xGenerator::EncodePortRead;
    const std::string unsupported = "error LU0097: error - unsupported input port \"P4\".";
    ExpectEncodings({
        {Tm37(), level, "TR1?L:p1", Code(5, "TR1@L@P1"), ""},
        {Tm37(), level, "TR6?H:p1", Code(5, "TR6@H@P1"), ""},
        {Tm37(), level, "TR7?H:p1", "", ""},
        {Tm37(), level, "TR0?H:p1", "", ""},
        {Tm37(), level, "P2.1?H:p1", Code(12, "P2.1@H@P1"), ""},
        {Tm37(), level, "P2?H:p1", "", ""},
        {Tm37(), level, "P2.1?M:p1", "", ""},
        {Tm383(), level, "P4.1?H:p1", "", "error LU0097: error - unsupported input port \"P4.1\"."},
        {Tm37(), read, "M1=P2", Code(28, "M1@P2"), ""},
        {Tm37(), read, "M1=P2.1", "", ""},
        {Tm383(), read, "M1=P4", "", unsupported},
        {Tm383(), read, "M1=P2", Code(28, "M1@P2"), ""},
    });
}

// One code serves three settings, told apart by its first letter. FREQ needs a number above zero
// and the unit K; VOL may be left empty; TEMPO may be neither empty nor zero, and 00 counts as
// zero.
TEST_F(Tm3xEncodersTest, SoundSettings)
{
    const Encoder setting = &Tm3xGenerator::EncodeFreqTempoVol;
    ExpectEncodings({
        {Tm37(), setting, "FREQ=1.5K", Code(15, "F@1.5"), ""},
        {Tm37(), setting, "FREQ=0K", "", ""},
        {Tm37(), setting, "FREQ=K", "", ""},
        {Tm37(), setting, "FREQ=15", "", ""},
        {Tm37(), setting, "VOL=", Code(15, "V@"), ""},
        {Tm37(), setting, "VOL=5x", "", ""},
        {Tm37(), setting, "TEMPO=3", Code(15, "T@3"), ""},
        {Tm37(), setting, "TEMPO=", "", ""},
        {Tm37(), setting, "TEMPO=00", "", ""},
        {Tm383(), setting, "TEMPO=120", Code(15, "T@120"), ""},
    });
    // Only the six-pin model sets a tempo.
    ExpectEncodings({{Tm37(), setting, "TEMPO=3", "", ""}}, "TM35_4LU.ASM");
}

TEST_F(Tm3xEncodersTest, OutputStateNames)
{
    Tm3xGenerator& generator = Make(Tm37());
    std::string code;
    // Outside the section the state's code is written in place, so nothing jumps to it and the
    // used mark stays 0.
    EXPECT_EQ(generator.EncodeOutputStateCall(kLine, "OS", code), 4);
    EXPECT_EQ(code, Code(31, "OS"));
    EXPECT_EQ(compiler.GetOutputStateList()[0].used, 0);
    // Inside [OUTPUT_STATES] a state jumps to the other, whose code the
    // background section must hold.
    Context().command.inOutputStates = true;
    EXPECT_EQ(generator.EncodeOutputStateCall(kLine, "OS", code), 4);
    EXPECT_EQ(code, Code(19, "OS"));
    EXPECT_EQ(compiler.GetOutputStateList()[0].used, 1);
    // Names match in exact case, and a miss returns 0.
    EXPECT_EQ(generator.EncodeOutputStateCall(kLine, "os", code), 0);
}

// The pins accepted depend on the model: the six-pin one has four on P2 and two on P3, so P3.1 is
// an input and P3.2 is not. A trailing dot or a second digit spoils a port name, while a trigger
// number may carry a leading zero.
TEST_F(Tm3xEncodersTest, InputNames)
{
    struct Case {
        const GeneratorClass& family;
        const char* codeTemplate;
        const char* name;
        bool input;
    } const cases[] = {
        {Tm37(), "TM37LU.ASM", "P2.3", true},    {Tm37(), "TM37LU.ASM", "P3.1", true},
        {Tm37(), "TM37LU.ASM", "P3.2", false},   {Tm37(), "TM37LU.ASM", "P4", false},
        {Tm37(), "TM35_4LU.ASM", "P3", false},   {Tm37(), "TM35_2LU.ASM", "P2.3", true},
        {Tm380(), "TM38_12X.ASM", "P1.3", true}, {Tm380(), "TM380LU.ASM", "P1", false},
        {Tm380(), "TM380LU.ASM", "P3.3", true},  {Tm380(), "TM38DLU.ASM", "P3", false},
        {Tm383(), "TM383LU.ASM", "P5.0", true},  {Tm383(), "TM383LU.ASM", "P2.4", false},
        {Tm383(), "TM383LU.ASM", "P2.", false},  {Tm383(), "TM383LU.ASM", "P22", false},
        {Tm37(), "TM37LU.ASM", "TR6", true},     {Tm37(), "TM37LU.ASM", "TR06", true},
        {Tm37(), "TM37LU.ASM", "TR7", false},    {Tm37(), "TM37LU.ASM", "TR0", false},
        {Tm37(), "TM37LU.ASM", "TR", false},     {Tm37(), "TM37LU.ASM", "TR100", false},
    };
    for (const Case& c : cases) {
        Tm3xGenerator& generator = Make(c.family, c.codeTemplate);
        // The trigger names are held against this key count: with six keys TR6 is the last.
        generator.CheckKeys(1, 6);
        EXPECT_EQ(generator.IsInputName(c.name), c.input)
            << c.family.className << " " << c.codeTemplate << " " << c.name;
    }
    // No key count, no key.
    EXPECT_FALSE(Make(Tm37()).IsInputName("TR1"));
}

// The leftmost place of a pattern is bit 3, so X010 asks for bit 2, which P3 lacks. Slashes inside
// a pattern are dropped: [1/X/0/D] becomes 1X0D. Each D pin doubles the targets that can be told
// apart, so DDDD serves all 16 allowed. On the TM383 family P4 may be tested with a single target
// but not with a list.
TEST_F(Tm3xEncodersTest, PortTests)
{
    const Encoder test = &Tm3xGenerator::EncodePortJump;
    ExpectEncodings({
        {Tm37(), test, "P3?[XX10]:p1", Code(12, "P3@XX10@" + References(1, "P1")), ""},
        {Tm37(), test, "P3?[X010]:p1", "", "Only bit0 and bit1 are available in P3."},
        {Tm37(), test, "P4?[XX10]:p1", "", ""},
        {Tm37(), test, "P2?[1/X/0/D]:[p1/X]", Code(12, "P2@1X0D@" + Bytes({2}) + "P1@P/@"), ""},
        {Tm37(), test, "P2?[DDDD]:[/p1//p2/]", Code(12, "P2@DDDD@" + Bytes({2}) + "P1@P2@"), ""},
        {Tm37(), test, "P2?[DDDD]:" + Targets(16, "p1"), Code(12, "P2@DDDD@" + References(16, "P1")), ""},
        {Tm37(), test, "P2?[DDDD]:" + Targets(17, "p1"), "", kTooManyTargets},
        {Tm37(), test, "P2?[DDDD]:[]", "", ""},
        {Tm37(), test, "P2?[DDDD]:X", "", ""},
        {Tm37(), test, "P2?[DDDZ]:p1", "", ""},
        {Tm37(), test, "P2.1?[DDDD]:p1", "", ""},
        {Tm383(), test, "P4?[DXXX]:p1", Code(12, "P4@DXXX@" + References(1, "P1")), ""},
        {Tm383(), test, "P4?[DXXX]:[p1/p2]", "", "error LU0097: error - unsupported input port \"P4\"."},
    });
    ExpectEncodings({{Tm37(), test, "P2?[1XXX]:p1", "", "Only bit0 and bit1 are available in P2."}},
                    "TM35_2LU.ASM");
}

// A port takes a number, a pin takes 0 or 1, and a pattern takes four places from bit 3 down. A
// pattern's code begins with %, and the flash mark FV shrinks to V: [XXFV0] gives %XXV0. The
// largest number follows from the pins, 3 for the two of P3.
TEST_F(Tm3xEncodersTest, PortOutputs)
{
    const Encoder output = &Tm3xGenerator::EncodePortOutput;
    const std::string p3Flash = "Only P3 supports flashing with volume.";
    ExpectEncodings({
        {Tm37(), output, "P2=15", Code(20, "P2@15"), ""},
        {Tm37(), output, "P2=#1111B", Code(20, "P2@#1111B"), ""},
        {Tm37(), output, "P2=16", "", "The value should be less than 16."},
        {Tm37(), output, "P3=3", Code(20, "P3@3"), ""},
        {Tm37(), output, "P3=4", "", "Can not write data which is greater than 3 into P3."},
        {Tm37(), output, "P2=1x", "", ""},
        {Tm37(), output, "P2.1=1", Code(20, "P2.1@1"), ""},
        {Tm37(), output, "P2.1=2", "", ""},
        {Tm37(), output, "P3=[X1FV0]", "", "Only bit0 and bit1 are valid for P3."},
        {Tm37(), output, "P3=[XXFV0]", Code(20, "P3@%XXV0"), ""},
        {Tm37(), output, "P2=[X/1/0/X]", Code(20, "P2@%X10X"), ""},
        {Tm37(), output, "P2=[X1FV0]", "", p3Flash},
        {Tm37(), output, "P3=[X1Y0]", "", " Only the 'X','1','0',and 'V' can be used in port setting."},
        {Tm37(), output, "P2=[X10]", "", ""},
        {Tm37(), output, "P2=[X1001]", "", ""},
        {Tm37(), output, "P2=M1", "", ""},
        {Tm380(), output, "P2=16", "", "error LU0088:error - \"16\" exceeds range (0~15)."},
        {Tm380(), output, "P2=[XXFV0]", "", p3Flash},
        {Tm383(), output, "P2.2=1", "", "error LU0087: error - \"P2\" is not an output port."},
        {Tm383(), output, "P3=5", "", "error LU0087: error - \"P3\" is not an output port."},
        {Tm383(), output, "P4.2=1", Code(20, "P4.2@1"), ""},
        {Tm383(), output, "P4=[XXXV]", "", "Only P5 supports flashing with volume."},
        {Tm383(), output, "P5=[XXXV]", Code(20, "P5@%XXXV"), ""},
    });
    // The four-pin models flash on P2; the twelve-pin model has no output P1.
    ExpectEncodings({{Tm37(), output, "P2=[XXX1]", Code(20, "P2@%XXX1"), ""},
                     {Tm37(), output, "P2=[XFVX1]", Code(20, "P2@%XVX1"), ""},
                     {Tm37(), output, "P3=1", "", ""}},
                    "TM35_4LU.ASM");
    ExpectEncodings({{Tm37(), output, "P2=[1XXX]", "", "Only bit0 and bit1 are available in P2."}},
                    "TM35_2LU.ASM");
    // The pin form and the pattern form must both refuse P1, which InputNames accepts as an input
    // of this template.
    ExpectEncodings({{Tm380(), output, "P1.0=1", "", "P1 is not an output port."},
                     {Tm380(), output, "P1=[XXXX]", "", "P1 is not an output port."}},
                    "TM38_12X.ASM");
}

} // namespace
} // namespace lubrik::testing
