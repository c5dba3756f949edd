#include "testsupport/test_folders.h"
#include "../../statements/tests/statement_fixture.h"

#include "assembler/audio_converter.h"
#include "assembler/build_report.h"
#include "assembler/instruction_matcher.h"

#include <fstream>
#include <optional>

namespace assembler {
namespace {

using ::testing::ElementsAre;

class BuildDriverTest : public StatementFixture {
protected:
    std::vector<std::string> Notes() const { return host.LocatedTexts(kNote); }
};

TEST_F(BuildDriverTest, GoodBuildWritesLogOutputsAndSuccess)
{
    const std::filesystem::path source = Source("good.asm", "CHIP DEMO16A\nProgram\nNOP\nNOP\n");
    ASSERT_TRUE(BuildProject(state, source)) << ::testing::PrintToString(Errors());
    const std::string path = source.string();
    EXPECT_THAT(Notes(), ElementsAre("-------------------------" + path + "-------------------------",
                                     "Compile ...",
                                     "Maximum Rom Size of DEMO16A : 1024", "Remaining Free-Rom Size : 960",
                                     "Maximum Program Size : 512", "Used Program Size : 2",
                                     "Remaining Program Size : 510", "Used Audio & data size : 62",
                                     "Remaining Audio Size : 960", path + " - 0 error(s), 0 warning(s)"))
        << ::testing::PrintToString(Errors());
    const std::string errLog = ReadFile(sourceFolder / "good.ERR");
    EXPECT_TRUE(errLog.ends_with("\r\nSuccess")) << errLog;
    const std::string bin = ReadFile(sourceFolder / "good.BIN");
    ASSERT_EQ(bin.size(), 2u * 1024);
    EXPECT_EQ(bin.substr(0, 4), std::string("\x02\x23\x02\x23", 4)); // 0x0123 as 7+7 bits
    EXPECT_FALSE(std::filesystem::exists(sourceFolder / "good.Rom"));

    ASSERT_TRUE(BuildProject(state, source));
    EXPECT_EQ(ReadFile(sourceFolder / "good.BIN"), bin);
}

TEST_F(BuildDriverTest, FailedBuildsWriteNoImage)
{
    struct Case {
        std::string source;
        std::vector<std::string> errors; // "line: text"
    };
    // An equate takes its value where it stands: a name not defined by then
    // (never, or only further down) is no value.
    const std::string noValue = "3: error A0033: syntax error - expected defined label or value.";
    const std::vector<Case> cases = {
        {"X EQU 1\n", {"0: error A0081: syntax error - expected chip name at head of program."}},
        {"CHIP DEMO16A\nProgram\nJUNK\n", {"3: error A0047: error - unknown command."}},
        {"CHIP DEMO16A\nProgram\nX EQU NOWHERE\n", {noValue}},
        {"CHIP DEMO16A\nProgram\nX = NOWHERE\n", {noValue}},
        {"CHIP DEMO16A\nProgram\nX EQU LATER\nLATER EQU 1\n", {noValue}},
    };
    for (const Case& c : cases) {
        host.located.clear();
        std::filesystem::remove(sourceFolder / "bad.BIN");
        const bool ok = BuildProject(state, Source("bad.asm", c.source));
        EXPECT_FALSE(ok) << c.source;
        EXPECT_EQ(ErrorLines(), c.errors) << c.source;
        EXPECT_FALSE(std::filesystem::exists(sourceFolder / "bad.BIN")) << c.source;
        EXPECT_FALSE(ReadFile(sourceFolder / "bad.ERR").ends_with("Success")) << c.source;
        EXPECT_EQ(Notes().back(), (sourceFolder / "bad.asm").string() + " - 1 error(s), 0 warning(s)");
    }
}

// A build that never reached a CHIP statement has no chip and no sizes: its
// log ends with the error and the counts, without size lines for "Undef Chip".
TEST_F(BuildDriverTest, ABuildWithoutAChipGivesNoSizes)
{
    struct Case {
        std::string name;
        std::optional<std::string> text; // none: the file is not there
        std::string error;
    };
    const std::vector<Case> cases = {
        {"gone.asm", std::nullopt, "Source File " + (sourceFolder / "gone.asm").string() + " not found"},
        {"nochip.asm", "X EQU 1\n", "error A0081: syntax error - expected chip name at head of program."},
    };
    for (const Case& c : cases) {
        host.located.clear();
        const std::filesystem::path source = c.text ? Source(c.name, *c.text) : sourceFolder / c.name;
        EXPECT_FALSE(BuildProject(state, source)) << c.name;
        EXPECT_THAT(Errors(), ElementsAre(c.error)) << c.name;
        const std::string path = source.string();
        EXPECT_THAT(Notes(), ElementsAre("-------------------------" + path + "-------------------------",
                                         "Compile ...", path + " - 1 error(s), 0 warning(s)"))
            << c.name;
    }
}

TEST_F(BuildDriverTest, TheProgressDialogFollowsTheBuild)
{
    // An included file is shown while it is assembled, then the including
    // one again; the counts stay on view after an error, a clean build hides.
    const std::filesystem::path part = Source("part.inc", "NOP\n");
    std::string blankLines(600, '\n');
    const std::filesystem::path good = Source("main.asm", "CHIP DEMO16A\nProgram\nINCLUDE part.inc\n" + blankLines + "NOP\n");
    // The chip's header comes in as an include of its own.
    const std::string chipHeader = "file " + (programFolder / "DEMO16.H").string();
    ASSERT_TRUE(BuildProject(state, good)) << ::testing::PrintToString(Errors());
    EXPECT_THAT(host.progress, ElementsAre("show", "file " + good.string(), chipHeader, "file " + good.string(),
                                           "file " + part.string(), "file " + good.string(), "line 500", "hide"));
    host.progress.clear();
    const std::filesystem::path bad = Source("bad.asm", "CHIP DEMO16A\nProgram\nJUNK\n");
    EXPECT_FALSE(BuildProject(state, bad));
    EXPECT_THAT(host.progress,
                ElementsAre("show", "file " + bad.string(), chipHeader, "file " + bad.string(), "counts 1 0"));
}

TEST_F(BuildDriverTest, MissingSpeechTestImageFailsTheBuild)
{
    std::filesystem::remove(programFolder / "SPHTST.OK");
    EXPECT_FALSE(Build("CHIP DEMO16A\nProgram\nNOP\n"));
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "SPHTST.OK not found, please contact Varlo for HELP !!!");
    EXPECT_THAT(Errors(), ElementsAre("error A0078: error - the source file does not exist, stopping compilation."));
    EXPECT_FALSE(std::filesystem::exists(sourceFolder / "t.BIN"));
}

TEST_F(BuildDriverTest, AnotherFileDropsTheBreakpoints)
{
    const std::filesystem::path first = Source("one.asm", "CHIP DEMO16A\nProgram\n");
    const std::filesystem::path second = Source("two.asm", "CHIP DEMO16A\nProgram\n");
    BuildProject(state, first);
    std::string upper = first.string();
    upper.replace(upper.size() - 7, 7, "ONE.ASM");
    BuildProject(state, upper);
    EXPECT_EQ(host.breakpointRemovals, 0);
    BuildProject(state, second);
    EXPECT_EQ(host.breakpointRemovals, 1);
}

TEST_F(BuildDriverTest, AProjectsModulesAreNotAnotherFile)
{
    const std::filesystem::path module = Source("m.asm", "CHIP DEMO16A\nProgram\n");
    const std::filesystem::path project = Source("p.prj", "");
    for (int build = 0; build < 2; ++build) {
        state.link.moduleBuild = true;
        BuildProject(state, module);
        state.link.moduleBuild = false;
        BuildProject(state, project); // the link
    }
    EXPECT_EQ(host.breakpointRemovals, 0);
    BuildProject(state, module);
    EXPECT_EQ(host.breakpointRemovals, 1) << "the module alone is another build";
}

TEST_F(BuildDriverTest, CommandLinePostsThePendingWarnings)
{
    state.build.fileOnCommandLine = true;
    state.build.pendingWarnings = {"check this"};
    const std::filesystem::path source = Source("w.asm", "CHIP DEMO16A\nProgram\n");
    ASSERT_TRUE(BuildProject(state, source));
    EXPECT_EQ(Notes().back(), source.string() + " - 1 warning(s)");
    EXPECT_EQ(host.located[2].text, "check this");
    EXPECT_EQ(host.located[2].kind, kWarning);
}

} // namespace
} // namespace assembler

