// Type tables built here: member trees, the lookup of members through
// anonymous parts and bases, and the sizes of types.
#include "../../tests/asm_fixture.h"

#include "assembler/diagnostics.h"
#include "assembler/member_access.h"
#include "assembler/type_table.h"
#include "type_builders.h"

#include <gmock/gmock.h>

namespace assembler {
namespace {

using ::testing::ElementsAre;
using testing::LinkedType;
using testing::Member;

// Codes of basic types; the size table in EntriesAndSizes gives them 1, 2 and 4.
constexpr uint16_t kByte = 3, kWord = 5, kDword = 7;

// Lists the names in the order GetNextInTree visits them, a group before its children, with "-"
// for an unnamed member.
std::vector<std::string> TreeOrder(const TypeRecord& type)
{
    std::vector<std::string> names;
    for (const MemberRecord* member = type.FirstMember(); member; member = member->GetNextInTree())
        names.push_back(member->GetName().empty() ? "-" : member->GetName());
    return names;
}

TEST(TypeTableTest, MembersFormATreeByTheirDepths)
{
    // The last argument is the depth, 0 if left out. So g holds b, h and d, h holds c, and e is
    // back at the top level.
    const auto type = LinkedType("T", 8,
                           {Member("a", kByte, 0), Member("g", 0, 1, kMemberNestedGroup),
                            Member("b", kByte, 1, kMemberPlain, 1), Member("h", 0, 2, kMemberNestedGroup, 1),
                            Member("c", kByte, 2, kMemberPlain, 2), Member("d", kByte, 3, kMemberPlain, 1),
                            Member("e", kWord, 4)});
    EXPECT_THAT(TreeOrder(*type), ElementsAre("a", "g", "b", "h", "c", "d", "e"));
    const MemberRecord& g = type->members[1];
    EXPECT_EQ(g.GetFirstChild()->GetName(), "b");
    // GetNext stays on one level: it steps from g over all that g holds to e.
    EXPECT_EQ(g.GetNext()->GetName(), "e");
    EXPECT_EQ(type->members[4].GetNext(), nullptr); // c ends h's children
    // d is the last child of g, so the walk through the tree has to climb out of the group to
    // reach e.
    EXPECT_EQ(type->members[5].GetNextInTree()->GetName(), "e");

    // Each case breaks one rule of the depths: start at 0, go down by one at a time, and go down
    // only below a group.
    const struct {
        const char* what;
        std::vector<uint8_t> depths;
        std::vector<uint8_t> kinds;
    } refused[] = {
        {"a first member below depth 0", {1}, {kMemberPlain}},
        {"a step down by two", {0, 2}, {kMemberNestedGroup, kMemberPlain}},
        {"children of a member that is no group", {0, 1}, {kMemberPlain, kMemberPlain}},
    };
    for (const auto& c : refused) {
        TypeRecord bad;
        // The members are put in by hand, because LinkedType expects linking to succeed.
        for (size_t i = 0; i < c.depths.size(); ++i)
            bad.members.push_back(Member("m", kByte, 0, c.kinds[i], c.depths[i]));
        EXPECT_FALSE(LinkMembers(bad)) << c.what;
    }
}

TEST(TypeTableTest, EntriesAndSizes)
{
    TypeTable types;
    // Type n is named "Tn" and has size 10 + n, so entry 299 must give 309. An index cut to 8 bits
    // would land on entry 43 instead.
    for (int n = 0; n < 300; ++n)
        types.Add(LinkedType("T" + std::to_string(n), 10 + n, {}));
    EXPECT_EQ(types.GetAt(299)->name, "T299");
    EXPECT_EQ(types.GetAt(300), nullptr);
    EXPECT_EQ(types.OfCode(kFirstStructureCode + 299), types.GetAt(299));
    // A basic type has a size but no record in the table.
    EXPECT_EQ(types.OfCode(kDword), nullptr);
    // The lookup by name ignores case: "t42" finds T42.
    EXPECT_EQ(types.CodeOfName("t42"), kFirstStructureCode + 42);
    // A code one past the last type has size 0, like the codes 0 and 1.
    const std::pair<uint32_t, uint32_t> sizes[] = {{0, 0}, {1, 0}, {kByte, 1}, {kWord, 2}, {6, 4}, {kDword, 4},
                                                   {kFirstStructureCode, 10}, {kFirstStructureCode + 299, 309},
                                                   {kFirstStructureCode + 300, 0}};
    for (auto [code, size] : sizes)
        EXPECT_EQ(types.DataSizeOf(code), size) << code;
    MemberRecord array = Member("a", kWord, 0);
    array.arrayLength = 3;
    // Three elements of size 2 give 6.
    EXPECT_EQ(array.SizeInWords(types), 6u);
}

TEST(TypeTableTest, FindStructMemberSearchesAnonymousPartsThrough)
{
    // "inner" lies in the unnamed group and is found from outside; "hidden" lies in the group
    // "named" and is not.
    const auto type = LinkedType("T", 6,
                           {Member("count", kByte, 0), Member("", 0, 1, kMemberNestedGroup),
                            Member("inner", kByte, 1, kMemberPlain, 1), Member("named", 0, 2, kMemberNestedGroup),
                            Member("hidden", kByte, 2, kMemberPlain, 1), Member("last", kWord, 4)});
    const MemberRecord* first = type->FirstMember();
    // With a length, only that many characters of the name are compared, so "counter" cut to 5
    // finds "count". With length 0, "coun" is no match, as the names must be equal in full.
    const struct {
        std::string name;
        size_t length;
        const char* found;
    } cases[] = {
        {"COUNT", 0, "count"}, {"inner", 0, "inner"}, {"last", 0, "last"}, {"hidden", 0, nullptr},
        {"count.x", 5, "count"}, {"coun", 0, nullptr}, {"counter", 5, "count"}, {"cou", 3, nullptr},
    };
    for (const auto& c : cases) {
        const MemberRecord* member = FindStructMember(first, c.name, c.length);
        EXPECT_EQ(member ? member->GetName() : std::string(), c.found ? c.found : "") << c.name;
    }
}

// BOTH has LEFT at offset 1 and RIGHT at 5, and LEFT has INNER at 0. The expected offsets in the
// tests below follow from these three numbers.
class MemberPathTest : public AsmFixture {
protected:
    MemberPathTest()
    {
        // Types go in from the innermost outwards, because a base member needs the code that Add
        // returned for its type.
        const uint16_t inner = types.Add(LinkedType("INNER", 2, {Member("deep", kByte, 1)}));
        const uint16_t left = types.Add(LinkedType("LEFT", 4, {Member("INNER", inner, 0, kMemberBase),
                                                          Member("m", kWord, 2)}));
        const uint16_t right = types.Add(LinkedType("RIGHT", 4, {Member("mine", kWord, 2), Member("mask", kWord, 0)}));
        types.Add(LinkedType("BOTH", 9, {Member("LEFT", left, 1, kMemberBase), Member("RIGHT", right, 5, kMemberBase),
                                   Member("own", kByte, 0)}));
        // Entries count from 0, so 3 is BOTH, the fourth type added.
        both = types.GetAt(3);
        // An ambiguous search reports an error and ends the current statement, so a source is
        // entered beforehand.
        EnterSource("t.asm", "\n");
    }

