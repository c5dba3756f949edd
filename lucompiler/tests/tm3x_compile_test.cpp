// The voice families through the compile driver: the device's CPU_TYPE
// chooses their generator, which checks and writes the script.
#include "compiler/generator_choice.h"
#include "lu_test_support.h"
#include "platform/paths.h"

#include <sstream>

namespace lubrik::testing {
namespace {

class Tm3xCompileTest : public CompilerTest {
protected:
    Tm3xCompileTest() : programFolder_(platform::ProgramFolder())
    {
        compiler.SetGeneratorFactory(&MakeFamilyGenerator);
        platform::SetProgramFolder(scratch.Path());
        WriteFile(scratch / "DEVICES.INI", "[INI]\nVERSION=1\n"
                                           "[TM37S]\nCPU_TYPE=TM37\nLUMO_CODE=TM37LU.ASM\n"
                                           "[TM380S]\nCPU_TYPE=tm380\nLUMO_CODE=TM380LU.ASM\n"
                                           "[TM383S]\nCPU_TYPE=TM383\nLUMO_CODE=TM383LU.ASM\n"
                                           "[TQS]\nCPU_TYPE=TQ40K\nLUMO_CODE=TQ40KLU_8.ASM\n");
        for (const char* codeTemplate : {"TM37LU.ASM", "TM380LU.ASM", "TM383LU.ASM", "TQ40KLU_8.ASM"})
            WriteFile(scratch / codeTemplate, "; core");
    }
    ~Tm3xCompileTest() override { platform::SetProgramFolder(programFolder_); }

    int CompileFor(const std::string& device, const std::string& body)
    {
        Context().currentCompiler = &compiler;
        return compiler.Compile("[DEVICE]\n" + device + "\n" + body, scratch / "OUT.ASM", scratch / "OUT.LOG",
                                scratch / "DEVICES.INI");
    }
    std::string Asm() const { return ReadFile(scratch / "OUT.ASM"); }

