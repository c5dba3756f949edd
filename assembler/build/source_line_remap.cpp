/*
 * Moves the line numbers kept in code records, symbol definitions and references to the new
 * numbering of one source file. The map is indexed by old line and holds the new one, with 0 for a
 * line that is gone. Symbols are always remapped, code records only after a successful build or
 * during one, references only during one.
 */
#include "assembler/source_line_remap.h"

#include "assembler/asm_state.h"
#include "assembler/code_image.h"
#include "assembler/symbol_definitions.h"

namespace assembler {

namespace {

constexpr uint32_t kPackedLineMask = 0xFFFFF;

// Symbols whose definition position names a source line.
bool HasSourcePosition(uint8_t kind)
{
    return (kind >= 30 && kind <= 39) || (kind >= 42 && kind <= 50) || kind == 64 || (kind >= 66 && kind <= 70) ||
           (kind >= 80 && kind <= 85) || (kind >= 87 && kind <= 101);
}

class LineMap {
public:
    LineMap(int file, std::span<const uint32_t> map) : file_(static_cast<uint32_t>(file)), map_(map) {}

    // The new line of `line` of `file`, or `line` itself when the map does not cover it.
    uint32_t Apply(uint32_t file, uint32_t line, uint32_t removed) const
    {
        if (file != file_ || line == 0 || line >= map_.size())
            return line;
        return map_[line] != 0 ? map_[line] : removed;
    }

private:
    uint32_t file_;
    std::span<const uint32_t> map_;
};

} // namespace

void RemapSourceLines(AsmState& state, int fileIndex, std::span<const uint32_t> lineMap, bool buildRunning)
{
    // LineMap casts the index to unsigned, so a negative one must stop here.
    if (fileIndex < 0)
        return;
    const LineMap map(fileIndex, lineMap);
    if (state.buildResult != 0 || buildRunning) {
        for (uint32_t address = 0; address < state.code.programTop && address < kCodeTableSize; ++address) {
            CodeRecord& record = GetCodeRecord(state, address);
            record.line = map.Apply(record.file, record.line, kLineRemovedByEdit);
        }
    }
    SymbolTable& symbols = state.syntax.symbols;
    for (unsigned bucket = 0; bucket < kHashBuckets; ++bucket) {
        for (SymbolRecord* symbol = symbols.BucketHead(bucket); symbol; symbol = symbols.NextInBucket(*symbol)) {
            if (HasSourcePosition(symbol->kind)) {
                const uint32_t file = symbol->definition >> 20;
                // The marker for a removed line is 0xFFFFE, which still fits the 20 bits and
                // leaves the file number intact.
                const uint32_t line = map.Apply(file, symbol->definition & kPackedLineMask, kPackedLineMask - 1);
                symbol->definition = PackSourcePosition(file, line);
            }
            if (buildRunning && ReferencesOf(*symbol) != 0) {
                WalkReferences(state, ReferencesOf(*symbol), [&map](FixupRecord& fixup) {
                    fixup.line = map.Apply(fixup.file, fixup.line, kLineRemovedByEdit);
                }, false);
            }
        }
    }
}

} // namespace assembler
