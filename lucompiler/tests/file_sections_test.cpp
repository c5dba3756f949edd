/*
 * Tests the script sections that name other files: voice files, sound archives, macro files and
 * the core source, along with the production test mode file and a few file helpers. A compile
 * reads the sections and fills the lists of voice files, commands and archives, which the tests
 * then compare. The core source is fetched by a separate call after the compile and depends on
 * what that compile chose. The fixture keeps the script's folder and the program folder apart, so
 * that it shows which of them a file came from.
 */
#include "files/core_source.h"
#include "files/eio_name.h"
#include "files/file_checks.h"
#include "files/voice_file_names.h"
#include "lu_test_support.h"
#include "module/host_callbacks.h"
#include "output/text_output.h"
#include "platform/paths.h"

namespace lubrik::testing {
namespace {

namespace fs = std::filesystem;

const std::string kArchives = kFixtures + "/archives";

class FileSectionsTest : public CompilerTest {
protected:
    FileSectionsTest() : programFolder_(platform::ProgramFolder())
    {
        // The program folder starts out empty inside the scratch folder, while the base folder for
        // names in the script is the scratch folder itself.
        fs::create_directories(scratch / "program");
        platform::SetProgramFolder(scratch / "program");
        compiler.SetBaseFolder(scratch.Path());
    }
    ~FileSectionsTest() override { platform::SetProgramFolder(programFolder_); }

