// [SYNTAX]: the instructions, "pattern #: DW|DD value $n,p ... [=> class ...] [\]".
// A trailing '\' continues the instruction: the next line's "#:" part is a
// further encoding (another word). Only single-encoding instructions get a
// decode entry for the disassembler.
#include "numbers/parse_number.h"
#include "platform/no_case.h"
#include "sym_compilation.h"
#include "sym_text.h"
#include "syntax_pattern.h"

#include <algorithm>
#include <optional>

namespace assembler::sym {
namespace {

// The most parameters a pattern may have here, and also the highest $n a field may name. The
// message text "over $13" in ReadEncoding is a separate literal and has to be changed along with
// it.
constexpr size_t kInstructionParams = 12;
constexpr size_t kDecodeEntryBytes = 10; // u16 link, u32 mask, u32 value
constexpr std::uint32_t kOneWordLimit = 0xFFFF;
// The largest value that fits kTwoWordBits. It leaves bit 31 free, which FinishInstruction uses in
// the decode entry to mark a two-word instruction.
constexpr std::uint32_t kTwoWordLimit = 0x3FFFFFFF;
constexpr unsigned kOneWordBits = 16;
constexpr unsigned kTwoWordBits = 30;

struct Instruction {
    // Its endHead is followed only in FinishInstruction, for a continued instruction some lines
    // later, so what it points to must outlive the line that compiled the pattern.
    CompiledPattern pattern;
    size_t entryAt = 0;       // its decode entry, followed by its format program
    std::vector<Encoding> encodings;
    bool continued = false;   // a '\' line was part of it
    // Counts nodes that are promised but not yet in the trie: 1 for the end node, then 1 or 2 for
    // each accepted encoding.
    size_t nodesNeeded = 1;   // the line-feed end node and the emit records
};

// Reads "DW|DD value items [=> names] [\]"; nothing when the value is refused.
std::optional<Encoding> ReadEncoding(SymCompilation& c, std::string_view text, const CompiledPattern& pattern,
                                     bool& continues)
{
    text = Trim(text);
    // Set before the value is checked, so the caller learns of a continuation even when this
    // encoding is refused.
    continues = !text.empty() && text.back() == '\\';
    if (continues)
        text = Trim(text.substr(0, text.size() - 1));
    std::vector<std::string_view> words = SplitBlanks(text);
    Encoding encoding;
    encoding.twoWords = !words.empty() && platform::EqualsNoCase(words[0], "DD");
    std::uint32_t limit = encoding.twoWords ? kTwoWordLimit : kOneWordLimit;
    // The word count is tested first because words[1] is read next. With DW, 0x10000 is refused,
    // as is 0x40000000 with DD.
    if (words.size() < 2 || !ParseNumber(words[1], encoding.value, false) || encoding.value > limit) {
        c.report.Item(words.size() < 2 ? text : words[1], encoding.twoWords ? ": bad DD" : ": bad DW");
        return std::nullopt;
    }
    std::vector<std::string_view> fields;
    bool results = false;
    for (size_t i = 2; i < words.size(); ++i) {
        std::string_view word = words[i];
        // The arrow may stand alone or touch the first name. "=>RES" leaves "RES", while a lone
        // "=>" leaves nothing and is skipped before front() is called. Words starting with '$'
        // remain fields even after the arrow.
        if (word.substr(0, 2) == "=>") {
            results = true;
            word.remove_prefix(2);
            if (word.empty())
                continue;
        }
        if (results && word.front() != '$') {
            // This chip family defines no result classes.
            c.report.Item(word, "unknown");
            continue;
        }
        fields.push_back(word);
    }
    // A refused field is reported but does not refuse the encoding. Its parameter stays unplaced,
    // which FinishInstruction then reports as well.
    PlaceFields(c, fields, pattern.params,
                {kInstructionParams, "over $13", encoding.twoWords ? kTwoWordBits : kOneWordBits, true}, encoding);
    return encoding;
}

// Keeps the encoding only if the trie can still take all the nodes the instruction has promised.
// Nothing is appended until FinishInstruction, so the check covers the sum: a first encoding with
// special fields needs 1 + 2 = 3 nodes.
void AddEncoding(SymCompilation& c, Instruction& instruction, std::optional<Encoding> encoding, std::string_view line)
{
    if (!encoding)
        return;
    size_t nodes = 1 + (encoding->specials.empty() ? 0 : 1);
    if (!c.trie.HasRoom(instruction.nodesNeeded + nodes)) {
        c.report.Item(line, "too much");
        return;
    }
    instruction.nodesNeeded += nodes;
    instruction.encodings.push_back(std::move(*encoding));
}

// The end node, the emit records and, for a one-encoding instruction, its decode entry.
void FinishInstruction(SymCompilation& c, Instruction& instruction)
{
    // Without any encoding the reason has been reported already.
    if (instruction.encodings.empty()) {
        // Drops the reserved decode entry together with the format program written after it.
        c.program.Truncate(instruction.entryAt);
        return;
    }
    const std::vector<PatternParam>& params = instruction.pattern.params;
    // A parameter counts as placed when one of the encodings places it. An address that appears
    // only in the second word is therefore not reported.
    std::uint32_t placed = 0;
    for (const Encoding& encoding : instruction.encodings)
        placed |= encoding.placed;
    if (std::uint32_t unplaced = UnplacedParams(params.size(), placed))
        c.report.Tail(" : param " + Hex(unplaced) + " undef");
    std::uint32_t count = static_cast<std::uint32_t>(params.size());
    // The parameter count sits above the low byte of the kind, so one parameter adds 0x100.
    std::uint16_t end = c.trie.AppendToChain(*instruction.pattern.endHead, {kLineEndKey, 0, 0, kTrieLiteralOrName | count << 8});
    // Size() is the index the next appended node will get. The first emit record has to be
    // appended right after this, and the others follow it without a gap because no link joins
    // them.
    c.trie[end].firstChild = static_cast<std::uint16_t>(c.trie.Size());
    for (size_t i = 0; i < instruction.encodings.size(); ++i) {
        const Encoding& encoding = instruction.encodings[i];
        std::uint32_t low = encoding.PositionsLow() | (encoding.twoWords ? kEmitTwoWords : 0);
        std::uint32_t high = encoding.PositionsHigh();
        if (i + 1 < instruction.encodings.size())
            high |= kEmitMoreEncodings;
        if (!encoding.specials.empty())
            high |= kEmitSpecialFields;
        // An emit record reuses the node's fields: the key holds the value, the two links hold the
        // halves of the low position word, and the kind holds the high one with the flags for what
        // follows.
        c.trie.AppendLoose({encoding.value, static_cast<std::uint16_t>(low), static_cast<std::uint16_t>(low >> 16), high});
        if (!encoding.specials.empty()) {
            // One record carries up to three descriptors: in the key, across the two links, and in
            // the kind. Unused places stay 0.
            std::uint32_t d[3] = {};
            for (size_t s = 0; s < encoding.specials.size(); ++s)
                d[s] = encoding.specials[s];
            c.trie.AppendLoose({d[0], static_cast<std::uint16_t>(d[1]), static_cast<std::uint16_t>(d[1] >> 16), d[2]});
        }
    }
    // A continued instruction is left out even if just one of its encodings was accepted, since
    // that word alone is not the whole instruction.
    if (instruction.continued || instruction.encodings.size() != 1) {
        c.program.Truncate(instruction.entryAt);
        return;
    }
    const Encoding& encoding = instruction.encodings.front();
    FillPositions(c, params, encoding);
    // The mask has a 1 for each bit outside the fields. Two three-bit fields at the bottom give
    // ~0x3F.
    c.program.PutU32(instruction.entryAt + 2, ~encoding.fieldBits);
    c.program.PutU32(instruction.entryAt + 6, encoding.value | (encoding.twoWords ? 0x80000000u : 0));
    // Writes this entry's offset into the previous link, then makes this entry the last. The link
    // is the entry's first two bytes, so entryAt serves for both, and the list keeps source order
    // with 0 as its end.
    c.program.PutU16(c.lastDecodeLink, static_cast<std::uint32_t>(instruction.entryAt));
    c.lastDecodeLink = instruction.entryAt;
}

} // namespace

// Goes through the lines in one of three states: no instruction open, one open for further
// encodings, or skipping the rest of a refused one. A line without "#:" returns to the first
// state.
void CompileSyntaxSection(SymCompilation& c, const std::vector<std::string>& lines)
{
    std::optional<Instruction> open; // an instruction whose last line ended with '\'
    // Set when a refused first line ended with '\', so that its continuation lines are not taken
    // for new instructions.
    bool skippingContinuation = false;
    int lineNumber = 0;
    for (const std::string& raw : lines) {
        c.report.SetPlace("SYNTAX", ++lineNumber);
        std::string_view line = Trim(raw);
        size_t mark = line.find("#:");
        if (mark == std::string_view::npos) {
            if (open)
                FinishInstruction(c, *open);
            open.reset();
            skippingContinuation = false;
            continue;
        }
        bool continues = false;
        if (open) {
            AddEncoding(c, *open, ReadEncoding(c, line.substr(mark + 2), open->pattern, continues), line);
            if (!continues) {
                FinishInstruction(c, *open);
                open.reset();
            }
            continue;
        }
        if (skippingContinuation) {
            // The line contains "#:", so it is not empty and back() is valid.
            skippingContinuation = Trim(line).back() == '\\';
            continue;
        }
        std::vector<std::string_view> words = PatternWords(line.substr(0, mark));
        continues = line.back() == '\\';
        // Nodes: the pattern, its end, one emit record and one record of special fields.
        if (!PatternFits(c, words, 3, kDecodeEntryBytes)) {
            c.report.Item(line, "too much");
            skippingContinuation = continues;
            continue;
        }
        Instruction instruction;
        instruction.entryAt = c.program.Size();
        // Reserves the entry as zeros before the pattern is compiled, because the format program
        // must follow it. The real link, mask and value are filled in once the encoding is known.
        for (size_t i = 0; i < kDecodeEntryBytes; ++i)
            c.program.U8(0);
        std::uint16_t unusedHead = 0;
        std::optional<CompiledPattern> pattern = CompileSyntaxPattern(c, words, PatternRoot::Instruction, unusedHead,
                                                                     kInstructionParams);
        if (!pattern) {
            c.program.Truncate(instruction.entryAt);
            skippingContinuation = continues;
            continue;
        }
        instruction.pattern = std::move(*pattern);
        // A note does not stop the compilation: the instruction still gets its encodings, and its
        // start node is remembered with the note.
        if (const std::int32_t note = instruction.pattern.needs.NoteInstruction(c); note >= 0) {
            const std::pair refused{instruction.pattern.startNode, note};
            // Patterns of one mnemonic share its start, and may share a note.
            if (std::find(c.refusedStarts.begin(), c.refusedStarts.end(), refused) == c.refusedStarts.end())
                c.refusedStarts.push_back(refused);
        }
        AddEncoding(c, instruction, ReadEncoding(c, line.substr(mark + 2), instruction.pattern, continues), line);
        instruction.continued = continues;
        if (continues)
            open = std::move(instruction);
        else
            FinishInstruction(c, instruction);
    }
    // The last line of the section may end with '\', which leaves an instruction open.
    if (open)
        FinishInstruction(c, *open);
}

} // namespace assembler::sym
