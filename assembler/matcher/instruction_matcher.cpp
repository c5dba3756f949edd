// The walk over the syntax trie. Every live alternative is tried with every
// code of the current token; those that advance make up the alternatives of
// the next token. An alternative that waits for an address-class operand
// gets it read only when no other alternative is left.
#include "assembler/instruction_matcher.h"

#include "assembler/asm_state.h"
#include "assembler/code_image.h"
#include "assembler/diagnostics.h"
#include "assembler/member_access.h"
#include "assembler/token_scanner.h"
#include "operand_codes.h"

namespace assembler {
namespace {

// References between classes nest only as deep as the description's classes.
constexpr int kMaxNesting = 32;

class TrieWalk {
public:
    explicit TrieWalk(AsmState& state)
        : state_(state), set_(state.instructionSet), matcher_(state.matcher), trie_(set_.Tables().trie)
    {
    }

    void Run(std::int32_t start)
    {
        if (start <= 0 || static_cast<std::size_t>(start) >= trie_.size())
            ThrowAsmError(state_, Syntax_Error);
        matcher_.deferred.pending = false;
        // The start node matched the statement's first token already.
        StartMatch(matcher_, trie_[start].firstChild);
        ScanNext();
        for (;;) {
            ReadMemberAccess(state_); // a typed variable's whole access is one operand
            codes_ = ClassifyOperand(state_.token, set_);
            MatchStatePool& pool = matcher_.pool;
            for (std::size_t i = 0; i < pool.currentCount; ++i) {
                const MatchAlternative& alternative = pool.records[pool.current[i]];
                for (std::uint32_t code : codes_.All())
                    if (TryChain(alternative, alternative.chain, code, 0))
                        return;
            }
            if (pool.advancedCount != 0) {
                // The waiting alternative's operand began at this token.
                matcher_.deferred.pending = false;
                NextMatchGeneration(pool);
                ScanNext();
                continue;
            }
            if (!matcher_.deferred.pending)
                ThrowAsmErrorKeepEol(state_, Syntax_Error);
            ReadDeferredOperand();
        }
    }

private:
    // A plain scan: a name is entered and referenced only when an operand
    // reader scans it again under its field kind.
    void ScanNext() { NextToken(state_); }

    // The only alternative left reads its operand; the walk goes on from the
    // operand's node with the token behind the operand.
    void ReadDeferredOperand()
    {
        DeferredOperand& deferred = matcher_.deferred;
        deferred.pending = false;
        MatchAlternative alternative = deferred.alternative;
        const std::uint32_t value = ReadOperandOfClass(state_, deferred.key >> 24, deferred.key & 0xFFFFFF);
        ResetMatchStates(matcher_.pool);
        if (!Push(alternative, value))
            ThrowAsmErrorKeepEol(state_, Syntax_Error);
        alternative.chain = trie_[deferred.node].firstChild;
        AdvanceMatchState(matcher_.pool, AllocMatchState(matcher_, alternative));
        NextMatchGeneration(matcher_.pool);
    }

    static bool Push(MatchAlternative& alternative, std::uint32_t value)
    {
        if (alternative.paramCount >= kMaxMatchParams)
            return false;
        alternative.params[alternative.paramCount++] = value;
        return true;
    }

    // Tries every node of the sibling chain; true once the statement is emitted.
    bool TryChain(const MatchAlternative& alternative, std::uint16_t chain, std::uint32_t code, int nesting)
    {
        if (nesting > kMaxNesting)
            return false;
        std::size_t steps = 0;
        for (std::uint16_t at = chain; at != 0 && at < trie_.size() && steps++ < trie_.size();) {
            const SyntaxTrieNode& node = trie_[at];
            if (TryNode(alternative, chain, node, at, code, nesting))
                return true;
            // A class end's sibling word holds its shift amounts.
            if (static_cast<std::uint8_t>(node.kind) == kTrieClassEnd)
                break;
            at = node.nextSibling;
        }
        return false;
    }

