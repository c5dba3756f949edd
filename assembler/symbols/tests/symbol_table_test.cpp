/*
 * Checks the symbol table from hashing and creation up to the services built on it: lookup, target
 * addresses, the search walk, watch items and procedure names. Tests that need symbols call Source
 * first and then fill records through Define or the table itself. Lookup is by name without regard
 * to case, and the order of records inside a bucket decides which of several equal names wins, so
 * several tests check order as well as content.
 */
#include "syntax_fixture.h"

#include "assembler/symbol_lookup.h"
#include "assembler/symbol_services.h"
#include "assembler/symbol_table.h"

#include <string>
#include <vector>

namespace assembler {
namespace {

using SymbolTableTest = SyntaxFixture;

// Makes a new record on each call, even for a name already present, which is how the tests get
// duplicates. packed goes to definition; its default 0 stands for a symbol without a source
// position.
SymbolRecord& Define(AsmState& state, const char* name, uint8_t kind, uint32_t value, uint32_t packed = 0)
{
    SymbolRecord& record = *CreateSymbol(state, name);
    record.kind = kind;
    record.value = value;
    record.definition = packed;
    return record;
}

TEST(HashSymbolNameTest, Buckets)
{
    // Spellings that differ only in case must share a bucket, such as MAIN and Main in 484, or a
    // lookup in another case would search the wrong chain.
    const std::pair<const char*, unsigned> cases[] = {{"A", 1},      {"AB", 65},      {"ABC", 66},   {"MAIN", 484},
                                                      {"LOOP1", 1010}, {"a", 1},        {"aB", 65},    {"abc", 66},
                                                      {"Main", 484},   {"loop1", 1010}, {"@@e2", 0x245}, {"@@E2", 0x245}};
    for (auto [name, bucket] : cases)
        EXPECT_EQ(HashSymbolName(name), bucket) << name;
}

TEST_F(SymbolTableTest, TheLaterDefinitionOfANameIsFoundFirst)
{
    Source("\n");
    Define(state, "X", kKindConstant, 1);
    Define(state, "X", kKindConstant, 2);
    EXPECT_EQ(LookupSymbol(state, "X")->value, 2u);
    EXPECT_EQ(FindSymbolOfKind(state, "X", kKindConstant)->value, 2u);
    // The kind is part of the match: a name that exists only as a constant is not found as a code
    // label.
    EXPECT_EQ(FindSymbolOfKind(state, "X", kKindCodeLabel), nullptr);
    EXPECT_EQ(LookupSymbol(state, "x")->value, 2u);
}

// ASCII letters match in any case; the trail byte of a double-byte
// character is compared as it stands.
TEST_F(SymbolTableTest, NamesMatchWithoutRegardToCase)
{
    Source("\n");
    Define(state, "Call1", kKindCodeLabel, 0x10);
    Define(state, "@@E1", kKindCodeLabel, 0x20);
    // The literal is split because a hex escape takes as many hex digits as follow, and the letter
    // a would be read as one of them.
    Define(state, "\xB0" "a", kKindConstant, 0x30);
    const std::pair<const char*, uint32_t> found[] = {{"CALL1", 0x10}, {"call1", 0x10}, {"@@e1", 0x20}, {"\xB0" "a", 0x30}};
    for (auto [name, value] : found) {
        ASSERT_NE(LookupSymbol(state, name), nullptr) << name;
        EXPECT_EQ(LookupSymbol(state, name)->value, value) << name;
    }
    // Here A is the trail byte of a double-byte character, so folding it to a would match a
    // different character.
    EXPECT_EQ(LookupSymbol(state, "\xB0" "A"), nullptr);
    EXPECT_EQ(FindSymbolOfKind(state, "cAlL1", kKindCodeLabel)->value, 0x10u);
}

// The name index follows the bucket order through a record chained behind
// another, records taken out, a name that left and came back, and many more
// names than it was first made for.
TEST_F(SymbolTableTest, TheNameIndexKeepsBucketOrderThroughChangesAndGrowth)
{
    Source("\n");
    SymbolTable& symbols = state.syntax.symbols;
    // Copies the offsets in the order Named yields them, so that the expectations compare order
    // and not just membership.
    const auto offsets = [&](std::string_view name) {
        std::vector<uint32_t> found;
        for (uint32_t offset : symbols.Named(name))
            found.push_back(offset);
        return found;
    };
    SymbolRecord* first = symbols.Create("Twin");
    SymbolRecord* second = symbols.Create("TWIN");
    // The third argument puts the record directly behind second instead of at the front. With
    // first made earliest, the order becomes second, behind, first.
    SymbolRecord* behind = symbols.Create("twin", 0, second);
    const uint32_t a = symbols.OffsetOf(first), b = symbols.OffsetOf(second), c = symbols.OffsetOf(behind);
    EXPECT_EQ(offsets("twin"), (std::vector<uint32_t>{b, c, a}));
    // Takes the record out of the middle, then the front, then the last one, so the index has to
    // cope with each position and finally with a name that has no record.
    symbols.Unlink(*behind);
    EXPECT_EQ(offsets("TWIN"), (std::vector<uint32_t>{b, a}));
    symbols.Unlink(*second);
    symbols.Unlink(*first);
    EXPECT_TRUE(symbols.Named("Twin").empty());
    SymbolRecord* again = symbols.Create("twin");
    EXPECT_EQ(offsets("Twin"), (std::vector<uint32_t>{symbols.OffsetOf(again)}));

    // All names are created before the first is looked up, so each lookup runs against the grown
    // index. The lower-case l also shows that folding still works there.
    std::vector<uint32_t> many;
    for (int n = 0; n < 20000; ++n)
        many.push_back(symbols.OffsetOf(symbols.Create("L" + std::to_string(n))));
    for (int n = 0; n < 20000; ++n)
        ASSERT_EQ(offsets("l" + std::to_string(n)), std::vector<uint32_t>{many[n]}) << n;
    EXPECT_EQ(offsets("Twin"), (std::vector<uint32_t>{symbols.OffsetOf(again)}));
}

TEST_F(SymbolTableTest, OutsideDebuggingTheLocalOfTheCurrentFileIsFound)
{
    Source("\n");
    // Both locals are called L and differ in the file of their definition, 1 and 2. The lookup has
    // to pick by currentPosition.file, and file 3, which defines no L, gets nullptr instead of a
    // stranger's local.
    Define(state, "L", 45, 10, PackSourcePosition(1, 3));
    Define(state, "L", 45, 20, PackSourcePosition(2, 3));
    state.currentPosition.file = 1;
    EXPECT_EQ(LookupSymbol(state, "L")->value, 10u);
    state.currentPosition.file = 2;
    EXPECT_EQ(LookupSymbol(state, "L")->value, 20u);
    state.currentPosition.file = 3;
    EXPECT_EQ(LookupSymbol(state, "L"), nullptr);
}

TEST_F(SymbolTableTest, TargetAddresses)
{
    Source("\n");
    Define(state, "LABEL", kKindDataLabel, 0x1F8);
    Define(state, "PORT", kKindIoRegister, 0x12);
    Define(state, "FLAG", kKindIoBit, 0x30012);
    Define(state, "RBIT", kKindRamBit, 0x30040);
    Define(state, "ACC", kKindIceRegister, 2);
    Define(state, "START", kKindCodeLabel, 0x100);
    // Data addresses wrap at 0x1FF: LABEL+10 is 0x1F8 + 10 = 0x202, masked to 0x002, and
    // LABEL+0x10 is 0x208, masked to 0x008. A plain number is decimal; 0x or a trailing H makes it
    // hex. The high bits of the result tell the kind, as in 0x60000000 + 0x13 for PORT+1. Bits
    // take no offset, not even +0, and code labels have no target address.
    const std::pair<const char*, uint32_t> cases[] = {
        {"LABEL+10", (0x1F8 + 10) & 0x1FF}, {"LABEL+0x10", 0x008}, {"LABEL+10H", 0x008}, {"LABEL", 0x1F8},
        {"LABEL+", kNoTargetAddress},        {"LABEL+0x", kNoTargetAddress}, {"+1", kNoTargetAddress},
        {"FLAG", 0xA0030012},                {"FLAG+1", kNoTargetAddress}, {"FLAG+0", kNoTargetAddress},
        {"PORT+1", 0x60000013},              {"RBIT", 0x40030040},         {"ACC", 0x80000002},
        {"START", kNoTargetAddress},         {"NONE", kNoTargetAddress},
    };
    for (auto [text, address] : cases)
        EXPECT_EQ(EvalSymbolAddress(state, text), address) << text;
    EXPECT_EQ(GetSymbolTargetAddress(state, "PORT"), 0x60000012u);
}

TEST_F(SymbolTableTest, SearchSymbolWalksTheBucketsInOrderAndStartsOver)
{
    Source("\n");
    Define(state, "MAIN", kKindCodeLabel, 1);  // bucket 484
    Define(state, "A", kKindCodeLabel, 2);     // bucket 1
    Define(state, "AB", kKindDataLabel, 3);    // bucket 65
    Define(state, "LOOP1", kKindCodeLabel, 4); // bucket 1010
    // Filled beforehand so that the check after BeginSymbolSearch proves it clears both strings.
    std::string first = "x", second = "y";
    BeginSymbolSearch(state, 0, first, second);
    EXPECT_TRUE(first.empty() && second.empty());
    std::vector<std::string> names;
    for (int i = 0; i < 5; ++i) {
        const auto name = NextSearchSymbol(state);
        names.push_back(name ? std::string(*name) : "<none>");
    }
    // Bucket order, 1 then 484 then 1010, not order of creation. AB is a data label and is left
    // out of this search; after the end is reported once, the fifth call begins again with A.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "MAIN", "LOOP1", "<none>", "A"}));
    // This selector asks for data labels, so the code label in the lower bucket 1 is passed over.
    BeginSymbolSearch(state, 0x10000, first, second);
    EXPECT_EQ(NextSearchSymbol(state), std::optional<std::string_view>("AB"));
}

TEST_F(SymbolTableTest, TypeCodeNames)
{
    const char* names[] = {"BIT", "unsigned", "char", "BYTE", "short", "WORD", "int", "DWORD", "STRUCT"};
    for (uint32_t code = 0; code < 9; ++code)
        EXPECT_EQ(TypeCodeName(code), names[code]) << code;
}

TEST_F(SymbolTableTest, WatchItems)
{
    Source("\n");
    Define(state, "ARR", kKindDataLabel, 0x40020);  // 4 elements at 0x20
    Define(state, "ONE", kKindDataLabel, 0x10030);
    Define(state, "BITNO", kKindConstant, 3);
    Define(state, "PORT", kKindIoRegister, 0x12);
    struct Case {
        const char* text;
        uint8_t type;
        uint16_t index;
        uint32_t address;
    };
    // The high word of a label value is its element count and the low word its address. ARR[1].5
    // gives element address 0x21 with bit 5 in the high word, plus 0x40000000: 0x40050021. Index 4
    // is already outside the 4 elements. A bit may be named by a constant, so ONE.BITNO uses bit
    // 3, while the undefined X fails.
    const Case cases[] = {
        {"ARR", kWatchArray, 0, 0},  {"ARR[2]", kWatchData, 2, 0}, {"ARR[4]", kWatchNotFound, 0, 0},
        {"ARR[1].5", kWatchAddress, 0, 0x40050021}, {"ONE", kWatchData, 0, 0},
        {"ONE.BITNO", kWatchAddress, 0, 0x40030030}, {"ONE.X", kWatchNotFound, 0, 0},
        {"PORT", kWatchIoRegister, 0, 0}, {"PORT[1]", kWatchNotFound, 0, 0}, {"NONE", kWatchNotFound, 0, 0},
    };
    for (const Case& c : cases) {
        WatchItem item;
        item.text = c.text;
        ResolveWatchItem(state, item);
        // Every text, even a valid one, must come out as not found while debugging is inactive;
        // the same item is then resolved again with it active.
        EXPECT_EQ(item.type, kWatchNotFound) << "no session: " << c.text;
        state.syntax.debug.active = true;
        ResolveWatchItem(state, item);
        state.syntax.debug.active = false;
        EXPECT_EQ(item.type, c.type) << c.text;
        // The index is compared only for data items and the address only for address items; for
        // other types the table entries are just fillers.
        if (c.type == kWatchData) {
            EXPECT_EQ(item.index, c.index) << c.text;
        }
        if (c.type == kWatchAddress) {
            EXPECT_EQ(item.address, c.address) << c.text;
        }
    }
}

TEST_F(SymbolTableTest, ProcedureNamesAndSourceFiles)
{
    Source("\n");
    // With no procedure to name, the address itself is shown as six hex digits. The hook set below
    // answers only for addresses under 0x100.
    EXPECT_EQ(ProcNameAtAddress(state, 0x1234), "$ 001234");
    SymbolRecord& proc = Define(state, "RUN", 'V', 0);
    state.syntax.hooks.procedureAt = [&proc](uint32_t address) { return address < 0x100 ? &proc : nullptr; };
    EXPECT_EQ(ProcNameAtAddress(state, 0x10), "RUN");
    EXPECT_EQ(GetSourceFileCount(state), 1);
    EXPECT_EQ(GetSourceFileName(state, 0), "t.asm");
    // The stored name is t.asm, so this also shows that file names match in any case.
    EXPECT_EQ(FindSourceFileIndex(state, "T.ASM"), 0);
}

} // namespace
} // namespace assembler
