// The PUBLIC list at the end of an assembly: each name finds its symbol.
#include "assembler/build_driver.h"

#include "assembler/asm_state.h"
#include "assembler/diagnostics.h"
#include "assembler/symbol_definitions.h"
#include "platform/no_case.h"

namespace assembler {

namespace {

constexpr uint8_t kPublicMark = 0x01;
// A data variable keeps its address in the low 16 bits of its value.
constexpr uint32_t kMaxVariableAddress = 0xFFFF;

enum class PublicStep { Found, Unknown, Next };


// The declared and relocatable forms become the placed kind.
uint8_t PlacedKind(uint8_t kind)
{
    switch (kind) {
    case 35: return 34;
    case 38: return 37;
    case 43: return 64;
    case 45: return 70;
    case 48: return 47;
    case 91: return 89;
    case 98: return 68;
    case 100: return 80;
    default: return 0;
    }
}

bool PassedOver(uint8_t kind)
{
    switch (kind) {
    case 14: case 36: case 39: case 42: case 44: case 46: case 49: case 50: case 51:
    case 87: case 88: case 90: case 92: case 93: case 94: case 95: case 96: case 97:
    case 99: case 101:
        return true;
    default:
        return false;
    }
}

PublicStep Resolve(AsmState& state, SymbolRecord& symbol)
{
    switch (symbol.kind) {
    case 34: case 37: case 64: case 68: case 70: case 80:
        symbol.flags |= kPublicMark;
        return PublicStep::Found;
    case kKindConstant:
        // An equate that other modules declare EXTERN with a type is one of
        // the program's variables: the data variable of that address. A value
        // that no address holds stays the equate, so that it crosses whole.
        if (symbol.value <= kMaxVariableAddress) {
            MakeDataSymbol(state, symbol);
            symbol.kind = kKindDataLabel;
        }
        symbol.flags |= kPublicMark;
        return PublicStep::Found;
    case 47: case 89:
        if (symbol.Has(kSymbolDeclaredOnly))
            return PublicStep::Unknown;
        symbol.flags |= kPublicMark;
        return PublicStep::Found;
    default:
        if (const uint8_t placed = PlacedKind(symbol.kind)) {
            symbol.kind = placed;
            return PublicStep::Found;
        }
        return PassedOver(symbol.kind) ? PublicStep::Next : PublicStep::Unknown;
    }
}

} // namespace

void ResolvePublicNames(AsmState& state)
{
    SymbolTable& symbols = state.syntax.symbols;
    for (PublicName& entry : state.build.publicNames) {
        SymbolRecord* found = nullptr;
        PublicStep step = PublicStep::Unknown;
        for (SymbolRecord* symbol = symbols.BucketHead(HashSymbolName(entry.name)); symbol;
             symbol = symbols.NextInBucket(*symbol)) {
            if (!platform::EqualsNoCase(symbol->Name(), entry.name))
                continue;
            step = Resolve(state, *symbol);
            if (step == PublicStep::Next)
                continue;
            found = symbol;
            break;
        }
        entry.symbol = found;
        if (step != PublicStep::Found) {
            state.diag.savedPosition.SetPacked(entry.position);
            ReportAsmErrorF(state, kReportAsError | kReportClearOk, PubName_Unknow, {entry.name});
        }
    }
}

} // namespace assembler
