// Fill RAM: the entries it takes and refuses, its two messages, and a saved
// range that loads back.
#include "target_access/fill_ram.h"

#include "paths/app_message.h"
#include "platform/recording_presenter.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <vector>

namespace debugger {
namespace {

// The cells are numbered 0 to F. The dialog's entries are hexadecimal, so "10" means 16: one past
// the last cell as a start, but exactly the whole RAM as a length from 0.
constexpr uint32_t kRamSize = 16;

// Answers each dialog with the next scripted entries; Cancel when none is left.
class ScriptedPrompt : public FillRamPrompt {
public:
    bool Ask(FillRamEntries& entries) override
    {
        // Recorded before the answer is chosen, so `shown` also counts a dialog that ends in
        // Cancel and holds what the user would have seen in it.
        shown.push_back(entries);
        if (answers.empty())
            return false;
        const FillRamEntries answer = answers.front();
        answers.pop_front();
        entries = answer;
        return true;
    }
    std::deque<FillRamEntries> answers;
    std::vector<FillRamEntries> shown;
};

class RamCells : public FillRamCells {
public:
    // `at` throws for a cell outside the RAM, so a fill that runs past the end fails the test
    // instead of writing over other memory.
    void Write(uint32_t cell, uint32_t value) override { ram.at(cell) = value; }
    uint32_t Read(uint32_t cell) override { return ram.at(cell); }
    std::vector<uint32_t> ram = std::vector<uint32_t>(kRamSize, 0);
};

FillRamEntries ByData(std::string start, std::string length, std::string data)
{
    return {std::move(start), std::move(length), std::move(data), FillRamMode::kFillByData, {}};
}

class FillRamTest : public ::testing::Test {
protected:
    // `settings` outlives a single run, so a second call within one test starts from what the
    // first one left.
    bool Run() { return RunFillRam(settings, kRamSize, prompt, cells); }
    platform::ScopedRecordingPresenter messages;
    FillRamSettings settings;
    ScriptedPrompt prompt;
    RamCells cells;
};

TEST_F(FillRamTest, EntriesThatDoNotParseOrFitAskAgainSilently)
{
    struct Case {
        FillRamEntries refused;
        const char* why;
    };
    // One entry in each row is unusable. Data "10" is 16, which needs five bits, while "F" is 15
    // and is taken.
    const Case cases[] = {
        {ByData("", "8", "F"), "no start"},
        {ByData("10", "1", "F"), "start at the RAM size"},
        {ByData("0", "", "F"), "no length"},
        {ByData("0", "8", "10"), "data wider than a cell"},
        {ByData("0", "8", ""), "no data"},
    };
    for (const Case& c : cases) {
        // The valid second answer lets the run finish. Two dialogs shown therefore mean exactly
        // one refusal; without the clear below, the count would grow from case to case.
        prompt.answers = {c.refused, ByData("0", "8", "F")};
        prompt.shown.clear();
        ASSERT_TRUE(Run()) << c.why;
        EXPECT_EQ(prompt.shown.size(), 2u) << c.why;
        EXPECT_TRUE(messages->Messages().empty()) << c.why;
    }
    // The accepted entries fill cells 0 to 7 with 15. Cells 8 to 15 are still 0, so no refused
    // entry wrote there.
    EXPECT_EQ(cells.ram, (std::vector<uint32_t>{15, 15, 15, 15, 15, 15, 15, 15, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(FillRamTest, ZeroAndTooLongLengthsAreSaidAndTheLastEntriesStay)
{
    // Read as hexadecimal, the lengths are 0, 17 and 16: nothing, one cell too many, and an exact
    // fit from start 0.
    prompt.answers = {ByData("0", "0", "F"), ByData("0", "11", "3"), ByData("0", "10", "3")};
    ASSERT_TRUE(Run());
    const std::string title = shell::ApplicationTitle();
    EXPECT_EQ(messages->Messages(),
              (std::vector<platform::RecordingPresenter::Message>{
                  {"Length can not be zero !!", title, platform::kMsgIconQuestion},
                  {"The length too long !!", title, platform::kMsgIconQuestion}}));
    EXPECT_EQ(cells.ram, std::vector<uint32_t>(kRamSize, 3)) << "start 0 with the RAM size is taken";
    ASSERT_EQ(prompt.shown.size(), 3u);
    EXPECT_EQ(prompt.shown[2].length, "11") << "the dialog opens again with what was entered";

    // Cancelling after a message keeps the values as last entered.
    prompt.answers = {ByData("2", "0", "5")};
    // The single answer has length 0 and is refused with a message. The next dialog finds no
    // answer left and cancels, so the run returns false although the settings have already taken
    // 2, 0 and 5.
    EXPECT_FALSE(Run());
    EXPECT_EQ(settings.start, 2u);
    EXPECT_EQ(settings.length, 0u);
    EXPECT_EQ(settings.data, 5u);
    EXPECT_EQ(prompt.shown.back().start, "2");
}

TEST_F(FillRamTest, ASavedRangeFillsTheCellsBackAndAnUnreadableFileAsksAgain)
{
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "fill_ram_test";
    // Clears what an interrupted earlier run may have left, so that "missing.bin" is really
    // missing and "ram.bin" is newly written.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "ram.bin").string();
    // With each cell holding its own number, the saved bytes show which cells were taken: start 4
    // with length 6 gives 4 to 9, one byte a cell.
    for (uint32_t i = 0; i < kRamSize; ++i)
        cells.ram[i] = i;

    prompt.answers = {{"4", "6", "0", FillRamMode::kSaveToFile, file}};
    ASSERT_TRUE(Run());
    std::ifstream saved(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), std::string("\x04\x05\x06\x07\x08\x09", 6));

    // Zeroed so that the values found afterwards can only have come from the file.
    cells.ram.assign(kRamSize, 0);
    // The first path cannot be opened, so the dialog comes back without a message. The second
    // loads six bytes, and that size replaces the typed length of 1.
    prompt.answers = {{"4", "1", "0", FillRamMode::kFillFromFile, (folder / "missing.bin").string()},
                      {"4", "1", "0", FillRamMode::kFillFromFile, file}};
    prompt.shown.clear();
    ASSERT_TRUE(Run());
    EXPECT_EQ(prompt.shown.size(), 2u);
    EXPECT_TRUE(messages->Messages().empty());
    EXPECT_EQ(cells.ram, (std::vector<uint32_t>{0, 0, 0, 0, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(settings.length, 6u) << "the file's size is the length";

    // A file longer than the RAM from the start is refused as too long.
    prompt.answers = {{"C", "1", "0", FillRamMode::kFillFromFile, file}};
    // Start C is 12, and 12 + 6 = 18 is more than the 16 cells. The refusal asks again, no answer
    // is left, and the run ends as cancelled.
    EXPECT_FALSE(Run());
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"The length too long !!"});
    std::filesystem::remove_all(folder);
}

// The bytes this process has read from files so far.
uint64_t BytesRead()
{
    // Linux keeps this count for the process. "rchar" counts bytes returned by read calls,
    // including those served from the page cache, so a sparse file read in full would still show
    // up.
    std::ifstream io("/proc/self/io");
    std::string key;
    uint64_t value = 0;
    // Extraction stops at white space, so the key keeps its colon and has to be compared with it.
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    // Reached when the file cannot be opened or has no such key.
    return 0;
}

// A file far larger than the RAM is refused by its size before a byte of it
// is read; one that fits is read only as far as the RAM goes.
TEST_F(FillRamTest, AFileIsMeasuredBeforeItIsRead)
{
    platform::TemporaryFolder folder;
    const std::filesystem::path huge = folder / "huge.bin";
    std::ofstream(huge).close();
    // The 64-bit operand is needed because 3 << 30 does not fit a 32-bit int. The size,
    // 0xC0000000, still fits the unsigned 32-bit length checked below.
    std::filesystem::resize_file(huge, uint64_t{3} << 30); // sparse: no disk, 3 GB to read
    const uint64_t before = BytesRead();
    prompt.answers = {{"0", "1", "0", FillRamMode::kFillFromFile, huge.string()}};
    EXPECT_FALSE(Run());
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"The length too long !!"});
    // The counter covers the whole process, including the reading of the counter itself, so up to
    // 1 MB is allowed. Reading the 3 GB file would go far beyond that.
    EXPECT_LT(BytesRead() - before, uint64_t{1} << 20);
    EXPECT_EQ(settings.length, 0xC0000000u) << "the file's size is the length";

    // Sixteen bytes from start 0 are the longest file that fits, the counterpart to the refusal
    // above.
    const std::filesystem::path whole = folder.Write("whole.bin", std::string(kRamSize, '\x07'));
    prompt.answers = {{"0", "1", "0", FillRamMode::kFillFromFile, whole.string()}};
    ASSERT_TRUE(Run());
    EXPECT_EQ(cells.ram, std::vector<uint32_t>(kRamSize, 7));
}

} // namespace
} // namespace debugger
