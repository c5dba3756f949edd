// Which records a name can resolve to under the current scope and field kind.
#include "scan_input.h"

#include <cstring>

namespace assembler::scan {

Visibility VisibilityOf(const AsmState& state, const SymbolRecord& record, bool statementStart)
{
    const ScannerState& scanner = state.syntax.scanner;
    const bool ownScope = record.scope == scanner.currentProcScope;
    const bool moduleRule = scanner.moduleAssembly;
    switch (record.kind) {
    // Found only while the field kind is kFieldDirectiveAll; for other kinds the search goes on to
    // the next record of the name.
    case kKindInvisible:
        return scanner.fieldKind == kFieldDirectiveAll ? Visibility::Plain : Visibility::Skip;
    case 36: case 39: case 44: case 46: case 49: case 50: case 51:
    case 92: case 93: case 94: case 95: case 96: case 97: case 99: case 101:
        return Visibility::Skip;
    // Counts only inside the procedure scope that owns it, so the same name can stand for
    // different records in different procedures.
    case '*':
        if (!ownScope)
            return Visibility::SkipRemember;
        return moduleRule ? Visibility::NoValue : Visibility::Valued;
    case '/':
        return moduleRule ? Visibility::NoValue : Visibility::Valued;
    case 'W': case 'X':
        return ownScope ? Visibility::NoValue : Visibility::SkipRemember;
    case 'Z':
        // Accepted only while the range's last value is the highest 32-bit number; with any other
        // end the search moves on.
        return RangePrefixOf(record).last == 0xFFFFFFFF
                   ? Visibility::NoValue
                   : Visibility::SkipRemember;
    case '+': case '-': case '0': case 'Y': case '[':
        return Visibility::NoValue;
    // At a statement start the name itself is wanted, so the macro is accepted as a record there
    // and not replaced by its text.
    case kKindTextMacro: case kKindTextFunction:
        return statementStart ? Visibility::Valued : Visibility::TextMacro;
    case 26: case 28:
        return Visibility::Plain;
    // A kind not listed above takes part in the value rules, so a new kind without a usable value
    // needs its own case.
    default:
        return Visibility::Valued;
    }
}

// The view is not a copy: it points into the pool or to what the hook returned. Without a hook, or
// with a pool offset of 0, the text is empty and the name is replaced by nothing.
std::string_view TextOfTextMacro(AsmState& state, SymbolRecord& record)
{
    if (record.kind == kKindTextFunction)
        return state.syntax.hooks.textFunction ? state.syntax.hooks.textFunction(state, record) : std::string_view();
    // A text macro's value is the pool offset of its NUL-terminated text.
    if (record.value == 0)
        return {};
    return reinterpret_cast<const char*>(state.syntax.symbols.PoolAt(record.value));
}

} // namespace assembler::scan
