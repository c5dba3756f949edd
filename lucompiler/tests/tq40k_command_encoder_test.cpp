// The TQ40K command translator: its own encoders, the fixed and expression
// commands, and the general LU0141.
#include "commands/encoded_command_runner.h"
#include "compiler/generator_choice.h"
#include "lu_test_support.h"
#include "output/text_output.h"
#include "tq40k/tq40k_generator.h"

namespace lubrik::testing {
namespace {

// Compiles a small script once per test so that commands have names to refer to. The base script
// already holds a path, which makes A the second path and B the third; codes therefore name them
// P2 and P3. RAND0=7 sets the limit for RAND0 values, and the wave mark is what lets EFLAG
// commands through.
class Tq40kEncoderTest : public CompilerTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(Compile(kBaseScript + "A:END\nB:END\n{BG}P:END\n"
                                        "[OUTPUT_STATES]\n{LED}O:END\n"
                                        "[FILES]\nV1.WAV\nV2.WAV\n"
                                        "[RANDOM]\nRAND0=7\n"
                                        "[WAVEMARK]\nE1:END"),
                  0)
            << ::testing::PrintToString(Errors());
        // No installation commands: an unknown text gets only the general message.
        Context().commandList.Parse("");
    }

    struct Result {
        std::string code;
        std::vector<std::string> errors;
    };
    // Each call uses a new generator over the same compiler. Effects kept in the compiler or the
    // context, such as a rate set by FREQ= or the extra paths of repeat groups, therefore carry
    // over from one text to the next, and the order of cases can matter.
    Result Encode(const std::string& text, const std::string& device = "TQ40K_12")
    {
        CTQ40K generator(compiler, "TQ40KLU.ASM", device);
        // The compiler's error list keeps growing, so the messages of this text are those behind
        // the old size.
        size_t errorsBefore = Errors().size();
        std::string code;
        int length = generator.EncodeCommand(7, text, code);
        // A length of 0 means the text was not taken; whatever is in the code string then is
        // ignored and the result reports an empty code.
        EXPECT_EQ(static_cast<size_t>(length), length ? code.size() : 0u) << text;
        std::vector<std::string> texts = ErrorTexts();
        return {length ? code : std::string(), {texts.begin() + static_cast<long>(errorsBefore), texts.end()}};
    }

    // A text, the code it must get and the messages it must give.
    struct Case {
        std::string text;
        std::string code;
        std::vector<std::string> errors;
    };
    void ExpectEncodings(std::initializer_list<Case> cases)
    {
        for (const Case& c : cases) {
            Result result = Encode(c.text);
            EXPECT_EQ(result.code, c.code) << c.text;
            EXPECT_EQ(result.errors, c.errors) << c.text;
        }
    }
};

// The general message. It follows a specific one where the encoder reported a problem but the text
// still counts as not taken, as with P1=16; errors such as the one for DELAY(16) stand alone.
std::string Invalid(const std::string& text)
{
    return "error LU0141: Invalid command \"" + text + "\".";
}

