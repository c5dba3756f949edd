// The TQ40K generator object: its handler table and its place in a compile.
#include "lu_test_support.h"
#include "output/text_output.h"
#include "tq40k/tq40k_generator.h"

namespace lubrik::testing {
namespace {

using Tq40kGeneratorTest = CompilerTest;

TEST_F(Tq40kGeneratorTest, HandlerTableCoversKindsOneToFortyThreeWithItsSharedEntries)
{
    // Kind 0 and kind 44 lie just outside the filled range, and the table answers both with a null
    // handler.
    CTQ40K generator(compiler, "TQ40KLU.ASM", "TQ40K_12");
    const CTQ40K::HandlerTable& table = generator.Handlers();
    EXPECT_EQ(table.At(0), nullptr);
    EXPECT_EQ(table.At(44), nullptr);
    for (int kind = 1; kind <= 43; ++kind)
        EXPECT_NE(table.At(kind), nullptr) << kind;
    // The kinds that share an entry must tell themselves apart by their own kind: 11, 14 and 25 go
    // through one handler yet write different stops.
    for (int kind : {14, 24, 25, 33})
        EXPECT_EQ(table.At(kind), table.At(11)) << kind;
    EXPECT_EQ(table.At(27), table.At(26));
    EXPECT_EQ(table.At(38), table.At(37));
    EXPECT_EQ(table.At(40), table.At(37));
    // An unrelated pair must differ, or a table with one handler in every slot would pass the
    // checks above.
    EXPECT_NE(table.At(9), table.At(11));
}

TEST_F(Tq40kGeneratorTest, OutputGoesThroughTheLineCounter)
{
    // The text is declared outside the block because it is read after the generator is destroyed.
    StringOutput asmText;
    {
        CTQ40K generator(compiler, "TQ40KLU.ASM", "TQ40K_12");
        generator.SetOutput(asmText, "/opt/ambrel/");
        ASSERT_EQ(Context().asmStream, &generator.AsmOut());
        *Context().asmStream << "one\ntwo\n";
        generator.AsmOut() << "three";
        // The count goes by line ends, so "three", which has none, leaves it at 2.
        EXPECT_EQ(generator.AsmLinesWritten(), 2);
        generator.SetDeviceIniPath("/ini");
        generator.SetTestModeFile("test.asm");
        EXPECT_EQ(generator.DeviceIniPath(), "/ini");
        EXPECT_EQ(generator.TestModeFile(), "test.asm");
        EXPECT_EQ(generator.CodeTemplate(), "TQ40KLU.ASM");
    }
    EXPECT_EQ(asmText.Text(), "one\ntwo\nthree");
    // A generator that is gone leaves no output behind for later writers.
    EXPECT_EQ(Context().asmStream, nullptr);
}

// The driver makes a TQ40K generator unless told otherwise.
TEST(Tq40kGeneratorFactory, IsTheCompilersDefault)
{
    ScratchFolder scratch;
    CCompiler compiler;
    Context().currentCompiler = &compiler;
    compiler.Compile(kBaseScript, scratch / "OUT.ASM", scratch / "OUT.LOG", kDeviceSettings);
    // The cast gives null for a generator of another type, and the assertion then stops the test
    // before the pointer is used.
    const auto* generator = dynamic_cast<const CTQ40K*>(compiler.Generator());
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(generator->DeviceName(), "TQ40K_12");
    EXPECT_EQ(generator->CodeTemplate(), "TQ40KLU.ASM");
    // The context would otherwise keep pointing at a local compiler that is about to be destroyed.
    Context().currentCompiler = nullptr;
}

} // namespace
} // namespace lubrik::testing
