// The expression functions (@SYS, @FILESIZE, @SIN_FF, @SET_GLOBAL_INT,
// @DEFINED), called by the evaluator with the keyword's value.
#pragma once

#include <cstdint>

namespace assembler {

struct AsmState;

enum ExpressionFunction : uint32_t {
    kFunctionSys = 3,
    kFunctionFileSize = 4,
    kFunctionSinFF = 5,
    kFunctionSetGlobalInt = 6,
    kFunctionDefined = 7,
};

uint32_t CallExpressionFunction(AsmState& state, uint32_t function);

} // namespace assembler