// In codes such as DELAY and RAND the second byte is the length of what follows: "15@5@" gives 5,
// "0@7@P3" gives 6. DELAY keeps three decimals, so .1234 becomes 123. Repeat counts are compared
// by value, which is why 0017 is refused like 17. A fault inside a group is reported for the inner
// text: 3*[FOO] names FOO. The repeat(...) form starts its payload with 1 for a joined list and
// with 0 for a single name.
TEST_F(Tq40kEncoderTest, GeneratorEncodersAndTheirErrors)
{
    ExpectEncodings({
        {"IDLE", Bytes({1, 4}) + "IDLE", {}},
        {"A", Bytes({19, 1}) + "A", {}},
        {"X", Bytes({19, 1}) + "X", {}},
        {"DELAY(15.5)", Bytes({6, 5}) + "15@5@", {}},
        {"DELAY(.1234)", Bytes({6, 5}) + "@123@", {}},
        {"DELAY(16)", "", {"error LU0143: n exceeds range(0-15) in command \"delay(n)\"."}},
        {"delay(3)", "", {Invalid("delay(3)")}},
        {"FOO", "", {Invalid("FOO")}},
        {"P1=16", "", {"error LU0088: \"16\" exceeds available range (0~15).", Invalid("P1=16")}},
        {"{LED}O", Bytes({21, 1, 1}), {}},
        {"RAND1?M3:A", Bytes({22, 7}) + "1@M3@P2", {}},
        {"RAND0?7:B", Bytes({22, 6}) + "0@7@P3", {}},
        {"RAND0?9:A", "", {"error LU0142: \"9\" exceeds the range."}},
        {"RAND0:[A//X/B]", Bytes({23, 12}) + "0@" + Bytes({3}) + "P2@P/@P3@", {}},
        {"RAND0:[A/A/A/A/A/A/A/A/A/A/A/A/A/A/A/A/A]", "",
         {"error LU0095:Maximum 17 paths are available in command \"RAND0:[A/A/A/A/A/A/A/A/A/A/A/A/A/A/A/A/A]\"."}},
        {"repeat(A+B)", Bytes({34}) + "1A>,<B", {}},
        {"repeat(V1)", Bytes({34}) + "0V1", {}},
        {"repeat[V1]", "", {"Syntax Error: Repeat format should be 'repeat(Voicename)'", Invalid("repeat[V1]")}},
        {"17*V1.WAV", "", {"error LU0195: n exceeds range(0-16) in n*(commands)."}},
        {"0017*V1.WAV", "", {"error LU0195: n exceeds range(0-16) in n*(commands)."}},
        {"100*V1.WAV", "", {"error LU0195: n exceeds range(0-16) in n*(commands)."}},
        {"3*[2*V1.WAV]", "", {"error LU0144: Duplicated loop declarations."}},
        {"3*[FOO]", "", {Invalid("FOO")}},
        {"PWMIO_EN3", Bytes({37, 1, 3}), {}},
        {"pwmio_dis8", Bytes({38, 1, 8}), {}},
        {"PWMIO_PS(7)", Bytes({40, 1, 7}), {}},
        {"PWMIO2(200)", Bytes({35, 5, 2}) + "200@", {}},
        {"PWMIO2=X7", Bytes({36, 2, 2, 7}), {}},
        {"PWMIO_EN(3)", "",
         {"error LU0137: n exceeds range (1-8) in command PWMIO_EN(n) or current chip dose not support PWMIO "
          "commands.",
          Invalid("PWMIO_EN(3)")}},
        {"PWMIO2(256)", "", {"PWMIOn(duty): The range of duty must be 0~255! ", Invalid("PWMIO2(256)")}},
        {"PWMIO2(1,2)", "", {"error LU0158: Incorrect PWMIOn format.", Invalid("PWMIO2(1,2)")}},
        {"PWMIO2=Y1", "", {"error LU0157: Incorrect PWMIOnX format.", Invalid("PWMIO2=Y1")}},
        {"PWMIO2=X8", "", {"error LU0136: Xi exceeds range(0-7) in command PWMIOn=Xi.", Invalid("PWMIO2=X8")}},
        {"PWXIO", "", {"error LU0132: Incorrect PW format.", Invalid("PWXIO")}},
        {"PWMIO_PS(8)", "",
         {"error LU0139: n exceeds range (0-7) in command PWMIO_PS(n).", Invalid("PWMIO_PS(8)")}},
        {"productiontestmode", Bytes({41, 255}), {}},
    });
}

