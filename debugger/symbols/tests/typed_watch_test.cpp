// Watch names of typed symbols: their paths, the rows they give, and where
// those rows read.
#include "symbols/typed_watch.h"
#include "symbols/watch_children.h"
#include "symbols/watch_nodes.h"

#include "symbol_fixture.h"

namespace debugger {
namespace {

using assembler::kMemberBitField;
using assembler::kMemberNestedGroup;
using assembler::kMemberStructureArray;
using testing::kByteType;
using testing::Member;
using testing::kDwordType;
using testing::kWordType;

// Typed variables at fixed addresses: s at 0x40, t as six four-cell elements at 0x80, w as a
// single cell and sa as an array of structures. Expected addresses in the tests are sums of these
// starts and the member offsets.
class TypedWatchTest : public testing::SymbolFixture {
protected:
    TypedWatchTest()
    {
        element = AddType("ELEM", 3, {Member("g", kByteType, 0), Member("f", kWordType, 1)});
        assembler::MemberRecord flag = Member("flag", testing::kBitType, 19, kMemberBitField);
        flag.bitPosition = 2;
        flag.bitWidth = 1;
        assembler::MemberRecord mode = Member("mode", kByteType, 20, kMemberBitField);
        mode.bitPosition = 1;
        mode.bitWidth = 3;
        // In S the array v takes cells 0 to 3, five elements of a take 4 to 18, flag is in 19 and
        // mode in 20. inner belongs to the nested group and shares cell 19 with flag.
        structure = AddType("S", 21, {Member("v", kByteType, 0, assembler::kMemberPlain, 0, 4),
                                      Member("a", element, 4, kMemberStructureArray, 0, 5), flag, mode,
                                      Member("", 0, 0, kMemberNestedGroup),
                                      Member("inner", kByteType, 19, assembler::kMemberPlain, 1)});
        Typed("s", structure, 1, 0x40);
        Typed("t", kDwordType, 6, 0x80);
        Typed("w", kByteType, 1, 0x30);
        Typed("sa", element, 4, 0x100);
        // Lets a path give its bit number by a constant's name, as in w.TWO.
        Define("TWO", assembler::kKindConstant, 2);
        // Watch names resolve only during a session, so the fixture starts one and a single test
        // switches it off again.
        StartSession();
    }

    // ResolveSlot changes the slot in place; a path it cannot follow leaves the kind kSlotUnknown.
    WatchSlot Resolved(const char* text)
    {
        WatchSlot slot = MakeWatchSlot(text);
        ResolveSlot(state, slot);
        return slot;
    }

