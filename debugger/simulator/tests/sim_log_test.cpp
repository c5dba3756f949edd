// The simulated program's log commands and the recent data addresses they
// leave, with the files they write beside the build target.
#include "sim_fixture.h"

#include "simulator/sim_back_end.h"
#include "simulator/sim_log.h"
#include "sim_pacing/sim_pacing.h"

#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace debugger {
namespace {

// Each opened log begins with this heading; its time comes from the now hook, fixed here so that
// whole files can be compared.
constexpr const char* kHeading = "\r\n\r\n\r\n\tMon Jan 01 00:00:00 2024";

// SetUp begins a run at address 0x10, and the tests issue commands as the simulated program would.
// File text is read only after SimEndRun or the close command has finished with the file.
struct SimLogTest : ::testing::Test, testing::SimBackEndParts {
    platform::TemporaryFolder folder;
    SimBackEnd backEnd{sim, run, image, shell, pacing, nullptr, {}};
    // Code words that name RAM cells, and the cells.
    std::map<int32_t, uint16_t> words{{0x12, 0x20}, {0x13, 0x21}, {0x14, 0x22}};
    std::map<uint32_t, uint32_t> ram{{0x20, 0x3}, {0x21, 0x1F}, {0x22, 0xA5}};
    // The values differ from those in ram for the same cells, so a result shows which of the two
    // was read.
    std::map<uint32_t, uint32_t> shadow{{0x20, 0x7}, {0x21, 0x2}};
    int plotEntries = 0;
    std::vector<std::pair<int, int>> points;
    int refreshes = 0;
    SimLog log{sim, run, shell, Hooks()};

    SimLogHooks Hooks()
    {
        SimLogHooks hooks;
        // Indexing the map answers 0 for an address that is not listed, and adds it.
        hooks.codeWord = [this](int32_t address) { return words[address]; };
        hooks.ramImage = [this](uint32_t address) { return ram[address]; };
        hooks.iceRamShadow = [this](uint32_t address) { return shadow[address]; };
        hooks.enterPlot = [this] { ++plotEntries; };
        hooks.plotPoint = [this](int x, int y) { points.emplace_back(x, y); };
        hooks.refreshViews = [this] { ++refreshes; };
        hooks.now = [] { return std::string("Mon Jan 01 00:00:00 2024"); };
        return hooks;
    }

