// Small operations on the records and lists that the build driver, the
// module files and the report share.
#pragma once

#include "assembler/asm_state.h"
#include "assembler/code_record.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace assembler {

// A text of names, each preceded by 0x01, closed by 0x02 once a name is in.
struct NameSet {
    std::string text;
    bool open = false;
};
void AddToNameSet(NameSet& set, std::string_view name);
bool NameSetContains(const NameSet& set, std::string_view name);
void CloseNameSet(NameSet& set);

// The start record of a source file: no line, file 0, the given mark.
void InitFileStart(CodeRecord& record, uint8_t mark);
// A statement start at (file, line).
void StampPosition(CodeRecord& record, uint16_t file, uint32_t line);
// Stores a position into a definition word when it fits the packed form
// (file index up to 4095, line up to 0xFFFFF); answers whether it did.
bool StoreDefinitionPosition(uint32_t& definitionWord, const CodeRecord& position);

// Calls `callback` for each element with the error position set to the
// element's own (`element.position`), so reports inside it name that place.
template <typename List, typename Callback>
void ForEachPositioned(AsmState& state, List& list, Callback&& callback)
{
    for (auto& element : list) {
        state.diag.savedPosition = element.position;
        state.diag.savedContext = 0;
        callback(element);
    }
}

} // namespace assembler
