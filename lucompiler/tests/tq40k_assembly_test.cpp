/*
 * Checks the parts of the TQ40K assembly output one by one, then the order they take in a compiled
 * program. The first fixture fills the compile context and the compiler's lists by hand and calls
 * single writers, whose text collects in asmText. The second compiles a script through a generator
 * factory and reads the resulting file back. Both work with files in a scratch folder, so device
 * settings, test mode sources and the code template are written by the tests that need them.
 */
#include "commands/configure_equates.h"
#include "platform/paths.h"
#include "platform/recording_presenter.h"
#include "tq40k_test_support.h"

namespace lubrik::testing {
namespace {

// Sets the context values that the header writer turns into equates, so the expected header can be
// one constant.
class Tq40kAssemblyTest : public Tq40kTest {
protected:
    // The values come back in kHeaderTail: four keys fill KeyP1 and leave KeyP2 and KeyP3 at zero,
    // and the random settings 3, 0, 15 become Rand0Max 0011, Rand1Max 0000 and Rand2Max 1111.
    Tq40kAssemblyTest()
    {
        CompileContext& context = Context();
        context.familyCode = 13;
        context.command.keyMode = 1;
        context.command.totalKeyCount = 4;
        context.savedRandomSettings = {3, 0, 15, 0};
    }
    ScratchFolder scratch;
};

// The part of the header after PROGRAM. Its first two lines are the configure equates for the
// debounce and IR mode that the fixture leaves untouched.
const std::string kHeaderTail = "deboc\tequ\t#0101b\n\tIR_MODE\tEQU\t#0000B\n"
                                "MRX\tEQU\t#1111B\nMRXB\tEQU\t#0000B\nMRX32\tEQU\t#1111B\nMRX48\tEQU\t#1111B\n"
                                "MRX64\tEQU\t#1111B\nKeyP1\tEQU\t#1111B\nKeyP2\tEQU\t#0000B\nKeyP3\tEQU\t#0000B\n"
                                "Rand0Max\tEQU\t#0011B\nRand1Max\tEQU\t#0000B\nRand2Max\tEQU\t#1111B\n";

TEST_F(Tq40kAssemblyTest, HeaderWithoutVoiceFiles)
{
    generator.WriteAsmHeader();
    EXPECT_EQ(asmText.Text(), "TQ40K_12\nQV0#XO.WAV\nQV1#XO.WAV\nSIL#XO.WAV\nPROGRAM\n" + kHeaderTail);
}

TEST_F(Tq40kAssemblyTest, HeaderListsEachEioVoiceOnce)
{
    for (const char* name : {"A.EIO_1", "A.EIO_2", "B.WAV", "a.EIO_3", "NODOT", "B.WAV"})
        compiler.GetVoiceFileList().emplace_back(name, 1);
    generator.WriteAsmHeader();
    EXPECT_EQ(asmText.Text(), "TQ40K_12\nQV0#XO.WAV\nQV1#XO.WAV\nSIL#XO.WAV\nA.EIO\nB.WAV\na.EIO\nNODOT\nB.WAV\n"
                              "PROGRAM\n\n@@_LU_IO_@@\tEQU\t1\n" + kHeaderTail);
}

// The debounce settings 0, 1 and 7 give 0000, 0011 and 1111; 8 writes no deboc line. IR modes 1, 2
// and 3 are transmit, receive and both, and mode 4 writes no IR line, so the last case ends up
// with an empty text.
TEST_F(Tq40kAssemblyTest, ConfigureEquatesByFamilyDebounceAndIrMode)
{
    CompileContext& context = Context();
    struct Case {
        int family;
        int debounce;
        int irMode;
        std::string text;
    } const cases[] = {
        {13, 7, 1, "deboc\tequ\t#1111b\n\tIR_Transmit\tEQU\t1\n\tIR_MODE\tEQU\t#1000B\n"},
        {6, 1, 2, "deboc\tequ\t#0011b\n\tIR_SPEED_SLOW\tEQU\t1\n\tIR_Receive\tEQU\t1\n\tIR_MODE\tEQU\t#0000B\n"
                  "\t_RX_DATA\tEQU\t#1000B\n"},
        {13, 0, 3, "deboc\tequ\t#0000b\n\tIR_Transmit\tEQU\t1\n\tIR_Receive\tEQU\t1\n\tIR_MODE\tEQU\t#1000B\n"
                   "\t_RX_DATA\tEQU\t#0100B\n"},
        {13, 8, 4, ""},
    };
    for (const Case& c : cases) {
        context.familyCode = c.family;
        context.debounce = c.debounce;
        context.irMode = c.irMode;
        StringOutput out;
        EmitConfigureEquates(out);
        EXPECT_EQ(out.Text(), c.text) << c.family << " " << c.debounce << " " << c.irMode;
    }
    // The older [CONFIGURE] may ask for the fast IR speed.
    context.familyCode = 6;
    // The debounce is still 8 from the last case of the loop, which is why no deboc line is
    // expected here.
    context.irMode = 0;
    context.irSpeed = 1;
    StringOutput out;
    EmitConfigureEquates(out);
    EXPECT_EQ(out.Text(), "\tIR_SPEED_FAST\tEQU\t1\n\tIR_MODE\tEQU\t#0000B\n");
}

// The first line of the file, #TQ40K, is dropped and the rest follows the Body_type equate taken
// from the device's section. CR LF and LF endings both arrive as a plain newline.
TEST_F(Tq40kAssemblyTest, TestModeBlockCopiesTheFileAfterItsFirstLine)
{
    const std::string ini = scratch / "DEV.INI";
    WriteFile(ini, "[TQ40K_12]\r\nBody_Type=BT40\r\n");
    WriteFile(scratch / "T_TestMode.asm", "#TQ40K\r\n\tMOV\tA\tB\r\n\tNOP\n");
    generator.SetDeviceIniPath(ini);
    generator.SetTestModeFile(scratch / "t_testmode.ASM"); // names match without regard to case
    generator.WriteTestModeBlock();
    const std::string rule = ";-----------------------------------------------------\n";
    EXPECT_EQ(asmText.Text(), "\n" + rule + "\n;\t\tProduction test mode setting\n\n" + rule +
                                  "Body_type\tequ\tBT40\n\tMOV\tA\tB\n\tNOP\n\n\n");
    EXPECT_TRUE(Errors().empty());
}

// The two failures are reported by different routes: a missing Body_Type becomes a compiler error,
// a missing file a message to the presenter.
TEST_F(Tq40kAssemblyTest, TestModeBlockLeftOutWithoutBodyTypeOrFile)
{
    platform::ScopedRecordingPresenter messages;
    const std::string ini = scratch / "DEV.INI";
    WriteFile(ini, "[TQ40K_12]\r\nCPU_TYPE=TQ40K\r\n");
    WriteFile(scratch / "T.asm", "#TQ40K\n\tNOP\n");
    generator.SetDeviceIniPath(ini);
    generator.SetTestModeFile(scratch / "T.asm");
    generator.WriteTestModeBlock();
    EXPECT_EQ(Errors(), (std::vector<ErrorEntry>{{0, "error LU0001: configuration error - \"TQ40K_12\" expect "
                                                     "\"Body_Type\" information in " + ini + " file."}}));
    EXPECT_EQ(generator.GetErrorCount(), 0);

    WriteFile(ini, "[TQ40K_12]\r\nBody_Type=BT40\r\n");
    generator.SetTestModeFile(scratch / "MISSING.asm");
    generator.WriteTestModeBlock();
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Cant Open ProductionTestMode Asm"});
    EXPECT_EQ(Errors().size(), 1u);
    // The second attempt did find a body type, yet nothing was written: the block comes out whole
    // or not at all.
    EXPECT_EQ(asmText.Text(), "");
}

TEST_F(Tq40kAssemblyTest, AsmMacrosRecordTheLineOfEachBodyLine)
{
    compiler.GetAsmMacroList().emplace_back("M1", 1, 2);
    compiler.GetAsmMacroList().emplace_back("M2", 3, 3);
    for (const char* text : {"\tNOP\n", "\tRET1\n", "\tNOP3\n"})
        compiler.GetAsmLineList().emplace_back(text, 20, 0, 0);
    generator.AsmOut() << "earlier\n";
    generator.WriteAsmMacros();
    EXPECT_EQ(asmText.Text(),
              "earlier\n@@_M1:\n\tPAGE3\n\tNOP\n\tRET1\n\tASM_RET\n@@_M2:\n\tPAGE3\n\tNOP3\n\tASM_RET\n");
    const auto& lines = compiler.GetAsmLineList();
    EXPECT_EQ(lines[0].value, 4);
    EXPECT_EQ(lines[1].value, 5);
    EXPECT_EQ(lines[2].value, 9);
}

TEST_F(Tq40kAssemblyTest, GenerateStopsAfterTheHeaderWithoutCodeTemplate)
{
    EXPECT_EQ(generator.Generate(), 0);
    EXPECT_EQ(asmText.Text(), "TQ40K_12\nQV0#XO.WAV\nQV1#XO.WAV\nSIL#XO.WAV\nPROGRAM\n" + kHeaderTail);
}

} // namespace
} // namespace lubrik::testing

