// A state with a program image and the operand field kinds, reading one
// directive's operands.
#pragma once

#include "syntax_fixture.h"

#include "assembler/field_kinds.h"
#include "assembler/segments.h"

#include <vector>

namespace assembler {

class SegmentFixture : public SyntaxFixture {
protected:
    SegmentFixture() { Operands("\n"); }

    void Operands(std::string text)
    {
        Source(std::move(text));
        RegisterFieldKinds(state.syntax.fieldKinds);
        ResetSegments(state);
        state.code.codeSize = 0x10000;
        state.code.romSize = 0x40000;
        state.chip.ramSize = 0x200;
    }

    std::vector<uint16_t> Words(uint32_t from, uint32_t to) const
    {
        return {state.memory.codeWords + from, state.memory.codeWords + to};
    }
};

} // namespace assembler
