/*
 * Finds a structure member by name, first among a type's own members and then through its bases.
 * FindStructMember looks at one member list, while FindStructMemberPath collects matches from the
 * base types and adds up the offsets of the bases on the way. A caller tries the first and turns
 * to the second when it finds nothing, because the path search leaves out the type's own members.
 */
#include "assembler/member_access.h"

#include "assembler/diagnostics.h"
#include "assembler/type_table.h"
#include "platform/no_case.h"

#include <vector>

namespace assembler {

namespace {

// Length 0 compares the whole name. Otherwise the first `length` characters must be the member's
// entire name: "count.x" with 5 matches "count", but "cou" with 3 does not.
bool NameMatches(const MemberRecord& member, std::string_view name, size_t length)
{
    if (length == 0)
        return platform::EqualsNoCase(member.name, name);
    return length <= name.size() && member.name.size() == length
           && platform::EqualsNoCase(member.name, name.substr(0, length));
}

// A member found, and the direct base of the searched type it was found through.
struct Found {
    MemberPath path;
    const TypeRecord* through;
};

// The bases of `type` and their bases, depth first, each with its offset.
void SearchBases(const TypeTable& types, const TypeRecord& type, std::string_view name, size_t length,
                 uint32_t offset, const TypeRecord* through, int depth, std::vector<Found>& found)
{
    // Bases of bases nest only as deep as a type table can hold distinct types.
    if (depth > static_cast<int>(types.Count()))
        return;
    // Bases must stand at the head of the list, as the first other member ends the loop.
    for (const MemberRecord* base = type.FirstMember(); base && base->kind == kMemberBase; base = base->GetNext()) {
        const TypeRecord* baseType = base->GetTypeLink(types);
        if (!baseType)
            continue;
        const uint32_t baseOffset = offset + base->offset;
        const TypeRecord* direct = through ? through : baseType;
        // A match hides the same name in deeper bases of this base, which are then not searched.
        if (const MemberRecord* member = FindStructMember(baseType->FirstMember(), name, length))
            found.push_back({MemberPath{member, baseOffset, false}, direct});
        else
            SearchBases(types, *baseType, name, length, baseOffset, direct, depth + 1, found);
    }
}

} // namespace

const MemberRecord* FindStructMember(const MemberRecord* first, std::string_view name, size_t length)
{
    for (const MemberRecord* member = first; member; member = member->GetNext()) {
        // Members of an unnamed group count as members of the enclosing list; a named group is
        // matched by its own name only.
        if (member->kind == kMemberNestedGroup && member->name.empty()) {
            if (const MemberRecord* inner = FindStructMember(member->GetFirstChild(), name, length))
                return inner;
            continue;
        }
        if (NameMatches(*member, name, length))
            return member;
    }
    return nullptr;
}

MemberPath FindStructMemberPath(AsmState& state, const TypeTable& types, const TypeRecord& type,
                                std::string_view name, size_t length)
{
    std::vector<Found> found;
    SearchBases(types, type, name, length, 0, nullptr, 0, found);
    if (found.empty())
        return {};
    if (found.size() == 1)
        return found.front().path;
    // With a length given the caller only asks, so ambiguity is returned without a report.
    if (length != 0)
        return MemberPath{nullptr, 0, true};
    const std::string member(name);
    constexpr unsigned kReport = kReportAsError | kReportSavePosition | kReportClearOk;
    ReportAsmErrorF(state, kReport, Struct_Fmt4, {type.name, member});
    // Only the first two matches are named, even if there are more.
    ReportAsmErrorF(state, kReport, Struct_Fmt5, {member, found[0].through->name, type.name});
    ReportAsmErrorF(state, kReport, Struct_Fmt6, {member, found[1].through->name, type.name});
    EndStatementAtLineEnd(state, Struct_Fmt4);
    return MemberPath{nullptr, 0, true};
}

} // namespace assembler