// The chain offers a text only to the encoders that may take a text of its
// first byte: texts at the edge of each encoder's bytes (the case a keyword
// takes, a byte it refuses, a name that another byte begins) reach the same
// encoder and the same messages.
TEST_F(Tq40kEncoderTest, TheFirstByteOffersATextToTheEncodersThatMayTakeIt)
{
    ExpectEncodings({
        {"rAND0?7:B", Bytes({22, 6}) + "0@7@P3", {}},
        {"Rand0:[A/B]", Bytes({23, 9}) + "0@" + Bytes({2}) + "P2@P3@", {}},
        {"Repeat(V1)", Bytes({34}) + "0V1", {}},
        {"Pwmio_en3", Bytes({37, 1, 3}), {}},
        {"pWXIO", "", {"error LU0132: Incorrect PW format.", Invalid("pWXIO")}},
        {"PRODUCTIONTESTMODE", Bytes({41, 255}), {}},
        {"0*V1.WAV", Bytes({27, 3, 255, 1, 1}) + "0", {}},
        {"9*", "", {Invalid("9*")}},
        {"9", "", {Invalid("9")}},
        {"Delay(1)", "", {Invalid("Delay(1)")}},
        {"dELAY(1)", "", {Invalid("dELAY(1)")}},
        {"end", "", {Invalid("end")}},
        {"ENDS", "", {Invalid("ENDS")}},
        {"stop_o", "", {Invalid("stop_o")}},
        {"STOP_O", Bytes({25, 255}), {}},
        {"tail", "", {Invalid("tail")}},
        {"eflag=1", "", {Invalid("eflag=1")}},
        {"locate_A", "", {Invalid("locate_A")}},
        {"LOCATE_A", Bytes({18, 1}) + "A", {}},
        {"{V1.WAV}", "", {Invalid("{V1.WAV}")}},
        {"{BG}P", Bytes({8, 2}) + "BG", {}},
        {"{LED}P", "", {"error LU0114: Expected command: {LED}o.", Invalid("{LED}P")}},
        {"V1.WAV", Bytes({9, 2, 255, 6}) + "V1.WAV", {}},
        {"V1.WAV:VOL=3", Bytes({13, 12}) + "V1.WAV@" + Bytes({15, 3}) + "V@3", {}},
        {"V1.WAV:vol=3", "", {Invalid("V1.WAV:vol=3")}},
        // State names end before their definitions' ':': a text that holds
        // one is offered to no look-up of them.
        {"IDLE:", "", {Invalid("IDLE:")}},
        {"LED", Bytes({31, 3}) + "LED", {}},
        {"LED:", "", {Invalid("LED:")}},
        // Last: FREQ= sets the rate that the voices after it carry.
        {"freq=8K", "", {Invalid("freq=8K")}},
        {"FREQ=8K", Bytes({15, 3}) + "F@8", {}},
    });
}

// The upper limit of the channel number depends on the device, whose name is matched without
// regard to case. The TQ40168A takes channel 6 and refuses 7, and the TQ40031A refuses even
// channel 1, with the specific message followed by the general one.
TEST_F(Tq40kEncoderTest, PwmChannelsFollowTheDevice)
{
    EXPECT_EQ(Encode("PWMIO6(200)", "tq40168a").code, Bytes({35, 5, 6}) + "200@");
    EXPECT_EQ(Encode("PWMIO7(200)", "TQ40168A").errors,
              (std::vector<std::string>{"error LU0133: n exceeds range (1-8) in PWMIOn or current chip dose not "
                                        "support PWMIO commands.",
                                        Invalid("PWMIO7(200)")}));
    EXPECT_EQ(Encode("PWMIO_EN1", "TQ40031A").errors.size(), 2u);
}