namespace assembler {
namespace {

// A whole build with the TQ40K sample chip: the matcher, the chip's jump,
// call and play operands, and the report step's resource addresses.
class ChipBuildTest : public StatementFixture {
protected:
    ChipBuildTest()
    {
        programFolder.Write("VARLO40K.INI", "[TQT]\r\nCPU_TYPE=TQ40K\r\nRAM_SIZE=128\r\nROM_SIZE=64K\r\n"
                                            "CODE_SIZE=16K\r\nTEST_CODE=DEMO16.H\r\nPLAY_USED=18\r\n");
        std::filesystem::copy_file(std::filesystem::path(testsupport::kSourceDir) / "samples" / "TQ40K.SYM",
                                   programFolder.Path() / "TQ40K.SYM");
        state.statements.chipSetup = &DefaultChipSetup();
        state.statements.hooks.instruction = MatchInstruction;
        state.build.steps.reset = nullptr;
        state.build.resourceDefined = DefineResourceAddress;
        state.host.audio = &converter;
    }

    // Merges every resource as it stands, 32-word aligned.
    class AsItStands : public AudioConverter {
    public:
        std::optional<ConvertedResource> Convert(const std::filesystem::path& resource,
                                                 const std::filesystem::path&) override
        {
            return ConvertedResource{resource, 32};
        }
    } converter;

