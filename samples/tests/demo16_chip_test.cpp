// The DEMO16 sample chip builds images that the family's ROM keeps: every
// instruction word leaves bits 10-15 clear, so that a build has no segment
// errors to report and its .BIN holds each word whole.
#include "testsupport/test_folders.h"
#include "assembler/asm_state.h"
#include "assembler/build_driver.h"
#include "assembler/layer_wiring.h"
#include "assembler/memory_arena.h"
#include "assembler/testing/recording_host.h"
#include "platform/paths.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every instruction form, with targets behind and ahead and one whose
// address needs more than ten bits.
constexpr const char* kEveryForm = ".NEW_SYNTAX\nCHIP DEMO16A\nProgram\nTEN EQU 10\n"
                                   "Start:  NOP\n        MOV R1, R2\n        ADD R7, R0\n        SUB R0, R3\n"
                                   "        AND R4, R4\n        OR R5, R5\n        XOR R6, R6\n        CMP R7, R7\n"
                                   "        MOV R3, #0x5A\n        ADD R7, #-1\n        CMP R0, #TEN\n"
                                   "        LD R1, (R2+)\n        ST (R3), R4\n        IN R2, TMR\n        OUT INTF, R5\n"
                                   "        BSET PB, 7\n        BCLR TCON, 0\n        SHL R1, 8\n        SHR R0, 1\n"
                                   "        BZ Start\n        BNZ Later\n        BC Later\n        BNC Start\n"
                                   "        BRA Later\n        CALL 0xFFF\n        JMP Later\n        RETI\n        HALT\n"
                                   "Later:  CALL Start\n        RET\n";

// Completing the image, the family sets the segment field of ROM words 32-47.
constexpr uint32_t kMarkedFirst = 32;
constexpr uint32_t kMarkedEnd = 48;
constexpr uint16_t kMarkedSegment = 0x3C00;

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// {address, word} of each code word the listing shows.
std::vector<std::pair<uint32_t, uint16_t>> ListedWords(const std::string& listing)
{
    static const std::regex wordLine(R"(^ *[0-9]+  ([0-9A-F]{6})   ([0-9A-F]{4})\b)");
    std::vector<std::pair<uint32_t, uint16_t>> words;
    std::istringstream lines(listing);
    std::smatch match;
    for (std::string line; std::getline(lines, line);)
        if (std::regex_search(line, match, wordLine))
            words.emplace_back(std::stoul(match[1], nullptr, 16), static_cast<uint16_t>(std::stoul(match[2], nullptr, 16)));
    return words;
}

// The .BIN keeps bits 7-13 of a word in its first byte and bits 0-6 in its second.
uint16_t BinWord(const std::string& bin, uint32_t address)
{
    return static_cast<uint16_t>(static_cast<unsigned char>(bin.at(2 * address)) << 7
                                 | static_cast<unsigned char>(bin.at(2 * address + 1)));
}

class Demo16ChipTest : public ::testing::Test {
protected:
    Demo16ChipTest() : savedProgramFolder_(platform::ProgramFolder()), state(*memory_, table_, host.Host())
    {
        platform::SetProgramFolder(testsupport::kProgramDir);
        host.listingWanted = true;
        assembler::WireAssemblerLayers(state);
    }
    ~Demo16ChipTest() override { platform::SetProgramFolder(savedProgramFolder_); }

    bool Build(const std::string& text) { return assembler::BuildProject(state, work.Write("forms.asm", text)); }

    // Every text the build said, located, numbered or plain.
    std::vector<std::string> Said() const
    {
        std::vector<std::string> said = host.LocatedTexts();
        said.insert(said.end(), host.numbered.begin(), host.numbered.end());
        said.insert(said.end(), host.plain.begin(), host.plain.end());
        return said;
    }

private:
    fs::path savedProgramFolder_;
    std::unique_ptr<assembler::SimulatorMemory> memory_ = assembler::CreateSimulatorMemory();
    assembler::ErrorTable table_;

protected:
    platform::TemporaryFolder work;
    assembler::testing::RecordingHost host;
    assembler::AsmState state;
};

TEST_F(Demo16ChipTest, ABuildReportsNoSegmentErrorAndItsBinKeepsEveryWordWhole)
{
    ASSERT_TRUE(Build(kEveryForm));
    EXPECT_EQ(host.LocatedTexts(assembler::kError), std::vector<std::string>{});
    for (const std::string& text : Said())
        EXPECT_EQ(text.find("segment"), std::string::npos) << text;
    EXPECT_FALSE(fs::exists(work / "FILE_FORMAT_ERROR.log"));

    const std::vector<std::pair<uint32_t, uint16_t>> listed = ListedWords(ReadFile(work / "forms.LST"));
    EXPECT_GT(listed.size(), kMarkedEnd); // the marked words among them
    const std::string bin = ReadFile(work / "forms.BIN");
    ASSERT_EQ(bin.size(), 2u * 64 * 1024);
    for (size_t i = 0; i < listed.size(); ++i) {
        const auto [address, word] = listed[i];
        EXPECT_EQ(address, i);
        EXPECT_EQ(word >> 10, 0) << "the word at " << address;
        const bool marked = address >= kMarkedFirst && address < kMarkedEnd;
        EXPECT_EQ(BinWord(bin, address), word | (marked ? kMarkedSegment : 0)) << "the word at " << address;
    }
}

// The check still judges the image: a data word with a segment field among
// the code words gives its note, once, which keeps its log and fails nothing.
TEST_F(Demo16ChipTest, ADataWordWithASegmentFieldStillGivesTheNote)
{
    ASSERT_TRUE(Build(std::string(kEveryForm) + "Table:  DW 0x3C00\n"));
    EXPECT_EQ(host.LocatedTexts(assembler::kError), std::vector<std::string>{});
    const std::vector<std::string> said = Said();
    EXPECT_EQ(std::count(said.begin(), said.end(),
                         "There are some segment data error, please modify it according to FILE_FORMAT_ERROR.LOG file."),
              1);
    EXPECT_TRUE(fs::exists(work / "FILE_FORMAT_ERROR.log"));
    EXPECT_TRUE(fs::exists(work / "forms.BIN"));
}

} // namespace