// The group form gets kind 26 and the single voice kind 27. In both, the bytes after 255 are the
// number of the extra path and its count of commands, and the repeat count follows as text: path 1
// with two commands three times, then path 2 with one command sixteen times.
TEST_F(Tq40kEncoderTest, RepeatBodiesBecomeExtraPaths)
{
    const size_t commandsBefore = compiler.GetCommandList().size();
    CTQ40K generator(compiler, "TQ40KLU.ASM", "TQ40K_12");
    std::string code;
    ASSERT_NE(generator.EncodeCommand(3, "3*[V1.WAV/V2.WAV]", code), 0);
    EXPECT_EQ(code, Bytes({26, 3, 255, 1, 2}) + "3");
    ASSERT_NE(generator.EncodeCommand(3, "16*V1.WAV", code), 0);
    EXPECT_EQ(code, Bytes({27, 3, 255, 2, 1}) + "16");

    const CommandList& commands = compiler.GetCommandList();
    // Two commands come from the group and one from the single voice. They are appended to the
    // ordinary command list with an empty text, as no script line of their own stands behind them.
    ASSERT_EQ(commands.size(), commandsBefore + 3);
    EXPECT_EQ(commands[commandsBefore].code, Bytes({9, 2, 255, 6}) + "V1.WAV");
    EXPECT_EQ(commands[commandsBefore + 1].code, Bytes({9, 2, 255, 6}) + "V2.WAV");
    EXPECT_EQ(commands[commandsBefore].text, "");
    const PathList& extra = compiler.GetGeneratedPathList();
    ASSERT_EQ(extra.size(), 2u);
    // Path ranges count from 1 and include both ends. With n commands beforehand the group's body
    // is n+1 to n+2, while the vector indexes used above start at n.
    EXPECT_EQ(std::make_pair(extra[0].first, extra[0].last),
              std::make_pair(static_cast<int>(commandsBefore) + 1, static_cast<int>(commandsBefore) + 2));
    EXPECT_EQ(generator.GetErrorCount(), 0);
}

// The same name has two meanings. Outside an output state it sets the state, kind 31, and leaves
// the used mark alone; inside one it is a jump, kind 19, and marks the state as used.
TEST_F(Tq40kEncoderTest, OutputStateNameInsideAStateIsAJumpThatUsesTheState)
{
    COutputState& state = compiler.GetOutputStateList()[0];
    EXPECT_EQ(Encode("LED").code, Bytes({31, 3}) + "LED");
    EXPECT_EQ(state.used, 0);
    // Stands in for the command pass being inside [OUTPUT_STATES]; it has to be cleared again
    // before other texts are encoded.
    Context().command.inOutputStates = true;
    EXPECT_EQ(Encode("LED").code, Bytes({19, 3}) + "LED");
    Context().command.inOutputStates = false;
    EXPECT_EQ(state.used, 1);
}

// The command pass asks once for a text whose code follows from it: a text
// met again takes that code unless a frequency rate or an output state
// makes its place differ, and a faulty one is reported again.
TEST_F(Tq40kEncoderTest, ATextMetAgainTranslatesAsWhereItStands)
{
    compiler.SetGeneratorFactory(&MakeFamilyGenerator);
    Compile(kBaseScript + "P1:LED V1.WAV DELAY(16) IDLE INIT\nP2:LED FREQ=8K V1.WAV IDLE INIT\n[WAVEMARK]\n"
                          "E1:LED V1.WAV DELAY(16)\n[OUTPUT_STATES]\nLED:END\nSTATE:LED DELAY(1) IDLE INIT\n[FILES]\nV1.WAV");
    const std::string delayError = "error LU0143: n exceeds range(0-15) in command \"delay(n)\".";
    EXPECT_EQ(Errors(), (std::vector<ErrorEntry>{{9, delayError}, {12, delayError}}));
    std::vector<std::string> codes;
    for (const CCommand& command : compiler.GetCommandList())
        codes.emplace_back(command.code);
    const std::string end = Bytes({7, 255});
    const std::string state = Bytes({31, 3}) + "LED";
    const std::string noRate = Bytes({9, 2, 255, 6}) + "V1.WAV";
    const std::string rate8 = Bytes({9, 1, 8, 6}) + "V1.WAV";
    const std::string idle = Bytes({1, 4}) + "IDLE";
    const std::string init = Bytes({19, 4}) + "INIT";
    // Codes follow the order of the script, starting with the END of the base script's path. A
    // faulty command keeps its place with an empty code, so the commands after it do not shift.
    EXPECT_EQ(codes, (std::vector<std::string>{end, state, noRate, "", idle, init, state, Bytes({15, 3}) + "F@8", rate8,
                                               idle, init, state, noRate, "", end, Bytes({19, 3}) + "LED",
                                               Bytes({6, 3}) + "1@@", idle, init}));
}

