/*
 * Turns a type's members into a flat byte table and back; the table has no field tags, so both
 * functions must keep the same order and widths.
 */
#include "module_types.h"

#include "module_bytes.h"

namespace assembler {

bool MemberTableBytes(const TypeRecord& type, std::string& bytes)
{
    module_bytes::Writer out;
    out.U32(type.size);
    out.U16(static_cast<uint16_t>(type.members.size()));
    // 65536 members would wrap to a written count of 0, so the result is false.
    bool fits = type.members.size() <= 0xFFFF;
    for (const MemberRecord& member : type.members) {
        out.U8(member.depth);
        out.U8(member.kind);
        out.U16(member.typeCode);
        out.U16(member.arrayLength);
        out.U16(member.offset);
        out.U8(member.bitPosition);
        out.U8(member.bitWidth);
        fits = out.String(member.name) && fits;
    }
    bytes = out.Bytes();
    return fits;
}

// On false, `type` may already be partly overwritten.
bool ReadMemberTable(std::string_view bytes, TypeRecord& type)
{
    module_bytes::Reader in(bytes);
    uint16_t count = 0;
    // 11 is a member's least size: ten bytes of fixed fields and the name's length byte.
    if (!in.U32(type.size) || !in.U16(count) || !in.Has(count, 11))
        return false;
    type.members.resize(count);
    for (MemberRecord& member : type.members) {
        if (!in.U8(member.depth) || !in.U8(member.kind) || !in.U16(member.typeCode) || !in.U16(member.arrayLength)
            || !in.U16(member.offset) || !in.U8(member.bitPosition) || !in.U8(member.bitWidth)
            || !in.String(member.name))
            return false;
    }
    return in.AtEnd() && LinkMembers(type);
}

} // namespace assembler
