// "ambrel FILE -a" end to end: the built program runs from a copy of its
// program folder on sources in a temporary folder.
#include "testsupport/test_folders.h"
#include "program_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using program_run::ReadFile;
using program_run::RunResult;

// Words whose bits 10-13 are 0, like the padding, so that no segment block
// is reported.
constexpr const char* kGoodSource = "CHIP DEMO16A\nProgram\n\nCOUNT EQU 3\nStart:\n        CMP     R0, #COUNT\n"
                                    "        NOP\n        RET\n";

using SilentAssemblyTest = program_run::ProgramRunTest;

TEST_F(SilentAssemblyTest, GoodSourceWritesTheOutputs)
{
    const fs::path source = Source("good.asm", kGoodSource);
    const RunResult run = Run("'" + source.string() + "' -a");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_THAT(run.out, HasSubstr("Compile ...\n"));
    EXPECT_THAT(run.out, EndsWith(source.string() + " - 0 warning(s)\n"));

    const std::string bin = ReadFile(sourceFolder / "good.BIN");
    EXPECT_EQ(bin.size(), 2u * 65536); // two bytes a word, ROM_SIZE words
    EXPECT_THAT(ReadFile(sourceFolder / "good.ERR"), EndsWith("\r\nSuccess"));
    const std::string report = ReadFile(sourceFolder / "good.RPT");
    EXPECT_THAT(report, HasSubstr("Bin file Check Sum: "));
    EXPECT_THAT(report, HasSubstr("ROM data XOR checksum(Start from 0x30h): "));
    EXPECT_FALSE(fs::exists(sourceFolder / "good.Rom"));

    ASSERT_EQ(Run("'" + source.string() + "' -a").status, 0);
    EXPECT_EQ(ReadFile(sourceFolder / "good.BIN"), bin);
}

// The bundled demo, with its voice in the Lu sample's folder as the two
// stand in samples/, builds with neither errors nor a segment-data note.
TEST_F(SilentAssemblyTest, TheDemoBuildsCleanly)
{
    const fs::path samples = fs::path(testsupport::kSourceDir) / "samples";
    const fs::path demo = sourceFolder / "demo";
    fs::create_directories(demo);
    fs::create_directories(sourceFolder / "lu");
    fs::copy_file(samples / "demo/demo.asm", demo / "demo.asm");
    fs::copy_file(samples / "lu/HELLO.WAV", sourceFolder / "lu/HELLO.WAV");
    const RunResult run = Run("'" + (demo / "demo.asm").string() + "' -a");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_THAT(run.out, EndsWith("demo.asm - 0 warning(s)\n"));
    EXPECT_EQ(run.err, "");
    EXPECT_FALSE(fs::exists(demo / "FILE_FORMAT_ERROR.log"));
    EXPECT_TRUE(fs::exists(demo / "demo.BIN"));
    EXPECT_EQ(fs::file_size(sourceFolder / "lu/HELLO.WAV"), fs::file_size(samples / "lu/HELLO.WAV")); // left as it was
}

TEST_F(SilentAssemblyTest, OnlyTheFirstModeSwitchActs)
{
    const fs::path source = Source("good.asm", kGoodSource);
    const RunResult run = Run("'" + source.string() + "' -a -e");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_THAT(run.out, HasSubstr("Compile ...\n"));
    EXPECT_TRUE(fs::exists(sourceFolder / "good.BIN"));
    EXPECT_FALSE(fs::exists(sourceFolder / "good.LOG")); // no Lu translation ran
    EXPECT_FALSE(fs::exists(sourceFolder / "good.DBG"));
}

TEST_F(SilentAssemblyTest, FailedBuildsReportInTheErrorLog)
{
    struct Case {
        const char* source;
        std::string logLine;
    };
    const std::vector<Case> cases = {
        {"COUNT EQU 3\n", "error : error A0081: syntax error - expected chip name at head of program.\r\n"},
        {"CHIP DEMO16A\nProgram\nFROB R0\n", "bad.asm(3) : error : error A0047: error - unknown command.\r\n"},
    };
    for (const Case& c : cases) {
        const fs::path source = Source("bad.asm", c.source);
        const RunResult run = Run("-a '" + source.string() + "'");
        EXPECT_NE(run.status, 0) << c.source;
        const std::string log = ReadFile(sourceFolder / "bad.ERR");
        EXPECT_THAT(log, HasSubstr(c.logLine)) << c.source;
        EXPECT_THAT(log, Not(HasSubstr("Success"))) << c.source;
        EXPECT_FALSE(fs::exists(sourceFolder / "bad.BIN")) << c.source;
    }
}

