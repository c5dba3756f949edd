/*
 * Turns the finished tables of a ChipDescription into the bytes of a .BOL file, held in one
 * string. SerializeBol pushes the tables in a fixed order through a single LittleEndian buffer,
 * and Take hands that buffer over at the end. No tags or offsets stand between the tables, so a
 * reader has to follow the same order, and adding, moving or widening one field shifts everything
 * after it.
 */
#include "chip_description/sym_compiler.h"

namespace assembler {
namespace {

// Each number appended whole: an instrumented build checks every append.
class LittleEndian {
public:
    void U8(std::uint32_t v) { bytes_.push_back(static_cast<char>(v & 0xFF)); }
    void U16(std::uint32_t v)
    {
        // The shift binds tighter than the mask, so 0x1234 gives 34 and then 12; bits above the
        // low 16 are dropped without notice.
        const char bytes[] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)};
        bytes_.append(bytes, sizeof bytes);
    }
    void U32(std::uint32_t v)
    {
        const char bytes[] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF),
                              static_cast<char>(v >> 16 & 0xFF), static_cast<char>(v >> 24 & 0xFF)};
        bytes_.append(bytes, sizeof bytes);
    }
    void Text(std::string_view text) { bytes_.append(text); }
    void Bytes(const std::vector<std::uint8_t>& bytes)
    {
        bytes_.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    std::string Take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

} // namespace

std::string SerializeBol(const ChipDescription& d)
{
    LittleEndian out;
    out.U32(kBolMagic);
    out.U32(static_cast<std::uint32_t>(d.words.size()));
    for (std::uint16_t word : d.words)
        out.U16(word);
    out.U32(static_cast<std::uint32_t>(d.names.size()));
    for (const ChipName& name : d.names) {
        // The text has no length in front of it: the newline marks its end.
        out.Text(name.text);
        out.U8('\n');
        // The cast keeps the bit pattern, so a start node of -1 is stored as FF FF FF FF.
        out.U32(static_cast<std::uint32_t>(name.startNode));
        out.U32(name.wordIndex);
    }
    out.U8('\n');
    out.U32(static_cast<std::uint32_t>(d.trie.size()));
    for (const SyntaxTrieNode& node : d.trie) {
        out.U32(node.key);
        out.U16(node.firstChild);
        out.U16(node.nextSibling);
        out.U32(node.kind);
    }
    out.U32(static_cast<std::uint32_t>(d.dataClassStarts.size()));
    for (std::int32_t start : d.dataClassStarts)
        out.U32(static_cast<std::uint32_t>(start));
    // Unlike the data class starts, these go out without a count, so the reader must know how many
    // there are.
    for (std::int32_t start : d.characterStarts)
        out.U32(static_cast<std::uint32_t>(start));
    out.U32(static_cast<std::uint32_t>(d.suffixes.size()));
    for (const SuffixEntry& entry : d.suffixes) {
        out.U8(entry.letter);
        out.U8(entry.shift);
        out.U16(entry.flags);
        out.U32(entry.mask);
    }
    out.U32(d.ioRegisterCount);
    out.U32(d.ioBitCount);
    out.U32(d.ioBitOffset);
    out.U32(static_cast<std::uint32_t>(d.program.size()));
    out.Bytes(d.program);
    out.U32(d.firstFamilyClass);
    return out.Take();
}

} // namespace assembler
