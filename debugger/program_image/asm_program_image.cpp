/*
 * Answers the debugger's questions about the built program from the assembler's state: code
 * records by address, addresses by source line or label, and the chip's name. The address searches
 * return -1 when nothing matches. The position lock covers just the current position, which is
 * read and replaced as a whole record.
 */
#include "program_image/asm_program_image.h"

#include "assembler/asm_state.h"
#include "assembler/code_image.h"
#include "assembler/symbol_lookup.h"
#include "assembler/symbol_services.h"

#include <algorithm>

namespace debugger {
namespace {

constexpr uint8_t kLabelKind = 64;

// The table walks stop at the last word of the build and at the chip's code size.
uint32_t CodeWalkLimit(const assembler::AsmState& state)
{
    return std::min({state.code.romTop, state.code.codeSize, assembler::kCodeTableSize});
}

} // namespace

assembler::CodeRecord AsmProgramImage::RecordAt(int32_t address)
{
    if (address < 0)
        return {};
    return assembler::GetCodeRecord(state_, static_cast<uint32_t>(address));
}

assembler::CodeRecord AsmProgramImage::CurrentPosition()
{
    // The copy is made before the guard is released, so a reader cannot get a half-replaced
    // record.
    std::lock_guard<std::mutex> guard(positionLock_);
    return state_.currentPosition;
}

void AsmProgramImage::SetCurrentPosition(const assembler::CodeRecord& position)
{
    std::lock_guard<std::mutex> guard(positionLock_);
    state_.currentPosition = position;
}

int AsmProgramImage::FindSourceFileIndex(std::string_view path) { return assembler::FindSourceFileIndex(state_, path); }

int32_t AsmProgramImage::FindLine(int file, uint32_t line)
{
    // A negative file index would turn into a large unsigned one in the comparison below.
    if (file < 0 || line == 0)
        return -1;
    const assembler::CodeRecord* records = state_.memory.codeRecords;
    const uint32_t limit = CodeWalkLimit(state_);
    // Ascending order makes the lowest address win when several words carry the same line.
    for (uint32_t address = 0; address < limit; ++address) {
        if (records[address].line == line && records[address].file == static_cast<uint32_t>(file))
            return static_cast<int32_t>(address);
    }
    return -1;
}

int32_t AsmProgramImage::FindLabelAddress(std::string_view name)
{
    const assembler::SymbolRecord* label = assembler::FindSymbolOfKind(state_, name, kLabelKind);
    return label ? static_cast<int32_t>(label->value) : -1;
}

std::string AsmProgramImage::ChipName() { return state_.chip.cpuType; }

void AsmProgramImage::MirrorDebugView(bool tablesReady, int32_t pc)
{
    state_.syntax.debug.active = tablesReady;
    state_.syntax.debug.pc = static_cast<uint32_t>(pc);
}

} // namespace debugger
