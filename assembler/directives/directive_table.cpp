// The keyword tables ALLCPU (id 0) and DIFFCPU (id 3) and their
// registration at the start of every assembly.
#include "assembler/directives.h"

#include "assembler/asm_state.h"
#include "directive_handlers.h"

namespace assembler {

namespace {

// Not const, because InstallDataDirectives writes handlers into it later. Entries with nullptr
// have no handler from this table's own initializer.
KeywordRecord allCpu[] = {
    KeywordRecord::Head(kAllCpuTableId, "ALLCPU"),
    KeywordRecord::Entry(kKeywordDirective, "INCLUDE", 1, IncludeDirective),
    KeywordRecord::Entry(kKeywordAfterLabel, "EQU", 0, EquDirective),
    KeywordRecord::Entry(kKeywordDirective, "CHIP", 1, ChipDirective),
    KeywordRecord::Entry(kKeywordDirective, ".REASSEMBLY", 1, ReassemblyDirective),
    KeywordRecord::Entry(kKeywordDirective, "ECHO", 1, EchoDirective),
    KeywordRecord::Entry(kKeywordDirective, "ERROR", 1, ErrorDirective),
    KeywordRecord::Entry(kKeywordDirective, ".CATCH", 1, CatchDirective),
    KeywordRecord::Entry(kKeywordDirective, ".ENDP", 1, EndProgramDirective),
    KeywordRecord::Entry(kKeywordData, "DW", 0, nullptr),
    KeywordRecord::Entry(kKeywordFunction, "@DEFINED", 7, nullptr),
    KeywordRecord::Entry(kKeywordDirective, ".SIMULATE", 1, nullptr),
    KeywordRecord::Entry(kKeywordDirective, "PUBLIC", 1, PublicDirective),
    KeywordRecord::Entry(kKeywordDirective, ".NEW_SYNTAX", 1, NewSyntaxDirective),
    KeywordRecord::Entry(kKeywordDirective, "EXTERN", 1, ExternDirective),
    KeywordRecord::End(),
};
// Positions count the head as 0, so INCLUDE is 1 and DW is 9. Inserting or moving an entry above
// DW or .SIMULATE means changing these constants, or a handler lands in the wrong entry.
constexpr size_t kDwEntry = 9;
constexpr size_t kSimulateEntry = 11;

KeywordRecord diffCpu[] = {
    KeywordRecord::Head(kDiffCpuTableId, "DIFFCPU"),
    KeywordRecord::Entry(kKeywordDirective, "INCLUDESTD", 1, IncludeStdDirective),
    KeywordRecord::Entry(kKeywordData, "DS", 0, nullptr),
    KeywordRecord::Entry(kKeywordData, "DC", 0, nullptr),
    KeywordRecord::End(),
};
// Counted the same way: head 0, INCLUDESTD 1, DS 2, DC 3.
constexpr size_t kDsEntry = 2;
constexpr size_t kDcEntry = 3;

// Runs during static initialization; the second table is registered only if the first call returns
// true.
const bool registered = RegisterKeywordTableHead(allCpu) && RegisterKeywordTableHead(diffCpu);

} // namespace

KeywordRecord* AllCpuKeywordTable() { return allCpu; }
KeywordRecord* DiffCpuKeywordTable() { return diffCpu; }

// Writes into the tables themselves, not into an AsmState, so the handlers apply to every assembly
// that uses these tables.
void InstallDataDirectives(const DataDirectiveHandlers& handlers)
{
    allCpu[kDwEntry].handler = handlers.dw;
    allCpu[kSimulateEntry].handler = handlers.simulate;
    diffCpu[kDsEntry].handler = handlers.ds;
    diffCpu[kDcEntry].handler = handlers.dc;
}

void RegisterBaseKeywordTables(AsmState& state)
{
    (void)registered;
    // Registers in the order listed, and an id with no table is skipped.
    for (int id : {1, 2, kAllCpuTableId, kDiffCpuTableId}) {
        if (const KeywordRecord* head = KeywordTableById(id))
            RegisterKeywordTable(state, const_cast<KeywordRecord*>(head));
    }
}

} // namespace assembler
