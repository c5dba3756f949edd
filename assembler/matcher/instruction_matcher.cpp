// The walk over the syntax trie. Every live alternative is tried with every
// code of the current token; those that advance make up the alternatives of
// the next token. An alternative that waits for an address-class operand
// gets it read only when no other alternative is left.
#include "assembler/instruction_matcher.h"

#include "assembler/asm_state.h"
#include "assembler/code_image.h"
#include "assembler/diagnostics.h"
#include "assembler/field_kinds.h"
#include "assembler/member_access.h"
#include "assembler/operand_fixups.h"
#include "assembler/token_scanner.h"
#include "operand_codes.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <span>

namespace assembler {
namespace {

// References between classes nest only as deep as the description's classes.
constexpr int kMaxNesting = 32;

class TrieWalk {
public:
    TrieWalk(AsmState& state, std::int32_t start)
        : state_(state), set_(state.instructionSet), matcher_(state.matcher), trie_(set_.Tables().trie), start_(start)
    {
    }

    void Run()
    {
        if (start_ <= 0 || static_cast<std::size_t>(start_) >= trie_.size())
            ThrowAsmError(state_, Syntax_Error);
        matcher_.deferred.pending = false;
        // Only a statement with an operand that waited for its value left
        // anything behind.
        if (!state_.syntax.fixups.operandFixups.fixups.empty())
            ForgetLaterOperands();
        // The start node matched the statement's first token already.
        StartMatch(matcher_, trie_[start_].firstChild);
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
                RefuseStatement();
            ReadDeferredOperand();
        }
    }

private:
    // No alternative takes the statement: A0012, and the chip compiler's
    // notes on the patterns of its start that can never match.
    [[gnu::noinline]] void RefuseStatement()
    {
        ReportError(state_, Syntax_Error);
        for (const MatchLimitNote& note : set_.Tables().limitNotes)
            if (note.startNode == start_)
                ReportNoteAtPos(state_, note.text);
        EndStatement(state_, Syntax_Error);
    }

    // The fixups and later operand sets of the statement before.
    [[gnu::noinline]] void ForgetLaterOperands()
    {
        state_.syntax.fixups.operandFixups.Clear();
        matcher_.laterSets.clear();
    }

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
        const OperandNumber operand = operandsRead_++;
        bool waits = false;
        const std::uint32_t value = ReadNotingFixups(operand, deferred.key, waits);
        ResetMatchStates(matcher_.pool);
        if (!Push(alternative, value))
            RefuseStatement();
        if (waits)
            NoteLaterOperand(alternative, operand);
        alternative.chain = trie_[deferred.node].firstChild;
        AdvanceMatchState(matcher_.pool, AllocMatchState(matcher_, alternative));
        NextMatchGeneration(matcher_.pool);
    }

    // `waits`: the operand's value comes later, by the fixups it left.
    std::uint32_t ReadNotingFixups(OperandNumber operand, std::uint32_t key, bool& waits)
    {
        struct Noting {
            OperandFixupJournal& journal;
            OperandNumber operand;
            bool& waits;
            ~Noting() { waits = journal.End(operand); }
        } noting{state_.syntax.fixups.operandFixups, operand, waits};
        noting.journal.Begin(operand);
        return ReadOperandOfClass(state_, key >> 24, key & 0xFFFFFF);
    }

    // The operand just read, into the last parameter, waits for its value. A
    // statement with more such operands than a set holds is refused: its
    // names must be defined before it.
    [[gnu::noinline]] void NoteLaterOperand(MatchAlternative& alternative, OperandNumber operand)
    {
        LaterOperandSet* set = OwnLaterSet(alternative);
        if (set && set->count < kMaxLaterOperands) {
            set->operands[set->count++] = {.operand = operand, .bit = 0,
                                           .param = static_cast<std::uint8_t>(alternative.paramCount - 1),
                                           .dropped = false};
            return;
        }
        RefuseOperandFixups(state_, operand);
    }

    // A set of the alternative's own to change, a copy of the one it named
    // (made in place: a set is large); none when the statement has made as
    // many sets as an alternative can name.
    LaterOperandSet* OwnLaterSet(MatchAlternative& alternative)
    {
        std::vector<LaterOperandSet>& sets = matcher_.laterSets;
        if (sets.size() >= std::numeric_limits<decltype(alternative.laterSet)>::max())
            return nullptr;
        if (alternative.laterSet == kNoLaterOperands)
            sets.emplace_back();
        else
            sets.push_back(sets[alternative.laterSet - 1]);
        alternative.laterSet = static_cast<std::uint16_t>(sets.size());
        return &sets.back();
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
            if (low == high)
                Advance(alternative, node.firstChild);
            else
                AdvanceWith(alternative, node.firstChild, code - low);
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
            if (alternative.depth >= kMaxMatchClassDepth)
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
            if (outside.laterSet != kNoLaterOperands && !PackLaterOperands(outside, frame.paramBase, listA))
                return false;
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
            AdvanceWith(alternative, node.firstChild, value);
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
            if (MatchAlternative* withSign = Advance(alternative, chain))
                withSign->negative = true;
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
        const auto value = static_cast<std::uint32_t>(offsetInRange + offset) & ((1u << bits) - 1);
        if (MatchAlternative* next = AdvanceWith(alternative, node.firstChild, value))
            next->negative = false;
    }

