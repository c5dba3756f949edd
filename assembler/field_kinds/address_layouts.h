// Code addresses spread over instruction words: each piece carries some
// address bits in a bit field of one word.
#pragma once

#include <array>
#include <cstdint>

namespace assembler::fields {

struct AddressPiece {
    uint8_t word;      // 0-3 from the fixup's address
    uint8_t wordShift; // lowest bit of the field in the word
    uint8_t width;
    uint8_t addressShift; // lowest address bit the field holds
};

struct AddressLayout {
    uint8_t pieceCount = 0;
    std::array<AddressPiece, 4> pieces{};
    uint64_t limit = 0;  // the sum must stay below
    int error = 0;       // error index when it does not
    bool clearHighBits = false; // written words keep only bits 0-9

    uint8_t WordCount() const
    {
        uint8_t count = 0;
        for (uint8_t i = 0; i < pieceCount; ++i)
            count = pieces[i].word + 1 > count ? pieces[i].word + 1 : count;
        return count;
    }
};

inline uint32_t FieldMask(unsigned width) { return width >= 32 ? ~0u : (1u << width) - 1; }

inline uint32_t ReadAddress(const AddressLayout& layout, const uint16_t* words)
{
    uint32_t address = 0;
    for (uint8_t i = 0; i < layout.pieceCount; ++i) {
        const AddressPiece& p = layout.pieces[i];
        address |= ((words[p.word] >> p.wordShift) & FieldMask(p.width)) << p.addressShift;
    }
    return address;
}

inline void WriteAddress(const AddressLayout& layout, uint16_t* words, uint32_t address)
{
    for (uint8_t i = 0; i < layout.pieceCount; ++i) {
        const AddressPiece& p = layout.pieces[i];
        uint32_t mask = FieldMask(p.width) << p.wordShift;
        uint32_t bits = ((address >> p.addressShift) & FieldMask(p.width)) << p.wordShift;
        words[p.word] = static_cast<uint16_t>((words[p.word] & ~mask) | bits);
        if (layout.clearHighBits)
            words[p.word] &= 0x3FF;
    }
}

} // namespace assembler::fields