    uint32_t Value(const std::string& name) const
    {
        const SymbolRecord* symbol = Symbol(name);
        EXPECT_NE(symbol, nullptr) << name;
        return symbol ? symbol->value : 0;
    }
    // The two words of a jump, call, compare or play without the bits of the
    // operation (4-9 of the first word), whose values are the chip's business.
    std::vector<uint16_t> OperandWords(uint32_t at) const
    {
        return {static_cast<uint16_t>(memory->codeWords[at] & 0xF), memory->codeWords[at + 1]};
    }
    // A jump's address: bits 10-13 in the first word's bits 0-3, bits 0-9 in the second.
    static std::vector<uint16_t> JumpAddress(uint32_t address)
    {
        return {static_cast<uint16_t>(address >> 10 & 0xF), static_cast<uint16_t>(address & 0x3FF)};
    }
    // A play's address: bits 10-13 as a jump's, bits 14-17 in the second
    // word's bits 0-3, bits 4-9 as they stand.
    static std::vector<uint16_t> PlayAddress(uint32_t address)
    {
        return {static_cast<uint16_t>(address >> 10 & 0xF), static_cast<uint16_t>((address >> 14 & 0xF) | (address & 0x3F0))};
    }
};

TEST_F(ChipBuildTest, TargetsDefinedBeforeOrAfterTheJumpAreBothPlaced)
{
    const std::string source = "CHIP TQT\nProgram\n"
                               "Back:  NOP\n"
                               "Go:    JMP Back\n"
                               "Fwd:   CALL1 Ahead\n"
                               "Test:  CAJE #3 Back\n"
                               "Ahead: NOP\n"
                               "Low:   jmp back\n";
    ASSERT_TRUE(Build(source)) << ::testing::PrintToString(Errors());
    const uint32_t back = Value("Back");
    const uint32_t ahead = Value("Ahead");
    ASSERT_NE(back, ahead);
    EXPECT_EQ(OperandWords(Value("Go")), JumpAddress(back));
    EXPECT_EQ(OperandWords(Value("Fwd")), JumpAddress(ahead));
    EXPECT_EQ(OperandWords(Value("Test")), JumpAddress(back));
    EXPECT_EQ(OperandWords(Value("Low")), JumpAddress(back));
}

// The .RPT takes the old one's place once the build has made it whole:
// with the EPROM section behind an image, alone where no image follows (a
// build without outputs, as before a debug session, or one that fails
// after the report step on a name never defined).
TEST_F(ChipBuildTest, TheReportIsWrittenWithOrWithoutAnImage)
{
    const auto report = [&] { return ReadFile(sourceFolder / "t.RPT"); };
    ASSERT_TRUE(Build("CHIP TQT\nProgram\nGo: JMP Go\n")) << ::testing::PrintToString(Errors());
    EXPECT_NE(report().find("Program Size :\t2 Words"), std::string::npos) << report();
    EXPECT_NE(report().find("\r\nEPROM:"), std::string::npos) << report();

    state.build.writeOutputs = false;
    ASSERT_TRUE(Build("CHIP TQT\nProgram\nNOP\nNOP\nNOP\n")) << ::testing::PrintToString(Errors());
    EXPECT_NE(report().find("Program Size :\t3 Words"), std::string::npos) << report();
    EXPECT_EQ(report().find("EPROM:"), std::string::npos) << report();

    state.build.writeOutputs = true;
    EXPECT_FALSE(Build("CHIP TQT\nProgram\nNOP\nJMP Nowhere\n"));
    EXPECT_NE(report().find("Program Size :\t3 Words"), std::string::npos) << report();
    EXPECT_EQ(report().find("EPROM:"), std::string::npos) << report();
    EXPECT_TRUE(report().ends_with("Byte  ")) << report();
}

// A play operand names a resource of the PROGRAM list by name or number;
// its words take the resource's start address when the report merges it.
TEST_F(ChipBuildTest, PlayOperandsTakeTheResourcesStartAddress)
{
    sourceFolder.Write("hello.vox", std::string("\x01\x00\x02\x00", 4));
    sourceFolder.Write("tune.mld", std::string("\x03\x00", 2));
    const std::string source = "CHIP TQT\nhello.vox\ntune.mld\nProgram\n"
                               "Voice: PLAY HELLO.VOX\n"
                               "ByNum: PLAY #1\n"
                               "Tune:  PLAYM tune.mld\n";
    ASSERT_TRUE(Build(source)) << ::testing::PrintToString(Errors());
    const std::vector<ProgramResource>& resources = state.chip.resources;
    ASSERT_EQ(resources.size(), 2u);
    ASSERT_TRUE(resources[0].startAddress && resources[1].startAddress);
    EXPECT_EQ(OperandWords(Value("Voice")), PlayAddress(*resources[0].startAddress));
    EXPECT_EQ(OperandWords(Value("ByNum")), PlayAddress(*resources[0].startAddress));
    EXPECT_EQ(OperandWords(Value("Tune")), PlayAddress(*resources[1].startAddress));
}

// The summary of a file given on the command line counts what the progress
// window counts: the wave encoder's note as well as the pending warnings.
TEST_F(ChipBuildTest, CommandLineSummaryCountsTheWarningsTheProgressWindowShows)
{
    class Warning : public AudioConverter {
    public:
        std::optional<ConvertedResource> Convert(const std::filesystem::path& resource,
                                                 const std::filesystem::path&) override
        {
            std::ofstream(resource.parent_path() / kWaveWarningLog) << "clipped\n";
            return ConvertedResource{resource, 32};
        }
    } warning;
    state.host.audio = &warning;
    state.build.fileOnCommandLine = true;
    state.build.pendingWarnings = {"check this"};
    sourceFolder.Write("hello.vox", std::string("\x01\x00", 2));
    ASSERT_TRUE(Build("CHIP TQT\nhello.vox\nProgram\nPLAY HELLO.VOX\n")) << ::testing::PrintToString(Errors());
    const std::string summary = host.LocatedTexts(kNote).back();
    EXPECT_TRUE(summary.ends_with(" - 2 warning(s)")) << summary;
    EXPECT_EQ(host.progress.back(), "counts 0 2");
}

TEST_F(ChipBuildTest, BadPlayOperandsAreReported)
{
    sourceFolder.Write("hello.vox", std::string("\x01\x00", 2));
    const std::pair<const char*, const char*> cases[] = {
        {"PLAY missing.vox", "error A0126: error - undefined filename, please define it before PROGRAM segment."},
        {"PLAY #2", "error A0055: error - the value is over range."},
        {"PLAY #0", "error A0055: error - the value is over range."},
        {"PLAY #1x", "error A0023: syntax error - unexpected character was found."},
        {"PLAYM hello.vox", "Please check for PLAY1 or PLAY2/3 !!!"},
    };
    for (auto [statement, error] : cases) {
        host.located.clear();
        EXPECT_FALSE(Build(std::string("CHIP TQT\nhello.vox\nProgram\n") + statement + "\n")) << statement;
        EXPECT_EQ(Errors(), std::vector<std::string>{error}) << statement;
    }
}

// With overwriting allowed (Code_OverWrite=Enable, or =Warning that only
// warns), a statement placed over another leaves exactly its own words:
// the reference of the word placed first no longer patches the address.
TEST_F(ChipBuildTest, AWordPlacedOverAnotherKeepsExactlyItsOwnEncoding)
{
    const std::string head = "CHIP TQT\nProgram\n.NEW_SYNTAX\n";
    const std::string tail = "  ORG 100\nT: NOP\nU: NOP\n";
    for (const bool warns : {false, true}) {
        SCOPED_TRACE(warns ? "Warning" : "Enable");
        host.overwriteCheck = warns;
        host.overwriteWarnings = warns;
        ASSERT_TRUE(Build(head + "  ORG 0\n  JMP T\n" + tail)) << ::testing::PrintToString(Errors());
        const std::string single = ReadFile(sourceFolder / "t.BIN");
        EXPECT_EQ(OperandWords(0), JumpAddress(100));

        ASSERT_TRUE(Build(head + "  ORG 0\n  JMP T\n  ORG 0\n  JMP T\n" + tail)) << ::testing::PrintToString(Errors());
        EXPECT_EQ(OperandWords(0), JumpAddress(100));
        EXPECT_EQ(ReadFile(sourceFolder / "t.BIN"), single);

        ASSERT_TRUE(Build(head + "  ORG 0\n  JMP T\n  ORG 0\n  JMP U\n" + tail));
        EXPECT_EQ(OperandWords(0), JumpAddress(101));
        // Over the second word only: the jump's reference leaves it alone.
        ASSERT_TRUE(Build(head + "  ORG 1\n  NOP\n" + tail));
        const uint16_t nop = memory->codeWords[1];
        ASSERT_TRUE(Build(head + "  ORG 0\n  JMP T\n  ORG 1\n  NOP\n" + tail));
        EXPECT_EQ(memory->codeWords[1], nop);
    }
}

} // namespace
} // namespace assembler
