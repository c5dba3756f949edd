/*
 * Writes an enumeration into the program as a list of name indexes followed by its header, and
 * enters the class with its code range. Names and codes are handed out first and the bytes come
 * after. EnumerationFits has to be asked beforehand, as DefineEnumeration tests nothing and needs
 * at least one slot.
 */
#include "enumeration_class.h"

#include "sym_text.h"

namespace assembler::sym {

void DefineEnumeration(SymCompilation& c, std::string_view className, const std::vector<std::string_view>& slots)
{
    std::uint32_t firstCode = c.names.NextCode();
    std::vector<std::uint32_t> indexes;
    for (std::string_view slot : slots) {
        if (slot.empty()) {
            // The skipped slot still uses a code, so the later slots keep code = firstCode +
            // position.
            c.names.SkipCode();
            indexes.push_back(0xFFFF);
            continue;
        }
        int index = c.names.FindOrAdd(slot);
        c.names.GiveCode(index);
        indexes.push_back(static_cast<std::uint32_t>(index));
    }
    for (std::uint32_t index : indexes)
        c.program.U16(index);
    OperandClass enumeration;
    enumeration.kind = ClassKind::Enumeration;
    enumeration.header = static_cast<std::uint16_t>(c.program.Size());
    unsigned width = BitLength(static_cast<std::uint32_t>(slots.size()) - 1);
    c.program.U8(width);
    c.program.U8(static_cast<std::uint32_t>(slots.size()));
    // With firstCode 10 and 5 slots the last code is 14 and the key 0x000E000A; the highest
    // position, 4, takes 3 bits, so the mask is 7.
    std::uint32_t lastCode = firstCode + static_cast<std::uint32_t>(slots.size()) - 1;
    enumeration.key = firstCode | lastCode << 16;
    enumeration.mask = (1u << width) - 1;
    c.classes.Add(className, enumeration);
}

bool EnumerationFits(const SymCompilation& c, size_t slots, size_t extraBytes)
{
    return slots <= kMaxEnumerationSlots && c.names.HasRoom(slots, slots)
        && c.program.HasRoom(2 * slots + 2 + extraBytes) && c.classes.HasRoom(ClassKind::Enumeration);
}

} // namespace assembler::sym