    uint16_t element = 0, structure = 0;
};

TEST_F(TypedWatchTest, PathsGiveTheirKindsAndAddresses)
{
    // s.a[2].f is 0x40 + 4 + 2 * 3 + 1 = 0x4B. A bit field packs its position from bit 16 and its
    // width less one from bit 20, so mode has 1 and 2 there while the one-bit flag has no width
    // part. Refused are an index equal to the count, characters left over after a bit number, a
    // member step on a basic value, and a bit of an array without an index.
    const struct {
        const char* text;
        uint8_t kind;
        uint32_t address; // WatchNodeTargetAddress, or the shown address of an aggregate
        uint8_t format;
    } cases[] = {
        {"s.a[2].f", kSlotMember, 0x40 + 4 + 2 * 3 + 1, 0},
        {"s.a[5]", kSlotUnknown, kNoWatchAddress, 0},
        {"s.a[4]", kSlotStructure, 0x40 + 4 + 4 * 3, 0},
        {"s.a", kSlotStructArray, 0x44, 0},
        {"s.v", kSlotMemberArray, 0x40, 0},
        {"s.v[3]", kSlotMember, 0x43, 0},
        {"s.inner", kSlotMember, 0x40 + 19, 0},
        {"s.flag", kSlotMember, kBitSpace | 2u << 16 | 0x53, kFormatBinary},
        {"s.mode", kSlotMember, kBitSpace | 1u << 16 | 2u << 20 | 0x54, kFormatBinary},
        {"s", kSlotStructure, 0x40, 0},
        {"t", kSlotTypedArray, 0x80, 0},
        {"t[3]", kSlotTyped, 0x80 + 12, 0},
        {"t[6]", kSlotUnknown, kNoWatchAddress, 0},
        {"w", kSlotTyped, 0x30, 0},
        {"w.3", kSlotAddress, kBitSpace | 3u << 16 | 0x30, kFormatBinary},
        {"w.TWO", kSlotAddress, kBitSpace | 2u << 16 | 0x30, kFormatBinary},
        {"t[1].2", kSlotAddress, kBitSpace | 2u << 16 | 0x84, kFormatBinary},
        {"sa", kSlotStructArray, 0x100, 0},
        {"sa[1]", kSlotStructure, 0x103, 0},
        {"sa[1]::f", kSlotMember, 0x104, 0},
        {"s.nothing", kSlotUnknown, kNoWatchAddress, 0},
        {"s.a[2].f.x", kSlotUnknown, kNoWatchAddress, 0},
        {"w.3x", kSlotUnknown, kNoWatchAddress, 0},
        {"t.1", kSlotUnknown, kNoWatchAddress, 0},
        {"s.v.1", kSlotUnknown, kNoWatchAddress, 0},
    };
    for (const auto& c : cases) {
        const WatchSlot slot = Resolved(c.text);
        EXPECT_EQ(slot.Kind(), c.kind) << c.text;
        EXPECT_EQ(slot.item.format, c.format) << c.text;
        // From kSlotDataArray up the kinds are aggregates, and describing them gives their address
        // as the value. Those below have a cell to read, whose address is compared. An unknown
        // slot is not asked at all.
        const uint32_t address = slot.Kind() == kSlotUnknown ? kNoWatchAddress
                                 : slot.Kind() >= kSlotDataArray ? DescribeWatchNode(state, target, slot).value
                                                                 : WatchNodeTargetAddress(state, slot);
        EXPECT_EQ(address, c.address) << c.text;
    }
}

// A module file brings typed variables in as data labels with a type.
TEST_F(TypedWatchTest, ATypedDataLabelResolvesByItsType)
{
    // The label's value holds the count 2 and the address 0x200. The type set for it is what makes
    // d[1].f a member, at 0x200 + 3 + 1 = 0x204.
    assembler::SymbolRecord& data = Define("d", assembler::kKindDataLabel, 2u << 16 | 0x200);
    state.syntax.types.SetVariableType(state.syntax.symbols.OffsetOf(&data), {element, 2});
    const WatchSlot slot = Resolved("d[1].f");
    EXPECT_EQ(slot.Kind(), kSlotMember);
    EXPECT_EQ(WatchNodeTargetAddress(state, slot), 0x200u + 3 + 1);
}

TEST_F(TypedWatchTest, WithoutASessionNothingResolves)
{
    // The same t[3] resolves while the session is on, so the missing session is the only cause
    // here.
    state.syntax.debug.active = false;
    EXPECT_EQ(Resolved("t[3]").Kind(), kSlotUnknown);
}

TEST_F(TypedWatchTest, AnElementOfAFourByteArrayReadsTwelveCellsOn)
{
    // Each element of t takes four cells, so element 3 starts 12 cells after 0x80; only its first
    // cell is set.
    target.ram[0x80 + 12] = 7;
    const WatchSlot slot = Resolved("t[3]");
    const TargetRead read = DescribeWatchNode(state, target, slot);
    EXPECT_EQ(read.value, 7u);
    EXPECT_EQ(read.attribute, AttributeOf(4, kValueUnchanged));
    EXPECT_EQ(WatchNodeName(target, slot), "t[3]");
}

TEST_F(TypedWatchTest, AnExpandedRowKeepsItsExpandedKind)
{
    WatchSlotList list{Resolved("t")};
    ASSERT_TRUE(ExpandWatchRow(state, list, list.begin()));
    // Resolving an expanded row again must keep the offset on its kind, or the row would look
    // collapsed while its children are still listed.
    ResolveSlot(state, list.front());
    EXPECT_EQ(list.front().Kind(), kSlotTypedArray + kExpandedKindOffset);
}

TEST_F(TypedWatchTest, ChildRowsOfArraysAndStructures)
{
    WatchSlotList list{Resolved("s")};
    ASSERT_TRUE(ExpandWatchRow(state, list, list.begin()));
    std::vector<std::pair<std::string, uint8_t>> rows;
    for (const WatchSlot& row : list)
        rows.emplace_back(WatchNodeName(target, row), row.Kind());
    // The nameless group entry gives no row of its own; its member inner stands directly among
    // those of s.
    const std::vector<std::pair<std::string, uint8_t>> expected = {
        {"s", kSlotStructure + kExpandedKindOffset}, {"v", kSlotMemberArray}, {"a", kSlotStructArray},
        {"flag", kSlotMember}, {"mode", kSlotMember}, {"inner", kSlotMember}};
    EXPECT_EQ(rows, expected);

    // a[1] of s, then its f: the element's members start at its own address.
    auto a = std::next(list.begin(), 2);
    ASSERT_TRUE(ExpandWatchRow(state, list, a));
    EXPECT_EQ(list.size(), 6u + 5u);
    // The row after a is a[0], so a[1] is two further on. The iterator a is used again after rows
    // were inserted behind it, so expanding has to leave iterators to existing rows valid.
    auto a1 = std::next(a, 2);
    EXPECT_EQ(a1->Kind(), kSlotStructElement);
    EXPECT_EQ(WatchNodeName(target, *a1), "a[1]");
    // An element that is a structure shows its address as its value: a starts at 0x44 and each
    // element takes three cells.
    EXPECT_EQ(DescribeWatchNode(state, target, *a1).value, 0x44u + 3);
    ASSERT_TRUE(ExpandWatchRow(state, list, a1));
    // The rows below a[1] are g and then f, so f is the second.
    auto f = std::next(a1, 2);
    EXPECT_EQ(WatchNodeName(target, *f), "f");
    EXPECT_EQ(WatchNodeTargetAddress(state, *f), 0x44u + 3 + 1);
    // Each expansion adds one level: a is at 1, a[1] at 2 and f at 3.
    EXPECT_EQ(f->level, 3);

    // Elements of a member array read at the member's address plus the index.
    auto v = std::next(list.begin());
    ASSERT_TRUE(ExpandWatchRow(state, list, v));
    // Three rows on from v comes v[2], after v[0] and v[1].
    auto v2 = std::next(v, 3);
    EXPECT_EQ(WatchNodeName(target, *v2), "v[2]");
    EXPECT_EQ(WatchNodeTargetAddress(state, *v2), 0x42u);

    // Collapsing the top row removes the rows of the nested expansions too and takes the offset
    // off its kind again.
    CollapseWatchRow(list, list.begin());
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front().Kind(), kSlotStructure);
}

TEST_F(TypedWatchTest, ElementsOfATypedArray)
{
    WatchSlotList list{Resolved("t")};
    ASSERT_TRUE(ExpandWatchRow(state, list, list.begin()));
    // The array's own row stays in front of its six elements, so t[3] is four rows on from the
    // start.
    ASSERT_EQ(list.size(), 7u);
    const WatchSlot& third = *std::next(list.begin(), 4);
    EXPECT_EQ(WatchNodeName(target, third), "t[3]");
    EXPECT_EQ(WatchNodeTargetAddress(state, third), 0x80u + 12);
}

TEST_F(TypedWatchTest, RowsTooDeepDoNotExpand)
{
    WatchSlotList list{Resolved("s")};
    // The limit is inclusive: a row at kMaxExpandLevel still expands and one level deeper is
    // refused. The same list serves both checks because the refused call leaves its row
    // unexpanded.
    list.front().level = kMaxExpandLevel + 1;
    EXPECT_FALSE(ExpandWatchRow(state, list, list.begin()));
    list.front().level = kMaxExpandLevel;
    EXPECT_TRUE(ExpandWatchRow(state, list, list.begin()));
}

} // namespace
} // namespace debugger
