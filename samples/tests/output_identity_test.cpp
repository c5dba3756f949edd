// Every sample and every assembly fixture of the tree, built as a user builds
// it, writes exactly the files it wrote when the expected digests were taken:
// each output's size and FNV-1a digest, with the exit status, per case in
// expected/outputs/. Paths of this run and file dates are masked first. The
// command line never writes a listing, so the listed cases also go through
// the build with the listing wanted, as the IDE's listing build does.
// AMBREL_UPDATE_EXPECTED=1 rewrites the expected digests from this build;
// the files of the last run stay in the build tree for a diff. One assembler
// that builds every assembly case after the others writes what a fresh one
// writes. The Lu samples build without a warning.
#include "build_paths.h"
#include "assembler/asm_state.h"
#include "assembler/build_driver.h"
#include "assembler/layer_wiring.h"
#include "assembler/memory_arena.h"
#include "assembler/testing/recording_host.h"
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = AMBREL_SOURCE_DIR;

struct OutputCase {
    const char* name;
    const char* source;  // below the source tree; a .lu is translated first
    bool withVoices;     // the Lu sample voices lie beside it (and in ../lu)
    bool listed;         // also built with the listing wanted
};

const OutputCase kCases[] = {
    {"demo", "samples/demo/demo.asm", true, false},
    {"lu_sample", "samples/lu/sample.lu", true, false},
    {"lu_events", "samples/lu/events.lu", true, false},
    {"lu_tm37", "samples/lu/tm37.lu", true, false},
    {"lu_tm380", "samples/lu/tm380.lu", true, false},
    {"lu_tm383", "samples/lu/tm383.lu", true, false},
    {"tq40k_listed", "samples/tests/fixtures/tq40k_listed.asm", false, true},
    {"listed_expansions", "samples/tests/fixtures/listed_expansions.asm", false, true},
    {"clean_core", "lucompiler/tests/fixtures/clean_core.asm", false, false},
    {"corpus_expressions", "fuzz/corpus/asm_source/demo16_expressions.asm", true, true},
    {"corpus_instructions", "fuzz/corpus/asm_source/demo16_instructions.asm", false, true},
    {"corpus_macros", "fuzz/corpus/asm_source/demo16_macros.asm", false, true},
    {"corpus_module", "fuzz/corpus/asm_source/demo16_module.asm", false, true},
    {"corpus_tq40k", "fuzz/corpus/asm_source/tq40k_demo.asm", true, true},
    {"repro_catstr", "fuzz/reproducers/asm_source/catstr_nested_parentheses.asm", false, false},
    {"repro_filesize_pipe", "fuzz/reproducers/asm_source/filesize_of_pipe.asm", false, false},
    {"repro_include_pipe", "fuzz/reproducers/asm_source/include_pipe_scr.asm", false, false},
    {"repro_include_zero", "fuzz/reproducers/asm_source/include_zero_scr.asm", false, false},
    {"repro_nested_repeats", "fuzz/reproducers/asm_source/nested_empty_repeats.asm", false, false},
    {"repro_long_line", "fuzz/reproducers/asm_source/repeat_long_line.asm", false, false},
    {"repro_past_code_size", "fuzz/reproducers/asm_source/repeat_past_code_size.asm", false, false},
    {"repro_undefined_count", "fuzz/reproducers/asm_source/repeats_around_undefined_count.asm", false, false},
};

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint64_t Fnv1a(const std::string& bytes)
{
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The bytes that do not depend on where and when this run took place.
std::string Masked(std::string text, const fs::path& work)
{
    ReplaceAll(text, work.string(), "<work>");
    ReplaceAll(text, fs::path(AMBREL_PROGRAM_DIR).string(), "<program>");
    static const std::regex date("(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [ 0-3][0-9] [0-2][0-9]:[0-5][0-9]");
    return std::regex_replace(text, date, "<date>");
}

// "FILE SIZE DIGEST" for each output of the build's stem in `folder`.
std::string Digests(const fs::path& folder, const std::string& stem, const fs::path& work,
                    std::initializer_list<const char*> extensions)
{
    std::string lines;
    for (const char* extension : extensions) {
        const fs::path file = folder / (stem + extension);
        if (!fs::exists(file))
            continue;
        const std::string bytes = Masked(ReadFile(file), work);
        char digest[17];
        std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(Fnv1a(bytes)));
        lines += stem + extension + " " + std::to_string(bytes.size()) + " " + digest + "\n";
    }
    return lines;
}

