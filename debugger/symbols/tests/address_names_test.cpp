// Names of RAM cells by the symbols that hold them.
#include "symbols/address_names.h"

#include "symbol_fixture.h"

namespace debugger {
namespace {

using assembler::kMemberBase;
using assembler::kMemberNestedGroup;
using assembler::kMemberPlain;
using assembler::kMemberStructureArray;
using testing::kByteType;
using testing::kDwordType;
using testing::kWordType;
using testing::Member;

// The symbols cover RAM in known blocks: s fills 0x40 to 0x55, t has six four-cell elements from
// 0x80, and buf has four cells from 0x100.
class AddressNamesTest : public testing::SymbolFixture {
protected:
    AddressNamesTest()
    {
        const uint16_t element = AddType("ELEM", 3, {Member("g", kByteType, 0), Member("f", kWordType, 1)});
        const uint16_t base = AddType("BASE", 2, {Member("x", kWordType, 0)});
        // The 22 cells of S are the base at 0 and 1, v at 2 to 5, five three-cell elements of a at
        // 6 to 20, and inner at 21.
        const uint16_t structure =
            AddType("S", 22, {Member("BASE", base, 0, kMemberBase), Member("v", kByteType, 2, kMemberPlain, 0, 4),
                              Member("a", element, 6, kMemberStructureArray, 0, 5),
                              Member("", 0, 21, kMemberNestedGroup), Member("inner", kByteType, 21, kMemberPlain, 1)});
        Typed("s", structure, 1, 0x40);
        Typed("t", kDwordType, 6, 0x80);
        Define("buf", assembler::kKindDataLabel, 4u << 16 | 0x100);
        Define("one", assembler::kKindDataLabel, 0x110);
        Define("CONST", assembler::kKindConstant, 0x120);
        // This local shares address 0x40 with s, so the scope argument decides which of the two
        // names the cell.
        Typed("lv", kByteType, 1, 0x40).scope = 1;
    }
};

TEST_F(AddressNamesTest, ACellIsNamedDownItsElementsAndMembers)
{
    // 0x4D is 13 cells into s and 7 into a, which is element 2 with 1 left over, its f. 0x56 is
    // the first cell past s. In scope 1 the one-cell lv takes only 0x40, so 0x41 still belongs to
    // s.
    const struct {
        uint32_t address;
        uint16_t scope;
        const char* name;
    } cases[] = {
        {0x40, 0, "s.BASE::x"},
        {0x41, 0, "s.BASE::x"},
        {0x43, 0, "s.v[0x1]"},
        {0x4C, 0, "s.a[0x2].g"},
        {0x4D, 0, "s.a[0x2].f"},
        {0x4E, 0, "s.a[0x2].f"},
        {0x55, 0, "s.inner"},
        {0x56, 0, ""},
        {0x8D, 0, "t[0x3]"},
        {0x102, 0, "buf[0x2]"},
        {0x104, 0, ""},
        {0x110, 0, "one"},
        {0x120, 0, ""},
        {0x40, 1, "lv"},
        {0x41, 1, "s.BASE::x"},
        {0x40, 2, "s.BASE::x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameRamAddress(state, c.address, c.scope), c.name) << std::hex << c.address << " " << c.scope;
}

} // namespace
} // namespace debugger