    // The class's value holds the later operands' parameters from `base` on at
    // their amounts. False when the alternative cannot go on (no set left for
    // it). Out of line, as the two below: they keep the matcher's hot path small.
    [[gnu::noinline]] bool PackLaterOperands(MatchAlternative& alternative, std::uint8_t base, std::uint32_t listA)
    {
        const LaterOperandSet& named = matcher_.laterSets[alternative.laterSet - 1];
        const auto inClass = [base](const LaterOperand& later) { return later.param >= base; };
        if (std::none_of(named.operands.begin(), named.operands.begin() + named.count, inClass))
            return true;
        LaterOperandSet* set = OwnLaterSet(alternative);
        if (!set)
            return false;
        for (std::uint8_t i = 0; i < set->count; ++i) {
            LaterOperand& later = set->operands[i];
            if (!inClass(later))
                continue;
            const std::uint32_t amount = FieldAmount(later.param - base + 1, listA, 0);
            later.dropped = later.dropped || amount == 31;
            later.bit = static_cast<std::uint16_t>(later.bit + (amount == 31 ? 0 : amount));
            later.param = base;
        }
        return true;
    }

    // A copy of the alternative, made straight in its pool record, goes on
    // along `chain` with the next token; none when the pool is full.
    MatchAlternative* Advance(const MatchAlternative& alternative, std::uint16_t chain)
    {
        const int record = AllocMatchState(matcher_, alternative);
        if (record < 0)
            return nullptr;
        AdvanceMatchState(matcher_.pool, record);
        MatchAlternative& next = matcher_.pool.records[record];
        next.chain = chain;
        return &next;
    }

    // As Advance, with `value` as its next parameter; none where the
    // alternative has no parameter left.
    MatchAlternative* AdvanceWith(const MatchAlternative& alternative, std::uint16_t chain, std::uint32_t value)
    {
        if (alternative.paramCount >= kMaxMatchParams)
            return nullptr;
        MatchAlternative* next = Advance(alternative, chain);
        if (next)
            Push(*next, value);
        return next;
    }

    // One encoding of the statement: its field amounts, whether it gives two
    // words (a 20-bit encoding) and the parameters its special fields replace.
    struct Encoding {
        const SyntaxTrieNode& record;
        std::uint32_t listA;
        std::uint32_t listB;
        bool twoWords;
        std::uint32_t replacedSlots; // bit n: parameter n (1-based)
    };

    // Each emit record of the statement's end gives one encoding.
    template <typename Visit> void ForEachEncoding(const SyntaxTrieNode& end, Visit visit) const
    {
        for (std::size_t at = end.firstChild; at < trie_.size();) {
            const SyntaxTrieNode& record = trie_[at++];
            const std::uint32_t listA = record.firstChild | std::uint32_t(record.nextSibling) << 16;
            const std::uint32_t listB = record.kind;
            std::uint32_t replaced = 0;
            if ((listB & kEmitSpecialFields) && at < trie_.size())
                replaced = ReturnAddressSlots(trie_[at++]);
            visit(Encoding{record, listA & 0x3FFFFFFF, listB & 0x3FFFFFFF, (listA & kEmitTwoWords) != 0, replaced});
            if (!(listB & kEmitMoreEncodings))
                break;
        }
    }

