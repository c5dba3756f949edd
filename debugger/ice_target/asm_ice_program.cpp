/*
 * Answers the ICE operations' questions about the built program from the assembler state and the
 * program image; a line whose address is negative or starts no statement gives -1.
 */
#include "ice_target/asm_ice_program.h"

#include "assembler/asm_state.h"
#include "assembler/code_image.h"

namespace debugger {

std::vector<uint16_t> AsmIceProgram::CodeImage()
{
    const uint16_t* words = state_.memory.codeWords;
    return {words, words + state_.code.programTop};
}

int32_t AsmIceProgram::StatementOfLine(uint32_t line)
{
    const int32_t address = image_.FindLine(image_.CurrentPosition().file, line);
    return address >= 0 && image_.RecordAt(address).IsStatementStart() ? address : -1;
}

uint16_t AsmIceProgram::CodeWord(uint32_t address)
{
    return assembler::ReadCodeWord(state_, address);
}

} // namespace debugger