// A repeat group met again gets a body of its own; it shares the codes of
// the first body only where the pass stands as it stood then: not after
// FREQ=, not in an output state, and a faulty body is reported again.
TEST_F(Tq40kEncoderTest, ARepeatGroupMetAgainTranslatesAsWhereItStands)
{
    compiler.SetGeneratorFactory(&MakeFamilyGenerator);
    Compile(kBaseScript + "P1:2*[LED/V1.WAV] 2*[LED/V1.WAV] 3*V1.WAV 2*[LED/DELAY(1)]\n"
                          "P2:FREQ=8K 2*[LED/V1.WAV] 3*V1.WAV\nP3:2*[DELAY(16)]\nP4:2*[DELAY(16)]\n"
                          "[OUTPUT_STATES]\nLED:END\nSTATE:2*[LED/DELAY(1)]\n[FILES]\nV1.WAV");
    const std::string delayError = "error LU0143: n exceeds range(0-15) in command \"delay(n)\".";
    const std::string stateError = "error LU0065:Sound command and stop command are not supported in [output_states] "
                                   "section.";
    EXPECT_EQ(Errors(), (std::vector<ErrorEntry>{{11, delayError}, {12, delayError}, {15, stateError}}));
    const std::vector<std::string> bodies = GeneratedPathCodes(compiler);
    const std::string state = Bytes({31, 3}) + "LED|";
    const std::string noRate = Bytes({9, 2, 255, 6}) + "V1.WAV|";
    const std::string rate8 = Bytes({9, 1, 8, 6}) + "V1.WAV|";
    const std::string delay = Bytes({6, 3}) + "1@@|";
    // One entry per extra path, with a bar after each command. The groups with DELAY(16) are
    // missing: a faulty body leaves no path behind.
    EXPECT_EQ(bodies, (std::vector<std::string>{state + noRate, state + noRate, noRate, state + delay, state + rate8,
                                                rate8, Bytes({19, 3}) + "LED|" + delay}));
}

// The command is noticed while it is being encoded, so the mode is already on before any code is
// written. The generator counts errors for itself, and only the unknown text raises that count.
TEST_F(Tq40kEncoderTest, ProductionTestModeSetsTheMode)
{
    CTQ40K generator(compiler, "TQ40KLU.ASM", "TQ40K_12");
    std::string code;
    EXPECT_FALSE(generator.TestMode());
    generator.EncodeCommand(1, "ProductionTestMode", code);
    EXPECT_TRUE(generator.TestMode());
    EXPECT_EQ(generator.GetErrorCount(), 0);
    generator.EncodeCommand(1, "NOPE", code);
    EXPECT_EQ(generator.GetErrorCount(), 1);
}

