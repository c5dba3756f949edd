// Walks over the symbols a build leaves, for the workspace tree and the
// debugger's symbol lists: the data symbols, the chip's IO register and bit
// names, and the code and data labels. The tree is drawn elsewhere; the
// walks hand it items through a small sink.
#pragma once

#include "assembler/symbol_record.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace assembler {

struct AsmState;

// The tree control of the workspace, as the label walks see it.
class LabelTreeSink {
public:
    virtual ~LabelTreeSink() = default;
    // Appends an item as the last child of `parent`; `data` is the label's
    // packed definition position, `image` its image and selected image.
    virtual void AppendItem(uintptr_t parent, std::string_view text, uint32_t data, int image) = 0;
};

// Where NextDataSymbol stands: the symbol it gave last (pool offset), 0
// before the first.
struct DataSymbolCursor {
    uint32_t symbol = 0;
};
// The next symbol of the data-symbol chain of kind 'D' or 'c' that has a
// definition position; nothing at the end, and the cursor starts over.
std::optional<std::string_view> NextDataSymbol(const AsmState& state, DataSymbolCursor& cursor);

// Where NextIoRegisterName stands: the register to come, and the record
// given last in the current register's chain (pool offset, 0 for none).
struct IoNameCursor {
    size_t nextRegister = 0;
    uint32_t chain = 0;
};
// Each IO register (kind 30, once the debugger linked the chip's IO names)
// and then the bits of that register; nothing at the end, and the cursor
// starts over.
std::optional<std::string_view> NextIoRegisterName(const AsmState& state, IoNameCursor& cursor);

// Every code label (kind '@') or data label (kind 'F'), newest first, as a
// child of `parent`: text the name, data the definition position.
void AddCodeLabelsToTree(const AsmState& state, LabelTreeSink& tree, uintptr_t parent, int image);
void AddDataLabelsToTree(const AsmState& state, LabelTreeSink& tree, uintptr_t parent, int image);

// Takes a record out of the chains the walks follow (the symbol hash); its
// pool bytes stay until the next reset.
void UnlinkListRecord(AsmState& state, SymbolRecord& record);

} // namespace assembler
