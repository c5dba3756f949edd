// Structure types built in a test, as a module file would bring them.
#pragma once

#include "assembler/type_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace assembler::testing {

inline MemberRecord Member(std::string name, uint16_t typeCode, uint16_t offset, uint8_t kind = kMemberPlain,
                           uint8_t depth = 0, uint16_t arrayLength = 1)
{
    MemberRecord member;
    member.name = std::move(name);
    member.typeCode = typeCode;
    member.offset = offset;
    member.kind = kind;
    member.depth = depth;
    member.arrayLength = arrayLength;
    return member;
}

// A type with its members linked.
inline std::unique_ptr<TypeRecord> LinkedType(std::string name, uint32_t size, std::vector<MemberRecord> members)
{
    auto type = std::make_unique<TypeRecord>();
    type->name = std::move(name);
    type->size = size;
    type->members = std::move(members);
    EXPECT_TRUE(LinkMembers(*type)) << type->name;
    return type;
}

} // namespace assembler::testing