// Fixed and expression commands: the form, or the errors, and the code the
// kind-32 writer makes of the form.
TEST_F(Tq40kEncoderTest, FixedAndExpressionCommands)
{
    // Some literals below are split after \x01. A hex escape takes in every hex digit that
    // follows, so a joined "\x015" or "\x01A" would be a different character.
    struct Case {
        std::string text;
        std::string code;
        std::string asmText;
        std::vector<std::string> errors;
    } const cases[] = {
        {"STOP_V", Bytes({32, 4, 7, 255}), "\tSTOP_V\n", {}},
        {"IRIN_OFF", Bytes({32, 4, 3, 255}), "\tIRin_Off\n", {}},
        {"IROUTH=M5", Bytes({32, 5, 4, 6, 255}), "\tIRoutH\tM5\n", {}},
        {"IROUTX=X7", Bytes({32, 5, 9, 8, 255}), "\tIRoutX\tX7\n", {}},
        {"IROUT=#0FFH", "", "", {"IROUT=# : range must at 254 to 0", Invalid("IROUT=#0FFH")}},
        {"IROUT=#200", Bytes({32, 6, 6, 145, 3, 255}), "\tIRout\t200\n", {}},
        {"TEMPO=100", Bytes({32, 6, 8, 201, 1, 255}), "\tPAGE0\n\tMOV\tA\t#9\n\tMOV\tTEMPO\tA\n", {}},
        {"TEMPO=62", Bytes({32, 6, 8, 125, 1, 255}), "\tPAGE0\n\tMOV\tA\t#15\n\tMOV\tTEMPO\tA\n", {}},
        {"TEMPO=1024", Bytes({32, 6, 8, 1, 17, 255}), "\tPAGE0\n\tMOV\tA\t#1\n\tMOV\tTEMPO\tA\n", {}},
        {"TEMPO=61", "", "", {"TEMPO= : range must at 1024 to 62", Invalid("TEMPO=61")}},
        {"TEMPO=0", "", "", {Invalid("TEMPO=0")}},
        {"TEMPO=", "", "", {Invalid("TEMPO=")}},
        {"IROUTH=M16", "", "", {"error LU0119: \"16\" exceeds range (0-16).", Invalid("IROUTH=M16")}},
        {"DA", "", "", {"error LU0117: Current chip does not support \"DA\".", Invalid("DA")}},
        {"EFLAG=1", Bytes({32, 13, 2, 255}),
         "\tPAGE4\n\tmov\ta\t#0001b\n\tor\ta\tEventFlag\n\tmov\tEventFlag\ta\n\tPAGE0\n", {}},
        {"EFLAG=0", Bytes({32, 13, 1, 255}),
         "\tPAGE4\n\tmov\ta\t#1110b\n\tand\ta\tEventFlag\n\tmov\tEventFlag\ta\n\tPAGE0\n", {}},
        {"M1=M2+5", Bytes({32, 3, 1, 29}) + "M1\x01M2\x01" "5\x01" + Bytes({0}), "\tMi_Mj+data\tM1,M2,5\n", {}},
        {"M1=M2+#5", Bytes({32, 3, 1, 30}) + "M1\x01M2\x01" "5\x01" + Bytes({0}), "\tMi_Mj+data\tM1,M2,5\n", {}},
        {"M1=M2+16", "", "", {Invalid("M1=M2+16")}},
        {".INV.M3", Bytes({32, 3, 1, 10}) + "M3\x01" + Bytes({0}), "\t_INV_Mi\tM3\n", {}},
        {".INV.M3(2)", Bytes({32, 3, 1, 11}) + "M3\x01" "2\x01" + Bytes({0}), "\t_INV_Mi@n\tM3,Bit2\n", {}},
        {"M1=M2.AND.M3", Bytes({32, 3, 1, 31}) + "M1\x01M2\x01M3\x01" + Bytes({0}), "\tMi_Mj_AND_Mk\tM1,M2,M3\n", {}},
        {"M1=M2&M3", Bytes({32, 3, 1, 31}) + "M1\x01M2\x01M3\x01" + Bytes({0}), "\tMi_Mj_AND_Mk\tM1,M2,M3\n", {}},
        {"X2.H=#12", Bytes({32, 3, 1, 60}) + "X2\x01H\x01" "12\x01" + Bytes({0}), "\tXi.H_data\tX2,12\n", {}},
        {"X2.H=20", "", "",
         {"error LU0156: Data \"20\" exceeds range (0-15) in command Xi.L/H=data.", Invalid("X2.H=20")}},
        {"X1(7)=0", Bytes({32, 3, 1, 57}) + "X1\x01" "7\x01" "0\x01" + Bytes({0}), "\tXi@n_0\tX1,Bit7\n", {}},
        {"X1(8)=0", "", "", {"error LU0155: n exceeds range(0-7) in Xi (n).", Invalid("X1(8)=0")}},
        {"M1(2)=1", Bytes({32, 3, 1, 13}) + "M1\x01" "2\x01" "1\x01" + Bytes({0}), "\tMi@n_1\tM1,Bit2\n", {}},
        {"M1(5)=1", "", "", {"error LU0151: \"5\" exceeds pin-range.", Invalid("M1(5)=1")}},
        {"M1(2)=3", "", "", {"error LU0152: Expected states for a pin: \"0 or 1\".", Invalid("M1(2)=3")}},
        {"M1(2)?0:A", Bytes({32, 3, 1, 17}) + "M1\x01" "2\x01" "0\x01" "A\x01" + Bytes({0}),
         "\tMi@n_0_Label\tM1,Bit2,@@_A\n", {}},
        {"M1<=M2?:A", Bytes({32, 3, 1, 41}) + "M1\x01M2\x01" "A\x01" + Bytes({0}),
         "\tMi_SE_Mj_Label\t\tM1,M2,@@_A\n", {}},
        {"M1=RAND1", Bytes({32, 3, 1, 8}) + "M1\x01RAND1\x01" + Bytes({0}), "\tMi_Randn\tM1,RAND1\n", {}},
        {"PLAY?:B", Bytes({32, 3, 1, 103}) + "PLAY\x01" "B\x01" + Bytes({0}), "\tPlay?_Label\t@@_B\n", {}},
        {"VOL++", Bytes({32, 3, 1, 1}) + "VOL\x01" + Bytes({0}), "\tIncVol\n", {}},
        {"VOL=M3", Bytes({32, 3, 1, 3}) + "VOL\x01M3\x01" + Bytes({0}), "\tVol_M M3\n", {}},
        {"VOL=8", "", "", {"error LU0154: Vol value exceeds range (0-7).", Invalid("VOL=8")}},
        {"VOL=M16", "", "", {"VOL must between: M0~M15", Invalid("VOL=M16")}},
        {"P1+P2=X3", Bytes({32, 3, 1, 100}) + "P1\x01P2\x01X3\x01" + Bytes({0}), "\tPm+Pn_Xi\tP1,P2,X3\n", {}},
        {"P1+P2=200", Bytes({32, 3, 1, 101}) + "P1\x01P2\x01" "200\x01" + Bytes({0}),
         "\tPm+Pn_data\tP1,P2,200\n", {}},
        {"M1=P0", "", "", {"error LU0079: Unsupported port P0.", Invalid("M1=P0")}},
        {"TR1?H:A", Bytes({32, 3, 8, 1, 2, 1}) + "A", "", {}},
        {"TR5?H:A", "", "", {Invalid("TR5?H:A")}},
        {"TR1?X:A", "", "",
         {"error LU0145: Incorrect format: expect \"TRn?H/L:PathName\".", Invalid("TR1?X:A")}},
        {"TR1?L:NONE", "", "", {"error LU0146: Undefined path \"NONE\".", Invalid("TR1?L:NONE")}},
        {"TR1?L:BG", "", "",
         {"error LU0147: Path name \"BG\" cannot be background path in \"TRn?H/L:PathName\".",
          Invalid("TR1?L:BG")}},
        {"M1:[A/X]", Bytes({32, 3, 7, 1}) + "M1\x01" "0#A\x01" "1#X\x01", "\tSWITCH_Mi\tM1,@@_A,@@SCANKEY1\n", {}},
        {"M1:[A/NONE]", "", "", {"error LU0082: Undefined pathname \"NONE\".", Invalid("M1:[A/NONE]")}},
        {"=M1", "", "", {Invalid("=M1")}},
    };
    for (const Case& c : cases) {
        Result result = Encode(c.text);
        EXPECT_EQ(result.code, c.code) << c.text;
        EXPECT_EQ(result.errors, c.errors) << c.text;
        // Refused texts have nothing to run. A case with a code but no assembly text, such as
        // TR1?H:A, is checked for its code only.
        if (c.code.empty() || c.asmText.empty())
            continue;
        StringOutput out;
        // Running a switch command sets this flag; clearing it each time keeps the cases
        // independent of their order.
        Context().command.switchCommandWritten = false;
        RunEncodedCommand(result.code, out);
        EXPECT_EQ(out.Text(), c.asmText) << c.text;
    }
}