int ExitStatus(const std::string& command)
{
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// A fresh copy of the case in the build tree: its source (with the Lu voices
// where it names them), in a folder `work/case`.
fs::path CopyCase(const OutputCase& c, const fs::path& work)
{
    fs::remove_all(work);
    const fs::path folder = work / "case";
    fs::create_directories(folder);
    fs::create_directories(work / "lu");
    fs::copy_file(kSource / c.source, folder / fs::path(c.source).filename());
    if (c.withVoices)
        for (const char* voice : {"HELLO.WAV", "BEEP.WAV", "WORDS.EIO"}) {
            fs::copy_file(kSource / "samples/lu" / voice, folder / voice);
            fs::copy_file(kSource / "samples/lu" / voice, work / "lu" / voice);
        }
    return folder;
}

// Runs the built program as a user's terminal would; answers the lines to compare.
std::string ProgramOutputs(const OutputCase& c, const fs::path& work)
{
    const fs::path folder = CopyCase(c, work);
    fs::path source = folder / fs::path(c.source).filename();
    const std::string program = "'" + (fs::path(AMBREL_PROGRAM_DIR) / "ambrel").string() + "' ";
    const std::string quiet = " >/dev/null 2>&1 </dev/null";
    std::string lines;
    if (source.extension() == ".lu") {
        lines += "translate " + std::to_string(ExitStatus(program + "'" + source.string() + "' -e" + quiet)) + "\n";
        source.replace_extension(".ASM");
    }
    lines += "assemble " + std::to_string(ExitStatus(program + "'" + source.string() + "' -a" + quiet)) + "\n";
    return lines + Digests(folder, source.stem().string(), work, {".BIN", ".LST", ".RPT", ".ERR"});
}

// The assembler as the IDE keeps it for the builds of a session: its layers
// wired, the listing and the error log wanted.
class InProcessAssembler {
public:
    InProcessAssembler() : state_(*memory_, table_, host_.Host())
    {
        host_.listingWanted = true;
        host_.errorLogWanted = true;
        assembler::WireAssemblerLayers(state_);
    }

    // A fresh copy of the case built; whether it built.
    bool Build(const OutputCase& c, const fs::path& folder)
    {
        const fs::path savedProgramFolder = platform::ProgramFolder();
        platform::SetProgramFolder(AMBREL_PROGRAM_DIR);
        const bool built = assembler::BuildProject(state_, folder / fs::path(c.source).filename());
        platform::SetProgramFolder(savedProgramFolder);
        return built;
    }

private:
    assembler::testing::RecordingHost host_;
    std::unique_ptr<assembler::SimulatorMemory> memory_ = assembler::CreateSimulatorMemory();
    assembler::ErrorTable table_;
    assembler::AsmState state_;
};

// The same source built with the listing wanted: its listing.
std::string ListingOutputs(const OutputCase& c, const fs::path& work)
{
    const fs::path folder = CopyCase(c, work);
    const bool built = InProcessAssembler().Build(c, folder);
    return std::string("listed ") + (built ? "1" : "0") + "\n" +
           Digests(folder, fs::path(c.source).stem().string(), work, {".LST"});
}

class OutputIdentityTest : public ::testing::TestWithParam<OutputCase> {};

TEST_P(OutputIdentityTest, OutputsAreTheExpectedBytes)
{
    const OutputCase& c = GetParam();
    const fs::path work = fs::path(AMBREL_BUILD_DIR) / "output_identity" / c.name;
    std::string lines = ProgramOutputs(c, work);
    if (c.listed)
        lines += ListingOutputs(c, work / "listed");
    const fs::path expected = kSource / "samples/tests/expected/outputs" / (std::string(c.name) + ".txt");
    if (std::getenv("AMBREL_UPDATE_EXPECTED")) {
        fs::create_directories(expected.parent_path());
        std::ofstream(expected, std::ios::binary) << lines;
        return;
    }
    EXPECT_EQ(lines, ReadFile(expected)) << "the files of this run are in " << work.string();
}

INSTANTIATE_TEST_SUITE_P(SamplesAndFixtures, OutputIdentityTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<OutputCase>& info) { return std::string(info.param.name); });

// The builds a newcomer runs first: each bundled Lu sample, translated and
// assembled by the command line, counts no warning, its voices ending with
// silence as the wave encoders ask.
TEST(LuSampleWarningsTest, EveryLuSampleBuildsWithoutAWarning)
{
    for (const OutputCase& c : kCases) {
        if (fs::path(c.source).extension() != ".lu")
            continue;
        const fs::path work = fs::path(AMBREL_BUILD_DIR) / "output_identity" / (std::string(c.name) + "_warnings");
        ProgramOutputs(c, work);
        const std::string stem = fs::path(c.source).stem().string();
        const std::string log = ReadFile(work / "case" / (stem + ".ERR"));
        EXPECT_NE(log.find(stem + ".ASM - 0 warning(s)\r\n"), std::string::npos) << c.name << ":\n" << log;
        EXPECT_FALSE(fs::exists(work / "case" / "WAVE_WARNING.LOG")) << c.name;
    }
}

// The IDE keeps one assembler for every build of a session, and the fuzz
// targets one for every input: each assembly case writes the files it writes
// on a fresh assembler, whatever was built before it.
TEST(OneAssemblerTest, EachBuildWritesWhatItWritesOnAFreshAssembler)
{
    const fs::path work = fs::path(AMBREL_BUILD_DIR) / "output_identity" / "one_assembler";
    const auto outputs = [&work](InProcessAssembler& assembler, const OutputCase& c) {
        const fs::path folder = CopyCase(c, work);
        const bool built = assembler.Build(c, folder);
        return std::string("built ") + (built ? "1" : "0") + "\n" +
               Digests(folder, fs::path(c.source).stem().string(), work, {".BIN", ".LST", ".RPT", ".ERR"});
    };
    std::vector<std::pair<const OutputCase*, std::string>> fresh;
    for (const OutputCase& c : kCases) {
        if (fs::path(c.source).extension() == ".asm") {
            InProcessAssembler assembler;
            fresh.emplace_back(&c, outputs(assembler, c));
        }
    }
    InProcessAssembler reused;
    for (const bool backwards : {false, true}) {
        for (size_t i = 0; i < fresh.size(); ++i) {
            const auto& [c, expected] = fresh[backwards ? fresh.size() - 1 - i : i];
            EXPECT_EQ(outputs(reused, *c), expected) << c->name << (backwards ? ", built backwards" : "");
        }
    }
}

} // namespace
