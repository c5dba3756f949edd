// The Lu builds of the sample scripts: the .ASM that the Lu compiler writes
// for each sample device (TQ40K, TM37, TM380, TM383) assembles with the
// sample chip, pre-include, template and macro library of the program
// folder. The voices are merged as they stand: their encoding is the audio
// library's business.
#include "testsupport/test_folders.h"
#include "assembler/asm_state.h"
#include "assembler/audio_converter.h"
#include "assembler/build_driver.h"
#include "assembler/layer_wiring.h"
#include "assembler/memory_arena.h"
#include "assembler/symbol_lookup.h"
#include "assembler/testing/recording_host.h"
#include "chip/tq40k_chip.h"
#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kSampleFolder = std::filesystem::path(testsupport::kSourceDir) / "samples" / "lu";

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Hands each voice's bytes over unencoded, from a copy in the source folder
// (the report step deletes the converted file after merging it). The
// built-in voices come from the program folder, as the audio library takes
// them.
class MergeAsItStands : public assembler::AudioConverter {
public:
    std::optional<assembler::ConvertedResource> Convert(const std::filesystem::path& resource,
                                                        const std::filesystem::path& sourceFolder) override
    {
        std::filesystem::path file = resource.is_absolute() ? resource : sourceFolder / resource;
        if (!std::filesystem::exists(file))
            file = std::filesystem::path(testsupport::kProgramDir) / resource.filename();
        const std::filesystem::path words = sourceFolder / (resource.filename().string() + ".words");
        std::filesystem::copy_file(file, words, std::filesystem::copy_options::overwrite_existing);
        return assembler::ConvertedResource{words, 32};
    }
};

class SampleBuildTest : public ::testing::Test {
protected:
    SampleBuildTest() : savedProgramFolder(platform::ProgramFolder()), state(*memory, table, Host())
    {
        platform::SetProgramFolder(testsupport::kProgramDir);
        for (const char* name :
             {"sample.lu", "events.lu", "tm37.lu", "tm380.lu", "tm383.lu", "HELLO.WAV", "BEEP.WAV", "WORDS.EIO"})
            std::filesystem::copy_file(kSampleFolder / name, work.Path() / name);
        assembler::WireAssemblerLayers(state);
    }
    ~SampleBuildTest() override { platform::SetProgramFolder(savedProgramFolder); }

    assembler::AsmHost Host()
    {
        assembler::AsmHost host = recording.Host();
        host.audio = &converter;
        return host;
    }

    std::vector<std::string> Errors() const
    {
        std::vector<std::string> texts;
        for (const auto& message : recording.located)
            if (message.kind == assembler::kError)
                texts.push_back(message.path + ":" + std::to_string(message.line) + ": " + message.text);
        return texts;
    }

    // Compiles the script of the sample folder and builds the .ASM it wrote.
    void CompileAndBuild(const std::string& script)
    {
        const std::string stem = std::filesystem::path(script).stem().string();
        const std::filesystem::path asmFile = work.Path() / (stem + ".ASM");
        const std::filesystem::path logFile = work.Path() / (stem + ".LOG");
        lubrik::CCompiler compiler;
        lubrik::Context().currentCompiler = &compiler;
        compiler.SetBaseFolder(work.Path());
        ASSERT_EQ(compiler.Compile(ReadFile(work.Path() / script), asmFile.string(),
                                   logFile.string(),
                                   (std::filesystem::path(testsupport::kProgramDir) / "VARLO40K.INI").string()),
                  0)
            << ReadFile(logFile);
        EXPECT_TRUE(assembler::BuildProject(state, asmFile)) << ::testing::PrintToString(Errors());
        EXPECT_EQ(Errors(), std::vector<std::string>{});
        EXPECT_EQ(std::filesystem::file_size(work.Path() / (stem + ".BIN")), 2u * 64 * 1024);
    }

    std::filesystem::path savedProgramFolder;
    platform::TemporaryFolder work;
    MergeAsItStands converter;
    assembler::testing::RecordingHost recording;
    std::unique_ptr<assembler::SimulatorMemory> memory = assembler::CreateSimulatorMemory();
    assembler::ErrorTable table;
    assembler::AsmState state;
};

// The generated assembly mixes cases ("deboc\tequ\t#0111b", "\tmov\ta\t#0001b",
// "@@e2\tEQU..." beside the handler "@@E1:") and plays its voices through
// the play operands; it builds with no errors to the whole ROM image.
TEST_F(SampleBuildTest, TheGeneratedAssemblyBuildsToARomImage)
{
    CompileAndBuild("sample.lu");
}

