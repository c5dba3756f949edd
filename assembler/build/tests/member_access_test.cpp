// Typed variables whose structure types a module file brings in: their
// member accesses assemble to the members' addresses.
#include "wired_fixture.h"

#include "assembler/chip_config.h"
#include "assembler/code_image.h"
#include "assembler/module_files.h"
#include "assembler/symbol_lookup.h"
#include "assembler/type_table.h"
#include "../../structures/tests/type_builders.h"

#include <gmock/gmock.h>

namespace assembler {
namespace {

using testing::Member;

// Completes a type with LinkedType and adds it to the table. The result is the code by which later
// members and variables refer to the type, so a type has to be added before any type that contains
// it.
uint16_t AddType(TypeTable& types, std::string name, uint32_t size, std::vector<MemberRecord> members)
{
    return types.Add(testing::LinkedType(std::move(name), size, std::move(members)));
}

constexpr uint16_t kByte = 3, kWord = 5;

// The constructor writes a module file and Assemble reads it into the fixture's own state, so the
// tests see the types and variables only as they come through writing and reading.
class MemberAccessTest : public WiredFixture {
protected:
    MemberAccessTest()
    {
        // The module: built in its own assembler, as another source's
        // assembly would leave it.
        std::unique_ptr<SimulatorMemory> moduleMemory = CreateSimulatorMemory();
        testing::RecordingHost moduleHost;
        AsmState module(*moduleMemory, table, moduleHost.Host());
        ResetAsmCore(module);
        module.code.chipName = "TQ40K12S";
        module.sourceFiles.Add((sourceFolder / "types.asm").string());
        TypeTable& types = module.syntax.types;
        // The order of these additions matters: SHAPE needs the code of POINT, BOTH needs those of
        // LEFT and RIGHT, and the last test finds POINT at index 0 and SHAPE at index 1.
        const uint16_t point = AddType(types, "POINT", 4, {Member("x", kWord, 0), Member("y", kWord, 2)});
        MemberRecord flag = Member("ready", 1, 9, kMemberBitField);
        flag.bitPosition = 3;
        // Two POINTs of 4 bytes stand at 0 and 4, so corner's y is at 4 + 2 = 6. The unnamed group
        // comes before w, which an operand still reaches as plain shape.w.
        const uint16_t shape = AddType(types, "SHAPE", 11,
                                       {Member("origin", point, 0, kMemberStructure),
                                        Member("corner", point, 4, kMemberStructure), flag,
                                        Member("", 0, 0, kMemberNestedGroup), Member("w", kByte, 10, kMemberPlain, 1)});
        const uint16_t left = AddType(types, "LEFT", 2, {Member("m", kWord, 0)});
        // Both bases have an m, which makes both.m ambiguous, while r is in RIGHT alone and needs
        // no qualification.
        const uint16_t right = AddType(types, "RIGHT", 2, {Member("m", kWord, 0), Member("r", kWord, 0)});
        const uint16_t both = AddType(types, "BOTH", 5, {Member("LEFT", left, 0, kMemberBase),
                                                         Member("RIGHT", right, 2, kMemberBase),
                                                         Member("own", kByte, 4)});
        Variable(module, "pts", point, 4, 0x20);
        Variable(module, "shape", shape, 1, 0x40);
        Variable(module, "both", both, 1, 0x60);
        modulePath = sourceFolder / "OBJ" / "types.LIB";
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function and
        // cannot be used in a constructor.
        EXPECT_TRUE(WriteObjectFile(module, modulePath, CurrentModuleCounters(module)));
    }

    // Makes a data label the way an assembled source would leave it, with its type recorded apart
    // from the symbol, under the symbol's offset in the table.
    static void Variable(AsmState& module, const char* name, uint16_t type, uint16_t count, uint32_t address)
    {
        SymbolRecord& symbol = *CreateSymbol(module, name);
        symbol.kind = kKindDataLabel;
        // The element count takes the high 16 bits and the address the low 16: pts, with 4
        // elements at 0x20, becomes 0x40020. An address past 0xFFFF would run into the count.
        symbol.value = uint32_t{count} << 16 | address;
        symbol.definition = PackSourcePosition(0, 1);
        module.syntax.types.SetVariableType(module.syntax.symbols.OffsetOf(&symbol), {type, count});
    }

