/*
 * Tests the base generator, whose defaults accept what they are given and write nothing, and the
 * table that sends an encoded command to a member function. The first byte of the command is its
 * kind and selects the table entry; the handler gets the whole command and the output.
 */
#include "compiler/compiler.h"
#include "generator/family_generator.h"
#include "output/text_output.h"

#include <gtest/gtest.h>

namespace lubrik {
namespace {

// Overrides nothing, so the answers in the test are those of the base class.
class PlainGenerator : public CFamilyGenerator {
public:
    explicit PlainGenerator(CCompiler& compiler) : CFamilyGenerator(compiler) {}
};

TEST(FamilyGenerator, DefaultsAcceptEverythingAndWriteNothing)
{
    CCompiler compiler;
    PlainGenerator generator(compiler);
    StringOutput output;
    generator.SetOutput(output, "/prog/");
    EXPECT_EQ(generator.CheckKeys(1, 8), 1);
    EXPECT_EQ(generator.CheckRandom(0x0F0F0F0F), 1);
    EXPECT_EQ(generator.GetErrorCount(), 0);
    EXPECT_FALSE(generator.DispatchCommand(7, std::string("\x07\xFF", 2), output));
    generator.Generate();
    EXPECT_EQ(output.Text(), "");
    EXPECT_EQ(&generator.GetCompiler(), &compiler);
}

// STOP, STOP_P, STOP_O and STOP_R share one handler, which tells them apart.
class StopGenerator : public CFamilyGenerator {
public:
    explicit StopGenerator(CCompiler& compiler) : CFamilyGenerator(compiler)
    {
        // Several kinds may share a handler, which then reads the first byte again to tell them
        // apart.
        table.Set({11, 14, 25, 33}, &StopGenerator::WriteStop);
        table.Set({7}, &StopGenerator::WriteEnd);
    }
    void WriteStop(std::string_view encoded, TextOutput& output)
    {
        // The cast keeps a kind above 127 from becoming negative where char is signed.
        output << "STOP kind " << std::to_string(static_cast<unsigned char>(encoded[0])) << " length "
               << std::to_string(encoded.size()) << "\n";
    }
    void WriteEnd(std::string_view, TextOutput& output) { output << "END\n"; }
    // With 44 entries the kinds run from 0 to 43, so 0x2C, which is 44, is the first one past the
    // end.
    CommandHandlerTable<StopGenerator, 44> table;
};

TEST(CommandHandlerTable, DispatchesByKindAndIgnoresEmptyEntries)
{
    CCompiler compiler;
    StopGenerator generator(compiler);
    StringOutput output;
    // The lengths are given explicitly because a command may contain zero bytes, as the next one
    // does, and would otherwise be cut short there.
    EXPECT_TRUE(generator.table.Dispatch(generator, std::string("\x0E\xFF", 2), output));
    EXPECT_TRUE(generator.table.Dispatch(generator, std::string("\x21\x01\x00", 3), output));
    EXPECT_TRUE(generator.table.Dispatch(generator, std::string("\x07\xFF", 2), output));
    EXPECT_FALSE(generator.table.Dispatch(generator, std::string("\x05\xFF", 2), output)); // no handler
    EXPECT_FALSE(generator.table.Dispatch(generator, std::string("\x00", 1), output));     // kind 0
    EXPECT_FALSE(generator.table.Dispatch(generator, std::string("\x2C\xFF", 2), output)); // past the table
    // An empty command has no kind byte to read and must be refused before the table is looked at.
    EXPECT_FALSE(generator.table.Dispatch(generator, std::string(), output));
    EXPECT_EQ(output.Text(), "STOP kind 14 length 2\nSTOP kind 33 length 3\nEND\n");
}

} // namespace
} // namespace lubrik
