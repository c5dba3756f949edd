#include "lu_test_support.h"
#include "output/text_output.h"

namespace lubrik::testing {
namespace {

TEST(CrLfFileOutput, StoresCrLfAndReplacesTheFileOnlyWhenClosed)
{
    ScratchFolder scratch;
    WriteFile(scratch / "OUT.ASM", "old");
    {
        CrLfFileOutput output(scratch / "OUT.ASM");
        ASSERT_TRUE(output.IsOpen());
        output << "\tNOP\n" << "L1:\r" << "\n" << "body\r\nend";
        EXPECT_EQ(ReadFile(scratch / "OUT.ASM"), "old");
        EXPECT_TRUE(output.Close());
    }
    EXPECT_EQ(ReadFile(scratch / "OUT.ASM"), "\tNOP\r\nL1:\r\nbody\r\nend");

    CrLfFileOutput unwritable(scratch / "MISSING/OUT.ASM");
    unwritable << "lost\n";
    EXPECT_FALSE(unwritable.Close());
}

TEST(TextSink, HostWritesReachTheOutput)
{
    StringOutput output;
    LuTextSink sink = AsTextSink(output);
    sink.write(sink.context, "MOV\tA,#1\r\nxyz", 10);
    EXPECT_EQ(output.Text(), "MOV\tA,#1\r\n");
}

} // namespace
} // namespace lubrik::testing