    void SetUp() override
    {
        pacing.Start(1'000'000);
        image.Add(0x10, 5);
        // The log and sound files take their name from this path with another extension, so
        // GAME.PRJ leads to GAME.LOG and GAME.SND in the temporary folder.
        shell.buildTarget = (folder / "GAME.PRJ").string();
        sim.pc = 0x10;
        backEnd.SimBeginRun();
    }
};

TEST_F(SimLogTest, PlotAndDumpCommandsAppendToTheLog)
{
    // The arguments are code addresses, not cells: the word at 0x12 names cell 0x20, which holds
    // 3, and the word at 0x13 names cell 0x21, which holds 0x1F. The point is therefore (3, 0x1F).
    log.SimLogCommand(kLogPlot, 0x12, 0x13);
    log.SimLogCommand(kLogPlot, 0x12, 0x13);
    EXPECT_EQ(plotEntries, 1) << "the plot display is entered once a run";
    EXPECT_EQ(points, (std::vector<std::pair<int, int>>{{3, 0x1F}, {3, 0x1F}}));
    // The range includes both ends, so 0x12 to 0x14 dumps three cells: 03, 1F and A5.
    log.SimLogCommand(kLogDump, 0x12, 0x14);
    // Each dump is headed by the program counter of its moment, so the second one reads IP:00011.
    sim.pc = 0x11;
    log.SimLogCommand(kLogDump, 0x12, 0x12);
    log.SimLogCommand(kLogRefresh, 0x12, 0x12);
    EXPECT_EQ(refreshes, 1);
    backEnd.SimEndRun();

    // A plot line ends in the low digits of x and y: 3 and 0x1F print as 03F, and 7 and 2 further
    // down print as 072.
    EXPECT_EQ(folder.Read("GAME.LOG"), std::string(kHeading) + "03F\r\n03F\r\n\r\n\r\nIP:00010   03, 1F, A5\r\n\r\nIP:00011   03");
    // Plot values are counted under the number that was printed, here twice.
    EXPECT_EQ(sim.log.valueCounts[0x03F], 2);

    // A later run appends under a heading of its own.
    sim.pc = 0x10;
    backEnd.SimBeginRun();
    run.usbIceConnected = 1;
    log.SimLogCommand(kLogPlot, 0x12, 0x13);
    backEnd.SimEndRun();
    EXPECT_EQ(points.back(), (std::pair<int, int>{7, 2})) << "with the ICE the cells come from its RAM shadow";
    EXPECT_TRUE(folder.Read("GAME.LOG").ends_with(std::string(kHeading) + "072\r\n"));
}

TEST_F(SimLogTest, ADumpWrapsAfterSixteenCells)
{
    // Addresses 0x30 to 0x41 make 18 cells: 16 fill the first row and two go to a second, indented
    // by the width of "IP:00010" and three blanks.
    for (int32_t address = 0x30; address < 0x42; ++address)
        words[address] = 0x22;
    log.SimLogCommand(kLogDump, 0x30, 0x41);
    backEnd.SimEndRun();
    std::string cells = "   A5";
    for (int cell = 1; cell < 16; ++cell)
        cells += ", A5";
    EXPECT_EQ(folder.Read("GAME.LOG"), std::string(kHeading) + "\r\n\r\nIP:00010" + cells + "\r\n           A5, A5");
}

TEST_F(SimLogTest, APlotLogEndsTheRunAfter2048Lines)
{
    // The command that writes the last allowed line also closes the file and requests the stop, so
    // no SimEndRun is needed before the checks.
    for (int line = 0; line < kPlotLogLines; ++line)
        log.SimLogCommand(kLogPlot, 0x12, 0x13);
    EXPECT_EQ(run.stopFlag, 1);
    EXPECT_FALSE(sim.log.file.is_open());
    // The count is kept in a byte, and 2048 is 8 times 256, so the expected value is 0.
    EXPECT_EQ(sim.log.valueCounts[0x03F], static_cast<uint8_t>(kPlotLogLines)) << "byte counters wrap";
}

TEST_F(SimLogTest, TheCloseCommandMovesTheLogIntoTheNextDatFile)
{
    log.SimLogCommand(kLogPlot, 0x12, 0x13);
    log.SimLogCommand(kLogClose, 0x12, 0x12);
    EXPECT_EQ(folder.Read("LOG00.DAT"), std::string(kHeading) + "03F\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "GAME.LOG"));

    // Two digits number the files, so after 99 the counter returns to 0.
    sim.log.datCounter = 99;
    // The close command left no open log, so this plot starts a new GAME.LOG for the next close to
    // move.
    log.SimLogCommand(kLogPlot, 0x12, 0x13);
    log.SimLogCommand(kLogClose, 0x12, 0x12);
    EXPECT_TRUE(std::filesystem::exists(folder / "LOG99.DAT"));
    EXPECT_EQ(sim.log.datCounter, 0) << "LOG00.DAT comes next";
    log.SimLogCommand(kLogClose, 0x12, 0x12);
    EXPECT_EQ(sim.log.datCounter, 0) << "no log, nothing copied";
}

TEST_F(SimLogTest, SoundCommandsWriteCellsAndWordsIntoTheSndFile)
{
    // The cells 0x20 to 0x22 go out as one byte each: 03, 1F, A5.
    log.SimLogCommand(kLogSound, 0x12, 0x14);
    // A word is written low byte first, so 0x1234 becomes 34 12.
    EXPECT_TRUE(log.SimWriteSoundWord(0x1234));
    backEnd.SimEndRun();
    EXPECT_EQ(folder.Read("GAME.SND"), std::string("\x03\x1F\xA5\x34\x12", 5));
}

TEST_F(SimLogTest, WithoutABuildTargetNothingIsWritten)
{
    // The run has already begun with a target, so this also shows that the path is asked for when
    // a command needs it, not kept from the start.
    shell.buildTarget.clear();
    log.SimLogCommand(kLogPlot, 0x12, 0x13);
    log.SimLogCommand(kLogDump, 0x12, 0x13);
    EXPECT_FALSE(log.SimWriteSoundWord(1));
    EXPECT_EQ(points.size(), 1u) << "the plot still shows";
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(SimLogTest, TheCommandsNoteTheirAddressesForTheRecentList)
{
    log.SimLogCommand(kLogRefresh, 0x12, 0x13);
    // Both commands note every cell in their range, giving 0x20, 0x21, 0x20, 0x21, 0x22. Read from
    // the newest back, with repeats dropped, that is 0x22, 0x21, 0x20.
    log.SimLogCommand(kLogRefresh, 0x12, 0x14);
    // Samples where code carries a line: a sampler that names the cell at twice the address.
    sim.recent.BuildLists(0x10, [this](int32_t address) { return image.RecordAt(address).HasLine(); },
                          [](int32_t address) { return address * 2; });
    EXPECT_EQ(sim.recent.Row(0), 0x22);
    EXPECT_EQ(sim.recent.Row(1), 0x21);
    EXPECT_EQ(sim.recent.Row(2), 0x20);
    EXPECT_EQ(sim.recent.Row(3), -1);
    // Rows 0 to 7 hold the noted addresses and the sampled ones start at row 8. Only 0x10 carries
    // a line, and the sampler doubles it to 0x20.
    EXPECT_EQ(sim.recent.Row(8), 0x20);
    EXPECT_EQ(sim.recent.Row(9), -1);

    std::map<uint32_t, uint32_t> written;
    int rebuilds = 0;
    SimRecentList list(sim.recent, {[this](uint32_t address) { return ram[address]; },
                                    [&written](uint32_t address, uint32_t value) { written[address] = value; },
                                    [&rebuilds] { ++rebuilds; }});
    const std::vector<RecentRow> rows = list.FillRows();
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(rows[0].address, 0x22);
    EXPECT_EQ(rows[0].value, "A5");
    EXPECT_EQ(rows[3].address, -1);
    EXPECT_EQ(rows[3].value, "");
    uint32_t value = 0;
    EXPECT_TRUE(list.AccessEntry(1, value, false));
    EXPECT_EQ(value, 0x1Fu);
    // The text is read as hexadecimal and row 2 is cell 0x20, so 0xC arrives there; text that is
    // no number or a row without an address is refused and writes nothing.
    EXPECT_TRUE(list.WriteEntryText(2, "c"));
    EXPECT_FALSE(list.WriteEntryText(2, "xyz"));
    EXPECT_FALSE(list.WriteEntryText(4, "1")) << "an empty row";
    EXPECT_EQ(written, (std::map<uint32_t, uint32_t>{{0x20, 0xC}}));
    EXPECT_EQ(rebuilds, 2);

    // The ring holds the newest 64 addresses.
    for (int32_t address = 0; address < 70; ++address)
        sim.recent.Note(address);
    // Without the two functions nothing can be sampled, but the noted rows are still built: 69
    // down to 62.
    sim.recent.BuildLists(0, {}, {});
    EXPECT_EQ(sim.recent.Row(0), 69);
    EXPECT_EQ(sim.recent.Row(7), 62);
    // Clearing empties the rows already built as well, with no new BuildLists call.
    SimClearHistory(sim);
    EXPECT_EQ(sim.recent.Row(0), -1);
}

} // namespace
} // namespace debugger
