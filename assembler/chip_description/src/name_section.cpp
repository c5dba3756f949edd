// [NAME]: the operand classes, "name : definition". The definition's form
// is told by its text: a range (~), alternatives by reference (||), an
// encoded pattern (#:), a simple enumeration (identifiers and ';'), or
// general alternatives (token lists and ';').
#include "enumeration_class.h"
#include "numbers/parse_number.h"
#include "sym_compilation.h"
#include "sym_text.h"
#include "syntax_pattern.h"

#include <algorithm>
#include <limits>

namespace assembler::sym {
namespace {

// The first header byte of a structured class tells which of the three forms follows.
constexpr std::uint8_t kClassAlternatives = 8;
constexpr std::uint8_t kClassEncoded = 9;
constexpr std::uint8_t kClassReferences = 10;
constexpr std::uint32_t kEndOfList = 0xFFFF;
// Marks a token as a character and not a name index: 'A' is written as 0x8041.
constexpr std::uint32_t kLiteralToken = 0x8000;
constexpr std::uint32_t kNoPositions = 0x3FFFFFFF; // six parameters "not placed"

// Gathers what the three structured forms share; the key is the trie node where matching of the
// class starts.
OperandClass Structured(std::uint16_t header, std::uint32_t startNode, std::uint32_t mask, const MatchNeeds& needs)
{
    OperandClass structured;
    structured.kind = ClassKind::Structured;
    structured.header = header;
    structured.key = startNode;
    structured.mask = mask;
    structured.needs = needs;
    return structured;
}

bool SignedNumber(std::string_view text, std::int64_t& value)
{
    std::uint32_t raw = 0;
    if (!ParseNumber(text, raw, false))
        return false;
    // The 32 bits are read as signed, so 0xFFFFFFFF becomes -1. The 64-bit result lets the caller
    // subtract two bounds without overflow.
    value = static_cast<std::int32_t>(raw);
    return true;
}

// lo ~ hi [, offset]
void CompileRange(SymCompilation& c, std::string_view name, std::string_view definition)
{
    // Every check comes before the first write, so a refused range leaves neither program bytes
    // nor a trie record.
    SplitField bounds = SplitSymField(definition, "~");
    SplitField highAndOffset = SplitSymField(bounds.right, ",");
    std::int64_t lo = 0, hi = 0, offset = 0;
    for (auto [text, value] : {std::pair{bounds.left, &lo}, std::pair{highAndOffset.left, &hi}}) {
        if (!SignedNumber(text, *value)) {
            c.report.Item(text, "not value");
            return;
        }
    }
    // The trie record keeps the offset in 16 bits, hence the bounds; without a comma the offset
    // stays 0.
    if (highAndOffset.found && (!SignedNumber(highAndOffset.right, offset)
                                || offset < std::numeric_limits<std::int16_t>::min()
                                || offset > std::numeric_limits<std::int16_t>::max())) {
        c.report.Item(highAndOffset.right, "not value");
        return;
    }
    if (hi < lo) {
        c.report.Item(definition, "< $1");
        return;
    }
    // The range record keeps the span in 16 bits.
    if (hi - lo > 0xFFFF || !c.trie.HasRoom(1) || !c.program.HasRoom(5) || !c.classes.HasRoom(ClassKind::Range)) {
        c.report.Item(definition, "too much");
        return;
    }
    // For "16 ~ 31, 8" the span is 15, so the width is 4 and the mask 0xF; the header gets 16 - 8
    // = 8, and the record gets 16, 15 and 8.
    unsigned width = BitLength(static_cast<std::uint32_t>(hi - lo));
    OperandClass range;
    range.kind = ClassKind::Range;
    range.header = static_cast<std::uint16_t>(c.program.Size());
    c.program.U8(width);
    c.program.U32(static_cast<std::uint32_t>(lo - offset));
    range.key = c.trie.AppendLoose({static_cast<std::uint32_t>(lo), static_cast<std::uint16_t>(hi - lo),
                                    static_cast<std::uint16_t>(offset), kTrieRange});
    range.mask = (1u << width) - 1;
    c.classes.Add(name, range);
}

// A || B || ...: any of the named structured classes.
void CompileReferences(SymCompilation& c, std::string_view name, std::string_view definition)
{
    // The pointers lead into the class table and are used until the new class is added at the end.
    std::vector<const OperandClass*> members;
    for (std::string_view member : SplitAll(definition, "||")) {
        const OperandClass* operandClass = c.classes.Find(member);
        // A wrong member is reported and left out; the class is still defined from the remaining
        // ones. Members are looked up at once, so they must be defined on earlier lines.
        if (!operandClass || operandClass->kind != ClassKind::Structured) {
            c.report.Tail(" item " + std::string(name) + " : error " + std::string(member));
            continue;
        }
        members.push_back(operandClass);
    }
    if (members.empty()) {
        c.report.Tail(" item " + std::string(name) + " : no data");
        return;
    }
    // The 3 bytes are the form byte and the 16-bit end mark, with 2 more for each member's header
    // offset.
    if (!c.trie.HasRoom(members.size()) || !c.program.HasRoom(3 + 2 * members.size())
        || !c.classes.HasRoom(ClassKind::Structured)) {
        c.report.Item(name, "too much");
        return;
    }
    std::uint16_t header = static_cast<std::uint16_t>(c.program.Size());
    c.program.U8(kClassReferences);
    std::uint16_t head = 0;
    std::uint32_t mask = 0;
    // The members' patterns follow in the frame that this class opens.
    MatchNeeds needs;
    for (const OperandClass* member : members) {
        c.program.U16(member->header);
        // The trie gets a reference to the member's start node, not a copy of its pattern, in the
        // order written.
        c.trie.AppendToChain(head, {member->key, 0, 0, kTrieReference});
        mask |= member->mask;
        needs.depth = std::max(needs.depth, member->needs.depth);
        needs.params = std::max(needs.params, member->needs.params);
        // Keeps the note of the first member that has one, even if other members can still match.
        if (needs.limitNote < 0)
            needs.limitNote = member->needs.limitNote;
    }
    c.program.U16(kEndOfList);
    c.classes.Add(name, Structured(header, head, mask, needs));
}

// pattern #: value $n,p ...
void CompileEncodedPattern(SymCompilation& c, std::string_view name, std::string_view definition)
{
    size_t mark = definition.find("#:");
    std::vector<std::string_view> words = PatternWords(definition.substr(0, mark));
    std::vector<std::string_view> items = SplitBlanks(definition.substr(mark + 2));
    Encoding encoding;
    // The first item after "#:" is the fixed value of the encoding; the rest are the field
    // placements.
    if (items.empty() || !ParseNumber(items.front(), encoding.value, false)) {
        c.report.Item(items.empty() ? definition : items.front(), "not value");
        return;
    }
    items.erase(items.begin());
    // Covers what comes besides the pattern itself: one trie node for the class end, and 5 program
    // bytes for the form byte and the value.
    if (!PatternFits(c, words, 1, 5) || !c.classes.HasRoom(ClassKind::Structured)) {
        c.report.Item(name, "too much");
        return;
    }
    size_t header = c.program.Size();
    c.program.U8(kClassEncoded);
    // Holds the place of the value, which is filled in by PutU32 after the fields are placed. The
    // pattern's tokens have to follow the header, so it can't be written later.
    c.program.U32(0);
    std::uint16_t head = 0;
    constexpr size_t kClassParams = 6;
    std::optional<CompiledPattern> pattern = CompileSyntaxPattern(c, words, PatternRoot::ClassBody, head, kClassParams);
    if (!pattern) {
        // Takes back the header and whatever the failed pattern appended, so the program ends
        // where it did before this class.
        c.program.Truncate(header);
        return;
    }
    PlaceFields(c, items, pattern->params, {kClassParams, "over $7", 32, false}, encoding);
    // A parameter without a place in the encoding is reported by its bits in hexadecimal, but the
    // class is still defined.
    if (std::uint32_t unplaced = UnplacedParams(pattern->params.size(), encoding.placed))
        c.report.Tail(" item " + std::string(name) + " : param " + Hex(unplaced) + " undef");
    // Must run before OfClassBody below, which copies the note into the needs that the class
    // carries.
    pattern->needs.NoteClassBody(c, name);
    FillPositions(c, pattern->params, encoding);
    c.program.PutU32(header + 1, encoding.value);
    std::uint32_t positions = encoding.PositionsLow();
    std::uint32_t count = static_cast<std::uint32_t>(pattern->params.size());
    // The key is the value plus one, so value 0 is stored as 1. The 32 bits of positions are split
    // over the two 16-bit links, and the parameter count sits above the low byte of the kind: 2
    // parameters add 0x200.
    c.trie.AppendToChain(*pattern->endHead, {encoding.value + 1, static_cast<std::uint16_t>(positions),
                                             static_cast<std::uint16_t>(positions >> 16), kTrieClassEnd | count << 8});
    // The mask joins the fixed bits with those of the fields, so it covers every bit that the
    // class can set.
    c.classes.Add(name, Structured(static_cast<std::uint16_t>(header), head, encoding.value | encoding.fieldBits,
                                   pattern->needs.OfClassBody()));
}

// A ; B ; ... of identifiers; an empty member before a ';' skips a code.
bool IsSimpleEnumeration(const std::vector<std::string_view>& members)
{
    return std::all_of(members.begin(), members.end(),
                       [](std::string_view member) { return member.empty() || IsIdentifier(member); });
}

void CompileSimpleEnumeration(SymCompilation& c, std::string_view name, std::vector<std::string_view> members)
{
    // A closing ';' does not make a slot: "A;B;" has two members, whereas "A;;B" has three and
    // skips the middle code.
    if (members.back().empty())
        members.pop_back();
    if (members.size() < 2) {
        c.report.Tail(" item " + std::string(name) + " : less 2 param");
        return;
    }
    if (!EnumerationFits(c, members.size(), 0)) {
        c.report.Item(name, "too much");
        return;
    }
    DefineEnumeration(c, name, members);
}

// Alternatives of literal characters and names, each with its number as value.
void CompileAlternatives(SymCompilation& c, std::string_view name, const std::vector<std::string_view>& parts)
{
    std::vector<std::vector<std::string_view>> alternatives;
    size_t tokens = 0, listBytes = 0;
    for (std::string_view part : parts) {
        // Empty parts are dropped and use up no number, unlike in a simple enumeration.
        if (part.empty())
            continue;
        alternatives.push_back(SplitBlanks(part));
        tokens += alternatives.back().size();
        // Two bytes for each token and two for the mark that ends the list.
        listBytes += 2 * alternatives.back().size() + 2;
    }
    if (alternatives.size() < 2) {
        c.report.Tail(" item " + std::string(name) + " : only " + std::to_string(alternatives.size()) + " param");
        return;
    }
    size_t count = alternatives.size();
    // The first alternative's offset byte reaches back over every list.
    if (listBytes + count - 1 > 0xFF || !c.trie.HasRoom(tokens + count) || !c.names.HasRoom(tokens, tokens)
        || !c.program.HasRoom(listBytes + count + 3) || !c.classes.HasRoom(ClassKind::Structured)) {
        c.report.Item(name, "too much");
        return;
    }
    std::uint16_t head = 0;
    std::vector<size_t> listStarts;
    for (size_t number = 0; number < count; ++number) {
        listStarts.push_back(c.program.Size());
        // Each alternative starts again at the class head and walks down one level per token.
        std::uint16_t* chain = &head;
        for (std::string_view token : alternatives[number]) {
            std::uint32_t key;
            // One character alone is matched as a literal, even a letter; anything longer is a
            // name and receives a code if it has none.
            if (token.size() == 1) {
                c.program.U16(kLiteralToken | static_cast<unsigned char>(token[0]));
                key = LiteralKey(token[0]);
            } else {
                int index = NameWithCode(c, token);
                c.program.U16(static_cast<std::uint32_t>(index));
                key = CodeKey(c.names[index].codes.front());
            }
            // An equal node is reused, so "A B" and "A C" share the node of 'A' and part below it.
            chain = &c.trie[c.trie.FindOrAppend(*chain, key, kTrieLiteralOrName)].firstChild;
        }
        c.program.U16(kEndOfList);
        // The end node carries the alternative's number plus one, so the first has key 1; no
        // parameter has a place.
        c.trie.AppendToChain(*chain, {static_cast<std::uint32_t>(number + 1), kNoPositions & 0xFFFF,
                                      kNoPositions >> 16, kTrieClassEnd});
    }
    // The offsets are written from the last alternative to the first, each counted from its own
    // position back to its list. Two lists of 4 bytes give 8 - 4 = 4 and then 9 - 0 = 9.
    for (size_t number = count; number-- > 0;)
        c.program.U8(c.program.Size() - listStarts[number]);
    std::uint16_t header = static_cast<std::uint16_t>(c.program.Size());
    // Three alternatives have 2 as the highest number, which takes 2 bits and gives the mask 3.
    unsigned width = BitLength(static_cast<std::uint32_t>(count - 1));
    c.program.U8(kClassAlternatives);
    c.program.U8(width);
    c.program.U8(static_cast<std::uint32_t>(count));
    // The alternatives hold only characters and names, so the class needs one level and one
    // parameter, its value.
    c.classes.Add(name, Structured(header, head, (1u << width) - 1, {1, 1}));
}

void CompileClass(SymCompilation& c, std::string_view name, std::string_view definition)
{
    // The order of the tests decides: a '~' anywhere makes a range, even beside "||" or "#:". Only
    // the first '|' is looked at, and it counts only when another follows directly.
    size_t bar = definition.find('|');
    if (definition.find('~') != std::string_view::npos) {
        CompileRange(c, name, definition);
    } else if (bar != std::string_view::npos && bar + 1 < definition.size() && definition[bar + 1] == '|') {
        CompileReferences(c, name, definition);
    } else if (definition.find("#:") != std::string_view::npos) {
        CompileEncodedPattern(c, name, definition);
    } else {
        std::vector<std::string_view> members = SplitAll(definition, ";");
        // One member that is no identifier, such as a digit or two words, turns the whole
        // definition into general alternatives.
        if (IsSimpleEnumeration(members))
            CompileSimpleEnumeration(c, name, members);
        else
            CompileAlternatives(c, name, members);
    }
}

} // namespace

void CompileNameSection(SymCompilation& c, const std::vector<std::string>& lines)
{
    int lineNumber = 0;
    for (const std::string& raw : lines) {
        // The count goes up for skipped lines too, so that messages name the real line of the
        // section.
        c.report.SetPlace("NAME", ++lineNumber);
        SplitField sides = SplitSymField(Trim(raw), ":");
        // A line without ':' is passed over without a message.
        if (!sides.found)
            continue;
        if (sides.left.empty()) {
            c.report.Tail(" : error at ':'");
            continue;
        }
        // Tested before anything is compiled, because the functions below append to the program
        // and the trie first and do not look at the result of Add. The first definition stays in
        // force.
        if (c.classes.Find(sides.left)) {
            c.report.Item(sides.left, "redefined");
            continue;
        }
        CompileClass(c, sides.left, sides.right);
    }
}

} // namespace assembler::sym
