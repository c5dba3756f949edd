// The sample Lu script compiles for the TQ40K sample device of the program
// folder: the reader, the section parsers, the checks and the command
// encoders accept every line, and every command gets its encoded form.
#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "platform/paths.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace lubrik {
namespace {

const std::filesystem::path kSampleFolder = std::filesystem::path(AMBREL_SOURCE_DIR) / "samples" / "lu";

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SampleLuTest : public ::testing::Test {
protected:
    SampleLuTest() : savedProgramFolder(platform::ProgramFolder())
    {
        platform::SetProgramFolder(AMBREL_PROGRAM_DIR);
        for (const char* name : {"sample.lu", "HELLO.WAV", "BEEP.WAV"})
            std::filesystem::copy_file(kSampleFolder / name, work.Path() / name);
    }
    ~SampleLuTest() override { platform::SetProgramFolder(savedProgramFolder); }

    int Compile()
    {
        Context().currentCompiler = &compiler;
        compiler.SetBaseFolder(work.Path());
        compiler.SetSourcePath((work.Path() / "sample.lu").string());
        return compiler.Compile(ReadFile(work.Path() / "sample.lu"), (work.Path() / "sample.ASM").string(),
                                (work.Path() / "sample.LOG").string(),
                                (std::filesystem::path(AMBREL_PROGRAM_DIR) / "VARLO40K.INI").string());
    }

    std::vector<std::string> Errors() const
    {
        std::vector<std::string> errors;
        std::string text;
        int line = 0;
        for (int i = 0; compiler.GetError(i, line, text); ++i)
            errors.push_back(std::to_string(line) + ": " + text);
        return errors;
    }

    std::filesystem::path savedProgramFolder;
    platform::TemporaryFolder work;
    CCompiler compiler;
};

TEST_F(SampleLuTest, CompilesWithoutErrors)
{
    ASSERT_EQ(Compile(), 0) << ::testing::PrintToString(Errors());
    EXPECT_EQ(ReadFile(work.Path() / "sample.LOG"), "0 errors are found in this LU file.\r\n");
}

TEST_F(SampleLuTest, EveryCommandIsEncodedWithTheKindItExercises)
{
    ASSERT_EQ(Compile(), 0) << ::testing::PrintToString(Errors());
    std::map<std::string, int> kinds;
    for (const CCommand& command : compiler.GetCommandList()) {
        if (command.line == 0)
            continue; // the bodies of repeat groups, made by the encoder
        EXPECT_FALSE(command.code.empty()) << command.text;
        if (!command.code.empty())
            kinds[command.text] = static_cast<unsigned char>(command.code[0]);
    }
    const std::map<std::string, int> expected = {
        {"IDLE", 1},        {"DELAY(0.5)", 6},  {"END", 7},          {"HELLO.WAV", 9},
        {"P2.0=1", 20},     {"{BLINK}O", 21},   {"RAND1?1:LUCKY", 22}, {"RAND0:[YES/NO/X/YES]", 23},
        {"STOP_O", 25},     {"2*BEEP.WAV", 27}, {"FLASH", 30},       {"LAMP_OFF", 31},
        {"M0=M0+1", 32},    {"PPDAC", 32},      {"EFLAG=1", 32},      {"TR1?H:GREET", 32},
        {"M0:[YES/X/LUCKY]", 32},
        {"3*[LAMP_ON/DELAY(0.2)/LAMP_OFF/DELAY(0.2)]", 26},
    };
    for (const auto& [text, kind] : expected)
        EXPECT_EQ(kinds[text], kind) << text;
}

} // namespace
} // namespace lubrik
