// An assembler state with the field kinds registered, and the texts of the
// errors the kinds raise.
#pragma once

#include "../../tests/asm_fixture.h"
#include "assembler/code_image.h"
#include "assembler/diagnostics.h"
#include "assembler/field_kinds.h"

#include <string>

namespace assembler {

inline const std::string kA0053 = "error A0053: error - the value exceeds range(0~0xff).";
inline const std::string kA0054 = "error A0054: error - the value exceeds range(0~0xffff).";
inline const std::string kA0055 = "error A0055: error - the value is over range.";
inline const std::string kA0066 = "error A0066: error -  jmp or call's value exceeds limit.";
inline const std::string kA0067 = "error A0067: error - jmp value exceeds limit.";
inline const std::string kA0068 = "error A0068: error - instruction value of play exceeds the limit.";
inline const std::string kA0119 = "error A0119: syntax error - the symbol must be code label.";
inline const std::string kA0120 = "error A0120: syntax error - the symbol must be data label.";

class FieldKindFixture : public AsmFixture {
protected:
    FieldKindFixture()
    {
        RegisterFieldKinds(state.syntax.fieldKinds);
        state.token.SetEndOfLine('\n');
        state.fields.addressBias = -1;
        state.chip.ramSize = 512;
    }

    // The last error text posted, or "" when none.
    std::string LastError() const { return host.located.empty() ? "" : host.located.back().text; }
};

} // namespace assembler