// The page of the event flag follows the pin count: PAGE5 with 16 and 24 pins, against PAGE4 in
// the table above. Sub-codes without a form write nothing. 104, for instance, is one past the form
// used for PLAY?:B.
TEST_F(Tq40kEncoderTest, Kind32WriterDetails)
{
    struct Case {
        int pins;
        std::string code;
        std::string asmText;
    } const cases[] = {
        {16, Bytes({32, 13, 2, 255}), "\tPAGE5\n\tmov\ta\t#0001b\n\tor\ta\tEventFlag\n\tmov\tEventFlag\ta\n\tPAGE0\n"},
        {24, Bytes({32, 13, 1, 255}), "\tPAGE5\n\tmov\ta\t#1110b\n\tand\ta\tEventFlag\n\tmov\tEventFlag\ta\n\tPAGE0\n"},
        {12, Bytes({32, 9, 1, 255}), ""},
        {12, Bytes({32, 3, 9}), ""},
        {12, Bytes({32, 4, 10, 255}), ""},
        {12, Bytes({32, 3, 1, 104}), ""},
    };
    // The model belongs to the shared context, so the count is put back after the loop.
    const int pins = Context().model.ioPinCount;
    for (const Case& c : cases) {
        Context().model.ioPinCount = c.pins;
        // Starts from a known page to show that the writer forgets it. Afterwards it is -1, even
        // for codes that write no text, so later output cannot rely on a page selected earlier.
        Context().currentPage = 2;
        StringOutput out;
        RunEncodedCommand(c.code, out);
        EXPECT_EQ(out.Text(), c.asmText);
        EXPECT_EQ(Context().currentPage, -1);
    }
    Context().model.ioPinCount = pins;

    StringOutput tempo;
    RunEncodedCommand(Bytes({32, 6, 8, 201, 1, 255}), tempo);
    // TEMPO is the exception: it selects PAGE0 itself and records that page, so what follows may
    // build on it.
    EXPECT_EQ(Context().currentPage, 0);
    Context().command.switchCommandWritten = false;
    RunEncodedCommand(Bytes({32, 3, 7, 1}) + "M1\x01" "0#A\x01", tempo);
    // The switch leaves a mark in the context that it was written, which is why the other runs
    // clear the flag first.
    EXPECT_TRUE(Context().command.switchCommandWritten);
}

TEST_F(Tq40kEncoderTest, EventFlagNeedsAWaveMark)
{
    // Removes the mark that SetUp declared; with it in place the same command is accepted.
    compiler.GetWaveMarkList().clear();
    EXPECT_EQ(Encode("EFLAG=1").errors,
              (std::vector<std::string>{"error LU0083: Expect event definition in [wavemark] section before setting eflag.",
                                        Invalid("EFLAG=1")}));
}

// With the model's usual pin count DA is refused with LU0117, as in the table of fixed commands.
// Raising the count to 16 is enough to have it accepted for the same device name.
TEST_F(Tq40kEncoderTest, DaNeedsASixteenPinTemplateOrItsModel)
{
    const int pins = Context().model.ioPinCount;
    Context().model.ioPinCount = 16;
    EXPECT_EQ(Encode("DA").code, Bytes({32, 4, 1, 255}));
    Context().model.ioPinCount = pins;
}

} // namespace
} // namespace lubrik::testing
