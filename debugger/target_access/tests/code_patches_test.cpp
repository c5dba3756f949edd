// The memory windows' accessors: ROM patches and their list, restoring the
// program, the extents, RAM reads with change marks.
#include "target_fixture.h"

#include "target_access/access_target_values.h"
#include "target_access/fill_ram.h"

#include "paths/app_message.h"

#include <map>

namespace debugger {
namespace {

// Wraps the window accessors, which take and answer through the same two pointers, so that a test
// can compare both results at once. After a read within range the operation holds the change mark,
// 1 for same and 2 for changed.
class CodePatchesTest : public ::testing::Test, public TargetFixture {
protected:
    // {value, operation} after the accessor.
    std::pair<int32_t, int32_t> Rom(uint32_t address, int32_t operation, int32_t value = 0)
    {
        patches.RomWindowAccessor(address, &value, &operation);
        return {value, operation};
    }
    std::pair<int32_t, int32_t> Ram(uint32_t address, int32_t operation, int32_t value = 0)
    {
        patches.RamWindowAccessor(address, &value, &operation);
        return {value, operation};
    }
    // Operation 9 of the RAM window for the node of `ticket`.
    int32_t WatchNodeCell(int32_t ticket) { return Ram(0, kWindowWatchNode, ticket).first; }
};

TEST_F(CodePatchesTest, PatchingAndWritingBackLeavesTheListAsBefore)
{
    ASSERT_TRUE(program.Build(DemoSource()));
    // Taken from the assembler's memory and not through the accessor under test.
    const uint16_t original = program.State().memory.codeWords[3];
    Rom(3, kWindowWrite, 0x0ABC);
    EXPECT_EQ(Rom(3, kWindowRead), std::make_pair(0x0ABC, 2));
    // A second patch of the same address adds no entry: the list must keep the word from before
    // the first one, as that is what restoring writes back.
    Rom(3, kWindowWrite, 0x0DEF);
    ASSERT_EQ(patches.Patches().size(), 1u);
    EXPECT_EQ(patches.Patches()[0], std::make_pair(3u, original)) << "the word before the first patch";
    // Writing the original word takes the address off the list, and the mark goes back to 1.
    Rom(3, kWindowWrite, original);
    EXPECT_TRUE(patches.Patches().empty());
    EXPECT_EQ(Rom(3, kWindowRead), std::make_pair(static_cast<int32_t>(original), 1));
}

TEST_F(CodePatchesTest, The129thPatchedAddressIsRefused)
{
    ASSERT_TRUE(program.Build(DemoSource()));
    // Patches addresses 0 to 127, which fills the list to its limit of 128. The size check also
    // proves that 0x7777 differed from each original word, since writing an unchanged word makes
    // no entry.
    for (uint32_t a = 0; a < kMaxPatchedAddresses; ++a)
        Rom(a, kWindowWrite, 0x7777);
    ASSERT_EQ(patches.Patches().size(), 128u);
    // Address 200 is not on the list and would need a 129th entry.
    Rom(200, kWindowWrite, 0x7777);
    EXPECT_EQ(messages->Messages(),
              (std::vector<platform::RecordingPresenter::Message>{
                  {"Too much ROM Code be changed", shell::ApplicationTitle(), platform::kMsgIconQuestion}}));
    EXPECT_NE(program.State().memory.codeWords[200], 0x7777);
    // Address 5 already has its entry, so a full list does not stop it.
    Rom(5, kWindowWrite, 0x6666);
    EXPECT_EQ(program.State().memory.codeWords[5], 0x6666) << "a patched address still takes words";
}

TEST_F(CodePatchesTest, RestoringWritesBackOnlyDuringASession)
{
    ASSERT_TRUE(program.Build(DemoSource()));
    run.programStands = 1;
    run.sessionCurrent = 1;
    Rom(2, kWindowWrite, 0x0123);
    patches.RestorePatchedCode();
    // The patch stays in place, yet both run flags are cleared.
    EXPECT_EQ(program.State().memory.codeWords[2], 0x0123) << "no session: nothing written back";
    EXPECT_EQ(run.programStands, 0);
    EXPECT_EQ(run.sessionCurrent, 0);

    run.sessionActive = 1;
    run.programStands = 1;
    // Read before the patch, and at a fresh address, since address 2 still holds its patched word.
    const uint16_t unpatched = program.State().memory.codeWords[4];
    Rom(4, kWindowWrite, 0x0456);
    patches.RestorePatchedCode();
    EXPECT_EQ(program.State().memory.codeWords[4], unpatched);
    EXPECT_EQ(run.programStands, 0);
    EXPECT_TRUE(patches.Patches().empty());
}

TEST_F(CodePatchesTest, ExtentsAndOutOfRangeAddresses)
{
    ASSERT_TRUE(program.Build(DemoSource()));
    const int32_t romSize = static_cast<int32_t>(program.State().code.romSize);
    // The extent comes back in both halves: for ROM, 4 and twice the number of words; for RAM, 1
    // and the number of cells.
    EXPECT_EQ(Rom(0, kWindowExtent), std::make_pair(4, 2 * romSize));
    EXPECT_EQ(Ram(0, kWindowExtent), std::make_pair(1, static_cast<int32_t>(program.State().chip.ramSize)));
    // The ROM size is the first address past the end. A read there gives 0 with mark 0, while a
    // write gives 0 and leaves the operation as it was.
    EXPECT_EQ(Rom(static_cast<uint32_t>(romSize), kWindowRead), std::make_pair(0, 0));
    EXPECT_EQ(Rom(static_cast<uint32_t>(romSize), kWindowWrite, 5), std::make_pair(0, static_cast<int32_t>(kWindowWrite)));
    EXPECT_EQ(Ram(4000, kWindowRead), std::make_pair(0, 0));
    EXPECT_EQ(Ram(0, kWindowCommand), std::make_pair(0, 0));
    // Ticket 0 belongs to no node, hence -1 and not cell 0.
    EXPECT_EQ(Ram(0, kWindowWatchNode).first, -1);
}

TEST_F(CodePatchesTest, IceRamReadsComeFromTheShadowWithChangeMarks)
{
    ASSERT_TRUE(StartOn(DemoSource()));
    ASSERT_TRUE(ice.SetBreakpoint(10, true));
    ice.Go();
    // At the first stop the cell equals the reference taken when the run began. The second Go
    // takes a new reference of 0 and the cell counts to 1, so the mark turns to 2.
    EXPECT_EQ(Ram(0x30, kWindowRead), std::make_pair(0, 1));
    ice.Go();
    EXPECT_EQ(Ram(0x30, kWindowRead), std::make_pair(1, 2)) << "M0 on page 3 counted on";
    Ram(0x31, kWindowWrite, 9);
    EXPECT_EQ(ice.ReadRamShadow(0x31), 9);
    // While busy the write is dropped, so the shadow keeps the 9.
    run.busy = 1;
    Ram(0x31, kWindowWrite, 4);
    EXPECT_EQ(ice.ReadRamShadow(0x31), 9);
}

TEST_F(CodePatchesTest, EditedValuesGoBackIntoTheirCellBitsAndAll)
{
    ASSERT_TRUE(StartOn(DemoSource()));
    AccessTargetValues values(access, patches);
    EXPECT_TRUE(values.WriteValueAt(0x31, 0xA));
    EXPECT_EQ(ice.ReadRamShadow(0x31), 0xA);
    // Bits 1 and 2 of the cell: position 1, width 2.
    EXPECT_TRUE(values.WriteValueAt(kBitSpace | 1u << 20 | 1u << 16 | 0x31, 2));
    // The cell held 0xA, binary 1010. Clearing bits 1 and 2 leaves 1000, and the value 2 moved up
    // by one is 0100, which together make 1100, or 0xC.
    EXPECT_EQ(ice.ReadRamShadow(0x31), 0xC);
    uint32_t mark = 0;
    EXPECT_EQ(values.ReadRamCell(0x31, mark), 0xCu);
    // The top three bits of this address are 6, which is none of the target's spaces.
    EXPECT_FALSE(values.WriteValueAt(0xC0000000u, 1)) << "no space of the chip";
}

// The emulator's RAM as its memory operations see it.
class EmulatorRam : public LuEmulatorModules {
public:
    bool SimReadMemory(uint32_t address, uint32_t* buffer, uint32_t count) override
    {
        // Looking up a missing cell creates it as 0, so a test that checks for absent cells must
        // not have read them before.
        for (uint32_t i = 0; i < count; ++i)
            buffer[i] = cells[address + i];
        ++reads;
        return true;
    }
    bool SimWriteMemory(uint32_t address, const uint32_t* buffer, uint32_t count) override
    {
        for (uint32_t i = 0; i < count; ++i)
            cells[address + i] = buffer[i];
        return true;
    }
    std::map<uint32_t, uint32_t> cells;
    // Counts the reads, so a test can show that the emulator was not asked.
    int reads = 0;
};

class FillOnce : public FillRamPrompt {
public:
    bool Ask(FillRamEntries& entries) override
    {
        entries = {"0", "8", "F", FillRamMode::kFillByData, {}};
        // Accepts the first time and cancels after that, so a command that rejected these entries
        // and asked again would end instead of looping.
        return asked++ == 0;
    }
    int asked = 0;
};

// In Lu emulator mode RAM is the emulator's: the windows read and write it,
// and so does Fill RAM; the host image keeps a copy.
TEST_F(CodePatchesTest, InLuEmulatorModeRamIsTheEmulators)
{
    ASSERT_TRUE(program.Build(DemoSource()));
    EmulatorRam emulator;
    access.UseLuEmulator(emulator);
    // The emulator is attached but its mode is off, so the write must not reach it.
    Ram(5, kWindowWrite, 9);
    EXPECT_TRUE(emulator.cells.empty()) << "not in Lu emulator mode";

    run.luEmulatorMode = 1;
    Ram(5, kWindowWrite, 9);
    EXPECT_EQ(emulator.cells[5], 9u);
    EXPECT_EQ(target.RamImage()[5], 9u);
    // Set in the emulator behind the host's back: a read that gives 3 can have come from nowhere
    // else. The reference for cells 6 and 7 is 0, so 3 is marked changed and 0 the same.
    emulator.cells[6] = 3;
    EXPECT_EQ(Ram(6, kWindowRead), std::make_pair(3, 2));
    EXPECT_EQ(Ram(7, kWindowRead), std::make_pair(0, 1));
    run.targetRunning = 1;
    const int reads = emulator.reads;
    // The host image never received the 3, so cell 6 reads 0 from it.
    EXPECT_EQ(Ram(6, kWindowRead), std::make_pair(0, 1)) << "while it runs, the host image";
    EXPECT_EQ(emulator.reads, reads);
    run.targetRunning = 0;

    FillRamSettings settings;
    FillOnce prompt;
    TargetRamCells cells(access, patches);
    ASSERT_TRUE(RunFillRam(settings, target.RamSize(), prompt, cells));
    // Start 0, length 8 and data F cover cells 0 to 7 with 15, and cell 8 must not even exist in
    // the map.
    for (uint32_t cell = 0; cell < 8; ++cell)
        EXPECT_EQ(emulator.cells[cell], 15u) << cell;
    EXPECT_EQ(emulator.cells.count(8), 0u);
}

// The change marks of the emulator's RAM compare with the emulator's cells
// as they were when the run began (or the session stood), not with the
// host's copy, which the emulator's own writes never reach.
TEST_F(CodePatchesTest, InLuEmulatorModeTheChangeReferenceIsTheEmulatorsRam)
{
    ASSERT_TRUE(program.Build(DemoSource()));
    EmulatorRam emulator;
    access.UseLuEmulator(emulator);
    run.luEmulatorMode = 1;
    // Fills the emulator directly and leaves the host image alone, so a reference taken from the
    // host would show up as wrong marks.
    for (uint32_t cell = 0; cell < target.RamSize(); ++cell)
        emulator.cells[cell] = cell % 16;
    access.SnapshotTargetValues();
    // The last cell is among them to catch a snapshot that stops short of the RAM size.
    for (uint32_t cell : {0u, 6u, target.RamSize() - 1})
        EXPECT_EQ(Ram(cell, kWindowRead), std::make_pair(static_cast<int>(cell % 16), 1)) << cell;
    // Changed after the snapshot, which holds 6 for this cell, so the 0 now read is marked 2.
    emulator.cells[6] = 0;
    EXPECT_EQ(Ram(6, kWindowRead), std::make_pair(0, 2));
}

TEST_F(CodePatchesTest, OperationNineAnswersTheRamCellOfADataItem)
{
    ASSERT_TRUE(program.Build(DemoSource()));
    const uint32_t ramSize = program.State().chip.ramSize;
    assembler::SymbolRecord symbol;
    symbol.value = 0x10020; // the low 16 bits are the address
    struct Case {
        uint8_t type;
        uint16_t index;
        uint32_t value;
        MemoryWindowKind window;
        int32_t address;
    };
    // 0x10020 gives address 0x20, and array index 3 makes it 0x23. The ROM window and an I/O item
    // have no RAM cell and answer -1. In the last case ramSize - 1 plus index 1 is the first cell
    // past the RAM, so it also gives -1.
    const Case cases[] = {
        {assembler::kWatchData, 0, 0x10020, MemoryWindowKind::kRam, 0x20},
        {assembler::kWatchArray, 3, 0x10020, MemoryWindowKind::kRam, 0x23},
        {assembler::kWatchData, 0, 0x10020, MemoryWindowKind::kRom, -1},
        {assembler::kWatchIoRegister, 0, 0x10020, MemoryWindowKind::kRam, -1},
        {assembler::kWatchData, 1, ramSize - 1, MemoryWindowKind::kRam, -1},
    };
    for (const Case& c : cases) {
        symbol.value = c.value;
        assembler::WatchItem item;
        item.type = c.type;
        item.index = c.index;
        item.symbol = &symbol;
        // The ticket goes in as the value, and the accessor replaces it with the cell's address.
        int32_t value = patches.PresentWatchNode(item);
        int32_t operation = kWindowWatchNode;
        patches.Access(c.window, 0, &value, &operation);
        EXPECT_EQ(value, c.address) << int{c.type} << " " << c.index;
    }
    // An item without a symbol has no address to answer with.
    assembler::WatchItem unresolved;
    unresolved.type = assembler::kWatchData;
    EXPECT_EQ(WatchNodeCell(patches.PresentWatchNode(unresolved)), -1);
    // Only the node presented last is answered.
    assembler::WatchItem data;
    data.type = assembler::kWatchData;
    data.symbol = &symbol;
    symbol.value = 0x10020;
    const int32_t ticket = patches.PresentWatchNode(data);
    EXPECT_EQ(WatchNodeCell(ticket), 0x20);
    // Presenting another node retires the earlier ticket, though it was good for cell 0x20 a
    // moment before.
    patches.PresentWatchNode(unresolved);
    EXPECT_EQ(WatchNodeCell(ticket), -1);
    EXPECT_EQ(WatchNodeCell(0), -1);
}

TEST_F(CodePatchesTest, TheWindowTableEndsBeforeTheByteWindows)
{
    std::vector<std::string> titles;
    // An entry without a title ends the walk, so the titles gathered are those in front of it.
    for (const MemoryWindow& window : kMemoryWindows) {
        if (!window.title)
            break;
        titles.push_back(window.title);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Memory 1", "Memory 2", "ROM Code"}));
}

} // namespace
} // namespace debugger