    // `chain` is the head of the chain that holds the node.
    bool TryNode(const MatchAlternative& alternative, std::uint16_t chain, const SyntaxTrieNode& node,
                 std::uint16_t at, std::uint32_t code, int nesting)
    {
        switch (static_cast<std::uint8_t>(node.kind)) {
        case kTrieLiteralOrName: {
            const std::uint32_t low = node.key & 0xFFFF;
            const std::uint32_t high = node.key >> 16;
            if (code < low || code > high)
                return false;
            if (code == kEndCode)
                return alternative.depth == 0 && Emit(alternative, node);
            MatchAlternative next = alternative;
            if (low != high && !Push(next, code - low))
                return false;
            Advance(next, node.firstChild);
            return false;
        }
        case kTrieRange:
            MatchRange(alternative, chain, node, code);
            return false;
        case kTrieAddressClass:
            if (!matcher_.deferred.pending && code != kEndCode) {
                matcher_.deferred = {true, node.key, at, alternative};
            }
            return false;
        case kTrieStructuredClass: {
            if (alternative.depth >= kMaxClassDepth)
                return false;
            MatchAlternative inside = alternative;
            inside.frames[inside.depth++] = {node.firstChild, inside.paramCount};
            return TryChain(inside, static_cast<std::uint16_t>(node.key), code, nesting + 1);
        }
        case kTrieClassEnd: {
            if (alternative.depth == 0)
                return false;
            MatchAlternative outside = alternative;
            const ClassFrame frame = outside.frames[--outside.depth];
            const std::uint32_t listA = node.firstChild | std::uint32_t(node.nextSibling) << 16;
            const std::uint32_t value =
                PackFields(outside.paramCount - frame.paramBase,
                           std::span(outside.params).subspan(frame.paramBase), listA, 0) + node.key - 1;
            outside.paramCount = frame.paramBase;
            Push(outside, value);
            return TryChain(outside, frame.returnNode, code, nesting + 1);
        }
        case kTrieReference:
            return node.key < trie_.size() && TryChain(alternative, static_cast<std::uint16_t>(node.key), code, nesting + 1);
        case kTrieDataClass: {
            if (code != node.key - 0x70000000u)
                return false;
            // A bit operand brings 0, an immediate its value, a variable its address.
            const std::uint32_t value = code == kBitOperandCode     ? 0
                                        : code == kValueOperandCode ? state_.token.value
                                                                    : state_.token.value & 0xFFFF;
            MatchAlternative next = alternative;
            if (Push(next, value))
                Advance(next, node.firstChild);
            return false;
        }
        default:
            return false;
        }
    }

    // A number within the range record's bounds, as its field value.
    void MatchRange(const MatchAlternative& alternative, std::uint16_t chain, const SyntaxTrieNode& node,
                    std::uint32_t code)
    {
        if (node.key >= trie_.size())
            return;
        const SyntaxTrieNode& range = trie_[node.key];
        const auto low = static_cast<std::int32_t>(range.key);
        if (code == kMinusCode && low < 0 && !alternative.negative) {
            MatchAlternative withSign = alternative;
            withSign.negative = true;
            Advance(withSign, chain);
            return;
        }
        if (code != kNumberCode)
            return;
        std::int64_t number = static_cast<std::int32_t>(state_.token.value);
        if (alternative.negative)
            number = -number;
        const std::int64_t offsetInRange = number - low;
        if (offsetInRange < 0 || offsetInRange > range.firstChild)
            return;
        unsigned bits = 0;
        while (bits < 16 && (std::uint32_t(range.firstChild) >> bits) != 0)
            ++bits;
        const auto offset = static_cast<std::int16_t>(range.nextSibling);
        MatchAlternative next = alternative;
        next.negative = false;
        if (Push(next, static_cast<std::uint32_t>(offsetInRange + offset) & ((1u << bits) - 1)))
            Advance(next, node.firstChild);
    }

    void Advance(MatchAlternative& next, std::uint16_t chain)
    {
        next.chain = chain;
        const int record = AllocMatchState(matcher_, next);
        if (record >= 0)
            AdvanceMatchState(matcher_.pool, record);
    }

