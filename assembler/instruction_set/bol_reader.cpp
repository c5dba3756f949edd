// The .BOL file is outside input: every count is checked against the bytes
// that are left and against the capacity of its table before anything is
// read by it.
#include "assembler/instruction_set.h"

#include "little_endian_reader.h"

namespace assembler {
namespace {

bool ReadStarts(LittleEndianReader& in, std::int32_t* starts, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t start = 0;
        if (!in.U32(start))
            return false;
        starts[i] = static_cast<std::int32_t>(start);
    }
    return true;
}

bool ReadNames(LittleEndianReader& in, ChipDescription& d)
{
    std::uint32_t count = 0;
    if (!in.U32(count) || count > kMaxChipNames)
        return false;
    d.names.reserve(count);
    for (;;) {
        std::string_view line;
        if (!in.Line(kMaxBolNameLine, line))
            return false;
        if (line.empty())
            break;
        // More name lines than the count would overrun the name records.
        if (d.names.size() == count)
            return false;
        ChipName name;
        name.text = std::string(line);
        std::uint32_t start = 0;
        if (!in.U32(start) || !in.U32(name.wordIndex))
            return false;
        name.startNode = static_cast<std::int32_t>(start);
        d.names.push_back(std::move(name));
    }
    return d.names.size() == count;
}

bool ReadTrie(LittleEndianReader& in, ChipDescription& d)
{
    std::uint32_t count = 0;
    if (!in.U32(count) || count > kMaxTrieNodes || !in.HasBytes(std::uint64_t(count) * 12))
        return false;
    d.trie.resize(count);
    for (SyntaxTrieNode& node : d.trie) {
        in.U32(node.key);
        in.U16(node.firstChild);
        in.U16(node.nextSibling);
        in.U32(node.kind);
    }
    return true;
}

bool ReadSuffixes(LittleEndianReader& in, ChipDescription& d)
{
    std::uint32_t count = 0;
    if (!in.U32(count) || !in.HasBytes(std::uint64_t(count) * 8))
        return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        SuffixEntry entry;
        in.U8(entry.letter);
        in.U8(entry.shift);
        in.U16(entry.flags);
        in.U32(entry.mask);
        // Entries beyond the table's room are read and dropped.
        if (d.suffixes.size() < kMaxSuffixEntries)
            d.suffixes.push_back(entry);
    }
    return true;
}

} // namespace

std::optional<ChipDescription> ParseBol(std::string_view bytes)
{
    LittleEndianReader in(bytes);
    std::uint32_t magic = 0;
    if (!in.U32(magic) || magic != kBolMagic)
        return std::nullopt;

    ChipDescription d;
    std::uint32_t wordCount = 0;
    if (!in.U32(wordCount) || !in.HasBytes(std::uint64_t(wordCount) * 2))
        return std::nullopt;
    d.words.resize(wordCount);
    for (std::uint16_t& word : d.words)
        in.U16(word);

    std::uint32_t dataClasses = 0;
    if (!ReadNames(in, d) || !ReadTrie(in, d) || !in.U32(dataClasses) || dataClasses > kDataClassCount)
        return std::nullopt;
    d.dataClassStarts.fill(-1);
    std::uint32_t programSize = 0;
    if (!ReadStarts(in, d.dataClassStarts.data(), dataClasses)
        || !ReadStarts(in, d.characterStarts.data(), kCharacterStartCount) || !ReadSuffixes(in, d)
        || !in.U32(d.ioRegisterCount) || !in.U32(d.ioBitCount) || !in.U32(d.ioBitOffset) || !in.U32(programSize)
        || programSize > kMaxSyntaxProgramBytes || !in.HasBytes(programSize))
        return std::nullopt;
    d.program.resize(programSize);
    for (std::uint8_t& byte : d.program)
        in.U8(byte);
    if (!in.U32(d.firstFamilyClass) || !ValidateTables(d))
        return std::nullopt;
    return d;
}

} // namespace assembler
