/*
 * Assembles an eight-line program with the real assembler and then queries the result through the
 * program image. The fixture builds once per test and keeps the assembler state, and each test
 * lays its own image over that state. Look-ups by line, label and address read what the build left
 * there, while the current position and the debug view are written through the image back into the
 * same state. The build must therefore come before any look-up.
 */
#include "testsupport/test_folders.h"
#include "program_image/asm_program_image.h"

#include "assembler/asm_state.h"
#include "assembler/build_driver.h"
#include "assembler/layer_wiring.h"
#include "assembler/memory_arena.h"
#include "assembler/symbol_services.h"
#include "assembler/testing/recording_host.h"
#include "platform/paths.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

namespace debugger {
namespace {

// A small program for the sample chip, built in a folder of its own.
class AsmProgramImageTest : public ::testing::Test {
protected:
    // The program folder is process-wide, so it is saved before the body replaces it and put back
    // in the destructor. `state` is built from the memory, the table and the host, which must stay
    // declared before it.
    AsmProgramImageTest() : saved_(platform::ProgramFolder()), state(*memory, table, recording.Host())
    {
        platform::SetProgramFolder(testsupport::kProgramDir);
        assembler::WireAssemblerLayers(state);
        source = work.Write("loop.asm", "TQ40K12S\r\nPROGRAM\r\n\r\nStart:\r\n        PAGE3\r\n"
                                        "        MOV     M0 #0\r\nLoop:\r\n        JMP     Loop\r\n");
        // An ASSERT cannot return from a constructor, so a failed build is only recorded here and
        // the test goes on.
        EXPECT_TRUE(assembler::BuildProject(state, source));
        file = assembler::FindSourceFileIndex(state, source.string());
    }
    ~AsmProgramImageTest() override { platform::SetProgramFolder(saved_); }

    std::filesystem::path saved_;
    platform::TemporaryFolder work;
    std::filesystem::path source;
    assembler::testing::RecordingHost recording;
    std::unique_ptr<assembler::SimulatorMemory> memory = assembler::CreateSimulatorMemory();
    assembler::ErrorTable table;
    assembler::AsmState state;
    int file = -1;
};

TEST_F(AsmProgramImageTest, FindsTheFirstAddressOfALineAndALabel)
{
    AsmProgramImage image(state);
    ASSERT_GE(file, 0);
    EXPECT_EQ(image.FindLine(file, 5), 0);
    EXPECT_EQ(image.FindLine(file, 6), 1);
    EXPECT_EQ(image.FindLine(file, 3), -1);
    EXPECT_EQ(image.FindLine(file, 0), -1);
    EXPECT_EQ(image.FindLine(-1, 5), -1);
    EXPECT_EQ(image.FindLabelAddress("Loop"), image.FindLine(file, 8));
    EXPECT_EQ(image.FindLabelAddress("Nowhere"), -1);
    EXPECT_EQ(image.FindSourceFileIndex(source.string()), file);
    // The source names TQ40K12S, but the image gives the shorter chip name.
    EXPECT_EQ(image.ChipName(), "TQ40K");
}

TEST_F(AsmProgramImageTest, ReadsRecordsAndKeepsTheSessionFactsForTheSymbolLookUp)
{
    AsmProgramImage image(state);
    EXPECT_TRUE(image.RecordAt(0).IsStatementStart());
    EXPECT_EQ(image.RecordAt(0).line, 5u);
    // The table size is one past the last index. Like -1, it yields an empty record, so a caller
    // may ask for an address outside the table.
    EXPECT_TRUE(image.RecordAt(assembler::kCodeTableSize).IsEmpty());
    EXPECT_TRUE(image.RecordAt(-1).IsEmpty());

    image.SetCurrentPosition(image.RecordAt(1));
    EXPECT_EQ(state.currentPosition.line, 6u);
    image.MirrorDebugView(true, 2);
    EXPECT_TRUE(state.syntax.debug.active);
    EXPECT_EQ(state.syntax.debug.pc, 2u);
}

} // namespace
} // namespace debugger
