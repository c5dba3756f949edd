// The path code with its .ASM line bookkeeping, the background section, the
// wave-mark handlers and the .DBG description.
#include "lu_test_support.h"
#include "output/text_output.h"
#include "pathcode/debug_info.h"
#include "pathcode/path_code.h"
#include "tq40k/tq40k_generator.h"

#include "platform/paths.h"

#include <map>
#include <memory>

namespace lubrik::testing {
namespace {

// The compile's own generator encodes the commands; the test then writes
// their code piece by piece.
class EncodingTq40k : public CTQ40K {
public:
    using CTQ40K::CTQ40K;
    // Returns 0 without writing anything, so Compile succeeds with the commands already encoded
    // and the output untouched. The tests can then call one emitter at a time and compare exactly
    // what it wrote.
    int Generate() override { return 0; }
};

// Fixture that compiles a script, sends the generator's output to a string and lets a test run
// single emitters on the result. The compiler's lists, the context and the generator are shared
// between these steps, so CompileScript has to come before any emitter or DebugInfo call.
class PathCodeTest : public CompilerTest {
protected:
    // The factory must be set before Compile, which creates the generator through it. The context
    // pointer and the output are set afterwards, because the emitters called later write through
    // them. It returns void because ASSERT_EQ needs that.
    void CompileScript(const std::string& script)
    {
        compiler.SetGeneratorFactory([](CCompiler& owner, const std::string& lumoCode, const std::string& device) {
            return std::make_unique<EncodingTq40k>(owner, lumoCode, device);
        });
        ASSERT_EQ(Compile(script), 0) << ::testing::PrintToString(Errors());
        Context().commandList.Parse(""); // no installation commands
        // The cast holds because the factory above makes an EncodingTq40k, which derives from
        // CTQ40K. The fixture keeps a plain pointer for its own use and does not delete it.
        generator = static_cast<CTQ40K*>(compiler.Generator());
        Context().generatorInterface = generator;
        generator->SetOutput(asmText, "");
    }
    // This body runs before the members and the base class are destroyed, so the compiler still
    // exists for FreeLists. The context outlives this object's strings, hence its pointers to the
    // generator and the debug stream are reset here.
    ~PathCodeTest() override
    {
        compiler.FreeLists();
        Context().generatorInterface = nullptr;
        Context().dbgStream = nullptr;
    }

    // Collects one .DBG description as a string. The stream is local, so the context must let go
    // of it before the function returns. A call also empties the step-into and special command
    // lists, so a second call describes the same commands without those entries.
    std::string DebugInfo()
    {
        StringOutput dbg;
        Context().dbgStream = &dbg;
        WriteDebugInfo();
        Context().dbgStream = nullptr;
        return dbg.Text();
    }

