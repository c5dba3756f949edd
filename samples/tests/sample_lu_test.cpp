// The sample Lu scripts compile for the sample devices of the program
// folder: the reader, the section parsers, the checks and the command
// encoders accept every line, and every command gets its encoded form.
#include "testsupport/test_folders.h"
#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "platform/paths.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace lubrik {
namespace {

const std::filesystem::path kSampleFolder = std::filesystem::path(testsupport::kSourceDir) / "samples" / "lu";

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SampleLuTest : public ::testing::Test {
protected:
    SampleLuTest() : savedProgramFolder(platform::ProgramFolder())
    {
        platform::SetProgramFolder(testsupport::kProgramDir);
        for (const char* name : {"sample.lu", "tm37.lu", "tm380.lu", "tm383.lu", "HELLO.WAV", "BEEP.WAV", "WORDS.EIO"})
            std::filesystem::copy_file(kSampleFolder / name, work.Path() / name);
    }
    ~SampleLuTest() override { platform::SetProgramFolder(savedProgramFolder); }

    int Compile(const std::string& stem = "sample")
    {
        Context().currentCompiler = &compiler;
        compiler.SetBaseFolder(work.Path());
        compiler.SetSourcePath((work.Path() / (stem + ".lu")).string());
        return compiler.Compile(ReadFile(work.Path() / (stem + ".lu")), (work.Path() / (stem + ".ASM")).string(),
                                (work.Path() / (stem + ".LOG")).string(),
                                (std::filesystem::path(testsupport::kProgramDir) / "VARLO40K.INI").string());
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
            kinds[std::string(command.text)] = static_cast<unsigned char>(command.code[0]);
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

// Each voice family's script exercises what its device offers: every
// command is encoded, and among them the kinds of keys, input states,
// background states, repeats, random answers, ports, labels and [ASM]
// macros; TM380 and TM383 also a background path, a wave mark and the
// melody's pause; TM383 with mixed keys.
TEST_F(SampleLuTest, EachFamilyScriptExercisesItsDevice)
{
    const std::set<int> common = {1, 3, 4, 5, 6, 7, 9, 10, 12, 18, 19, 20, 21, 22, 23, 25, 26, 27, 28, 30, 31};
    const struct {
        const char* stem;
        std::set<int> moreKinds;
        bool waveMarks;
        bool mixedKeys;
    } families[] = {
        {"tm37", {}, false, false},
        {"tm380", {8, 15, 32}, true, false},
        {"tm383", {8, 15, 32}, true, true},
    };
    for (const auto& family : families) {
        SCOPED_TRACE(family.stem);
        ASSERT_EQ(Compile(family.stem), 0) << ::testing::PrintToString(Errors());
        EXPECT_EQ(ReadFile(work.Path() / (std::string(family.stem) + ".LOG")), "0 errors are found in this LU file.\r\n");
        std::set<int> kinds;
        for (const CCommand& command : compiler.GetCommandList()) {
            EXPECT_FALSE(command.line != 0 && command.code.empty()) << command.text;
            if (!command.code.empty())
                kinds.insert(static_cast<unsigned char>(command.code[0]));
        }
        std::set<int> expected = common;
        expected.insert(family.moreKinds.begin(), family.moreKinds.end());
        for (int kind : expected)
            EXPECT_TRUE(kinds.count(kind)) << "kind " << kind;
        EXPECT_EQ(!compiler.GetWaveMarkList().empty(), family.waveMarks);
        EXPECT_EQ(Context().mixedKeyMode == 1, family.mixedKeys);
    }
}

} // namespace
} // namespace lubrik
