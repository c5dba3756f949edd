/*
 * Compiles operand patterns into two forms at once: a path through the syntax trie and a byte
 * string for the disassembler. CompileSyntaxPattern sorts the words into tokens, makes its
 * refusals, and then lets EmitToken append the bytes and name the edge to follow, token by token.
 * The program appends do not check for space, so PatternFits must agree first. Operands gather as
 * parameters in pattern order; PlaceFields later gives them bit positions in an Encoding, and
 * FillPositions writes these into the bytes left open for them.
 */
#include "syntax_pattern.h"

#include "numbers/parse_number.h"
#include "sym_text.h"

#include <cctype>

namespace assembler::sym {
namespace {

enum class TokenKind { Literal, Name, Class };

struct Token {
    TokenKind kind;
    std::string_view text;
    char literal = 0;
    const OperandClass* operandClass = nullptr;
    std::uint32_t width = 0; // address classes
};

// Format program codes of the disassembler.
enum FormatCode : std::uint8_t {
    kFormatEnd = 0, kFormatChar = 1, kFormatName = 2, kFormatEnumeration = 3,
    kFormatRange = 4, kFormatAddress = 5, kFormatData = 6, kFormatStructured = 7,
};

// The longest forms are class ones: code, position and a 16-bit header, or code, position, class
// number and width.
constexpr size_t kMaxFormatBytesPerToken = 4;

bool IsLiteralCharacter(std::string_view word)
{
    unsigned char c = static_cast<unsigned char>(word[0]);
    return word.size() == 1 && c < 0x80 && !std::isalnum(c);
}

// "(n)" as an address field width.
std::optional<std::uint32_t> ParenthesisedWidth(std::string_view word)
{
    std::uint32_t width = 0;
    // At least one character must stand between the brackets. The limit of 30 keeps the later mask
    // shift within 32 bits.
    if (word.size() < 3 || word.front() != '(' || word.back() != ')'
        || !ParseNumber(word.substr(1, word.size() - 2), width, false) || width == 0 || width > 30)
        return std::nullopt;
    return width;
}

// Sorts the words into tokens; reports the first one refused.
std::optional<std::vector<Token>> ClassifyWords(SymCompilation& c, const std::vector<std::string_view>& words)
{
    std::vector<Token> tokens;
    for (size_t i = 0; i < words.size(); ++i) {
        std::string_view word = words[i];
        if (IsLiteralCharacter(word)) {
            tokens.push_back({TokenKind::Literal, word, word[0]});
            continue;
        }
        // A slash makes the next character a literal, as letters and digits need: "/A" stands for
        // 'A', where "A" alone is a class or a name.
        if (word.size() == 2 && word[0] == '/') {
            tokens.push_back({TokenKind::Literal, word, word[1]});
            continue;
        }
        // Classes are looked up first, so a class hides a name spelled the same way.
        const OperandClass* operandClass = c.classes.Find(word);
        if (!operandClass) {
            tokens.push_back({TokenKind::Name, word});
            continue;
        }
        Token token{TokenKind::Class, word, 0, operandClass};
        if (operandClass->kind == ClassKind::Address) {
            std::optional<std::uint32_t> width;
            // A next word opening with '(' is taken as the width even if it turns out bad, and
            // then the default does not step in. A literal bracket after an address class is
            // written "/(".
            if (i + 1 < words.size() && words[i + 1].front() == '(') {
                width = ParenthesisedWidth(words[i + 1]);
                ++i;
            } else if (operandClass->defaultWidth != 0) {
                width = operandClass->defaultWidth;
            }
            if (!width) {
                c.report.Item(word, "loss (val)");
                return std::nullopt;
            }
            token.width = *width;
        }
        tokens.push_back(token);
    }
    return tokens;
}

size_t CountParams(const std::vector<Token>& tokens)
{
    size_t count = 0;
    for (const Token& token : tokens)
        count += token.kind == TokenKind::Class;
    return count;
}

struct Edge {
    std::uint32_t key;
    std::uint32_t kind;
};

// The trie edge of a token, with its format program and parameter.
Edge EmitToken(SymCompilation& c, const Token& token, std::vector<PatternParam>& params)
{
    ProgramBuilder& program = c.program;
    if (token.kind == TokenKind::Literal) {
        program.U8(kFormatChar);
        program.U8(static_cast<unsigned char>(token.literal));
        return {LiteralKey(token.literal), kTrieLiteralOrName};
    }
    if (token.kind == TokenKind::Name) {
        int index = NameWithCode(c, token.text);
        program.U8(kFormatName);
        program.U16(static_cast<std::uint32_t>(index));
        return {CodeKey(c.names[index].codes.front()), kTrieLiteralOrName};
    }
    const OperandClass& operandClass = *token.operandClass;
    PatternParam param{operandClass.mask, operandClass.number, -1};
    Edge edge{};
    switch (operandClass.kind) {
    case ClassKind::Enumeration:
    case ClassKind::Range:
    case ClassKind::Structured: {
        // Indexed by the kind's value, so Enumeration, Range and Structured must be 0, 1 and 2 in
        // that order.
        static constexpr std::uint8_t kCode[] = {kFormatEnumeration, kFormatRange, kFormatStructured};
        static constexpr std::uint8_t kKind[] = {kTrieLiteralOrName, kTrieRange, kTrieStructuredClass};
        size_t slot = static_cast<size_t>(operandClass.kind);
        program.U8(kCode[slot]);
        // Remembers where the next byte goes; it stays 0 until FillPositions puts the bit position
        // there.
        param.positionAt = static_cast<std::int32_t>(program.Size());
        program.U8(0);
        program.U16(operandClass.header);
        edge = {operandClass.key, kKind[slot]};
        break;
    }
    case ClassKind::Address:
        program.U8(kFormatAddress);
        param.positionAt = static_cast<std::int32_t>(program.Size());
        program.U8(0);
        program.U8(operandClass.number);
        program.U8(token.width);
        param.mask = (1u << token.width) - 1;
        // Class number and width share the key: class 2 with width 8 gives 0x02000008, and the
        // mask above is 0xFF.
        edge = {std::uint32_t(operandClass.number) << 24 | token.width, kTrieAddressClass};
        break;
    case ClassKind::Data:
        // A data operand has no position byte, so positionAt stays -1 and FillPositions skips it.
        program.U8(kFormatData);
        program.U8(operandClass.number);
        edge = {operandClass.number + 1u, kTrieDataClass};
        break;
    }
    params.push_back(param);
    return edge;
}

// A statement begins with a mnemonic, an operator character or a typed
// operand; only those have start tables.
bool CanStartStatement(const std::vector<Token>& tokens)
{
    if (tokens.empty())
        return false;
    const Token& first = tokens.front();
    // A slash can make any non-blank byte a literal, so this bound also guards the index in
    // StartSlotOf.
    if (first.kind == TokenKind::Literal)
        return static_cast<unsigned char>(first.literal) < kCharacterStartCount;
    return first.kind == TokenKind::Name || first.operandClass->kind == ClassKind::Data;
}

// The start table entry of an instruction's first token.
std::int32_t& StartSlotOf(SymCompilation& c, const Token& token)
{
    if (token.kind == TokenKind::Literal)
        return c.characterStarts[static_cast<unsigned char>(token.literal)];
    if (token.kind == TokenKind::Name)
        return c.names[c.names.Find(token.text)].startNode;
    return c.dataClassStarts[token.operandClass->number];
}

} // namespace

std::uint32_t LiteralKey(char c)
{
    std::uint32_t code = static_cast<unsigned char>(c);
    // 'A' (0x41) gives 0xF041F041. The high marks keep literals apart from name codes as long as
    // those stay below 0xF000.
    return 0xF000F000u | code | code << 16;
}

std::uint32_t CodeKey(std::uint32_t code)
{
    return code | code << 16;
}

int NameWithCode(SymCompilation& c, std::string_view text)
{
    int index = c.names.FindOrAdd(text);
    if (c.names[index].codes.empty())
        c.names.GiveCode(index);
    return index;
}

std::vector<std::string_view> PatternWords(std::string_view text)
{
    std::vector<std::string_view> words;
    for (std::string_view word : SplitBlanks(text)) {
        size_t open = word.find('(');
        if (word.back() == ')' && open != std::string_view::npos && open > 0) {
            words.push_back(word.substr(0, open));
            words.push_back(word.substr(open));
        } else {
            words.push_back(word);
        }
    }
    return words;
}

bool PatternFits(const SymCompilation& c, const std::vector<std::string_view>& words,
                 size_t extraNodes, size_t extraBytes)
{
    // A word adds at most one node, one name and one code. Three words need up to 3 * 4 + 1 = 13
    // program bytes, the last for the end code.
    return c.trie.HasRoom(words.size() + extraNodes) && c.names.HasRoom(words.size(), words.size())
        && c.program.HasRoom(words.size() * kMaxFormatBytesPerToken + 1 + extraBytes);
}

std::optional<CompiledPattern> CompileSyntaxPattern(SymCompilation& c, const std::vector<std::string_view>& words,
                                                    PatternRoot root, std::uint16_t& classHead, size_t maxParams)
{
    std::optional<std::vector<Token>> tokens = ClassifyWords(c, words);
    if (!tokens)
        return std::nullopt;
    // The refusals come before the first EmitToken because bytes, names and nodes are not taken
    // back here. With no words the count is 0, so `back` is not reached.
    if (CountParams(*tokens) > maxParams) {
        c.report.Item(words.back(), "too much");
        return std::nullopt;
    }
    if (root == PatternRoot::Instruction && !CanStartStatement(*tokens)) {
        c.report.Item(words.empty() ? std::string_view() : words.front(), "error");
        return std::nullopt;
    }

    CompiledPattern pattern;
    std::uint16_t* head = &classHead;
    for (size_t i = 0; i < tokens->size(); ++i) {
        const Token& token = (*tokens)[i];
        if (token.kind == TokenKind::Class)
            pattern.needs.AddOperand(*token.operandClass, token.text);
        Edge edge = EmitToken(c, token, pattern.params);
        std::uint16_t node;
        // An instruction starts from the table for its first token and leaves classHead alone. The
        // slot is looked up after EmitToken because a new name must exist by then.
        if (root == PatternRoot::Instruction && i == 0) {
            StartSlot slot(StartSlotOf(c, token));
            node = c.trie.FindOrAppend(slot.Head(), edge.key, edge.kind);
        } else {
            node = c.trie.FindOrAppend(*head, edge.key, edge.kind);
        }
        // The next token hangs below this node; after the last one, this is where the end node
        // goes.
        head = &c.trie[node].firstChild;
    }
    c.program.U8(kFormatEnd);
    pattern.endHead = head;
    // Read after the loop, since entering the first token may have filled the slot.
    if (root == PatternRoot::Instruction)
        pattern.startNode = StartSlotOf(c, tokens->front());
    return pattern;
}

std::uint32_t Encoding::PositionsLow() const
{
    std::uint32_t packed = 0;
    // Six 5-bit values fill 30 bits. With $1 at 8, $2 at 4 and the rest unplaced at 31, the result
    // is 0x3FFFFC88.
    for (unsigned i = 0; i < 6; ++i)
        packed |= std::uint32_t(positions[i]) << (5 * i);
    return packed;
}

std::uint32_t Encoding::PositionsHigh() const
{
    std::uint32_t packed = 0;
    for (unsigned i = 6; i < 12; ++i)
        packed |= std::uint32_t(positions[i]) << (5 * (i - 6));
    return packed;
}

namespace {

constexpr size_t kMaxSpecialFields = 3;

struct FieldItem {
    unsigned n = 0;
    std::string_view position;
    std::string_view group;   // empty without a special group
    std::string_view bits;
    bool malformed = false;
};

// "$n,p" or "$n,p:GROUP:bits)". n is read as digits, one separator follows.
FieldItem ReadFieldItem(std::string_view item)
{
    FieldItem field;
    size_t at = 1;
    while (at < item.size() && std::isdigit(static_cast<unsigned char>(item[at])) && at < 4)
        field.n = field.n * 10 + (item[at++] - '0');
    // "$3" has no position but keeps n = 3, so the message can still name it; "$x,4" leaves n at
    // 0.
    if (at == 1 || at >= item.size()) {
        field.malformed = true;
        return field;
    }
    std::string_view rest = item.substr(at + 1);
    size_t colon = rest.find(':');
    field.position = rest.substr(0, colon);
    if (colon != std::string_view::npos) {
        std::string_view special = rest.substr(colon + 1);
        size_t second = special.find(':');
        field.group = special.substr(0, second);
        // "$1,0:G:8)" gives position "0", group "G" and bits "8)"; the bracket is left for
        // PlaceFields to check.
        field.bits = second == std::string_view::npos ? std::string_view() : special.substr(second + 1);
        // An empty group would otherwise look like a plain field.
        if (field.group.empty())
            field.malformed = true;
    }
    return field;
}

} // namespace

void PlaceFields(SymCompilation& c, const std::vector<std::string_view>& items,
                 const std::vector<PatternParam>& params, const FieldRules& rules, Encoding& encoding)
{
    for (std::string_view item : items) {
        if (item.front() != '$') {
            c.report.Item(item, "format error");
            continue;
        }
        FieldItem field = ReadFieldItem(item);
        if (field.n == 0 && field.malformed) {
            c.report.Item(item, "format error");
            continue;
        }
        // The limit is tested before the number of operands, so $13 under a limit of 12 is
        // reported as over it, not as undefined.
        if (field.n > rules.maxParam) {
            c.report.Param(field.n, rules.overWord);
            continue;
        }
        if (field.n == 0 || field.n > params.size()) {
            c.report.Param(field.n, "undef");
            continue;
        }
        std::uint32_t position = 0;
        if (field.malformed || !ParseNumber(field.position, position, false)) {
            c.report.Param(field.n, "format error");
            continue;
        }
        const PatternParam& param = params[field.n - 1];
        std::uint32_t mask = param.mask;
        unsigned group = 0;
        std::uint32_t bits = 0;
        if (!field.group.empty()) {
            group = SpecialGroupNumber(field.group);
            bool closed = !field.bits.empty() && field.bits.back() == ')';
            if (!rules.specialGroups || group == 0 || !closed
                || !ParseNumber(field.bits.substr(0, field.bits.size() - 1), bits, false) || bits == 0
                || bits > 30 || encoding.specials.size() >= kMaxSpecialFields) {
                c.report.Param(field.n, "format error");
                continue;
            }
            mask = (1u << bits) - 1;
        }
        // The encoding gathers over calls, so a parameter placed by an earlier call is caught too.
        if (encoding.placed & (1u << (field.n - 1))) {
            c.report.Param(field.n, "redef");
            continue;
        }
        // Position 31 is the "not placed" mark of the emit records.
        std::uint64_t fieldBits = position < kPositionNone ? std::uint64_t(mask) << position : ~0ull;
        // The 64-bit shift keeps bits that leave the word visible: mask 0xF at 5 in an 8-bit word
        // is 0x1E0, and bit 8 refuses it; at 4 it is 0xF0 and fits. Overlap is tested against
        // earlier fields and the 1 bits of `value`, so `value` must be set beforehand.
        if ((fieldBits >> rules.wordBits) != 0 || (fieldBits & (encoding.fieldBits | encoding.value)) != 0) {
            c.report.Param(field.n, "mask error");
            continue;
        }
        encoding.fieldBits |= static_cast<std::uint32_t>(fieldBits);
        encoding.placed |= 1u << (field.n - 1);
        encoding.positions[field.n - 1] = static_cast<std::uint8_t>(position);
        // Class 2, $3, position 8, group 1 and 8 bits pack into 0x08010832.
        if (group != 0)
            encoding.specials.push_back((param.classNumber & 15u) | (field.n & 15u) << 4 | position << 8
                                        | group << 16 | bits << 24);
    }
}

void FillPositions(SymCompilation& c, const std::vector<PatternParam>& params, const Encoding& encoding)
{
    // Parameters still unplaced keep the 0 written by EmitToken.
    for (size_t i = 0; i < params.size(); ++i)
        if (params[i].positionAt >= 0 && encoding.positions[i] != kPositionNone)
            c.program.PutU8(static_cast<size_t>(params[i].positionAt), encoding.positions[i]);
}

std::uint32_t UnplacedParams(size_t count, std::uint32_t placed)
{
    // A shift by 32 is undefined, hence the separate case. With 3 parameters and 1 and 3 placed
    // (binary 101), the result is 2, the bit of parameter 2.
    std::uint32_t all = count >= 32 ? ~0u : (1u << count) - 1;
    return all & ~placed;
}

} // namespace assembler::sym
