/*
 * Keeps the structure types known to the assembler and answers what a type code stands for and how
 * much data it takes. A structure's code is its position in types_ plus kFirstStructureCode, so
 * entries are appended or replaced in place and keep their codes until Clear. LinkMembers turns a
 * flat member list with depths into a tree, and GetNextInTree then walks that tree without a
 * stack.
 */
#include "assembler/type_table.h"

#include "assembler/symbol_services.h"
#include "platform/no_case.h"

namespace assembler {

// Gives the next member in preorder: first child, else next sibling, else the sibling of the
// nearest ancestor that has one. For a, g{b, c}, d, the step from c climbs to g and returns d.
const MemberRecord* MemberRecord::GetNextInTree() const
{
    if (firstChild_)
        return firstChild_;
    for (const MemberRecord* member = this; member; member = member->parent_)
        if (member->next_)
            return member->next_;
    return nullptr;
}

const TypeRecord* MemberRecord::GetTypeLink(const TypeTable& types) const { return types.OfCode(typeCode); }

uint32_t MemberRecord::SizeInWords(const TypeTable& types) const
{
    return uint32_t{arrayLength} * types.DataSizeOf(typeCode);
}

// The links are pointers into type.members, so that vector must not reallocate afterwards. A list
// has to start at depth 0 and may go only one level deeper per step, and only below a nested
// group; on false, some links may already be set.
bool LinkMembers(TypeRecord& type)
{
    std::vector<MemberRecord>& members = type.members;
    // The member last placed at each depth, and the group that opens each depth.
    std::vector<MemberRecord*> lastAt;
    std::vector<MemberRecord*> groupOf{nullptr};
    for (MemberRecord& member : members) {
        const size_t depth = member.depth;
        if (depth > lastAt.size())
            return false;
        if (depth == lastAt.size()) { // the first member at this depth: a group's first child
            MemberRecord* group = depth == 0 ? nullptr : lastAt[depth - 1];
            if (group && group->kind != kMemberNestedGroup)
                return false;
            if (group) {
                group->firstChild_ = &member;
                groupOf.resize(depth + 1);
                groupOf[depth] = group;
            }
            lastAt.push_back(&member);
        } else {
            // Dropping the deeper entries makes the next deeper member open a new group instead of
            // joining the children of an earlier one.
            lastAt.resize(depth + 1);
            lastAt[depth]->next_ = &member;
            lastAt[depth] = &member;
        }
        member.parent_ = depth < groupOf.size() ? groupOf[depth] : nullptr;
    }
    return true;
}

void TypeTable::Clear()
{
    types_.clear();
    variables_.clear();
}

const TypeRecord* TypeTable::OfCode(uint32_t typeCode) const
{
    return typeCode >= kFirstStructureCode ? GetAt(typeCode - kFirstStructureCode) : nullptr;
}

std::optional<uint16_t> TypeTable::CodeOfName(std::string_view name) const
{
    for (size_t n = 0; n < types_.size(); ++n)
        if (platform::EqualsNoCase(types_[n]->name, name))
            return static_cast<uint16_t>(kFirstStructureCode + n);
    return std::nullopt;
}

uint16_t TypeTable::Add(std::unique_ptr<TypeRecord> type)
{
    types_.push_back(std::move(type));
    return static_cast<uint16_t>(kFirstStructureCode + types_.size() - 1);
}

// The old record is destroyed, so pointers to it from OfCode become invalid. A code beyond the
// added types makes at() throw std::out_of_range.
void TypeTable::Define(uint16_t typeCode, std::unique_ptr<TypeRecord> type)
{
    types_.at(typeCode - kFirstStructureCode) = std::move(type);
}

uint32_t TypeTable::DataSizeOf(uint32_t typeCode) const
{
    return DataSizeOfType(typeCode, [this](uint32_t n) {
        const TypeRecord* type = GetAt(n);
        return type ? type->size : 0u;
    });
}

std::optional<VariableType> TypeTable::VariableTypeOf(uint32_t symbol) const
{
    const auto found = variables_.find(symbol);
    if (found == variables_.end())
        return std::nullopt;
    return found->second;
}

} // namespace assembler
