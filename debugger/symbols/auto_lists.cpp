/*
 * Fills the Auto watch list with the registers used by the source lines from the program counter
 * on, and tells the assembler's symbol code which procedure holds an address or the current line.
 * Build lets the disassembler read the instructions, and AutoListCollector turns the operand names
 * it reports into rows. The constructor installs three hooks that point to this object in the
 * shared assembler state and the destructor removes them, so the state must outlive the object and
 * the object must not move. ProcContainsPc answers for the address given to the latest Build.
 */
#include "symbols/auto_lists.h"

#include "assembler/asm_state.h"
#include "assembler/code_image.h"
#include "assembler/disassembler.h"
#include "assembler/procedures.h"
#include "hosts/target_values.h"

#include <algorithm>

namespace debugger {

namespace {

// The disassembler's collect mode hands over the names of the operands it
// reads; the registers among them become Auto rows, each once.
class AutoListCollector : public assembler::AddressSymbolList {
public:
    AutoListCollector(const assembler::AsmState& state, WatchSlotList& list) : state_(state), list_(list) {}

    void AddMember(size_t nameIndex) override
    {
        // The index leads to a symbol number and that to the symbol; a name that fails at either
        // step adds no row.
        const std::vector<uint32_t>& names = state_.matcher.nameSymbols;
        if (nameIndex >= names.size())
            return;
        const assembler::SymbolTable& symbols = state_.syntax.symbols;
        const assembler::SymbolRecord* symbol = symbols.At(names[nameIndex]);
        if (!symbol)
            return;
        WatchSlot slot;
        if (symbol->kind == assembler::kKindIoRegister) {
            // The linked symbol decides the row type: a register linked to a bit symbol is shown
            // together with its bits.
            const assembler::SymbolRecord* partner = symbols.At(symbol->link);
            slot.item.type = partner && partner->kind == assembler::kKindIoBit ? kSlotIoRegisterWithBits
                                                                               : kSlotIoRegister;
            slot.item.symbol = symbol;
        } else if (symbol->kind == assembler::kKindIceRegister) {
            slot.item.type = kSlotAddress;
            // This kind of register is identified by its address, with kRegisterSpace added to the
            // bits, and not by its symbol.
            slot.item.address = symbol->value | kRegisterSpace;
        } else {
            return;
        }
        slot.item.text = symbol->Name();
        // A register used on several lines keeps the one row from its first use.
        const bool listed = std::any_of(list_.begin(), list_.end(),
                                        [&slot](const WatchSlot& row) { return row.SameResolution(slot); });
        if (!listed)
            list_.push_back(std::move(slot));
    }
    size_t Count() const override { return list_.size(); }
    void RemoveNewest(size_t count) override
    {
        for (; count > 0 && !list_.empty(); --count)
            list_.pop_back();
    }

private:
    const assembler::AsmState& state_;
    WatchSlotList& list_;
};

} // namespace

AutoLists::AutoLists(assembler::AsmState& state, WatchSlotList& autoList, WatchSlotList& localList)
    : state_(state), auto_(autoList), local_(localList)
{
    assembler::SyntaxHooks& hooks = state_.syntax.hooks;
    hooks.procContainsPc = [this](const assembler::SymbolRecord& record) { return ProcContainsPc(record); };
    hooks.procContainsCurrentLine = [this](const assembler::SymbolRecord& record) {
        return ProcContainsCurrentLine(record);
    };
    hooks.procedureAt = [this](uint32_t address) { return ProcedureAt(address); };
}

AutoLists::~AutoLists()
{
    // The hooks hold a pointer to this object, so none may stay behind when it goes.
    assembler::SyntaxHooks& hooks = state_.syntax.hooks;
    hooks.procContainsPc = nullptr;
    hooks.procContainsCurrentLine = nullptr;
    hooks.procedureAt = nullptr;
}

void AutoLists::Build(const assembler::SymbolRecord* procedure, uint32_t pc)
{
    // Every procedure's scope lies directly in the global one.
    state_.syntax.debug.parentScopes.assign(state_.procedures.procedures.size() + 1, 0);
    state_.syntax.debug.pc = pc;
    pc_ = pc;
    // The flag tells a first build from one whose procedure is null, since null is a valid value
    // for no procedure.
    if (!procedureKnown_ || procedure != procedure_)
        local_.clear(); // nothing fills it in this system
    procedure_ = procedure;
    procedureKnown_ = true;

    // The collector only appends, so rows of the previous position have to go first.
    auto_.clear();
    AutoListCollector collector(state_, auto_);
    const assembler::CodeRecord* records = state_.memory.codeRecords;
    uint32_t address = pc;
    // Each pass handles one source line. The walk ends early at an address that has no line or
    // does not start a statement, such as data.
    for (int line = 0; line < kAutoListLines && address < assembler::kCodeTableSize; ++line) {
        // A copy to compare with while CollectAddressSymbols moves the address on. If words 5 and
        // 6 belong to one line and 7 to the next, this pass reads 5 and 6 and the next one starts
        // at 7.
        const assembler::CodeRecord first = records[address];
        if (!first.HasLine() || first.mark < assembler::kMarkStatementStart)
            break;
        // The words of one line share its file and line; a two-word
        // instruction is read whole.
        while (address < assembler::kCodeTableSize && records[address].file == first.file
               && records[address].line == first.line)
            assembler::CollectAddressSymbols(state_, state_.instructionSet, address, collector);
    }
}

void AutoLists::Reset()
{
    // After this the next Build counts as the first, even if it is given the same procedure
    // pointer. The Auto rows stay until then.
    procedure_ = nullptr;
    procedureKnown_ = false;
    local_.clear();
}

const assembler::ProcedureRecord* AutoLists::ProcedureOfScope(const assembler::SymbolRecord& record) const
{
    const std::vector<assembler::ProcedureRecord>& procedures = state_.procedures.procedures;
    const size_t scope = record.scope;
    // Scope numbers start at 1 for the first procedure, so scope 3 is procedures[2]; scope 0, the
    // global one, and numbers past the table have no procedure.
    return scope >= 1 && scope <= procedures.size() ? &procedures[scope - 1] : nullptr;
}

bool AutoLists::ProcContainsPc(const assembler::SymbolRecord& record) const
{
    const assembler::ProcedureRecord* procedure = ProcedureOfScope(record);
    // The end address belongs to the procedure, so both comparisons include equality.
    return procedure && procedure->start <= pc_ && pc_ <= procedure->end;
}

bool AutoLists::ProcContainsCurrentLine(const assembler::SymbolRecord& record) const
{
    const assembler::ProcedureRecord* procedure = ProcedureOfScope(record);
    // An end inside the table and a start not after it keep both lookups below within the code
    // records.
    if (!procedure || procedure->start > procedure->end || procedure->end >= assembler::kCodeTableSize)
        return false;
    const assembler::CodeRecord& first = state_.memory.codeRecords[procedure->start];
    const assembler::CodeRecord& last = state_.memory.codeRecords[procedure->end];
    const assembler::CodeRecord& current = state_.currentPosition;
    return first.HasLine() && last.HasLine() && first.file == current.file && last.file == current.file
           && first.line <= current.line && current.line <= last.line;
}

const assembler::SymbolRecord* AutoLists::ProcedureAt(uint32_t address) const
{
    // The procedures are tried in table order and the first range that holds the address decides.
    for (const assembler::ProcedureRecord& procedure : state_.procedures.procedures)
        if (procedure.start <= address && address <= procedure.end)
            return state_.syntax.symbols.At(procedure.symbol);
    return nullptr;
}

} // namespace debugger