    // The end of the statement: each encoding gives one instruction word (or
    // two for a 20-bit encoding). A value whose bits the image would not keep
    // is refused as one too wide for its field.
    bool Emit(const MatchAlternative& alternative, const SyntaxTrieNode& end)
    {
        const std::size_t count = std::min<std::size_t>((end.kind >> 8) & 0xFF, alternative.paramCount);
        if (alternative.laterSet != kNoLaterOperands)
            PlaceLaterOperands(alternative, end, count);
        CodeRecord& position = state_.currentPosition;
        const std::uint8_t statementMark = position.mark;
        std::uint8_t mark = kMarkStatementStart;
        // The alternative's parameters, copied once an encoding replaces some.
        std::array<std::uint32_t, kMaxMatchParams> replacedParams;
        std::span<const std::uint32_t> params = alternative.params;
        ForEachEncoding(end, [&](const Encoding& encoding) {
            if (encoding.replacedSlots != 0 && params.data() != replacedParams.data()) {
                replacedParams = alternative.params;
                params = replacedParams;
            }
            for (std::uint32_t slots = encoding.replacedSlots; slots != 0; slots &= slots - 1)
                replacedParams[std::countr_zero(slots) - 1] = state_.code.programCounter + 5;
            const std::uint32_t fields = PackFields(count, params, encoding.listA, encoding.listB);
            if (fields >> EncodingBitsKept(encoding.twoWords) != 0) [[unlikely]]
                ThrowAsmError(state_, Over_Range);
            std::uint32_t word = encoding.record.key + fields;
            if (encoding.twoWords) {
                const std::uint32_t joined =
                    (word & ((1u << kSecondWordBits) - 1)) | (word >> kSecondWordBits) << 16;
                position.mark = mark;
                EmitCodeWord(state_, static_cast<std::uint16_t>(joined >> 16));
                mark = kMarkLaterWord;
                word = joined & 0xFFFF;
            }
            position.mark = mark;
            EmitCodeWord(state_, static_cast<std::uint16_t>(word));
            mark = kMarkLaterWord;
        });
        position.mark = statementMark;
        return true;
    }

    // The fixups of each operand whose value comes later move to the word and
    // bit where the encodings place its field, before the words are emitted.
    [[gnu::noinline]] void PlaceLaterOperands(const MatchAlternative& alternative, const SyntaxTrieNode& end,
                                              std::size_t count)
    {
        const std::uint32_t statementStart = state_.code.programCounter;
        const LaterOperandSet& set = matcher_.laterSets[alternative.laterSet - 1];
        for (std::uint8_t i = 0; i < set.count; ++i) {
            const LaterOperand& later = set.operands[i];
            const std::size_t param = later.param + 1u;
            std::uint32_t word = 0;
            std::uint32_t replaced = 0;
            int places = 0;
            FieldPlace place;
            ForEachEncoding(end, [&](const Encoding& encoding) {
                const std::uint32_t amount = FieldAmount(param, encoding.listA, encoding.listB);
                replaced |= encoding.replacedSlots;
                if (!later.dropped && param <= count && amount != 31 && !(replaced & 1u << param)) {
                    ++places;
                    place = {word, later.bit + amount, encoding.twoWords};
                }
                word += encoding.twoWords ? 2 : 1;
            });
            PlaceOperandFixups(state_, later.operand, places == 1 ? std::optional(place) : std::nullopt,
                               statementStart);
        }
    }

    // The parameters that a field of special group 4 replaces by the address
    // five words on; the other groups leave them as they are.
    static std::uint32_t ReturnAddressSlots(const SyntaxTrieNode& specials)
    {
        constexpr std::uint32_t kReturnAddressGroup = 4;
        const std::uint32_t descriptors[] = {specials.key, specials.firstChild | std::uint32_t(specials.nextSibling) << 16,
                                             specials.kind};
        std::uint32_t slots = 0;
        for (std::uint32_t descriptor : descriptors) {
            const std::uint32_t slot = (descriptor >> 4) & 15;
            if (((descriptor >> 16) & 0xFF) == kReturnAddressGroup && slot >= 1 && slot <= kMaxMatchParams)
                slots |= 1u << slot;
        }
        return slots;
    }

    AsmState& state_;
    const InstructionSet& set_;
    MatcherState& matcher_;
    const std::span<const SyntaxTrieNode> trie_; // it stays as it is while a statement is matched
    const std::int32_t start_;   // the statement's start node
    OperandCodes codes_;
    OperandNumber operandsRead_ = 0;
};

// The statement from its start node; once its words stand, a target known
// at once goes into them, before a later statement can replace any of them.
void Match(AsmState& state, std::int32_t start)
{
    TrieWalk(state, start).Run();
    if (!state.fields.deferredPlay.empty())
        ApplyDeferredPlayAddresses(state);
}

} // namespace

void MatchInstruction(AsmState& state)
{
    const SymbolRecord* name = state.syntax.scanner.currentSymbol;
    const std::int32_t start = name ? static_cast<std::int32_t>(name->definition) : -1;
    Match(state, start);
}

void MatchOperatorStatement(AsmState& state)
{
    const std::uint32_t character = ClassifyOperand(state.token, state.instructionSet).codes[0] & 0xFF;
    const auto& starts = state.instructionSet.Tables().characterStarts;
    const std::int32_t start = state.instructionSet.Loaded() && character < starts.size() ? starts[character] : -1;
    if (start < 0)
        ThrowError(state, Syntax_Error);
    Match(state, start);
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
    Match(state, start);
}

} // namespace assembler