namespace lubrik::testing {
namespace {

// Points the program folder at the scratch folder so that the generator finds the small template
// written here.
class Tq40kGenerateTest : public CompilerTest {
protected:
    // The old folder has to be read before SetProgramFolder replaces it, hence in the initializer
    // list.
    Tq40kGenerateTest() : programFolder_(platform::ProgramFolder())
    {
        compiler.SetGeneratorFactory([](CCompiler& owner, const std::string& lumoCode, const std::string& device) {
            return std::make_unique<CTQ40K>(owner, lumoCode, device);
        });
        platform::SetProgramFolder(scratch.Path());
        WriteFile(scratch / "TQ40KLU.ASM", "; code template\n");
    }
    // The program folder is process-wide; without this the tests that run later would look in a
    // deleted scratch folder.
    ~Tq40kGenerateTest() override { platform::SetProgramFolder(programFolder_); }

private:
    std::filesystem::path programFolder_;
};

TEST_F(Tq40kGenerateTest, SectionsFollowTheHeaderInOrder)
{
    ASSERT_EQ(Compile("[DEVICE]\nTQ40K_12\n[KEY]\nDIRECT=4\n[RANDOM]\nRAND0=3\n[INPUT_STATES]\nIDLE:X X X X\n"
                      "[PATHS]\nINIT:IDLE\n"),
              0)
        << ::testing::PrintToString(Errors());
    std::string text = ReadFile(scratch / "OUT.ASM");
    // The file has CR LF endings where the in-memory output has plain newlines. Only RAND0 is
    // declared, so Rand2Max is zero here, and the template text follows straight after the last
    // equate.
    const std::string header = "TQ40K_12\r\nQV0#XO.WAV\r\nQV1#XO.WAV\r\nSIL#XO.WAV\r\nPROGRAM\r\ndeboc\tequ\t#0101b\r\n"
                               "\tIR_MODE\tEQU\t#0000B\r\nMRX\tEQU\t#1111B\r\nMRXB\tEQU\t#0000B\r\nMRX32\tEQU\t#1111B\r\n"
                               "MRX48\tEQU\t#1111B\r\nMRX64\tEQU\t#1111B\r\nKeyP1\tEQU\t#1111B\r\nKeyP2\tEQU\t#0000B\r\n"
                               "KeyP3\tEQU\t#0000B\r\nRand0Max\tEQU\t#0011B\r\nRand1Max\tEQU\t#0000B\r\n"
                               "Rand2Max\tEQU\t#0000B\r\n; code template\r\n";
    EXPECT_EQ(text.substr(0, header.size()), header);
    const size_t path = text.find("@@_INIT:\r\n\tPAGE1\t\r\n\tMOV\tTrigState1\tIDLE1\r\n\tMOV\tTrigState2\tIDLE2\r\n"
                                  "\tJMP\t@@SCANKEY1\r\n");
    EXPECT_NE(path, std::string::npos) << text;
    EXPECT_LT(text.find("@@_4MS"), path);
    EXPECT_LT(path, text.find("@@CHKBGROUND:"));
}

} // namespace
} // namespace lubrik::testing