    // Assembles `body` after the module was read; the words it placed.
    std::vector<uint16_t> Assemble(const std::string& body)
    {
        // Tests call this repeatedly on one host, so the messages of the previous operand have to
        // go first.
        host.located.clear();
        sourceFolder.Write("t.asm", ".NEW_SYNTAX\n" + body);
        // The callback sets up the chip, the same one the module names, before it reads the
        // module; the variables are then known when the body's operands are evaluated.
        const bool ok = AssembleSourceFile(state, sourceFolder / "t.asm", [this](AsmState& s) {
            ConfigureChip(s, "TQ40K12S", *s.statements.chipSetup);
            EXPECT_TRUE(ReadObjectFile(s, modulePath));
        });
        // Stays empty when assembly fails, so a refused operand can never pass for one that placed
        // a word.
        std::vector<uint16_t> words;
        if (ok)
            for (uint32_t address = 0; address < state.code.programCounter; ++address)
                words.push_back(ReadCodeWord(state, address));
        return words;
    }

    std::filesystem::path modulePath;
};

TEST_F(MemberAccessTest, AccessesAssembleToTheMembersAddresses)
{
    struct Case {
        std::string operand;
        uint16_t address;
    };
    // DW places the operand's value as one word, which makes the address readable from the code.
    // An index counts whole elements: pts[2].y is 0x20 + 2 * 4 + 2 = 0x2A. A base adds its own
    // offset: both.r is 0x60 + 2 + 0 = 0x62.
    const std::vector<Case> cases = {
        {"pts[0].x", 0x20},           {"pts[2].y", 0x2A},         {"pts[3]", 0x2C},
        {"shape.origin", 0x40},       {"shape.corner::y", 0x46},  {"shape.w", 0x4A},
        {"shape.corner::y + 1", 0x47}, {"both.own", 0x64},        {"both.r", 0x62},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Assemble(" DW " + c.operand + "\n"), std::vector<uint16_t>{c.address}) << c.operand;
        EXPECT_THAT(Errors(), ::testing::IsEmpty()) << c.operand;
    }
}

TEST_F(MemberAccessTest, RefusedAccesses)
{
    struct Case {
        std::string operand;
        std::vector<std::string> errors;
    };
    // The array has 4 elements, so index 4 is the first one out of range. In shape.origin::x::y
    // the path goes on past x, which is a word and has no members.
    const std::vector<Case> cases = {
        {"pts.x", {"error A0130: syntax error - missing  '[' for array type."}},
        {"pts[4].x", {"error A0055: error - the value is over range."}},
        {"pts[1.x", {"error A0023: syntax error - unexpected character was found."}},
        {"shape.nothing", {"error A0012: syntax error."}},
        {"shape.origin::x::y", {"error A0012: syntax error."}},
        {"shape.ready", {"error A0030: error - invalid bitwise operation."}},
        {"both.m",
         {"error A0154: error - \"BOTH::m\" is ambiguous.",
          "error A0155: syntax error - expected \"m\" in base \"LEFT\" of class \"BOTH\"",
          "or \"m\" in base \"RIGHT\" of class \"BOTH\"."}},
    };
    for (const Case& c : cases) {
        Assemble(" DW " + c.operand + "\n");
        EXPECT_EQ(Errors(), c.errors) << c.operand;
    }
}

// A module read as the link step reads it keeps the types for the debugger.
TEST_F(MemberAccessTest, TheTypesAndVariablesComeWithTheModule)
{
    // An empty body is enough, since the module is read whether or not the source uses it.
    Assemble("");
    const TypeTable& types = state.syntax.types;
    ASSERT_EQ(types.Count(), 5u);
    const TypeRecord& shape = *types.GetAt(1);
    EXPECT_EQ(shape.name, "SHAPE");
    std::vector<std::string> names;
    // The walk gives nested members in line with the others, so the unnamed group shows up as an
    // empty name just before w.
    for (const MemberRecord* member = shape.FirstMember(); member; member = member->GetNextInTree())
        names.push_back(member->GetName());
    EXPECT_THAT(names, ::testing::ElementsAre("origin", "corner", "ready", "", "w"));
    EXPECT_EQ(shape.FirstMember()->GetTypeLink(types), types.GetAt(0));
    const SymbolRecord* points = FindSymbolOfKind(state, "pts", kKindDataLabel);
    ASSERT_NE(points, nullptr);
    const std::optional<VariableType> type = types.VariableTypeOf(state.syntax.symbols.OffsetOf(points));
    ASSERT_TRUE(type.has_value());
    // POINT was the first type added, so its variable carries the first structure code after
    // reading too.
    EXPECT_EQ(type->typeCode, kFirstStructureCode);
    EXPECT_EQ(type->arrayLength, 4);
    EXPECT_EQ(points->value, 0x40020u);
}

} // namespace
} // namespace assembler
