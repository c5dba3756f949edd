/*
 * Answers the ICE operations' questions about the built program from the assembler's state and
 * code tables. Line lookups walk the code records from address 0 up to a shared limit and give the
 * lowest match, or -1. The current position is copied in and out under a lock, and StatementOfLine
 * takes its file from it.
 */
#include "target_access/asm_ice_program.h"

#include "assembler/asm_state.h"
#include "assembler/code_image.h"
#include "assembler/memory_arena.h"
#include "assembler/symbol_lookup.h"

#include <algorithm>

namespace debugger {
namespace {

constexpr uint8_t kLabelKind = 64;

} // namespace

uint32_t AsmIceProgram::WalkLimit() const
{
    // The smallest of the three bounds, so a walk stays inside the record table whatever the
    // state's sizes say.
    return std::min({state_.code.romTop, state_.code.codeSize, assembler::kCodeTableSize});
}

std::vector<uint16_t> AsmIceProgram::CodeImage()
{
    const uint32_t top = std::min(state_.code.programTop, assembler::kCodeWordCount);
    return {memory_.codeWords, memory_.codeWords + top};
}

int32_t AsmIceProgram::LabelAddress(std::string_view name)
{
    const assembler::SymbolRecord* label = assembler::FindSymbolOfKind(state_, name, kLabelKind);
    return label ? static_cast<int32_t>(label->value) : -1;
}

int32_t AsmIceProgram::StatementOfLine(uint32_t line)
{
    // Taken once before the walk, so a position change by the run thread cannot switch files
    // halfway through.
    const uint16_t file = CurrentPosition().file;
    const uint32_t limit = WalkLimit();
    for (uint32_t address = 0; address < limit; ++address) {
        const assembler::CodeRecord& record = memory_.codeRecords[address];
        if (record.line == line && record.file == file && record.IsStatementStart())
            return static_cast<int32_t>(address);
    }
    return -1;
}

assembler::CodeRecord AsmIceProgram::RecordAt(uint32_t address)
{
    // Past the table the caller gets a default record instead of a read out of bounds.
    return address < assembler::kCodeTableSize ? memory_.codeRecords[address] : assembler::CodeRecord{};
}

uint16_t AsmIceProgram::CodeWord(uint32_t address)
{
    return assembler::ReadCodeWord(state_, address);
}

int32_t AsmIceProgram::FindLine(int file, uint32_t line)
{
    // A negative file must go first: cast to 16 bits, -1 would match file 65535. Unlike
    // StatementOfLine, the walk below accepts records that do not start a statement.
    if (file < 0 || line == 0)
        return -1;
    const uint32_t limit = WalkLimit();
    for (uint32_t address = 0; address < limit; ++address) {
        const assembler::CodeRecord& record = memory_.codeRecords[address];
        if (record.line == line && record.file == static_cast<uint16_t>(file))
            return static_cast<int32_t>(address);
    }
    return -1;
}

void AsmIceProgram::SetCurrentPosition(const assembler::CodeRecord& position)
{
    const std::lock_guard<std::mutex> guard(positionLock_);
    position_ = position;
}

assembler::CodeRecord AsmIceProgram::CurrentPosition() const
{
    const std::lock_guard<std::mutex> guard(positionLock_);
    return position_;
}

void AsmIceProgram::LeaveDebugMode()
{
    if (leave_)
        leave_();
}

void AsmIceProgram::TargetRunStarts()
{
    if (runStarts_)
        runStarts_();
}

} // namespace debugger