// A user's chip description whose class nests more classes than the
// matcher follows: a statement of it gets A0012 and, beside it in the Build
// pane and the .ERR, the chip compiler's note naming the .SYM file and the
// class's line there. No message box says it during the build.
TEST_F(SilentAssemblyTest, AStatementPastTheMatchersLimitsIsToldWhyBesideItsA0012)
{
    std::ofstream(programFolder / "VARLO40K.INI", std::ios::binary | std::ios::app)
        << "\r\n[DEMO68A]\r\nCPU_TYPE=DEMO68\r\nRAM_SIZE=256\r\nROM_SIZE=64K\r\nCODE_SIZE=4K\r\n"
           "TEST_CODE=DEMO16.H\r\nPLAY_USED=0\r\nBODY=DEMO16A-EVB\r\n";
    std::string classes = "L1 : BIT #: 0x0 $1,0\n";
    for (int n = 2; n <= 9; ++n)
        classes += "L" + std::to_string(n) + " : L" + std::to_string(n - 1) + " #: 0x0 $1,0\n";
    std::string sym = ReadFile(programFolder / "DEMO16.SYM");
    sym.insert(sym.find("[SYNTAX]"), classes);
    const fs::path symPath = programFolder / "DEMO68.SYM";
    std::ofstream(symPath, std::ios::binary) << sym << "DEEP9 L9 #: DW 0x0 $1,0\n";
    const auto lineOf = [&](const std::string& text) {
        return std::to_string(std::count(sym.begin(), sym.begin() + sym.find(text), '\n') + 1);
    };
    const std::string note = symPath.string() + "(" + lineOf("L9 :") + "): 'L9' nests 9 classes, the assembler "
                             "follows 8: no statement can match it";

    const fs::path source = Source("deep.asm", "CHIP DEMO68A\nProgram\nStart:\n        DEEP9 1\n");
    const RunResult run = Run("'" + source.string() + "' -a");
    EXPECT_NE(run.status, 0);
    EXPECT_THAT(run.out, HasSubstr(source.string() + "(4): error A0012: syntax error.\n" + source.string() + "(4): "
                                   + note + "\n"));
    EXPECT_THAT(ReadFile(sourceFolder / "deep.ERR"),
                HasSubstr("deep.asm(4) : error : error A0012: syntax error.\r\ndeep.asm(4) : message : " + note + "\r\n"));
    EXPECT_THAT(run.err, Not(HasSubstr("nests")));
}

// Under a file-size limit below the .BIN's size the write fails as any
// write does: the build says which file, ends with an error and leaves
// neither a temporary nor a changed .BIN behind.
TEST_F(SilentAssemblyTest, AWriteLimitFailsTheBuildAndKeepsTheOldOutputs)
{
    const fs::path source = Source("good.asm", kGoodSource);
    ASSERT_EQ(Run("'" + source.string() + "' -a").status, 0);
    const std::string bin = ReadFile(sourceFolder / "good.BIN");

    const RunResult run = Run("'" + source.string() + "' -a", {}, {}, "ulimit -f 64");
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    const std::string failure = "error A0006: failed to  open output file \"" + (sourceFolder / "good.BIN").string() + "\".";
    EXPECT_THAT(run.out, HasSubstr(failure));
    EXPECT_THAT(ReadFile(sourceFolder / "good.ERR"), HasSubstr(failure));
    EXPECT_TRUE(ReadFile(sourceFolder / "good.BIN") == bin);
    for (const fs::directory_entry& entry : fs::directory_iterator(sourceFolder.Path()))
        EXPECT_THAT(entry.path().filename().string(), Not(HasSubstr(".tmp")));
}

TEST_F(SilentAssemblyTest, MissingSpeechTestImage)
{
    fs::remove(programFolder / "SPHTST.OK");
    const fs::path source = Source("good.asm", kGoodSource);
    const RunResult run = Run("'" + source.string() + "' -a");
    EXPECT_NE(run.status, 0);
    EXPECT_THAT(run.err, HasSubstr("SPHTST.OK not found, please contact Varlo for HELP !!!"));
    EXPECT_THAT(ReadFile(sourceFolder / "good.ERR"),
                HasSubstr("error A0078: error - the source file does not exist, stopping compilation."));
    EXPECT_FALSE(fs::exists(sourceFolder / "good.BIN"));
}

TEST_F(SilentAssemblyTest, CommandLineRefusals)
{
    Source("notes.txt", "CHIP DEMO16A\n");
    Source("proj.PRJ", "[LINK]\r\nITEM_1=good.asm\r\n");
    struct Case {
        std::string arguments;
        int status;
        std::string err;
    };
    const std::vector<Case> cases = {
        {"'" + (sourceFolder / "missing.asm").string() + "' -a", 1,
         "Failed to open file (" + (sourceFolder / "missing.asm").string() + ")."},
        {"'" + (sourceFolder / "notes.txt").string() + "' -a", 1, "The filename can't be accessed !!!"},
        {"'" + (sourceFolder / "proj.PRJ").string() + "' -a", 1, "The filename can't be accessed !!!"},
    };
    for (const Case& c : cases) {
        const RunResult run = Run(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_THAT(run.err, HasSubstr(c.err)) << c.arguments;
    }
}

} // namespace
