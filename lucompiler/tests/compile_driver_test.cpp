/*
 * Runs whole compiles into a scratch folder and checks what they leave there: the .ASM, the .DBG
 * and the .LOG, together with the error list and the returned error count. Some tests make writing
 * fail, through a size limit, a full disk or a bad path, and check that old files are kept or
 * removed as the case demands. A recording generator shows when the driver makes, calls and
 * destroys its generator. Small tests at the end cover the release of lists, the settings of a
 * model and the name of the .DBG.
 */
#include "compiler/dbg_path.h"
#include "compiler/list_release.h"
#include "compiler/model_settings.h"
#include "lu_test_support.h"
#include "output/text_output.h"
#include "platform/paths.h"
#include "testsupport/full_disk.h"

#include <algorithm>
#include <memory>

namespace lubrik::testing {
namespace {

using CompileDriverTest = CompilerTest;

TEST_F(CompileDriverTest, CleanCompileWritesOnlyTheCountLine)
{
    EXPECT_EQ(Compile(ReadFile(kFixtures + "/clean.lu")), 0) << ::testing::PrintToString(Errors());
    EXPECT_EQ(Log(), "0 errors are found in this LU file.\r\n");
    EXPECT_TRUE(std::filesystem::exists(scratch / "OUT.ASM"));
    EXPECT_TRUE(std::filesystem::exists(scratch / "OUT.DBG"));
}

TEST_F(CompileDriverTest, ErrorReportListsLinesThenTheCount)
{
    // Compile returns the number of errors, the same number that the last line of the .LOG gives.
    // The .LOG ends its lines with \r\n, while ErrorReport below uses a plain \n.
    EXPECT_EQ(Compile(ReadFile(kFixtures + "/three_errors.lu")), 3);
    EXPECT_EQ(Log(), "Line 4:\tDIRECT= : range must at 16 to 1\r\n"
                     "Line 5:\tDEBOUNCE= : range must at 7 to 1\r\n"
                     "Line 7:\terror LU0024: RANDn exceeds range (rand0~rand2).\r\n"
                     "3 errors are found in this LU file.\r\n");

    CCompiler direct;
    direct.AddError(3, "first");
    direct.AddError(0, "second");
    EXPECT_EQ(direct.ErrorReport(), "Line 3:\tfirst\n\tsecond\n2 errors are found in this LU file.\n");
    EXPECT_EQ(direct.ErrorCount(), 0); // AddError does not count
}

TEST_F(CompileDriverTest, UnknownLumoCodeStopsWithLu0001InTheLog)
{
    // The device settings do have a section ODD_CODE, but its code is OTHER.ASM, which belongs to
    // no known group. The compile stops there, so no .ASM is made.
    EXPECT_EQ(Compile("[DEVICE]\nODD_CODE\n[KEY]\nDIRECT=4\n[INPUT_STATES]\nI:X X X X\n[PATHS]\nINIT:END"), 1);
    EXPECT_EQ(Log(), "\terror LU0001: configuration error - unknown \"LUMO_CODE\" defined in ini file.\r\n"
                     "1 errors are found in this LU file.\r\n");
    EXPECT_FALSE(std::filesystem::exists(scratch / "OUT.ASM"));
}

TEST_F(CompileDriverTest, AStoppedCompileLeavesTheOldAsmAndDbg)
{
    WriteFile(scratch / "OUT.ASM", "old asm");
    WriteFile(scratch / "OUT.DBG", "old dbg");
    // The script has six lines and lacks [KEY]. That is known only once the whole script has been
    // read, so the error carries the last line, 6.
    EXPECT_EQ(Compile("[DEVICE]\nTQ40K_12\n[INPUT_STATES]\nI:X X X X\n[PATHS]\nINIT:END"), 1);
    EXPECT_EQ(Log(), "Line 6:\terror LU0016:\"[KEY]\" section must be defined in LU file.\r\n"
                     "1 errors are found in this LU file.\r\n");
    EXPECT_EQ(ReadFile(scratch / "OUT.ASM"), "old asm");
    EXPECT_EQ(ReadFile(scratch / "OUT.DBG"), "old dbg");
}

// Every name in the folder, to show that no temporary file stays behind.
std::vector<std::string> FolderNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives names in no fixed order, so they are sorted to make the
    // comparison with a fixed list hold.
    std::sort(names.begin(), names.end());
    return names;
}

// A file that fails while it is written, here at a size limit that the .LOG
// keeps to and the .DBG passes, is an error the .LOG lists: the .LOG, made
// while the files went to disk, is written once more.
TEST_F(CompileDriverTest, AnOutputThatFailsWhileWrittenIsAnErrorInTheLog)
{
    const std::string failure = "error: Failed to write file: \"" + (scratch / "OUT.DBG") + "\" (File too large).";
    const std::string log = "\t" + failure + "\r\n1 errors are found in this LU file.\r\n";
    WriteFile(scratch / "OUT.DBG", "old dbg");
    {
        // The limit is exactly the length of the expected .LOG, so that file just fits and the
        // longer .DBG does not. The block ends the limit before the checks read the files.
        FileSizeLimit limit(log.size());
        EXPECT_EQ(Compile(kBaseScript), 1);
    }
    EXPECT_EQ(Errors(), std::vector<ErrorEntry>{(ErrorEntry{0, failure})});
    EXPECT_EQ(Log(), log);
    // A failed write must not touch the file already there: the old .DBG keeps its text, and no
    // partly written file is left beside it.
    EXPECT_EQ(ReadFile(scratch / "OUT.DBG"), "old dbg");
    EXPECT_EQ(FolderNames(scratch.Path()), (std::vector<std::string>{"OUT.ASM", "OUT.DBG", "OUT.LOG"}));
}

// A full disk: no output can be written. The old .LOG, which told of a
// compile without errors, does not stay to be taken for this one's result;
// one that its owner made read-only is left alone.
TEST_F(CompileDriverTest, ALogThatCannotBeWrittenLeavesNoOldOne)
{
    const std::string oldLog = "0 errors are found in this LU file.\r\n";
    WriteFile(scratch / "OUT.LOG", oldLog);
    {
        testsupport::ScopedFullDisk full;
        EXPECT_GT(Compile(kBaseScript), 0);
    }
    const ErrorEntry failure{0, "error: Failed to write file: \"" + (scratch / "OUT.LOG") + "\" (No space left on device)."};
    const std::vector<ErrorEntry> errors = Errors();
    // Other outputs may fail on the full disk too, so the test looks for the .LOG failure among
    // the errors and does not compare the whole list.
    EXPECT_NE(std::ranges::find(errors, failure), errors.end()) << ::testing::PrintToString(errors);
    // The .ASM, empty without a generator, needed no room; nothing else stays.
    EXPECT_EQ(FolderNames(scratch.Path()), std::vector<std::string>{"OUT.ASM"});

    WriteFile(scratch / "OUT.LOG", oldLog);
    // Without the owner's write permission the .LOG counts as read-only. The compile still reports
    // errors, but unlike in the first half the old text has to remain.
    std::filesystem::permissions(scratch / "OUT.LOG", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    EXPECT_GT(Compile(kBaseScript), 0);
    EXPECT_EQ(Log(), oldLog);
}

TEST_F(CompileDriverTest, OutputsThatCannotBeWrittenAreErrorsAndLeaveNothingHalfWritten)
{
    const std::string missing = scratch / "missing";
    auto failure = [](const std::string& path, const char* reason) {
        return ErrorEntry{0, "error: Failed to write file: \"" + path + "\" (" + reason + ")."};
    };
    struct Case {
        std::string asmPath;
        std::string logPath;
        std::vector<ErrorEntry> errors;
        std::vector<std::string> names; // the scratch folder afterwards
        std::string log;
    } const cases[] = {
        // No .LOG: the compile stops at once and says so through its error list.
        {scratch / "OUT.ASM", missing + "/OUT.LOG", {failure(missing + "/OUT.LOG", "No such file or directory")},
         {"DIR.ASM"}, ""},
        // Neither .ASM nor .DBG can be made: neither is written.
        {missing + "/OUT.ASM", scratch / "OUT.LOG",
         {failure(missing + "/OUT.ASM", "No such file or directory"),
          failure(missing + "/OUT.DBG", "No such file or directory")},
         {"DIR.ASM", "OUT.LOG"},
         "\terror: Failed to write file: \"" + missing + "/OUT.ASM\" (No such file or directory).\r\n"
         "\terror: Failed to write file: \"" + missing + "/OUT.DBG\" (No such file or directory).\r\n"
         "2 errors are found in this LU file.\r\n"},
        // The .ASM cannot replace what stands under its name: no .DBG goes without it.
        {scratch / "DIR.ASM", scratch / "OUT.LOG", {failure(scratch / "DIR.ASM", "not a regular file")},
         {"DIR.ASM", "OUT.LOG"},
         "\terror: Failed to write file: \"" + (scratch / "DIR.ASM") + "\" (not a regular file).\r\n"
         "1 errors are found in this LU file.\r\n"},
    };
    for (const Case& c : cases) {
        // Each row starts from a folder holding nothing but DIR.ASM, so the names found afterwards
        // are exactly what that compile left.
        std::filesystem::remove_all(scratch.Path());
        std::filesystem::create_directory(scratch.Path());
        std::filesystem::create_directory(scratch / "DIR.ASM"); // stands where an .ASM would go
        // A new compiler for each row keeps errors of one row out of the next. The empty factory
        // means that no generator is made, and the paths are passed directly because they differ
        // from row to row.
        CCompiler fresh;
        fresh.SetGeneratorFactory({});
        Context().currentCompiler = &fresh;
        EXPECT_EQ(fresh.Compile(kBaseScript, c.asmPath, c.logPath, kDeviceSettings), static_cast<int>(c.errors.size()))
            << c.asmPath;
        EXPECT_EQ(CompilerErrors(fresh), c.errors) << c.asmPath;
        EXPECT_EQ(FolderNames(scratch.Path()), c.names) << c.asmPath;
        // In the first row OUT.LOG does not exist, and the expected text is empty. The failure can
        // then be seen only in the compiler's error list.
        EXPECT_EQ(Log(), c.log) << c.asmPath;
    }
}

TEST_F(CompileDriverTest, ASecondCompileStartsAfresh)
{
    ASSERT_EQ(Compile(kBaseScript), 0);
    EXPECT_EQ(Compile(kBaseScript + "[RANDOM]\nRAND0=1"), 0) << ::testing::PrintToString(Errors());
    // Lists that kept the first compile's content would hold 2 paths and 18 devices here, instead
    // of 1 and 9.
    EXPECT_EQ(compiler.GetPathList().size(), 1u);
    EXPECT_EQ(compiler.GetDeviceList().size(), 9u);
}

TEST_F(CompileDriverTest, ListsLetGoAfterTheOutputsLeaveTheErrorsAndAFreshNextCompile)
{
    // More commands than one chunk of the list: those are let go on a thread.
    std::string script = kBaseScript;
    // Adds 100 paths of 50 IDLE commands and an END, which makes 5100 commands on top of those in
    // the base script.
    for (int path = 0; path < 100; ++path) {
        script += "P" + std::to_string(path) + ":";
        for (int command = 0; command < 50; ++command)
            script += "IDLE ";
        script += "END\n";
    }
    compiler.LetListsGoAfterOutputs();
    // The second round compiles again right after the lists were let go, so it would show content
    // left over from the first round or a release that disturbs the new lists.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(Compile(script), 0) << ::testing::PrintToString(Errors());
        EXPECT_TRUE(compiler.GetCommandList().empty());
        EXPECT_TRUE(compiler.GetPathList().empty());
        EXPECT_EQ(Log(), "0 errors are found in this LU file.\r\n");
        EXPECT_TRUE(std::filesystem::exists(scratch / "OUT.DBG"));
    }
    // A compile that stops at an error keeps what it read, and its errors.
    EXPECT_EQ(Compile(script + "[RANDOM]\nRAND9=1"), 1);
    // RAND9 is outside rand0 to rand2, so this compile fails. The setting to let lists go is still
    // on, yet it takes effect only after a compile without errors.
    EXPECT_FALSE(compiler.GetCommandList().empty());
    EXPECT_EQ(compiler.GetErrorCount(), 1);
}

TEST(ListReleaseTest, TakesTheListsAtOnceAndFreesTheirContentApart)
{
    // The shared count tells when the content is really freed: it is 4 with the three copies in
    // the list, and must fall back to 1.
    auto counted = std::make_shared<int>(0);
    std::vector<std::shared_ptr<int>> list(3, counted);
    std::string text(100, 'x');
    ListRelease release;
    release.Start(list, text);
    // Start leaves both arguments empty by the time it returns, so the caller can fill them again
    // without waiting for the old content to be freed.
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(text.empty());
    // The count may be read only after Wait, since the copies can still be in the middle of being
    // freed until then.
    release.Wait();
    EXPECT_EQ(counted.use_count(), 1);
}

// Records the generator operations the driver calls, in order.
class RecordingGenerator : public CFamilyGenerator {
public:
    RecordingGenerator(CCompiler& compiler, std::vector<std::string>& calls) : CFamilyGenerator(compiler), calls_(calls) {}
    // Leaves a last entry on destruction, which lets the test see when the owning compiler lets
    // the generator go.
    ~RecordingGenerator() override { calls_.push_back("deleted"); }
    void SetOutput(TextOutput& output, const std::string& programFolder) override
    {
        calls_.push_back("SetOutput " + programFolder);
        // Generate writes through this pointer, so SetOutput has to be called first; the pointer
        // is null until then.
        output_ = &output;
    }
    void SetTestModeFile(const std::string& path) override { calls_.push_back("SetTestModeFile [" + path + "]"); }
    void SetDeviceIniPath(const std::string& path) override { calls_.push_back("SetDeviceIniPath " + path); }
    int Generate() override
    {
        calls_.push_back("Generate");
        *output_ << "\tNOP\n";
        return 0;
    }

private:
    // Refers to the vector of the test, which must therefore outlive the generator, whose
    // destructor still writes to it.
    std::vector<std::string>& calls_;
    TextOutput* output_ = nullptr;
};

TEST_F(CompileDriverTest, GeneratorIsDrivenInOrderOnlyAfterCleanChecks)
{
    // The generators hold a reference to this local vector, but the fixture's compiler lives
    // longer than the test body. Its generator has to be gone before the body ends, which the
    // FreeLists call at the end sees to.
    std::vector<std::string> calls;
    std::string madeWith;
    auto factory = [&](CCompiler& owner, const std::string& lumoCode, const std::string& device) {
        madeWith = lumoCode + " " + device;
        return std::make_unique<RecordingGenerator>(owner, calls);
    };
    const std::filesystem::path programFolder = platform::ProgramFolder();
    // A recognisable folder, so that the SetOutput entry shows where its argument comes from. The
    // driver passes it on with a slash at the end.
    platform::SetProgramFolder("/opt/ambrel/bin");
    compiler.SetGeneratorFactory(factory);
    ASSERT_EQ(Compile("[DEVICE]\ntq40k_8\n[KEY]\nDIRECT=4\n[INPUT_STATES]\nI:X X X X\n[PATHS]\nINIT:END"), 0);
    platform::SetProgramFolder(programFolder);
    // The script names the device as tq40k_8, and the factory receives it in capitals, along with
    // the code that the settings give for it.
    EXPECT_EQ(madeWith, "TQ40KLU_8.ASM TQ40K_8");
    // The script does not ask for a production test mode, so the test mode file is passed as an
    // empty path, but the call is still made.
    EXPECT_EQ(calls, (std::vector<std::string>{"SetOutput /opt/ambrel/bin/", "SetTestModeFile []",
                                               "SetDeviceIniPath " + kDeviceSettings, "Generate"}));
    // The generator wrote a plain \n; the line end becomes \r\n on the way to the file.
    EXPECT_EQ(ReadFile(scratch / "OUT.ASM"), "\tNOP\r\n");

    // Checks that fail: the generator is made, no operation is called, and
    // it goes with its compiler.
    calls.clear();
    {
        CCompiler failing;
        failing.SetGeneratorFactory(factory);
        Context().currentCompiler = &failing;
        // The state leads to a path NOWHERE that the script does not define, which gives the one
        // error expected here.
        EXPECT_EQ(failing.Compile(kBaseScript + "[IR_STATES]\nIRIN[#1]:NOWHERE", scratch / "OUT.ASM",
                                  scratch / "OUT.LOG", kDeviceSettings),
                  1);
        EXPECT_TRUE(calls.empty());
        EXPECT_NE(failing.Generator(), nullptr);
    }
    EXPECT_EQ(calls, std::vector<std::string>{"deleted"});
    compiler.FreeLists(); // its generator records into `calls`
}

TEST(ModelSettings, FollowTheLumoCodeGroup)
{
    // The code is matched without regard to case. In these rows an irMode other than 0 lowers
    // variableCount from 16 to 12 for the 12 and 8 pin groups, while the 16 and 24 pin groups stay
    // at 16.
    struct Case {
        const char* lumoCode;
        int irMode;
        int maxScanKeys, ioPinCount, portMask, variableCount, outputPortMask, testPortMask;
    } const cases[] = {
        {"TQ40KLU.ASM", 0, 16, 12, 14, 16, 14, 14},
        {"tq40klua.asm", 2, 16, 12, 14, 12, 14, 14},
        {"TQ40KLU_12_DA.ASM", 1, 16, 12, 14, 12, 14, 14},
        {"TQ40KLU_8.ASM", 3, 32, 8, 12, 12, 12, 12},
        {"TQ40KLUA_8.ASM", 0, 32, 8, 12, 16, 12, 12},
        {"tq40klu_16a.asm", 2, 64, 16, 78, 16, 78, 78},
        {"TQ40KLU_16A_NP.ASM", 0, 64, 16, 78, 16, 78, 78},
        {"TQ40KLU_24A.ASM", 2, 64, 24, 126, 16, 126, 78},
    };
    for (const Case& c : cases) {
        ModelSettings model;
        ASSERT_TRUE(ApplyModelSettings(c.lumoCode, c.irMode, model)) << c.lumoCode;
        // maxDirectKeys has no column of its own: it is compared with ioPinCount, as the two are
        // equal in every row.
        EXPECT_EQ(std::make_tuple(model.maxScanKeys, model.ioPinCount, model.portMask, model.variableCount,
                                  model.outputPortMask, model.testPortMask, model.maxDirectKeys),
                  std::make_tuple(c.maxScanKeys, c.ioPinCount, c.portMask, c.variableCount, c.outputPortMask,
                                  c.testPortMask, c.ioPinCount))
            << c.lumoCode;
        EXPECT_EQ(std::make_tuple(model.randomCount, model.fvPortMask, model.pageBase, model.keyPageTable,
                                  model.maxInputStates, model.channelCount, model.fvSupport),
                  std::make_tuple(2, 8, 3, 0x44772222u, 256, 1, 1));
    }
    ModelSettings model;
    // A code of no known group is refused through the return value, which the compile turns into
    // error LU0001.
    EXPECT_FALSE(ApplyModelSettings("TQ40KLU_32.ASM", 0, model));
}

TEST(DbgPath, ReplacesTheExtensionOfTheFileName)
{
    EXPECT_EQ(MakeDbgPath("/p/OUT.ASM", ".DBG"), "/p/OUT.DBG");
    // The dot in the folder name x.y is not an extension, so .DBG is appended to OUT. Both kinds
    // of slash end a folder name, and of several dots in a file name only the last one counts.
    EXPECT_EQ(MakeDbgPath("C:\\x.y\\OUT", ".DBG"), "C:\\x.y\\OUT.DBG");
    EXPECT_EQ(MakeDbgPath("a.b/c.d.asm", ".DBG"), "a.b/c.d.DBG");
}

} // namespace
} // namespace lubrik::testing
