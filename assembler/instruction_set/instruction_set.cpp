/*
 * Holds a chip's tables for the assembler and lets in only those whose indices, counts and lists
 * stay in bounds. LoadBolFile parses a file and LoadChipDescription takes ready tables; both end
 * in Install, which runs ValidateTables before it replaces anything. A refusal shows a message box
 * and leaves the earlier tables in force. Later readers such as NameCodes and ReadDecodeList check
 * little themselves and depend on that validation.
 */
#include "assembler/instruction_set.h"

#include "assembler/host_interfaces.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/regular_file.h"

#include <string>

namespace assembler {
namespace {

constexpr std::size_t kDecodeEntryHeader = 10; // u16 link, u32 mask, u32 value

// With a trie of 10 nodes, -1 and 0 to 9 pass, while -2 and 10 fail.
bool IsStartNode(std::int32_t start, std::size_t trieSize)
{
    return start == -1 || (start >= 0 && static_cast<std::size_t>(start) < trieSize);
}

template <typename Starts> bool AreStartNodes(const Starts& starts, std::size_t trieSize)
{
    for (std::int32_t start : starts)
        if (!IsStartNode(start, trieSize))
            return false;
    return true;
}

// NameCodes scans for the closing zero without a bound, so each name needs one at or after its
// index. An index past the table skips the loop and fails too.
bool HasEndedCodeList(const ChipDescription& d, std::uint32_t wordIndex)
{
    for (std::size_t at = wordIndex; at < d.words.size(); ++at)
        if (d.words[at] == 0)
            return true;
    return false;
}

// The caller must make sure that both bytes lie inside the program.
std::uint32_t ProgramU16(const std::vector<std::uint8_t>& program, std::size_t at)
{
    return program[at] | std::uint32_t(program[at + 1]) << 8;
}

// Each entry must lie after the one that links to it, so the walk ends.
bool IsForwardDecodeList(const std::vector<std::uint8_t>& program)
{
    if (program.size() < 2)
        return false;
    std::size_t previous = 0;
    for (std::size_t link = ProgramU16(program, 0); link != 0; link = ProgramU16(program, link)) {
        // An entry at 2 needs a program of at least 12 bytes. A link equal to the previous one is
        // refused as well, since it would loop for ever.
        if (link <= previous || link + kDecodeEntryHeader > program.size())
            return false;
        previous = link;
    }
    return true;
}

std::uint32_t ProgramU32(const std::vector<std::uint8_t>& program, std::size_t at)
{
    return ProgramU16(program, at) | ProgramU16(program, at + 2) << 16;
}

// The entries of a list that IsForwardDecodeList accepted.
std::vector<DecodeEntry> ReadDecodeList(const std::vector<std::uint8_t>& program)
{
    std::vector<DecodeEntry> entries;
    for (std::uint32_t link = ProgramU16(program, 0); link != 0; link = ProgramU16(program, link))
        entries.push_back({link, ProgramU32(program, link + 2), ProgramU32(program, link + 6)});
    return entries;
}

void Show(AsmMessageBox& box, std::string_view text)
{
    box.Show(text, platform::kMsgIconQuestion);
}

} // namespace

// The span points into the installed words, so a later successful Install leaves it dangling. An
// index past the names gives an empty span.
std::span<const std::uint16_t> InstructionSet::NameCodes(std::size_t nameIndex) const
{
    if (nameIndex >= tables_.names.size())
        return {};
    std::size_t first = tables_.names[nameIndex].wordIndex;
    std::size_t end = first;
    while (tables_.words[end] != 0)
        ++end;
    return std::span<const std::uint16_t>(tables_.words).subspan(first, end - first);
}

bool InstructionSet::Install(ChipDescription tables)
{
    if (!ValidateTables(tables))
        return false;
    tables_ = std::move(tables);
    // Read from the member, because `tables` has been moved from by now.
    decodeList_ = ReadDecodeList(tables_.program);
    loaded_ = true;
    return true;
}

bool ValidateTables(const ChipDescription& d)
{
    const std::size_t trieSize = d.trie.size();
    for (const ChipName& name : d.names)
        if (!IsStartNode(name.startNode, trieSize) || !HasEndedCodeList(d, name.wordIndex))
            return false;
    if (!AreStartNodes(d.dataClassStarts, trieSize) || !AreStartNodes(d.characterStarts, trieSize))
        return false;
    // Summed in 64 bits so that large counts can't wrap round. It must come before the loop below,
    // which indexes the names by register.
    if (std::uint64_t(d.ioRegisterCount) + d.ioBitCount > d.names.size())
        return false;
    // A register's number is its first code minus one.
    for (std::size_t i = 0; i < d.ioRegisterCount; ++i)
        if (d.words[d.names[i].wordIndex] == 0)
            return false;
    // Each IO bit has a four-byte value: 5 bits need 20 bytes from the offset on.
    if (d.ioBitCount != 0 && std::uint64_t(d.ioBitOffset) + 4ull * d.ioBitCount > d.program.size())
        return false;
    return d.suffixes.size() <= kMaxSuffixEntries && d.trie.size() <= kMaxTrieNodes
        && d.program.size() <= kMaxSyntaxProgramBytes && IsForwardDecodeList(d.program);
}

bool LoadBolFile(InstructionSet& set, const std::filesystem::path& path, AsmMessageBox& messageBox)
{
    const std::optional<std::string> bytes = platform::ReadRegularFile(platform::ResolveUserPath(path.string()));
    if (!bytes) {
        Show(messageBox, kBolMissingText);
        return false;
    }
    std::optional<ChipDescription> tables = ParseBol(*bytes);
    // A file that doesn't parse and tables that don't validate give the same message.
    if (!tables || !set.Install(std::move(*tables))) {
        Show(messageBox, kBolNotNewerText);
        return false;
    }
    return true;
}

bool LoadChipDescription(InstructionSet& set, ChipDescription tables, AsmMessageBox& messageBox)
{
    if (set.Install(std::move(tables)))
        return true;
    Show(messageBox, kBolNotNewerText);
    return false;
}

} // namespace assembler