// sample.lu's INIT run on the sample chip's model from reset to the key scan:
// EFLAG=1 sets the cell the Lu debugging settings name for EventFlag, and
// LAMP_OFF writes P2's output cells on their page, leaving the Lu variables
// alone. The settings' memory rows lie inside the chip's RAM.
TEST_F(SampleBuildTest, TheSampleInitSetsTheCellsTheLuDebuggingSettingsName)
{
    CompileAndBuild("sample.lu");
    const assembler::SymbolRecord* scan = assembler::FindSymbolOfKind(state, "@@SCANKEY1", assembler::kKindCodeLabel);
    ASSERT_NE(scan, nullptr);
    tq40k::Tq40kChip chip;
    for (uint32_t address = 0; address < tq40k::kCodeWords; ++address)
        chip.WriteCode(address, memory->codeWords[address]);
    chip.Reset();
    for (int steps = 0; chip.Pc() != scan->value; ++steps) {
        ASSERT_LT(steps, 10000) << "INIT never reached the key scan";
        ASSERT_EQ(chip.Step(), tq40k::StepResult::kRan);
    }

    const platform::IniFile settings(std::filesystem::path(testsupport::kSourceDir) / "samples" / "LuDebugging.ini");
    const std::string eventFlag = settings.ReadString("Variables Mapping", "EventFlag");
    const uint32_t eventFlagCell = static_cast<uint32_t>(std::stoul(eventFlag, nullptr, 16));
    EXPECT_EQ(chip.Ram(eventFlagCell) & 1, 1) << eventFlag;
    constexpr uint32_t kP2Go2 = 0x27; // page 2, nibble 7
    EXPECT_EQ(chip.Ram(kP2Go2), 0xE) << "LAMP_OFF: P2.0 driven, the other pins kept";
    for (uint32_t m = 0; m < 16; ++m)
        EXPECT_EQ(chip.Ram(0x30 + m), 0) << "M" << m;

    const long start = settings.ReadInt("TQ40K", "MemoryStartAddr", 0);
    EXPECT_LE(start + settings.ReadInt("TQ40K", "Memory4bitModeSize", 0), long{tq40k::kRamCells});
    EXPECT_LE(start + 2 * settings.ReadInt("TQ40K", "Memory8bitModeSize", 0), long{tq40k::kRamCells});
}

// A playback rate and event lists: the generator writes their macro calls
// with blanks between the arguments ("\tFREQ\t#0000B\t#0110B",
// "\tEIO_Name_X\tWORDS\t1"), and the lists play under the name the
// program's resource list gives them.
TEST_F(SampleBuildTest, RateAndEventListsBuildToARomImage)
{
    CompileAndBuild("events.lu");
}

// Path commands of every form that can jump to an output state: a test of
// a memory variable, a random generator, a key and a pin, and a switch on
// a variable, a random generator and a port. Each state's code is written
// once, and the .ASM builds.
TEST_F(SampleBuildTest, OutputStatesThatPathCommandsJumpToBuild)
{
    std::ofstream(work.Path() / "jumps.lu", std::ios::binary)
        << "[DEVICE]\nTM383S16\n[KEY]\nDIRECT=2\n[RANDOM]\nRAND0=3\n[FILES]\nHELLO.WAV\n"
           "[INPUT_STATES]\nIDLE:A B\n[OUTPUT_STATES]\n"
           "ON1:P4.0=1\nON2:P4.1=1\nON3:P4.2=1\nON4:P4.3=1\nON5:P4.0=0\nON6:P4.1=0\nON7:P4.2=0\n"
           "[PATHS]\nINIT:IDLE END\n"
           "A:M1?1:ON1 RAND0?1:ON2 TR1?H:ON3 P2.1?H:ON4 HELLO.WAV IDLE\n"
           "B:M2:[ON5/A] RAND0:[A/ON6] P2?[DDXX]:[A/ON7] IDLE\n";
    CompileAndBuild("jumps.lu");
    const std::string text = ReadFile(work.Path() / "jumps.ASM");
    for (int n = 1; n <= 7; ++n) {
        const std::string label = "\n@@_ON" + std::to_string(n) + ":\r\n";
        const size_t at = text.find(label);
        EXPECT_NE(at, std::string::npos) << label;
        EXPECT_EQ(text.find(label, at + 1), std::string::npos) << label;
    }
}

// The sample script of each voice family: the generator's .ASM, .LOG and
// .DBG are compared byte for byte with the expected files beside this test
// (checked by hand against what the family writes), so that a change to any
// of its generator's writers shows as a difference; and the .ASM builds.
// AMBREL_UPDATE_EXPECTED=1 rewrites the expected files from this build.
class VoiceFamilySampleTest : public SampleBuildTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(VoiceFamilySampleTest, GeneratedFilesAreTheExpectedOnesAndBuildToARomImage)
{
    const std::string stem = GetParam();
    CompileAndBuild(stem + ".lu");
    const std::filesystem::path expectedFolder = std::filesystem::path(testsupport::kSourceDir) / "samples" / "tests" / "expected";
    const bool update = std::getenv("AMBREL_UPDATE_EXPECTED") != nullptr;
    for (const char* extension : {".ASM", ".LOG", ".DBG"}) {
        const std::string name = stem + extension;
        const std::string written = ReadFile(work.Path() / name);
        if (update) {
            std::ofstream(expectedFolder / name, std::ios::binary) << written;
            continue;
        }
        EXPECT_EQ(written, ReadFile(expectedFolder / name)) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Families, VoiceFamilySampleTest, ::testing::Values("tm37", "tm380", "tm383"));

} // namespace
