// The .DBG that lubrik writes for each sample script (the TQ40K sample and
// those of the voice families), read back: each Lu command leads to the
// .ASM line that holds its code, and each inline assembly line back to its
// Lu line. And the program folder's LuDebugging.ini, read for the sample.
#include "testsupport/test_folders.h"
#include "lu_debug_info/dbg_file_reader.h"
#include "lu_debug_info/lu_debug_info.h"

#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "platform/paths.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace debugger {
namespace {

const std::filesystem::path kSampleFolder = std::filesystem::path(testsupport::kSourceDir) / "samples" / "lu";

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Lines counted from 1 (index 0 stays empty), without their line ends.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines{""};
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// Words separated by single blanks: the generator may retab a line.
std::string Trimmed(const std::string& text)
{
    std::string words;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\t';
        if (!blank)
            words += c;
        else if (!words.empty() && words.back() != ' ')
            words += ' ';
    }
    if (!words.empty() && words.back() == ' ')
        words.pop_back();
    return words;
}

class LuDebugRoundTripTest : public ::testing::TestWithParam<const char*> {
protected:
    LuDebugRoundTripTest() : savedProgramFolder(platform::ProgramFolder())
    {
        platform::SetProgramFolder(testsupport::kProgramDir);
        const std::string stem = GetParam();
        for (const std::string& name : {stem + ".lu", std::string("HELLO.WAV"), std::string("BEEP.WAV"),
                                       std::string("WORDS.EIO")})
            std::filesystem::copy_file(kSampleFolder / name, work.Path() / name);
        lubrik::Context().currentCompiler = &compiler;
        compiler.SetBaseFolder(work.Path());
        compiler.SetSourcePath((work.Path() / (stem + ".lu")).string());
        errors = compiler.Compile(ReadFile(work.Path() / (stem + ".lu")), (work.Path() / (stem + ".ASM")).string(),
                                  (work.Path() / (stem + ".LOG")).string(),
                                  (std::filesystem::path(testsupport::kProgramDir) / "VARLO40K.INI").string());
        lubrik::Context().currentCompiler = nullptr;
        DbgFileReader().Read(ReadFile(work.Path() / (stem + ".DBG")), description);
        luLines = Lines(ReadFile(work.Path() / (stem + ".lu")));
        asmLines = Lines(ReadFile(work.Path() / (stem + ".ASM")));
    }
    ~LuDebugRoundTripTest() override { platform::SetProgramFolder(savedProgramFolder); }

    std::filesystem::path savedProgramFolder;
    platform::TemporaryFolder work;
    lubrik::CCompiler compiler;
    int errors = -1;
    LuDebugDescription description;
    std::vector<std::string> luLines;
    std::vector<std::string> asmLines;
};

TEST_P(LuDebugRoundTripTest, EachCommandLeadsToTheAsmLineOfItsCode)
{
    ASSERT_EQ(errors, 0);
    const LuDebugTables& tables = description.tables;
    ASSERT_FALSE(tables.LineChains().empty());
    for (const auto& [luLine, chain] : tables.LineChains()) {
        // The writer closes the path commands with a row of zeros.
        if (luLine == 0)
            continue;
        ASSERT_LT(luLine, luLines.size());
        for (const CommandNode& node : chain) {
            SCOPED_TRACE("Lu line " + std::to_string(luLine) + " column " + std::to_string(node.startColumn));
            ASSERT_LT(node.asmLine, asmLines.size());
            ASSERT_LT(node.startColumn, node.endColumn);
            ASSERT_LE(node.endColumn - 1, luLines[luLine].size() + 1);
            EXPECT_EQ(tables.AsmLineOfSource(luLine, node.startColumn), node.asmLine);
            // The line holds code, neither a blank nor a comment.
            const std::string code = Trimmed(asmLines[node.asmLine]);
            EXPECT_FALSE(code.empty() || code.front() == ';') << asmLines[node.asmLine];
            // And leads back to a command (an output state's code may be
            // shared by several script lines, so not always this one).
            LuLineEntry back;
            EXPECT_TRUE(tables.SourceOfAsmLine(node.asmLine, back));
        }
    }
}

TEST_P(LuDebugRoundTripTest, EachInlineAssemblyLineLeadsBackToItsLuLine)
{
    ASSERT_EQ(errors, 0);
    const auto& inlineAsm = description.tables.InlineAsmLines();
    ASSERT_FALSE(inlineAsm.empty());
    for (const auto& [asmLine, luLine] : inlineAsm) {
        SCOPED_TRACE("ASM line " + std::to_string(asmLine));
        ASSERT_LT(asmLine, asmLines.size());
        ASSERT_LT(luLine, luLines.size());
        EXPECT_EQ(description.tables.LuLineOfInlineAsm(asmLine), luLine);
        EXPECT_EQ(Trimmed(asmLines[asmLine]), Trimmed(luLines[luLine]));
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, LuDebugRoundTripTest, ::testing::Values("sample", "tm37", "tm380", "tm383"));

// The program folder's LuDebugging.ini serves the sample script's build.
TEST(SampleLuDebugging, GivesTheSampleChipsFactsAndTheScriptsVariables)
{
    const std::filesystem::path saved = platform::ProgramFolder();
    platform::SetProgramFolder(testsupport::kProgramDir);
    platform::TemporaryFolder work;
    const std::filesystem::path dbg = work / "sample.DBG";
    std::ofstream(dbg, std::ios::binary) << "[General]\r\nCPU_TYPE=TQ40K\r\n";
    LuDebugInfo info;
    info.SetDeviceCpuTypeSource([] { return std::string("TQ40K"); });
    info.Load(dbg.string());
    platform::SetProgramFolder(saved);

    EXPECT_EQ(info.GetMemoryStartAddr(), 48u);
    EXPECT_EQ(info.GetInputPorts(), (std::vector<std::string>{"P1"}));
    EXPECT_EQ(info.GetOutputPorts(), (std::vector<std::string>{"P2"}));
    ASSERT_EQ(info.GetVariableCount(), 7u);
    const LuDebugVariable& counter = *info.GetVariable(0);
    EXPECT_EQ(counter.name, "M0");
    ASSERT_EQ(counter.parts.size(), 1u);
    EXPECT_EQ(counter.parts[0].text, "0x30");
    EXPECT_EQ(counter.parts[0].mask, 0xFu);
    const LuDebugVariable& lamps = *info.GetVariable(6);
    EXPECT_FALSE(lamps.inRam);
    ASSERT_EQ(lamps.parts.size(), 1u);
    EXPECT_EQ(lamps.parts[0].text, "P2");
}

} // namespace
} // namespace debugger
