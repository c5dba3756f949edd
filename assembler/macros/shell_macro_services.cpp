// What the shell asks of the macro table for its macro files.
#include "macro_layer_state.h"

#include "assembler/macro_layer.h"
#include "assembler/symbol_table.h"
#include "platform/no_case.h"

namespace assembler {

namespace {

// The first symbol of the name's bucket whose name matches without case.
const SymbolRecord* FirstNamed(const AsmState& state, std::string_view name)
{
    const SymbolTable& symbols = state.syntax.symbols;
    for (const SymbolRecord* record = symbols.BucketHead(HashSymbolName(name)); record;
         record = symbols.NextInBucket(*record))
        if (platform::EqualsNoCase(record->Name(), name))
            return record;
    return nullptr;
}

const MacroDefinition* DefinitionNamed(const AsmState& state, std::string_view name)
{
    const SymbolRecord* record = FirstNamed(state, name);
    const MacroLayerState* layer = LayerIfAny(state);
    if (!record || !layer || (record->kind != kKindMacro && record->kind != kKindMacroFunction))
        return nullptr;
    if (record->value == 0 || record->value > layer->definitions.size())
        return nullptr;
    return layer->definitions[record->value - 1].get();
}

} // namespace

bool IsMacro(const AsmState& state, std::string_view name) { return DefinitionNamed(state, name) != nullptr; }

std::optional<std::string> MacroBodyText(const AsmState& state, std::string_view name)
{
    const MacroDefinition* definition = DefinitionNamed(state, name);
    if (!definition)
        return std::nullopt;
    const std::string& body = definition->body;
    return body.substr(0, body.size() >= 2 ? body.size() - 2 : 0); // without the closing 0 0
}

} // namespace assembler