    TypeTable types;
    const TypeRecord* both = nullptr;
};

TEST_F(MemberPathTest, BasesAndTheirBasesAddTheirOffsets)
{
    // `offset` is that of the base alone, without the member's own. "m" has offset 2 in LEFT, yet
    // 1 is expected, the place of LEFT in BOTH. "deep" adds 1 for LEFT and 0 for INNER.
    const struct {
        std::string name;
        size_t length;
        const char* found;
        uint32_t offset;
        bool ambiguous;
    } cases[] = {
        {"m", 0, "m", 1, false},      {"mine", 0, "mine", 5, false}, {"deep", 0, "deep", 1, false},
        {"own", 0, nullptr, 0, false}, // a member of the type itself is no base's
        {"m", 1, "m", 1, false},      {"ma", 0, nullptr, 0, false},
    };
    for (const auto& c : cases) {
        const MemberPath path = FindStructMemberPath(state, types, *both, c.name, c.length);
        EXPECT_EQ(path.member ? path.member->GetName() : std::string(), c.found ? c.found : "") << c.name;
        EXPECT_EQ(path.offset, c.offset) << c.name;
        EXPECT_EQ(path.ambiguous, c.ambiguous) << c.name;
    }
    // Neither a unique match nor a missing name may leave a report; the caller decides what a
    // missing name means.
    EXPECT_TRUE(host.located.empty());
}

TEST_F(MemberPathTest, ANameOfTwoBasesIsAmbiguous)
{
    // 9 and 11 are the codes of LEFT and BOTH, the second and fourth types added. "m" is then
    // reached twice: in LEFT directly, and in the LEFT that is a base of BOTH.
    auto twice = LinkedType("TWICE", 4, {Member("LEFT", 9, 0, kMemberBase), Member("BOTH", 11, 0, kMemberBase)});
    const TypeRecord& type = *types.OfCode(types.Add(std::move(twice)));
    // A prefix search only answers so.
    EXPECT_TRUE(FindStructMemberPath(state, types, type, "m.x", 1).ambiguous);
    EXPECT_TRUE(host.located.empty());
    // An exact one reports it and ends the statement.
    bool ended = true;
    // `ended` stays true only if the search leaves by way of the recovery point and does not
    // return.
    RunAtRecoveryPoint(state, [&] {
        FindStructMemberPath(state, types, type, "m", 0);
        ended = false;
    });
    EXPECT_TRUE(ended);
    // The second match lies in LEFT again, but the report names BOTH, the direct base of TWICE it
    // was reached through.
    EXPECT_THAT(host.LocatedTexts(), ElementsAre("error A0154: error - \"TWICE::m\" is ambiguous.",
                                                 "error A0155: syntax error - expected \"m\" in base \"LEFT\" of "
                                                 "class \"TWICE\"",
                                                 "or \"m\" in base \"BOTH\" of class \"TWICE\"."));
}

} // namespace
} // namespace assembler