    // Puts the name, the label and the script line of a voice file into one string, so that a
    // mismatch is easy to read in the test output.
    std::vector<std::string> VoiceFiles()
    {
        std::vector<std::string> names;
        for (const CVoiceFile& voice : compiler.GetVoiceFileList())
            names.push_back(voice.name + "|" + voice.labelName + "|" + std::to_string(voice.line));
        return names;
    }

private:
    fs::path programFolder_;
};

TEST_F(FileSectionsTest, VoiceFileNames)
{
    Compile(kBaseScript + "[FILES]\nA-B#C.WAV\nX.XYZ\nNOEXT\nV.WAV_2.5\nA-B#C.WAV\nD.WAV_3.5\nE.EIO_WV extra");
    EXPECT_EQ(VoiceFiles(), (std::vector<std::string>{"A-B#C.WAV|A@B@C.WAV|10", "X.XYZ|X.XYZ|11", "V.WAV_2.5|V.WAV_2.5|13",
                                                      "E.EIO_WV|E.EIO_WV|16"}));
    const std::string badName = "error LU0047: Incorrect file name in [files] section: unwanted space or incorrect extension.";
    EXPECT_EQ(Errors(), (std::vector<ErrorEntry>{
                            {12, badName}, {14, "error LU0044: Redefinition of file \"A-B#C.WAV\"."}, {15, badName}}));

    // A number after the underscore passes at 1, 2.5 and 3 but not at 0.9 or 3.5, and a sign or a
    // trailing letter spoils it. Case is ignored, the dot is required, and an underscore with
    // nothing behind it is refused.
    struct Case {
        const char* extension;
        bool voice;
    } const cases[] = {
        {".WAV_2.5", true}, {".eio_3", true},    {".WAV_1", true},  {".WAV_3.5", false}, {".WAV_0.9", false},
        {".WAV_2x", false}, {".XYZ", true},      {".wav_pcm", true}, {".EIO_E", true},   {".EIO_F", false},
        {".WAVE", false},   {"", false},         {"XYZW", false},   {".WAV_", false},    {".WAV_+2", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsVoiceExtension(c.extension), c.voice) << c.extension;
}

TEST_F(FileSectionsTest, SoundArchiveUnpacksBesideTheAsmAndAddsItsContent)
{
    // The copy has a lower-case name while the script asks for SOUND.SDZ, so the archive has to be
    // found without regard to case.
    fs::copy_file(kArchives + "/SOUND.SDZ", scratch / "sound.sdz");
    ASSERT_EQ(Compile(kBaseScript + "[SDFILES]\nSOUND.SDZ"), 0) << ::testing::PrintToString(Errors());
    EXPECT_EQ(ReadFile(scratch / "HELLO.WAV"), "hello voice");
    EXPECT_EQ(ReadFile(scratch / "BYE.WAV"), "bye voice");
    EXPECT_TRUE(fs::exists(scratch / "SOUND.sdf"));
    EXPECT_EQ(VoiceFiles(), (std::vector<std::string>{"HELLO.WAV|HELLO.WAV|10", "BYE.WAV|BYE.WAV|10"}));

    std::vector<std::string> commands;
    for (const CCommand& command : compiler.GetCommandList())
        commands.push_back(std::string(command.text) + "|" + std::to_string(command.line) + "|" + std::to_string(command.column));
    // Commands taken from the archive carry the line of the archive in the script, 10, and column
    // 0, since they have no place of their own in it.
    EXPECT_EQ(commands, (std::vector<std::string>{"END|8|6", "HELLO.WAV|10|0", "DELAY(0.250000)|10|0", "BYE.WAV|10|0",
                                                  "DELAY(0.000000)|10|0"}));
    ASSERT_EQ(compiler.GetSdFileList().size(), 1u);
    const COutputState& archive = compiler.GetSdFileList()[0];
    // The positions count from 1: END of the base script is command 1, so the archive's four
    // commands run from 2 to 5.
    EXPECT_EQ(std::tie(archive.name, archive.first, archive.last, archive.line),
              std::make_tuple(std::string("SOUND.SDZ"), 2, 5, 10));
}

// Every include file is read before a sound archive is unpacked, wherever
// its line stands: a file that the archive brings is not there yet.
TEST_F(FileSectionsTest, IncludesAreReadBeforeAnArchiveIsUnpacked)
{
    fs::copy_file(kArchives + "/SOUND.SDZ", scratch / "sound.sdz");
    Compile(kBaseScript + "[SDFILES]\nSOUND.SDZ\n<INCLUDE SOUND.SDF>");
    EXPECT_EQ(Errors(), (std::vector<ErrorEntry>{
                            {11, "error LU0004: Failed to read file: \"SOUND.SDF\" does not exist or can not be opened."}}));
    // The file does exist after the compile, so the include failed because of the order and not
    // because of its name.
    EXPECT_TRUE(fs::exists(scratch / "SOUND.sdf"));
}

TEST_F(FileSectionsTest, SoundArchiveErrors)
{
    fs::copy_file(kArchives + "/EMPTY.SDZ", scratch / "EMPTY.SDZ");
    fs::copy_file(kArchives + "/NESTED.SDZ", scratch / "NESTED.SDZ");
    Compile(kBaseScript + "[SDFILES]\nEMPTY.SDZ\nMISSING.SDZ\nNESTED.SDZ\nSOUND.ZIP");
    const std::string folder = scratch.Path().string();
    EXPECT_EQ(Errors(),
              (std::vector<ErrorEntry>{
                  {10, "error LU0159:  in file 'EMPTY.SDZ', there is no data file content."},
                  {0, "error LU0131: The file \"" + folder + "/MISSING.SDZ\" defined in [core] section does not exist."},
                  {11, "error LU0159:  in file 'MISSING.SDZ', there is no data file content."},
                  {0, "error LU0131: The file \"" + folder + "/NESTED.sdf\" defined in [core] section does not exist."},
                  {12, "error LU0159:  in file 'NESTED.SDZ', there is no data file content."},
                  {13, "error LU0047: Incorrect file name in [SDFILES] section: unwanted space or incorrect extension."}}));
    // EMPTY.SDZ is reported as having no data content, yet the voice file it brings is still
    // listed.
    EXPECT_EQ(VoiceFiles(), std::vector<std::string>{"QUIET.WAV|QUIET.WAV|10"});
}

// The callback captures nothing, so it leaves the number of calls and the path it was given in
// these globals.
int g_loadCalls = 0;
std::string g_loadedPath;

TEST_F(FileSectionsTest, MacroFilesGoToTheHost)
{
    WriteFile(scratch / "macros.inc", "BEEP MACRO\n");
    // The callback slots are shared, so they are saved here and put back right after the compile,
    // before the checks.
    HostCallbacks saved = HostCallbackSlots();
    HostCallbackSlots().loadMacroFile = [](const char* path) {
        ++g_loadCalls;
        g_loadedPath = path;
        return 1;
    };
    Compile(kBaseScript + "[MACRO_FILES]\nMACROS.INC\nNONE.INC");
    HostCallbackSlots() = saved;
    // Only the file that exists reaches the host, with its name as it is spelled on disk. NONE.INC
    // gives an error at its line, 11, and no call.
    EXPECT_EQ(g_loadCalls, 1);
    EXPECT_EQ(g_loadedPath, (scratch / "macros.inc"));
    EXPECT_EQ(Errors(), (std::vector<ErrorEntry>{{11, "The file not be found"}}));
}

TEST_F(FileSectionsTest, CoreSourceFromTheTemplateOrTheCoreSection)
{
    ASSERT_EQ(Compile(kBaseScript), 0);
    StringOutput missing;
    // Without a [CORE] section the code of the model names the template, which is looked for in
    // the program folder. None is there yet, and the error appears only now, as the compile itself
    // does not need it.
    EXPECT_EQ(InsertCoreSource(missing), 0);
    EXPECT_EQ(missing.Text(), "");
    EXPECT_EQ(Errors(), (std::vector<ErrorEntry>{{0, "error LU0131: The file \"" + (scratch / "program") +
                                                         "/TQ40KLU.ASM\" defined in [core] section does not exist."}}));

    WriteFile(scratch / "program/tq40klu.asm", "\tTEMPLATE\r\n");
    ASSERT_EQ(Compile(kBaseScript), 0);
    StringOutput fromTemplate;
    EXPECT_EQ(InsertCoreSource(fromTemplate), 1);
    // Two line breaks are added after the text of the file, whatever it ends with.
    EXPECT_EQ(fromTemplate.Text(), "\tTEMPLATE\r\n\n\n");

    WriteFile(scratch / "program/core.asm", "\tCORE\n");
    ASSERT_EQ(Compile(kBaseScript + "[CORE]\ncore.asm"), 0);
    StringOutput fromProgramFolder;
    EXPECT_EQ(InsertCoreSource(fromProgramFolder), 1);
    EXPECT_EQ(fromProgramFolder.Text(), "\tCORE\n\n\n");
    EXPECT_EQ(Context().coreFileText, (scratch / "program") + "/CORE.ASM");

    // The program folder still has its core.asm, so this shows that a file beside the script is
    // preferred.
    WriteFile(scratch / "CORE.ASM", "\tBESIDE THE SCRIPT\n");
    ASSERT_EQ(Compile(kBaseScript + "[CORE]\ncore.asm"), 0);
    StringOutput besideScript;
    EXPECT_EQ(InsertCoreSource(besideScript), 1);
    EXPECT_EQ(besideScript.Text(), "\tBESIDE THE SCRIPT\n\n\n");

    // The compile accepts a [CORE] name that does not exist; the error comes when the source is
    // inserted. The template is still in the program folder but is not used in place of the named
    // file.
    ASSERT_EQ(Compile(kBaseScript + "[CORE]\nnone.asm"), 0);
    StringOutput none;
    EXPECT_EQ(InsertCoreSource(none), 0);
    EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"The file NONE.ASM not be found"});
}

TEST_F(FileSectionsTest, ProductionTestMode)
{
    const std::string init = "[DEVICE]\nTQ40K_12\n[KEY]\nDIRECT=1\n[INPUT_STATES]\nIDLE:X\n[PATHS]\nINIT:END ";
    const std::string missing = "error LU0172: Expect Prouction Test mode settings.";
    const std::string twice = "error LU0173: Redeclaration of \"ProductionTestMode\".";
    const std::string elsewhere = "error LU0174: \"ProductionTestMode\"can only be defined in \"init\"path!";
    const std::string invalid = "error LU0194:  Current ProductionTestMode setting is invalid,please set it again!";
    // The first line must be ;TQ40K exactly, whatever its line end: one more letter or a missing
    // semicolon makes it invalid. The fourth row shows that a missing file and a wrong path are
    // both reported for one command.
    struct Case {
        const char* testFile; // first line of OUT_TestMode.asm; none: no file
        std::string paths;
        std::vector<ErrorEntry> errors;
    } const cases[] = {
        {nullptr, "PRODUCTIONTESTMODE", {{8, missing}}},
        {";TQ40K\r\n\tNOP\r\n", "ProductionTestMode\n&ProductionTestMode", {{9, twice}}},
        {";TQ40K", "END\nOTHER:PRODUCTIONTESTMODE", {{9, elsewhere}}},
        {nullptr, "END\nOTHER:PRODUCTIONTESTMODE", {{9, missing}, {9, elsewhere}}},
        {";TQ40KX\n", "PRODUCTIONTESTMODE", {{8, invalid}}},
        {"TQ40K\n", "PRODUCTIONTESTMODE", {{8, invalid}}},
    };
    for (const Case& c : cases) {
        // Removes the file of the previous row, so that a row without one really finds none.
        fs::remove(scratch / "OUT_TestMode.asm");
        if (c.testFile)
            WriteFile(scratch / "OUT_TestMode.asm", c.testFile);
        Compile(init + c.paths);
        EXPECT_EQ(Errors(), c.errors) << c.paths;
        // The path is derived from the name of the output, OUT.ASM, and is set even when the row
        // ends in an error.
        EXPECT_EQ(compiler.TestModeFile(), scratch / "OUT_TestMode.asm");
    }
    ASSERT_EQ(Compile(kBaseScript), 0);
    // A compile whose script lacks the command clears the path that the previous one had set.
    EXPECT_EQ(compiler.TestModeFile(), "");
}

TEST_F(FileSectionsTest, EioNameLines)
{
    ASSERT_EQ(Compile(kBaseScript), 0);
    struct Case {
        const char* name;
        int background;
        const char* line;
        const char* cut;
    } const cases[] = {
        {"VOICE.EIO", 0, "\tEIO_Name\t<VOICE>\n", "VOICE"},
        {"VOICE.EIO", -1, "\tEIO_Name_P\t<VOICE>\n", "VOICE"},
        {"VOICE.EIO_wv", 0, "\tEIO_Name_wv\t<VOICE>\n", "VOICE"},
        {"VOICE.EIO_A", -1, "\tEIO_Name_X_P\tVOICE\tA\n", "VOICE"},
        {"MY_VOICE.EIO_2", 0, "\tEIO_Name_X\tMY_VOICE\t2\n", "MY_VOICE"},
    };
    // A background value of -1 adds _P to the macro name. The suffix _wv becomes part of the macro
    // name, while another suffix such as A or 2 selects the _X form and is written as a second
    // operand.
    for (const Case& c : cases) {
        Context().backgroundPathActive = c.background;
        std::string name = c.name;
        StringOutput out;
        EmitEioName(name, out);
        EXPECT_EQ(out.Text(), c.line) << c.name;
        // The name is cut in place at its extension. The underscore in MY_VOICE comes before the
        // dot and is not taken for a suffix.
        EXPECT_EQ(name, c.cut);
    }
}

TEST_F(FileSectionsTest, SmallFileOperations)
{
    WriteFile(scratch / "three.txt", std::string("a\nb\nc", 5));
    // The length is given because the text holds a zero byte. It has three line breaks, yet the
    // count expected below is 2 because of that byte.
    WriteFile(scratch / "stops.txt", std::string("a\n\0\nb\n", 6));
    // The last line has no line break but is counted, which makes 3.
    EXPECT_EQ(CountFileLines(scratch / "three.txt"), 3);
    EXPECT_EQ(CountFileLines(scratch / "stops.txt"), 2);
    EXPECT_TRUE(CanOpenFile(scratch / "three.txt"));
    // A folder does not count as a file that can be opened, and the check of a missing name must
    // not create it.
    EXPECT_FALSE(CanOpenFile(scratch.Path()));
    EXPECT_FALSE(CanOpenFile(scratch / "none.txt"));
    EXPECT_FALSE(fs::exists(scratch / "none.txt"));
}

} // namespace
} // namespace lubrik::testing