    // The end of the statement: each emit record gives one instruction word
    // (or two for a 20-bit encoding).
    bool Emit(const MatchAlternative& alternative, const SyntaxTrieNode& end)
    {
        std::array<std::uint32_t, kMaxMatchParams> params = alternative.params;
        const std::size_t count = std::min<std::size_t>((end.kind >> 8) & 0xFF, alternative.paramCount);
        CodeRecord& position = state_.currentPosition;
        const std::uint8_t statementMark = position.mark;
        std::uint8_t mark = kMarkStatementStart;
        for (std::size_t at = end.firstChild; at < trie_.size();) {
            const SyntaxTrieNode& record = trie_[at++];
            const std::uint32_t listA = record.firstChild | std::uint32_t(record.nextSibling) << 16;
            const std::uint32_t listB = record.kind;
            if ((listB & kEmitSpecialFields) && at < trie_.size())
                ApplySpecialFields(trie_[at++], params);
            std::uint32_t word = record.key + PackFields(count, params, listA & 0x3FFFFFFF, listB & 0x3FFFFFFF);
            if (listA & kEmitTwoWords) {
                const std::uint32_t joined = (word & 0x3FF) | (word >> 10) << 16;
                position.mark = mark;
                EmitCodeWord(state_, static_cast<std::uint16_t>(joined >> 16));
                mark = kMarkLaterWord;
                word = joined & 0xFFFF;
            }
            position.mark = mark;
            EmitCodeWord(state_, static_cast<std::uint16_t>(word));
            mark = kMarkLaterWord;
            if (!(listB & kEmitMoreEncodings))
                break;
        }
        position.mark = statementMark;
        return true;
    }

    // A field of special group 4 takes the address five words on in place of
    // its operand; the other groups leave the operand as it is.
    void ApplySpecialFields(const SyntaxTrieNode& specials, std::array<std::uint32_t, kMaxMatchParams>& params) const
    {
        constexpr std::uint32_t kReturnAddressGroup = 4;
        const std::uint32_t descriptors[] = {specials.key, specials.firstChild | std::uint32_t(specials.nextSibling) << 16,
                                             specials.kind};
        for (std::uint32_t descriptor : descriptors) {
            const std::uint32_t slot = (descriptor >> 4) & 15;
            if (((descriptor >> 16) & 0xFF) == kReturnAddressGroup && slot >= 1 && slot <= params.size())
                params[slot - 1] = state_.code.programCounter + 5;
        }
    }

    AsmState& state_;
    const InstructionSet& set_;
    MatcherState& matcher_;
    const std::vector<SyntaxTrieNode>& trie_;
    OperandCodes codes_;
};

} // namespace

void MatchInstruction(AsmState& state)
{
    const SymbolRecord* name = state.syntax.scanner.currentSymbol;
    const std::int32_t start = name ? static_cast<std::int32_t>(name->definition) : -1;
    TrieWalk(state).Run(start);
}

void MatchOperatorStatement(AsmState& state)
{
    const std::uint32_t character = ClassifyOperand(state.token, state.instructionSet).codes[0] & 0xFF;
    const auto& starts = state.instructionSet.Tables().characterStarts;
    const std::int32_t start = state.instructionSet.Loaded() && character < starts.size() ? starts[character] : -1;
    if (start < 0)
        ThrowError(state, Syntax_Error);
    TrieWalk(state).Run(start);
}

void MatchTypedStatement(AsmState& state)
{
    // Data variables start from the data-class table's entry 1; typed
    // operands would start from their type's entry, and no type has one yet.
    constexpr std::size_t kVariableEntry = 1;
    const std::uint8_t cls = state.token.tokenClass;
    const auto& starts = state.instructionSet.Tables().dataClassStarts;
    const bool variable = cls == kKindDataLabel || cls == kKindModuleDataLabel;
    const std::int32_t start = state.instructionSet.Loaded() && variable ? starts[kVariableEntry] : -1;
    if (start < 0)
        ThrowError(state, Syntax_Error);
    TrieWalk(state).Run(start);
}

} // namespace assembler
