/*
 * Runs ConfigureChip with the default chip set-up on files placed in a program folder and checks
 * what reaches the assembler state. The sources tried are a .SYM that is compiled and written out
 * as a .BOL, a .BOL alone, and a .BOL that is missing or begins with the wrong bytes. A last test
 * links the I/O names after configuration and walks their bits. DemoChip() is the expected result
 * throughout, so it has to describe the same chip as the sample DEMO16.SYM.
 */
#include "testsupport/test_folders.h"
#include "assembler/instruction_matcher.h"

#include "../../chip_config/tests/device_fixture.h"
#include "../../instruction_set/tests/demo_chip.h"
#include "assembler/chip_names.h"
#include "chip_description/sym_compiler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace assembler {
namespace {

using testing::DemoChip;
using testing::ReadBytes;

class DefaultChipSetupTest : public DeviceFixture {
protected:
    // The sample is read from the source tree and written into the program folder by the tests, so
    // the .BOL appears beside the copy and not among the samples.
    std::string DemoSym() const
    {
        return ReadBytes(std::filesystem::path(testsupport::kSourceDir) / "samples" / "DEMO16.SYM");
    }
    std::vector<std::string> Boxes() const
    {
        std::vector<std::string> texts;
        for (const auto& box : host.boxes)
            texts.push_back(box.text);
        return texts;
    }
    // Null if the name is unknown; if several records share it, the first one listed is returned.
    const SymbolRecord* Symbol(std::string_view name) const
    {
        const auto& named = state.syntax.symbols.Named(name);
        return named.empty() ? nullptr : state.syntax.symbols.At(named.front());
    }
};

TEST_F(DefaultChipSetupTest, CompilesTheSymWritesItsBolAndEntersTheChipNames)
{
    programFolder.Write("DEMO16.SYM", DemoSym());
    ASSERT_TRUE(ConfigureChip(state, "DEMO16A", DefaultChipSetup()));

    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    const std::string bol = programFolder.Read("DEMO16.BOL");
    ASSERT_GE(bol.size(), 4u);
    EXPECT_EQ(bol.substr(0, 4), std::string("\x35\x12\x55\xAA", 4));
    // A byte for byte match: a change to the sample .SYM needs the same change in DemoChip().
    EXPECT_EQ(bol, SerializeBol(DemoChip()));

    const ChipDescription& tables = state.instructionSet.Tables();
    for (const char* name : {"MOV", "NOP", "R3", "PB", "LED"}) {
        const SymbolRecord* symbol = Symbol(name);
        ASSERT_NE(symbol, nullptr) << name;
        const auto chipName = std::find_if(tables.names.begin(), tables.names.end(),
                                           [&](const ChipName& n) { return n.text == name; });
        ASSERT_NE(chipName, tables.names.end());
        // R3, PB and LED are still instruction names here, because configuring the chip does not
        // call LinkIoSymbols.
        EXPECT_EQ(symbol->kind, kKindInstructionName) << name;
        EXPECT_EQ(static_cast<int32_t>(symbol->definition), chipName->startNode) << name;
        EXPECT_EQ(symbol->value, chipName->wordIndex) << name;
    }
    EXPECT_GT(static_cast<int32_t>(Symbol("MOV")->definition), 0);
    // PB has the start node -1, seen here through the unsigned definition field.
    EXPECT_EQ(Symbol("PB")->definition, 0xFFFFFFFFu);

    EXPECT_EQ(state.syntax.suffixes, tables.suffixes);
    EXPECT_EQ(state.syntax.suffixes.size(), 2u);
    EXPECT_EQ(state.fields.addressBias, -1);
    const SymbolRecord* cpuName = state.syntax.symbols.FindOfKind("@VRL_CPU_NAME", kKindTextMacro);
    ASSERT_NE(cpuName, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(state.syntax.symbols.PoolAt(cpuName->value)), "DEMO16A");
    EXPECT_NE(state.matcher.readers[0], nullptr);
    EXPECT_NE(state.matcher.readers[kFirstFamilyClass], nullptr);
}

TEST_F(DefaultChipSetupTest, WithoutASymTheBolIsReadAndLeftAsItIs)
{
    const std::string bol = SerializeBol(DemoChip());
    // The file name is in lower case while the set-up asks for the extension .BOL, so the lookup
    // has to match without regard to case.
    programFolder.Write("demo16.bol", bol);
    ASSERT_TRUE(ConfigureChip(state, "DEMO16A", DefaultChipSetup()));
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    EXPECT_EQ(programFolder.Read("demo16.bol"), bol);
    EXPECT_EQ(state.instructionSet.Tables().trie, DemoChip().trie);
    EXPECT_NE(Symbol("MOV"), nullptr);
}

TEST_F(DefaultChipSetupTest, ABadOrMissingBolFailsTheChipAndKeepsTheTablesThere)
{
    // Loads good tables first, so that the trie check at the end of each case can tell whether a
    // failed load disturbed them.
    ASSERT_TRUE(LoadChipDescription(state.instructionSet, DemoChip(), host));
    // The second case holds the four bytes that the compiled .BOL begins with, in reverse order.
    const struct {
        const char* bol; // none: no file
        const char* box;
    } cases[] = {
        {nullptr, "Can't find the symbol file !!!"},
        {"\xAA\x55\x12\x35", "The symbol is not the newer version, please update it !!!"},
    };
    for (const auto& c : cases) {
        // Removing a file that is not there is no error, so the first case passes through here
        // too.
        std::filesystem::remove(programFolder / "DEMO16.BOL");
        if (c.bol)
            programFolder.Write("DEMO16.BOL", c.bol);
        // The host collects boxes and located messages across calls; without clearing, the second
        // case would find those of the first.
        host.boxes.clear();
        host.located.clear();
        state.chip.chipDefined = 0;
        EXPECT_FALSE(ConfigureChip(state, "DEMO16A", DefaultChipSetup()));
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.box});
        ASSERT_EQ(host.located.size(), 1u);
        EXPECT_EQ(host.located[0].text, "error A0077: error - incorrect ini file, stopping compilation.");
        EXPECT_EQ(state.instructionSet.Tables().trie, DemoChip().trie);
    }
}