    StringOutput asmText;
    CTQ40K* generator = nullptr;
};

// Ten targets fill one line of a switch. Tests append "/A/B" to reach twelve, which forces a
// backslash after the tenth and puts the last two on a continuation line.
const std::string kTenTargets = "A/B/A/B/A/B/A/B/A/B";

TEST_F(PathCodeTest, PathsRecordTheAsmLineOfEveryCommand)
{
    CompileScript(kBaseScript + "A:STOP TEMPO=100 BEEP\nB:LOCATE_L1 M1:[" + kTenTargets + "/A/B]\nD:A\n"
                                "[ASM]\nASM_BEEP\nNOP\nEND_BEEP\n");
    generator->AsmOut() << "; two lines\n; before the paths\n";
    EmitPathCode();
    EXPECT_EQ(asmText.Text(), "; two lines\n; before the paths\n"
                              "@@_INIT:\n"                                             // 3
                              "\tJMP\t@@SCANKEY1\n"                                    // 4 END
                              "@@_A:\n"                                                // 5
                              "\tSTOP_all\n"                                           // 6
                              "\tPAGE0\n\tMOV\tA\t#9\n\tMOV\tTEMPO\tA\n"               // 7
                              "\tASM\t@@_BEEP,#0001B\n"                                // 10
                              "\tJMP\t@@SCANKEY1\n"                                    // 11
                              "@@_B:\n"                                                // 12
                              "@@_L1:\n"                                               // 13
                              "\tSWITCH_Mi\tM1,@@_A,@@_B,@@_A,@@_B,@@_A,@@_B,@@_A,@@_B,@@_A,@@_B,\\\n" // 14
                              "@@_A,@@_B\n"
                              "\tJMP\t@@SCANKEY1\n"                                    // 16
                              "@@_D:\n"                                                // 17
                              "\tJMP\t@@_A\n"                                          // 18
                              "@@CHKBGROUND:\n"
                              "\tJMP\t@@CHKBGROUND_BACK\n");

    std::vector<int> asmLines;
    for (const CCommand& command : compiler.GetCommandList())
        asmLines.push_back(command.asmLine);
    // The switch continues its line: its code is counted from the next one.
    EXPECT_EQ(asmLines, (std::vector<int>{4, 6, 7, 10, 13, 15, 18}));
    EXPECT_EQ(StepIntoLines(), std::vector<uint32_t>{10});
    EXPECT_EQ(SpecialCmdLines(), (std::vector<uint32_t>{6, 7}));
    // Both background markers must be down again once the paths are written, since the wording of
    // some commands depends on being in a background path.
    EXPECT_EQ(Context().backgroundPathActive, 0);
    EXPECT_EQ(Context().backgroundCodeActive, 0);
}

// Commands met again are written as they were the first time, on the lines
// they land on now, with what their writing noted: the continued line of a
// switch, a macro call's step-into line, a STOP's special line.
TEST_F(PathCodeTest, CommandsMetAgainRecordTheirOwnLines)
{
    // Three paths hold the same three commands, so B and C repeat code already met in A. The lines
    // noted for A must not be reused for them.
    CompileScript(kBaseScript + "A:STOP M1:[" + kTenTargets + "/A/B] BEEP\nB:STOP M1:[" + kTenTargets +
                  "/A/B] BEEP\nC:STOP M1:[" + kTenTargets + "/A/B] BEEP\n[ASM]\nASM_BEEP\nNOP\nEND_BEEP\n");
    EmitPathCode();
    std::string expected = "@@_INIT:\n\tJMP\t@@SCANKEY1\n";
    for (const char* path : {"A", "B", "C"})
        expected += std::string("@@_") + path + ":\n\tSTOP_all\n" +
                    "\tSWITCH_Mi\tM1,@@_A,@@_B,@@_A,@@_B,@@_A,@@_B,@@_A,@@_B,@@_A,@@_B,\\\n@@_A,@@_B\n" +
                    "\tASM\t@@_BEEP,#0001B\n\tJMP\t@@SCANKEY1\n";
    EXPECT_EQ(asmText.Text(), expected + "@@CHKBGROUND:\n\tJMP\t@@CHKBGROUND_BACK\n");

    std::vector<int> asmLines;
    for (const CCommand& command : compiler.GetCommandList())
        asmLines.push_back(command.asmLine);
    // A path takes six lines here: its label, STOP, two for the switch, the macro call and the
    // closing jump. A's commands are on 4, 6 and 7, so B's are on 10, 12 and 13 and C's on 16, 18
    // and 19. The leading 2 is INIT's END.
    EXPECT_EQ(asmLines, (std::vector<int>{2, 4, 6, 7, 10, 12, 13, 16, 18, 19}));
    EXPECT_EQ(StepIntoLines(), (std::vector<uint32_t>{7, 13, 19}));
    EXPECT_EQ(SpecialCmdLines(), (std::vector<uint32_t>{4, 10, 16}));
}

// The same code reads differently in a background path: its text there is
// its own, however often the other one was met.
TEST_F(PathCodeTest, CommandsMetAgainInABackgroundPathKeepTheirOwnText)
{
    // The order matters: two normal paths, two background ones, then a normal one again. D checks
    // that the background text is repeated correctly, and E that the normal text survived the
    // background paths in between.
    CompileScript(kBaseScript + "A:DELAY(0.2)\nB:DELAY(0.2)\n{C}P:DELAY(0.2)\n{D}P:DELAY(0.2)\nE:DELAY(0.2)\n");
    EmitPathCode();
    const std::string delay = "DELAY\t#1111B,#1101B,#1111B\n\tJMP\t@@SCANKEY1\n";
    EXPECT_EQ(asmText.Text(), "@@_INIT:\n\tJMP\t@@SCANKEY1\n@@_A:\n\t" + delay + "@@_B:\n\t" + delay +
                                  "@@_C:\n\tP_" + delay + "@@_D:\n\tP_" + delay + "@@_E:\n\t" + delay +
                                  "@@CHKBGROUND:\n\tJMP\t@@CHKBGROUND_BACK\n");
    std::vector<int> asmLines;
    for (const CCommand& command : compiler.GetCommandList())
        asmLines.push_back(command.asmLine);
    // The P_ prefix changes the text but not its height. A path is label, delay and jump, three
    // lines, so the delays follow at 4, 7, 10, 13 and 16.
    EXPECT_EQ(asmLines, (std::vector<int>{2, 4, 7, 10, 13, 16}));
}

// Repeat groups of one body stand for the same text in the same state only,
// however their bodies are numbered, and never for a group of another body;
// every round of every group records where the output state written in its
// body begins.
TEST_F(PathCodeTest, RepeatGroupsMetAgainKeepTheTextOfTheirState)
{
    const std::string group = "2*[DELAY(0.2)/LAMP]\n";
    // A to F share one group body, with C and D as background paths. G holds the same two items in
    // the opposite order, so its text must not be taken from the others.
    CompileScript("[DEVICE]\nTQ40K_12\n[KEY]\nDIRECT=4\n[INPUT_STATES]\nIDLE:X X X X\n[OUTPUT_STATES]\nLAMP:P1=1\n"
                  "[PATHS]\nINIT:END\nA:" + group + "B:" + group + "{C}P:" + group + "{D}P:" + group + "E:" + group +
                  "F:" + group + "G:2*[LAMP/DELAY(0.2)]\n");
    EmitPathCode();
    const std::string lamp = "\tPAGE2\n\tMOV\tP1_GO1\t#0001B\n\tMOV\tP1_GO2\t#0000B\n";
    const std::string delay = "DELAY\t#1111B,#1101B,#1111B\n";
    // With its label a path is ten lines: the delay is one line and the state three, both written
    // twice, and the jump closes it. This gives the step of 10 in the line checks below.
    const std::string plain = "\t" + delay + lamp + "\t" + delay + lamp + "\tJMP\t@@SCANKEY1\n";
    const std::string background = "\tP_" + delay + lamp + "\tP_" + delay + lamp + "\tJMP\t@@SCANKEY1\n";
    EXPECT_EQ(asmText.Text(), "@@_INIT:\n\tJMP\t@@SCANKEY1\n@@_A:\n" + plain + "@@_B:\n" + plain + "@@_C:\n" + background +
                                  "@@_D:\n" + background + "@@_E:\n" + plain + "@@_F:\n" + plain + "@@_G:\n" + lamp +
                                  "\t" + delay + lamp + "\t" + delay + "\tJMP\t@@SCANKEY1\n" +
                                  "@@CHKBGROUND:\n\tJMP\t@@CHKBGROUND_BACK\n");
    // The list follows the script: index 0 is the command of the LAMP state, 1 is INIT's END, 2 to
    // 7 are the groups of A to F and 8 is the group of G.
    const CommandList& commands = compiler.GetCommandList();
    // One state command is written in seven groups of two rounds, fourteen times in all. Its own
    // asmLine can hold just one of those places, so the others are expected in this separate list,
    // in the order they were written.
    CommandList::EarlierAsmLineList earlier;
    for (int path = 0; path < 6; ++path) {
        // The groups begin on lines 4, 14, ..., 54; the state in their rounds a line and five lines on.
        EXPECT_EQ(commands[2 + path].asmLine, 4 + 10 * path) << path;
        earlier.push_back({1, 6, 5 + 10 * path});
        earlier.push_back({1, 6, 9 + 10 * path});
    }
    // The group of another body begins on line 64 with the state.
    EXPECT_EQ(commands[8].asmLine, 64);
    earlier.push_back({1, 6, 64});
    earlier.push_back({1, 6, 68});
    EXPECT_EQ(commands[0].asmLine, earlier.back().asmLine);
    earlier.pop_back();
    EXPECT_EQ(commands.EarlierAsmLines(), earlier);
}

TEST_F(PathCodeTest, DebugDescriptionOfACompile)
{
    // The spaces before B and the double space before its A are deliberate: they show that columns
    // are counted in the source as typed, blanks included.
    CompileScript(kBaseScript + "A:STOP BEEP\n   B:LOCATE_L1  A\n[ASM]\nASM_BEEP\nNOP\nNOP\nEND_BEEP\n");
    EmitPathCode();
    // The [ASM] writer records these while it writes the macro bodies.
    std::vector<CTextItem>& asmLines = compiler.GetAsmLineList();
    ASSERT_EQ(asmLines.size(), 2u);
    asmLines[0].value = 30;
    asmLines[1].value = 31;

    EXPECT_EQ(DebugInfo(), "[General]\r\nCPU_TYPE=TQ40K\r\n\r\n"
                           "[Configure]\t\r\n"
                           "Debounce=2\r\n"
                           "IR_Config=Disable\r\n"
                           "Rand0=0\r\nRand1=0\r\nRand2=0\r\n"
                           "Key=0,4\t\t\t;Scan,Direct"
                           "\r\n\r\n[input_states]\r\n"
                           "IDLE, X, X, X, X, \r\n"
                           "\r\n\r\n[StepIntoEntry]//Entry Points\r\n"
                           "5\r\n"
                           "\r\n[SpecialCmd]//special cmd\r\n"
                           "4\r\n"
                           "\r\n\r\n[COMMAND]"
                           "\r\n8,\t6,\t9,\t2,"
                           "\r\n9,\t3,\t7,\t4,\t8,\t12,\t5,\t"
                           "\r\n10,\t6,\t15,\t8,\t17,\t18,\t9,\t"
                           "\r\n\r\n[InlineAsmCmd]\r\n"
                           "30,\t13;\r\n"
                           "31,\t14;\r\n");
    // The lists belong to one compile.
    EXPECT_TRUE(StepIntoLines().empty());
    EXPECT_TRUE(SpecialCmdLines().empty());
    // A second description still has both headings, now with nothing under them, and the command
    // rows follow as before.
    EXPECT_NE(DebugInfo().find("[StepIntoEntry]//Entry Points\r\n\r\n[SpecialCmd]//special cmd\r\n\r\n\r\n[COMMAND]"),
              std::string::npos);
}

// Works on a hand-made command list, so lines, columns and code can be combined freely without a
// script that produces them.
TEST_F(PathCodeTest, CommandLinesGroupBySourceLineAndCodelessCommandsPassTheirColumnOn)
{
    CompileScript(kBaseScript);
    CommandList& commands = compiler.GetCommandList();
    commands.clear();
    // The arguments used here are the text, source line, start column, end column and code. The
    // .ASM line is set separately, as no path code is written in this test.
    commands.emplace_back("V1", 12, 5, 9, Bytes({9, 255}));
    commands.back().asmLine = 40;
    commands.emplace_back("", 12, 11, 12, "");   // no code: hands column 11 on
    commands.emplace_back("", 12, 13, 13, "");   // only the first one counts
    commands.emplace_back("V2", 12, 14, 20, Bytes({9, 255}));
    commands.back().asmLine = 41;
    commands.emplace_back("END", 13, 1, 3, Bytes({7, 255}));
    commands.back().asmLine = 42;

    std::string dbg = DebugInfo();
    const size_t start = dbg.find("[COMMAND]");
    ASSERT_NE(start, std::string::npos);
    EXPECT_EQ(dbg.substr(start, dbg.find("\r\n\r\n[InlineAsmCmd]") - start),
              "[COMMAND]\r\n12,\t5,\t9,\t40,\t11,\t20,\t41,\t\r\n13,\t1,\t3,\t42,");
    // The column handed on is stored in the command itself, so writing the description changes the
    // list and not just the text.
    EXPECT_EQ(commands[3].column, 11);
}

TEST_F(PathCodeTest, BackgroundSectionWithOneLevelOfEvents)
{
    CompileScript(kBaseScript + "[OUTPUT_STATES]\n{LED}O:TEMPO=100\n{DARK}O:END\n");
    // Marks LED as used, and its code is written ahead of the dispatch. DARK stays unmarked and
    // must not appear in the output.
    compiler.GetOutputStateList()[0].used = 1;
    std::vector<CTextItem>& events = compiler.GetNamedValueList();
    // The three events cover the ways an event is reached. Event 1 is an END and gets its own
    // block, event 2 is a lone jump whose target goes straight into the CAJE table, and event 3 is
    // a STOP followed by a jump, so it needs a block again. That block closes with the jump to A
    // and has no return jump behind it.
    events.emplace_back(Bytes({7, 255}), 1, 0, 1);
    events.emplace_back(Bytes({19, 4}) + "Idle", 2, 0, 1);
    events.emplace_back(Bytes({11, 255, 19, 1}) + "A", 3, 0, 1);
    EmitBackgroundDispatch();
    EXPECT_EQ(asmText.Text(), "@@_LED:\n\tPAGE0\n\tMOV\tA\t#9\n\tMOV\tTEMPO\tA\n\tJMP\t@@SCANKEY1\n"
                              "@@CHKBGROUND:\n"
                              "\tPAGE1\n\tMOV\tA\tBGROUND2\n\tMOV\tBGROUND2\t#0000B\n"
                              "\tCAJE\t#0000B\t@@CHKBGROUND_BACK\n"
                              "\tCAJE\t#0001B\t@@BGEVENT1\n"
                              "\tCAJE\t#0010B\t@@_Idle\n"
                              "\tCAJE\t#0011B\t@@BGEVENT3\n"
                              "\tJMP\t@@CHKBGROUND_BACK\n"
                              "@@BGEVENT1:\n\tJMP\t@@SCANKEY1\n\tJMP\t@@CHKBGROUND_BACK\n"
                              "@@BGEVENT3:\n\tSTOP_all\n\tJMP\t@@_A\n");
    EXPECT_EQ(compiler.GetCommandList()[1].asmLine, 2); // the state's TEMPO=
    EXPECT_EQ(Context().backgroundCodeActive, 0);
}

// Four bits can number fifteen events, as 0 stands for none. The sixteenth needs BGROUND1 as a
// page number: 16 is page 1 with BGROUND2 at 0.
TEST_F(PathCodeTest, SixteenEventsTakeTwoPages)
{
    CompileScript(kBaseScript);
    for (int event = 1; event <= 16; ++event)
        compiler.GetNamedValueList().emplace_back(Bytes({19, 1}) + "A", event, 0, 1);
    EmitBackgroundDispatch();
    const std::string& text = asmText.Text();
    EXPECT_EQ(text.substr(0, text.find("\tCAJE\t#0001B\t@@_A\n")),
              "@@CHKBGROUND:\n"
              "\tPAGE1\n\tMOV\tA\tBGROUND1\n\tMOV\tBGROUND1\t#0000B\n"
              "\tCAJE\t#0000B\t@@BGEVENT_PAGE0\n"
              "\tCAJE\t#0001B\t@@BGEVENT_PAGE1\n"
              "\tJMP\t@@CHKBGROUND_BACK\n"
              "@@BGEVENT_PAGE0:\n\tMOV\tA\tBGROUND2\n\tMOV\tBGROUND2\t#0000B\n"
              "\tCAJE\t#0000B\t@@CHKBGROUND_BACK\n");
    // On page 1 a BGROUND2 of 0000 is event 16 and jumps to A, whereas on page 0 the same value
    // means that nothing is waiting and goes back.
    const std::string tail = "\tCAJE\t#1111B\t@@_A\n"
                             "@@BGEVENT_PAGE1:\n\tMOV\tA\tBGROUND2\n\tMOV\tBGROUND2\t#0000B\n"
                             "\tCAJE\t#0000B\t@@_A\n"
                             "\tJMP\t@@CHKBGROUND_BACK\n";
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

// Marks given in the script get a handler that clears the mark before running its commands. The
// remaining numbers up to 15 are equated to the key scan, so that their labels exist as well. The
// equates come after the handlers, which is why e2 follows E3.
TEST_F(PathCodeTest, WaveMarksAndTheEquatesOfTheOthers)
{
    CompileScript(kBaseScript + "[WAVEMARK]\nE1:END\nE3:STOP\n");
    EXPECT_EQ(EmitWaveMarkHandlers(), -1);
    std::string expected = "@@E1:\n\tClr_LUIO_MARK\n\tJMP\t@@SCANKEY1\n"
                           "@@E3:\n\tClr_LUIO_MARK\n\tSTOP_all\n\tJMP\t@@SCANKEY1\n"
                           "@@e2\tEQU\t@@SCANKEY1\n";
    for (int n = 4; n <= 15; ++n)
        expected += "@@e" + std::to_string(n) + "\tEQU\t@@SCANKEY1\n";
    EXPECT_EQ(asmText.Text(), expected);
    // Index 2 is the STOP of E3. The handler of E1 takes three lines, then come the label of E3
    // and its clearing line, which puts STOP on 6.
    EXPECT_EQ(compiler.GetCommandList()[2].asmLine, 6);
    EXPECT_EQ(Context().currentPage, -1);
}

// A whole compile: every [COMMAND] entry names the .ASM line its code
// begins on, counted over everything that came before it in the file.
TEST_F(PathCodeTest, CompiledDebugDescriptionPointsAtTheCodeInTheAsm)
{
    // Uses the real generator, so Generate runs and both output files are written to the scratch
    // folder.
    compiler.SetGeneratorFactory([](CCompiler& owner, const std::string& lumoCode, const std::string& device) {
        return std::make_unique<CTQ40K>(owner, lumoCode, device);
    });
    WriteFile(scratch / "core.asm", "; core\n\tNOP\n");
    WriteFile(scratch / "cmdlist.cfg", "");
    // The program folder is switched to the scratch folder so that the compile finds the small
    // core.asm and the empty cmdlist.cfg written above. The old folder is kept and put back
    // afterwards.
    const std::filesystem::path programFolder = platform::ProgramFolder();
    platform::SetProgramFolder(scratch.Path());
    Context().commandList = {};
    ASSERT_EQ(Compile("[DEVICE]\nTQ40K_12\n[KEY]\nDIRECT=4\n[INPUT_STATES]\nIDLE:A X X X\n[PATHS]\n"
                      "INIT:END\nA:STOP TEMPO=100 BEEP\n[ASM]\nASM_BEEP\nNOP\nEND_BEEP\n[CORE]\ncore.asm\n"),
              0)
        << ::testing::PrintToString(Errors());
    platform::SetProgramFolder(programFolder);

    // The empty first element makes an index equal to the .ASM line number, which counts from 1.
    std::vector<std::string> asmLines{""};
    std::string asmText = ReadFile(scratch / "OUT.ASM");
    for (size_t start = 0, end; (end = asmText.find("\r\n", start)) != std::string::npos; start = end + 2)
        asmLines.push_back(asmText.substr(start, end - start));
    std::map<std::string, std::string> codeOf;
    for (const CCommand& command : compiler.GetCommandList()) {
        // A line of 0 or one past the end of the file would make the look-up below meaningless, so
        // both are ruled out before indexing.
        ASSERT_GT(command.asmLine, 0) << command.text;
        ASSERT_LT(static_cast<size_t>(command.asmLine), asmLines.size()) << command.text;
        codeOf[std::string(command.text)] = asmLines[command.asmLine];
    }
    // Just the line where a command's code begins is compared, which is why TEMPO=100 maps to its
    // page switch and not to the MOV lines after it.
    EXPECT_EQ(codeOf, (std::map<std::string, std::string>{{"END", "\tJMP\t@@SCANKEY1"},
                                                           {"STOP", "\tSTOP_all"},
                                                           {"TEMPO=100", "\tPAGE0"},
                                                           {"BEEP", "\tASM\t@@_BEEP,#0001B"}}));
    // After a full compile the item's value is the real .ASM line of the macro's NOP, unlike the
    // values filled in by hand in the earlier test.
    const CTextItem& nop = compiler.GetAsmLineList().at(0);
    EXPECT_EQ(asmLines.at(nop.value), "\tNOP");

    const std::string dbg = ReadFile(scratch / "OUT.DBG");
    EXPECT_EQ(dbg.substr(0, dbg.find("[Configure]")), "[General]\r\nCPU_TYPE=TQ40K\r\n\r\n");
    const std::string tail = "[InlineAsmCmd]\r\n" + std::to_string(nop.value) + ",\t12;\r\n";
    EXPECT_EQ(dbg.substr(dbg.size() - std::min(dbg.size(), tail.size())), tail);
}

} // namespace
} // namespace lubrik::testing
