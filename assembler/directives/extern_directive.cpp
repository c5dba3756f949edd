// EXTERN: names that another module of the project defines. The names stay
// undefined here; their references travel in the module file and the link
// patches them (an external name no module defines is A0114 at its first
// reference).
#include "assembler/directives.h"

#include "assembler/asm_state.h"
#include "assembler/chip_names.h"
#include "assembler/diagnostics.h"
#include "assembler/procedures.h"
#include "assembler/symbol_lookup.h"
#include "assembler/symbol_services.h"
#include "assembler/token_scanner.h"
#include "directive_handlers.h"
#include "platform/no_case.h"

#include <optional>
#include <vector>

namespace assembler {

namespace {

constexpr uint8_t kBasicTypeCount = 8;

// The basic type a word names (BIT ... DWORD, without case), or none.
std::optional<uint8_t> BasicTypeCode(std::string_view word)
{
    for (uint8_t code = 0; code < kBasicTypeCount; ++code)
        if (platform::EqualsNoCase(word, TypeCodeName(code)))
            return code;
    return std::nullopt;
}

std::string_view FormWord(const ExternName& entry)
{
    switch (entry.form) {
    case ExternForm::Variable: return TypeCodeName(entry.typeCode);
    case ExternForm::Procedure: return "PROC";
    default: return "LABEL";
    }
}

// The record the name already has, passing over names nothing can see.
SymbolRecord* KnownSymbol(AsmState& state, std::string_view name)
{
    SymbolTable& symbols = state.syntax.symbols;
    for (uint32_t offset : symbols.Named(name))
        if (symbols.At(offset)->kind != kKindInvisible)
            return symbols.At(offset);
    return nullptr;
}

// The name read last, declared external. A name of the chip (an
// instruction, register or I/O name) is A0221 as a keyword is, a name
// declared before A0234, one this source defines A0109; each ends the
// statement.
SymbolRecord& Declare(AsmState& state, ExternName entry)
{
    const std::string name = state.syntax.scanner.word;
    SymbolRecord* symbol = KnownSymbol(state, name);
    if (symbol && IsChipName(state, *symbol))
        ReportAsmErrorF(state, kReportAsError | kReportSavePosition | kReportClearOk | kReportEndStatement,
                        Var_Keyword, {name});
    if (symbol && symbol->Has(kSymbolDeclaredOnly)) {
        const ExternName* first = FindExternName(state, *symbol);
        CodeRecord declaration;
        declaration.SetPacked(symbol->definition);
        ReportErrorWithDeclaration(state, Extern_Redef, declaration.line, declaration.file, name,
                                   {first ? FormWord(*first) : std::string_view("LABEL")});
    }
    if (symbol && !symbol->IsUndefined())
        ReportSymbolError(state, ExtName_Redef, name, symbol->definition);
    if (!symbol)
        symbol = CreateSymbol(state, name);
    // References made before the declaration stay in the symbol's list.
    symbol->flags |= kSymbolDeclaredOnly;
    StoreDefinitionPosition(state, *symbol);
    entry.symbol = state.syntax.symbols.OffsetOf(symbol);
    state.build.externNames.push_back(entry);
    return *symbol;
}

// Names separated by commas up to the line end; anything else is `error`.
void ReadNameList(AsmState& state, ExternName entry, int error)
{
    for (;;) {
        Declare(state, entry);
        if (ReadWord(state, kWordPublicName))
            ThrowAsmError(state, error);
        if (state.token.IsEndOfLine())
            return;
        if (!IsPunctuation(state.token, ',') || !ReadWord(state, kWordPublicName))
            ThrowAsmError(state, error);
    }
}

// "(TYPE, ...)" behind a procedure's name, up to its ")".
std::vector<FormalParameter> ReadParameterTypes(AsmState& state)
{
    std::vector<FormalParameter> parameters;
    if (ReadWord(state, kWordPlain) || !IsPunctuation(state.token, '('))
        ThrowAsmError(state, Extern_Proc);
    if (!ReadWord(state, kWordPlain)) {
        if (!IsPunctuation(state.token, ')'))
            ThrowAsmError(state, Extern_Proc);
        return parameters;
    }
    for (;;) {
        const std::optional<uint8_t> type = BasicTypeCode(state.syntax.scanner.word);
        if (!type)
            ThrowAsmError(state, Extern_Proc);
        parameters.push_back({kByValue, *type, false, 0});
        if (ReadWord(state, kWordPlain))
            ThrowAsmError(state, Extern_Proc);
        if (IsPunctuation(state.token, ')'))
            return parameters;
        if (!IsPunctuation(state.token, ',') || !ReadWord(state, kWordPlain))
            ThrowAsmError(state, Extern_Proc);
    }
}

// A procedure is called through its label: its name takes the references
// of the calls' operands, and its parameters check the call statements.
void ReadProcedures(AsmState& state)
{
    if (!ReadWord(state, kWordPublicName))
        ThrowAsmError(state, Extern_Proc);
    for (;;) {
        SymbolRecord& symbol = Declare(state, {0, ExternForm::Procedure, 0});
        std::vector<FormalParameter> parameters = ReadParameterTypes(state);
        symbol.kind = kKindExternProcedure;
        symbol.flags |= kSymbolNotFinal;
        AddProcedure(state, symbol, std::move(parameters));
        if (ReadWord(state, kWordPlain))
            ThrowAsmError(state, Extern_Proc);
        if (state.token.IsEndOfLine())
            return;
        if (!IsPunctuation(state.token, ',') || !ReadWord(state, kWordPublicName))
            ThrowAsmError(state, Extern_Proc);
    }
}

} // namespace

void ExternDirective(AsmState& state, SymbolRecord*)
{
    if (!ReadWord(state, kWordPublicName))
        ThrowAsmError(state, Extern_Syntax);
    const std::string word = state.syntax.scanner.word;
    if (platform::EqualsNoCase(word, "PROC"))
        return ReadProcedures(state);
    if (const std::optional<uint8_t> type = BasicTypeCode(word)) {
        if (!ReadWord(state, kWordPublicName))
            ThrowAsmError(state, Extern_Format);
        return ReadNameList(state, {0, ExternForm::Variable, *type}, Extern_Format);
    }
    ReadNameList(state, {0, ExternForm::Label, 0}, Extern_Syntax);
}

const ExternName* FindExternName(const AsmState& state, const SymbolRecord& symbol)
{
    const uint32_t offset = state.syntax.symbols.OffsetOf(&symbol);
    for (const ExternName& entry : state.build.externNames)
        if (entry.symbol == offset)
            return &entry;
    return nullptr;
}

} // namespace assembler