TEST_F(DefaultChipSetupTest, LinkedIoNamesListTheirBits)
{
    programFolder.Write("DEMO16.SYM", DemoSym());
    ASSERT_TRUE(ConfigureChip(state, "DEMO16A", DefaultChipSetup()));
    SymbolRecord* pb = state.syntax.symbols.At(state.syntax.symbols.Named("PB").front());
    // Not linked yet: PB's link leads to no I/O bit, so the kind check answers null.
    EXPECT_EQ(GetIoBitRegister(state, *pb), nullptr);

    LinkIoSymbols(state);
    EXPECT_EQ(pb->kind, kKindIoRegister);
    // The word index held so far has given way to the register number, here a stored word of 2
    // less one.
    EXPECT_EQ(pb->value, 1u);
    const SymbolRecord* led = Symbol("LED");
    EXPECT_EQ(led->kind, kKindIoBit);
    // The low 16 bits hold 1, the number of PB, which is why LED lands in PB's chain; the 7 sits
    // from bit 16 up.
    EXPECT_EQ(led->value, 1u | 7u << 16);
    EXPECT_EQ(GetIoBitRegister(state, *pb), led);

    SymbolRecord* pa = state.syntax.symbols.At(state.syntax.symbols.Named("PA").front());
    SymbolRecord* cursor = pa;
    std::vector<std::string> bits;
    // The cursor begins on PA itself and the first call already steps to its first bit, so PA is
    // not in the list.
    while (NextIoBitOfRegister(state, cursor))
        bits.emplace_back(cursor->Name());
    EXPECT_EQ(bits, std::vector<std::string>{"KEYS"});
    // This comes to 0x300000. Its low half is 0, the register number of PA.
    EXPECT_EQ(Symbol("KEYS")->value, 0u | 0u << 16 | 3u << 20);
}

} // namespace
} // namespace assembler