    static std::string Crlf(std::string text)
    {
        std::string lines;
        for (char c : text)
            lines += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return lines;
    }

private:
    std::filesystem::path programFolder_;
};

const std::string kSmallScript = "[KEY]\nDIRECT=1\n[INPUT_STATES]\nIDLE:X\n[PATHS]\nINIT:M1=5 END\n";

TEST_F(Tm3xCompileTest, TheCpuTypeChoosesTheGenerator)
{
    ASSERT_EQ(CompileFor("TM37S", kSmallScript), 0) << ::testing::PrintToString(Errors());
    const std::string text = Asm();
    ASSERT_EQ(text.substr(0, 6), "TM37S\r");
    const size_t core = text.find("; core\r\n");
    ASSERT_NE(core, std::string::npos);
    EXPECT_LT(text.find("PROGRAM\r\n"), core);
    std::string triggers;
    for (int n = 1; n <= 8; ++n)
        for (const char* edge : {"R", "F"})
            triggers += "@@TR" + std::to_string(n) + edge + "\tEQU\t@@SCANKEY1\n";
    EXPECT_EQ(text.substr(core + 10), Crlf("IDLE1\tEQU\t#0000B\n" + triggers +
                                           "@@_INIT:\n\tPAGE1\n\tMOV\tA\t#0101B\n\tMOV\tM1\tA\n\tJMP\t@@SCANKEY1\n"
                                           "@@CHKBGROUND:\n\tJMP\t@@CHKBGROUND_BACK\n"));

    // TM383 writes the wave-mark handlers after the paths; TQ40K keeps its generator.
    ASSERT_EQ(CompileFor("TM383S", kSmallScript), 0) << ::testing::PrintToString(Errors());
    std::string marks;
    for (int n = 1; n <= 15; ++n)
        marks += "@@e" + std::to_string(n) + "\tEQU\t@@SCANKEY1\n";
    EXPECT_TRUE(Asm().ends_with(Crlf("@@CHKBGROUND:\n\tJMP\t@@CHKBGROUND_BACK\n" + marks)));
    ASSERT_EQ(CompileFor("TQS", "[KEY]\nDIRECT=1\n[INPUT_STATES]\nIDLE:X\n[PATHS]\nINIT:END\n"), 0)
        << ::testing::PrintToString(Errors());
    EXPECT_NE(Asm().find("@@_4MS\tEQU\t@@SCANKEY1\r\n"), std::string::npos);
}

TEST_F(Tm3xCompileTest, ErrorsStopBeforeAnyCode)
{
    WriteFile(scratch / "OUT.ASM", "old");
    EXPECT_EQ(CompileFor("TM37S", "[KEY]\nDIRECT=7\n[INPUT_STATES]\nIDLE:X\n[PATHS]\nINIT:END\n"), 1);
    EXPECT_EQ(Errors(), (std::vector<ErrorEntry>{{0, "The no. of direct triggers must be less than 6."}}));
    EXPECT_EQ(CompileFor("TM37S", "[KEY]\nDIRECT=1\n[RANDOM]\nRAND2=3\n[INPUT_STATES]\nIDLE:X\n[PATHS]\nINIT:END\n"),
              1);
    EXPECT_EQ(Errors(), (std::vector<ErrorEntry>{{0, "Only Rand0 and Rand1 are available."}}));
    EXPECT_EQ(CompileFor("TM37S", "[KEY]\nDIRECT=1\n[INPUT_STATES]\nIDLE:X\n[PATHS]\nMAIN:END\n"), 1);
    EXPECT_EQ(Errors(), (std::vector<ErrorEntry>{{0, "error LU0122: error - expected init label name."}}));
    EXPECT_EQ(ReadFile(scratch / "OUT.ASM"), "old");
}

TEST_F(Tm3xCompileTest, ScriptErrorsOfTheFamilies)
{
    const std::string files = "[FILES]\nA.wav\nB.wav\n";
    EXPECT_EQ(CompileFor("TM37S", kSmallScript + "P:#3 END\n" + files), 1);
    EXPECT_EQ(Errors(), (std::vector<ErrorEntry>{{0, "error LU0006: error - incorrect index in \"#3\"."}}));
    EXPECT_EQ(CompileFor("TM380S", kSmallScript + "P:A.wav@1 END\n" + files), 2);
    EXPECT_EQ(ErrorTexts()[0], "Syntax : Wave@Num : only TM35A support.");
    EXPECT_EQ(CompileFor("TM383S", kSmallScript + "P:LOCATE_A END\nQ:LOCATE_A END\n"), 1);
    EXPECT_EQ(Errors(), (std::vector<ErrorEntry>{{10, "The label name A is re-declared."}}));
}

// A tempo of 0 would never play on: every family refuses it, alone and as
// a voice's option.
TEST_F(Tm3xCompileTest, AZeroTempoIsNoCommand)
{
    const std::string paths = "P:TEMPO=0 END\nQ:A.wav:TEMPO=0 END\nR:TEMPO=5 A.wav:TEMPO=5 END\n[FILES]\nA.wav\n";
    for (const char* device : {"TM37S", "TM380S", "TM383S"}) {
        SCOPED_TRACE(device);
        EXPECT_EQ(CompileFor(device, kSmallScript + paths), 2);
        EXPECT_EQ(Errors(), (std::vector<ErrorEntry>{{9, "error LU0141: invalid command \"TEMPO=0\"."},
                                                     {10, "error LU0141: invalid command \"A.WAV:TEMPO=0\"."}}));
    }
}

// A text met again takes the code of its first translation only where the
// pass stands as it stood then: an output state's name is a jump inside an
// output state, a faulty command is reported again, and a background state
// keeps the event number of its first start.
TEST_F(Tm3xCompileTest, ATextMetAgainTranslatesAsWhereItStands)
{
    const std::string paths = "P:LED DELAY(16) {BLINK}O #3 M1=5\nQ:LED DELAY(16) {BLINK}O #3 M1=5 LED\n"
                              "[OUTPUT_STATES]\nLED:P2=1\n{BLINK}O:LED P2=1 {BLINK}O\n[FILES]\nA.wav\n";
    EXPECT_EQ(CompileFor("TM380S", kSmallScript + paths), 4);
    const std::string delayError = "error LU0143: error - delay time n in \"delay(n)\" exceeds 16 second.";
    const std::string indexError = "error LU0006: error - incorrect index in \"#3\".";
    EXPECT_EQ(Errors(), (std::vector<ErrorEntry>{{9, delayError}, {0, indexError}, {10, delayError}, {0, indexError}}));
    std::vector<std::string> codes;
    for (const CCommand& command : compiler.GetCommandList())
        codes.emplace_back(command.code);
    const std::string set = Bytes({3, 6}) + "M1@5@@";
    const std::string state = Bytes({31, 3}) + "LED";
    const std::string blink = Bytes({21, 1, 1});
    const std::string port = Bytes({20, 4}) + "P2@1";
    EXPECT_EQ(codes, (std::vector<std::string>{set, Bytes({7, 255}), state, "", blink, "", set, state, "", blink, "",
                                               set, state, port, Bytes({19, 3}) + "LED", port, blink}));
    EXPECT_EQ(compiler.GetNamedValueList().size(), 1u);
}

// A repeat group met again gets a body of its own; it shares the codes of
// the first body only where the pass stands as it stood then: not in an
// output state, and a faulty body is reported again.
TEST_F(Tm3xCompileTest, ARepeatGroupMetAgainTranslatesAsWhereItStands)
{
    const std::string paths = "P:2*[LED/M1=5] 2*[LED/M1=5] 3*A.wav 2*[DELAY(16)]\nQ:3*A.wav 2*[DELAY(16)]\n"
                              "[OUTPUT_STATES]\nLED:P2=1\nSTATE:2*[LED/M1=5]\n[FILES]\nA.wav\n";
    EXPECT_EQ(CompileFor("TM380S", kSmallScript + paths), 3);
    const std::string delayError = "error LU0143: error - delay time n in \"delay(n)\" exceeds 16 second.";
    EXPECT_EQ(Errors(),
              (std::vector<ErrorEntry>{
                  {9, delayError},
                  {10, delayError},
                  {13, "error LU0065: syntax error - sound command is unsupported in [output_states] section."}}));
    const std::vector<std::string> bodies = GeneratedPathCodes(compiler);
    const std::string set = Bytes({3, 6}) + "M1@5@@|";
    const std::string voice = Bytes({9, 5}) + "A.WAV|";
    EXPECT_EQ(bodies, (std::vector<std::string>{Bytes({31, 3}) + "LED|" + set, Bytes({31, 3}) + "LED|" + set, voice,
                                                voice, Bytes({19, 3}) + "LED|" + set}));
}

// A path command whose target is an output state jumps to the state's code,
// which the background section then holds once, with its closing jump;
// states that no written code jumps to stay out.
TEST_F(Tm3xCompileTest, OutputStatesThatCodeJumpsToAreWrittenOnce)
{
    const std::string on = "@@_ON:\r\n\tPAGE2\r\n\tMOV\tP4_GO1\t#0001B\r\n\tMOV\tP4_GO2\t#1110B\r\n"
                           "\tJMP\t@@SCANKEY1\r\n";
    const std::string off = "@@_OFF:\r\n\tPAGE3\t\r\n\tMOV\tA\tM1\r\n\tCAJE\t#0001B\t@@_ON\r\n"
                            "\tJMP\t@@SCANKEY1\r\n";
    auto count = [](const std::string& text, const std::string& block) {
        int found = 0;
        for (size_t at = text.find(block); at != std::string::npos; at = text.find(block, at + 1))
            ++found;
        return found;
    };
    const struct {
        const char* command;
        int onBlocks;
        int offBlocks;
    } cases[] = {
        {"M1?1:ON", 1, 0},
        {"RAND0?1:ON", 1, 0},
        {"TR1?H:ON", 1, 0},
        {"P2.1?H:ON", 1, 0},
        {"M2:[ON/A]", 1, 0},
        {"RAND0:[A/ON]", 1, 0},
        {"P2?[DDXX]:[A/ON]", 1, 0},
        {"M1?1:OFF", 1, 1},           // OFF goes on to ON
        {"P2?[XXXD]:[A/A/ON]", 0, 0}, // one pin tells only two targets apart
        {"ON", 0, 0},                 // the state's code in place
        {"M1=1", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_EQ(CompileFor("TM383S", "[KEY]\nDIRECT=2\n[RANDOM]\nRAND0=3\n[INPUT_STATES]\nIDLE:A A\n"
                                       "[OUTPUT_STATES]\nON:P4.0=1\nOFF:M1?1:ON\n[PATHS]\nINIT:IDLE END\nA:" +
                                           std::string(c.command) + " END\n"),
                  0)
            << ::testing::PrintToString(Errors());
        const std::string text = Asm();
        const size_t background = text.find("@@_INIT:");
        EXPECT_EQ(count(text, "\n@@_ON:"), c.onBlocks);
        EXPECT_EQ(count(text, "\n@@_OFF:"), c.offBlocks);
        if (c.onBlocks != 0) {
            EXPECT_GT(text.find(on), background);
        }
        if (c.offBlocks != 0) {
            EXPECT_GT(text.find(off), background);
        }
    }

    // A wave mark's handler is written after the background section: the
    // state it jumps to follows it.
    ASSERT_EQ(CompileFor("TM383S", "[KEY]\nDIRECT=2\n[INPUT_STATES]\nIDLE:A A\n[OUTPUT_STATES]\nON:P4.0=1\n"
                                   "[WAVEMARK]\nE1:M1?1:ON\n[PATHS]\nINIT:IDLE END\nA:END\n"),
              0)
        << ::testing::PrintToString(Errors());
    const std::string text = Asm();
    EXPECT_EQ(count(text, "\n@@_ON:"), 1);
    EXPECT_GT(text.find(on), text.find("\tCAJE\t#0001B\t@@_ON\r\n", text.find("@@E1:")));
}

TEST_F(Tm3xCompileTest, MixedKeysOfTheFamilyWithThem)
{
    ASSERT_EQ(CompileFor("TM383S", "[KEY]\nMIXEDKEY=1\nSCAN=5\nDIRECT=2\n[INPUT_STATES]\nIDLE:X X X X X X X\n"
                                   "[PATHS]\nINIT:TR7?H:INIT END\n"),
              0)
        << ::testing::PrintToString(Errors());
    EXPECT_NE(Asm().find("@_key_type_@\tEQU\t#1\r\nMRXB\tEQU\t#0011B\r\nMRX\tEQU\t#1100B\r\nKeyP2\tEQU\t#0011B\r\n"),
              std::string::npos);

    // The direct keys follow the five scanned ones: their triggers lead to
    // the paths that the input state gives them.
    ASSERT_EQ(CompileFor("TM383S", "[KEY]\nMIXEDKEY=1\nSCAN=5\nDIRECT=2\n[INPUT_STATES]\nIDLE:X X X X A X B\n"
                                   "[PATHS]\nINIT:END\nA:END\nB:END\n"),
              0)
        << ::testing::PrintToString(Errors());
    const std::string dispatch = Asm();
    for (const char* expected : {"@@TR6R\tEQU\t@@SCANKEY1\r\n", "@@TR5R_0:\r\n\tMOV\tA\tTrigState2\r\n\tCAJE\t#0000B\t@@_A\r\n",
                                 "@@TR7R_0:\r\n\tMOV\tA\tTrigState2\r\n\tCAJE\t#0000B\t@@_B\r\n",
                                 "@@TR7F\tEQU\t@@SCANKEY1\r\n@@TR8R\tEQU\t@@SCANKEY1\r\n"})
        EXPECT_NE(dispatch.find(expected), std::string::npos) << expected;
}

// The .DBG of a voice-family build names the .ASM line on which the code of
// each command begins, also for a state's body written in place and for
// the background section written aside; the debugger's lists are those of
// this compile, not of the one before.
TEST_F(Tm3xCompileTest, TheDebugDescriptionLeadsToTheCodeOfEachCommand)
{
    ASSERT_EQ(CompileFor("TQS", "[KEY]\nDIRECT=1\n[INPUT_STATES]\nIDLE:X\n[ASM]\nASM_A:\n\tNOP\nEND_A\n"
                                "[PATHS]\nINIT:A END\n"),
              0)
        << ::testing::PrintToString(Errors());
    ASSERT_EQ(CompileFor("TM37S", "[KEY]\nDIRECT=1\n[INPUT_STATES]\nIDLE:X\n"
                                  "[OUTPUT_STATES]\nLAMP:P2.0=1\n{BLINK}O:P2.1=1\n"
                                  "[PATHS]\nINIT:M1=5 LAMP {BLINK}O END\n"),
              0)
        << ::testing::PrintToString(Errors());
    std::vector<std::string> asmLines{""};
    std::istringstream asmText(Asm());
    for (std::string line; std::getline(asmText, line);)
        asmLines.push_back(line.substr(0, line.find('\r')));
    auto lineOf = [&](const std::string& text, size_t from = 0) {
        for (size_t n = from; n < asmLines.size(); ++n)
            if (asmLines[n] == text)
                return n;
        return size_t{0};
    };
    const size_t init = lineOf("@@_INIT:");
    ASSERT_NE(init, 0u);
    const size_t blink = lineOf("@@_BLINK:", init);
    ASSERT_NE(blink, 0u);
    // Script lines 8 and 9 hold the states, line 11 the path.
    const std::string expected = "[COMMAND]\r\n"
                                 "8,\t6,\t12,\t" + std::to_string(init + 4) + ",\r\n"
                                 "9,\t10,\t16,\t" + std::to_string(blink + 1) + ",\r\n"
                                 "11,\t6,\t10,\t" + std::to_string(init + 1) + ",\t11,\t15,\t" +
                                 std::to_string(init + 4) + ",\t\t16,\t24,\t" + std::to_string(init + 7) +
                                 ",\t\t25,\t28,\t" + std::to_string(init + 9) + ",\t\r\n";
    const std::string dbg = ReadFile(scratch / "OUT.DBG");
    EXPECT_NE(dbg.find(expected), std::string::npos) << dbg;
    EXPECT_NE(dbg.find("[StepIntoEntry]//Entry Points\r\n\r\n[SpecialCmd]//special cmd\r\n\r\n"), std::string::npos)
        << dbg;
}

} // namespace
} // namespace lubrik::testing
