/*
 * Evaluates a constant expression from the scanner into one AsmToken, by operator precedence and
 * in a single pass. Run alternates between ReadOperand, which composes prefixes and fetches a
 * value, and AfterOperand, which applies waiting operators and pushes the new one. Parentheses and
 * the arms of '?' run a nested Evaluation with its own operator stack, while the current token and
 * the counts in EvalState are shared. A value not yet known is let through where a later step can
 * complete it, so the code tracks where such a value stands and whether the link supplies it.
 */
#include "assembler/const_evaluator.h"

#include "assembler/asm_state.h"
#include "assembler/diagnostics.h"
#include "assembler/member_access.h"
#include "assembler/operators.h"
#include "assembler/symbol_lookup.h"
#include "assembler/token_scanner.h"
#include "expression_functions.h"
#include "link_values.h"

#include <string>
#include <vector>

namespace assembler {

namespace {

// Class of an operand whose name is unresolved; its value stays 0 until it is completed.
constexpr uint8_t kForwardClass = 40;
// The check before a push counts the new operator, so at most 15 wait at once.
constexpr size_t kStackDepth = 16;
constexpr uint32_t kTruncationMask = 0xF; // '~' and '!' keep 4 bits

AsmToken PlainNumber(uint32_t value = 0) { return AsmToken{0, 0, 0, value, 0}; }

// The prefixes read before one operand, composed in reading order.
struct Prefixes {
    // Without '!' the result is v or -v plus add. With '!' it is ifEqual when v equals compare,
    // otherwise the other value; both already include the prefixes read before the '!'.
    bool negate = false;
    uint32_t add = 0;
    bool logical = false;
    uint32_t compare = 0;
    uint32_t ifEqual = 0;
    uint32_t otherwise = 0;
    int truncation = 0; // 1 when the first of '-', '~', '!' was '~' or '!', 2 when '-'
    bool any = false;

    void Minus()
    {
        First(2);
        // Here the sign belongs to the value compared: -v equals compare exactly when v equals
        // -compare.
        if (logical)
            compare = 0 - compare;
        else
            negate = !negate;
    }
    void Complement()
    {
        First(1);
        if (logical) {
            compare = ~compare;
            return;
        }
        negate = !negate;
        // Since ~v is -v - 1, the sign flips and the 1 is taken off, or added if the value was
        // already negated. "-~5" becomes 5 + 1 = 6.
        add += negate ? 0xFFFFFFFFu : 1u;
    }
    void Not()
    {
        First(1);
        if (!logical) {
            logical = true;
            compare = 0;
            // The comparison yields 1 or 0, and the earlier prefixes are applied to both now. For
            // "~!v" that gives ~1 = -2 when v is 0 and ~0 = -1 otherwise.
            otherwise = add;
            ifEqual = (negate ? 0xFFFFFFFFu : 1u) + add;
            negate = false;
            add = 0;
        } else if (compare == 0) {
            // The inner '!' gives 0 for a nonzero v, so the two results change places: "!!5" is 1
            // and "!!0" is 0.
            std::swap(ifEqual, otherwise);
        } else if (compare == 1) {
            // The inner '!' gives 1 exactly when v is 0, so the test becomes one for 0.
            compare = 0;
        } else {
            // An inner '!' gives 0 or 1 and cannot equal any other compare value, so the result no
            // longer depends on v.
            ifEqual = otherwise;
        }
    }
    // The first prefix read decides on the cut to 4 bits: "~20" is 0xFFFFFFEB and gives 0xB, while
    // "-~20" keeps its full 21. Without prefixes v comes back unchanged.
    uint32_t Apply(uint32_t v) const
    {
        const uint32_t result = logical ? (v == compare ? ifEqual : otherwise) : (negate ? 0 - v : v) + add;
        return truncation == 1 ? result & kTruncationMask : result;
    }

private:
    void First(int mode)
    {
        if (truncation == 0)
            truncation = mode;
        any = true;
    }
};

struct PendingOperator {
    uint8_t id;
    AsmToken left;
    bool linked; // the link supplies a value in it
};

// Counts one evaluation for as long as it runs.
class NestingLevel {
public:
    explicit NestingLevel(AsmState& state) : nesting_(state.syntax.eval.nesting)
    {
        if (++nesting_ > kMaxExpressionNesting) {
            // Taken back by hand, because the destructor does not run when a constructor is left
            // by an exception.
            --nesting_;
            ReportError(state, Over_Stack);
            EndStatementAtLineEnd(state, Over_Stack);
        }
    }
    ~NestingLevel() { --nesting_; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;

private:
    int& nesting_;
};

// One level of an expression. State that must survive a parenthesis, such as waiting operators and
// prefixes, is held in the object, since a nested run overwrites the shared EvalState.
class Evaluation {
public:
    explicit Evaluation(AsmState& state) : state_(state), scanner_(state.syntax.scanner), eval_(state.syntax.eval) {}

    AsmToken Run()
    {
        const NestingLevel level(state_);
        eval_.forwardCount = 0;
        lastForward_ = false;
        // Kept because scanning can change the scanner's field kind; it is put back before each
        // operand and operator.
        fieldKind_ = scanner_.fieldKind;
        // ReadOperand clears noteConstant after the first operand, so a nested run later in the
        // expression leaves the noted symbol alone.
        if (eval_.noteConstant)
            eval_.pendingConstant = nullptr;
        AsmToken value = PlainNumber();
        for (;;) {
            if (!ReadOperand(value))
                return Finish(value); // an omitted operand
            // Steps past the operand's last token, which after a parenthesis is its ')'.
            NextToken(state_);
            scanner_.fieldKind = fieldKind_; // the operators read the operand's field kind
            if (!AfterOperand(value))
                return Finish(value);
        }
    }

private:
    void Fail(int index) { ThrowAsmError(state_, index); }

    // Step 5: operators and '?'; false when the expression ends here.
    bool AfterOperand(AsmToken& value)
    {
        for (;;) {
            const AsmToken& token = state_.token;
            if (token.tokenClass == kTokenOperator) {
                const uint8_t precedence = PrecedenceOf(token.value);
                if (precedence == kAssignmentPrecedence)
                    return false;
                const uint8_t id = OperatorIdOf(token.value);
                // Operators of equal precedence are applied from the left: at the second '-' of "8
                // - 2 - 1" the 6 is computed first, giving 5 and not 7.
                Reduce(value, precedence);
                // An unknown value can be completed when something is added to it or subtracted
                // from it. So '+' allows one on either side, '-' on its left alone, and any other
                // operator on neither side.
                if (id == kOpAdd) {
                    lastForward_ = false;
                } else if (id == kOpSubtract) {
                    lastForward_ = false;
                    afterOperator_ = true;
                } else {
                    if (lastForward_) {
                        RefuseIfLinked();
                        Fail(Need_Value);
                    }
                    afterOperator_ = true;
                }
                if (pending_.size() + 1 >= kStackDepth)
                    RaiseAsmError(state_, Inter_Error);
                // linked_ goes along with the left operand, because reading the next operand
                // resets it.
                pending_.push_back({id, value, linked_});
                return true;
            }
            if (token.tokenClass == kTokenPunctuation && token.value == '?') {
                // 0xFF applies all waiting operators, so everything to the left of '?' is the
                // condition.
                Reduce(value, 0xFF);
                RefuseIfLinked();
                const uint32_t condition = value.value;
                const AsmToken then = Nested();
                const bool thenLinked = linked_;
                if (!(state_.token.tokenClass == kTokenPunctuation && state_.token.value == ':'))
                    Fail(Miss_Colon);
                // Both arms are evaluated, so an error in the one not chosen still counts. The
                // last arm runs to the end of the expression: "1 ? 2 : 3 + 4" is 2, and with 0 in
                // front it is 7.
                const AsmToken otherwise = Nested();
                value = condition ? then : otherwise;
                linked_ = condition ? thenLinked : linked_;
                CheckNestedClass(value);
                continue; // step 5 with the current token
            }
            return false;
        }
    }

    // Applies every pending operator whose precedence number is not greater.
    void Reduce(AsmToken& right, uint8_t precedence)
    {
        while (!pending_.empty() && OperatorOf(pending_.back().id).precedence <= precedence) {
            PendingOperator top = pending_.back();
            pending_.pop_back();
            // Checked before the operator is applied, while both operands are still as they were
            // read.
            if (!LinkCompletes(top.id, top.left, top.linked, right, linked_))
                RefuseLinkValueForm(state_, linkName_);
            ApplyOperator(state_, top.id, top.left, right);
            // ApplyOperator leaves its result in the left operand, which becomes the right one for
            // the next waiting operator.
            right = top.left;
            linked_ = linked_ || top.linked;
        }
    }

    AsmToken Finish(AsmToken value)
    {
        Reduce(value, 0xFF);
        // Handed to the enclosing run, which may have a prefix or an operator in front of the
        // parenthesis.
        eval_.lastForward = lastForward_;
        return value;
    }

    // A nested evaluation: its value, and whether the link supplies a value in it.
    AsmToken Nested()
    {
        // A stack of its own keeps the operators outside the parenthesis from being applied inside
        // it.
        Evaluation nested(state_);
        const AsmToken value = nested.Run();
        linked_ = nested.linked_;
        if (linkName_.empty())
            linkName_ = nested.linkName_;
        return value;
    }

    // Values of a parenthesis or a '?' are limited to these classes; another class is raised as
    // Inter_Error.
    void CheckNestedClass(const AsmToken& value)
    {
        switch (value.tokenClass) {
        case 0: case kKindIoRegister: case kForwardClass: case '*': case '@': case 'D': case 'F':
            return;
        default:
            RaiseAsmError(state_, Inter_Error);
        }
    }

    // True where an unknown value cannot be left for later: behind a prefix or an operator other
    // than '+', or when no field is there to be completed.
    bool ReportsForward() const { return prefixes_.any || afterOperator_ || fieldKind_ == kFieldNone; }
    // The link patches a relocatable module's own addresses ($, "@B", "@F")
    // into operand fields only.
    bool OutsideLinkPatch() const { return state_.link.RelocatableModule() && fieldKind_ < kFirstOperandField; }

    // The value the link supplies met an operator or a sign that the link
    // cannot complete.
    void RefuseIfLinked()
    {
        if (linked_)
            RefuseLinkValueForm(state_, linkName_);
    }
    bool InOperandField() const { return fieldKind_ >= kFirstOperandField; }
    // The operand being read is a value the link supplies, named so.
    void NoteLinked(std::string_view name)
    {
        linked_ = true;
        if (linkName_.empty())
            linkName_ = name;
    }

    void ReportForwardName()
    {
        if (scanner_.currentSymbol)
            return ReportUndefinedName(state_, *scanner_.currentSymbol);
        ReportErrorTextUnwind(state_, "\"" + scanner_.word + "\" is Undefine !!!");
    }

    void CountForward()
    {
        // One value to complete is the limit, so the second unknown name in "a + b" is refused.
        if (eval_.forwardCount >= 1) {
            // Two values to complete, one of them the link's.
            if (!linkName_.empty())
                RefuseLinkValueForm(state_, linkName_);
            Fail(Two_Undef);
        }
        ++eval_.forwardCount;
        lastForward_ = true;
    }

    // Steps 2 to 4: prefixes and one operand; false for an omitted operand.
    bool ReadOperand(AsmToken& operand)
    {
        prefixes_ = Prefixes{};
        for (;;) {
            scanner_.fieldKind = fieldKind_;
            ScanToken(state_);
            const AsmToken& token = state_.token;
            if (token.tokenClass == kTokenOperator) {
                const uint8_t id = OperatorIdOf(token.value);
                // A leading '+' changes nothing and does not count as a prefix, so an unknown name
                // may follow it.
                if (id == kOpAdd)
                    continue;
                if (id != kOpSubtract)
                    Fail(Bad_Value);
                prefixes_.Minus();
                continue;
            }
            if (token.tokenClass == kTokenPunctuation && token.value == '~') {
                prefixes_.Complement();
                continue;
            }
            if (token.tokenClass == kTokenPunctuation && token.value == '!') {
                prefixes_.Not();
                continue;
            }
            break;
        }
        operand = PlainNumber();
        linked_ = false;
        if (!Operand(operand))
            return false;
        // Operand has set linked_ by now. Such a value is not known here, so a prefix cannot be
        // applied to it.
        if (prefixes_.any && InOperandField())
            RefuseIfLinked();
        // Prefixes bind to this operand alone: "-2 * 3" negates the 2 before multiplying. They are
        // cleared only now because Operand still asks for them through ReportsForward.
        operand.value = prefixes_.Apply(operand.value);
        prefixes_ = Prefixes{};
        afterOperator_ = false;
        scanner_.fieldKind = fieldKind_;
        eval_.noteConstant = false;
        return true;
    }

    bool Operand(AsmToken& operand)
    {
        ReadMemberAccess(state_);
        // A copy, because the calls below may scan on and replace the current token.
        const AsmToken token = state_.token;
        const uint8_t cls = token.tokenClass;
        if (cls == kTokenNumber) {
            operand.value = token.value;
            return true;
        }
        if (cls == kTokenPunctuation)
            return Punctuation(operand, token.value);
        if (cls == kTokenUnresolved || cls == kTokenUnresolved + 1) {
            operand.tokenClass = kForwardClass;
            if (eval_.noteConstant && scanner_.currentSymbol && scanner_.currentSymbol->IsUndefined())
                eval_.pendingConstant = scanner_.currentSymbol;
            SymbolForward(token);
            return true;
        }
        if (cls == kKeywordFunction) {
            operand.value = CallExpressionFunction(state_, token.value);
            return true;
        }
        if (cls == kKeywordAnonymous || cls == kKeywordAnonymous2) {
            const std::string_view name = token.value == 1 ? "@F" : "@B";
            // The hook fills in the operand and answers true when its value is not settled yet;
            // without a hook these labels are refused.
            const bool forward = state_.syntax.hooks.anonymousLabel && state_.syntax.hooks.anonymousLabel(state_, operand);
            if (!state_.syntax.hooks.anonymousLabel)
                Fail(Need_Value);
            if (forward) {
                if (OutsideLinkPatch())
                    Fail(Need_Value);
                if (LinkSuppliesAddresses(state_))
                    NoteLinked(name);
                if (ReportsForward()) {
                    RefuseIfLinked();
                    Fail(Need_Value);
                }
                CountForward();
            }
            return true;
        }
        // A bit name has no number to calculate with.
        if (cls == kKindIoBit || cls == kKindRamBit)
            Fail(No_Bit);
        return SymbolOperand(operand, token);
    }

    // Turns the symbol's kind into the smaller set of classes that the operators work with. Kinds
    // not listed cannot take part in an expression.
    bool SymbolOperand(AsmToken& operand, const AsmToken& token)
    {
        operand.value = token.value;
        switch (token.tokenClass) {
        case kKindIoRegister: operand.tokenClass = kKindIoRegister; break;
        case 'B':
            operand.tokenClass = 0;
            if (eval_.noteConstant)
                eval_.pendingConstant = scanner_.currentSymbol;
            break;
        // Keeps the low 16 bits: 0x12345 becomes 0x2345.
        case 'D': operand.tokenClass = 'D'; operand.value = token.value & 0xFFFF; break;
        case 'W': case 'X': case 'Y': case 'Z': case '[': operand.tokenClass = 'D'; break;
        case '*': case '+': case '/': case '0': case '@': operand.tokenClass = '@'; break;
        case '-': case 'F': operand.tokenClass = 'F'; break;
        default: Fail(Need_Value); return true;
        }
        // The value may still change, so the operand is held to the same rules as an unresolved
        // name.
        if (token.flags & kSymbolNotFinal) {
            operand.flags |= kSymbolNotFinal;
            SymbolForward(token);
        }
        return true;
    }

    void SymbolForward(const AsmToken& token)
    {
        // Noted first, so that a refusal further down can name the value.
        if (state_.link.moduleBuild && scanner_.currentSymbol && LinkSuppliesName(state_, token, *scanner_.currentSymbol))
            NoteLinked(scanner_.currentSymbol->Name());
        if (ReportsForward()) {
            if (InOperandField())
                RefuseIfLinked();
            ReportForwardName();
        }
        CountForward();
    }

    bool Punctuation(AsmToken& operand, uint32_t c)
    {
        switch (c) {
        case '$': ProgramCounter(operand); return true;
        case '(': {
            const bool prefixed = prefixes_.any || afterOperator_;
            operand = Nested();
            if (!(state_.token.tokenClass == kTokenPunctuation && state_.token.value == ')'))
                Fail(Miss_SEnd);
            // The inner run saw no prefix and accepted the unknown name, so "-(name)" has to be
            // refused out here.
            if (eval_.lastForward && prefixed) {
                RefuseIfLinked();
                Fail(Undef_Symbol);
            }
            // Passed on so that an operator behind the parenthesis, as in "(name) * 2", is refused
            // like one behind the bare name.
            lastForward_ = eval_.lastForward;
            CheckNestedClass(operand);
            return true;
        }
        case ',':
            // A comma counts as an omitted operand of value 0 at the very start only; "2 + ,"
            // lacks a value.
            if (pending_.empty() && !prefixes_.any) {
                operand = PlainNumber();
                return false;
            }
            Fail(Need_Value);
            return true;
        default:
            Fail(Need_Value);
            return true;
        }
    }

    void ProgramCounter(AsmToken& operand)
    {
        if (scanner_.oldSyntax)
            Fail(Need_Value);
        operand.tokenClass = '@';
        if (!LinkSuppliesAddresses(state_)) {
            // The address is final in this case, so it is used as a number and not counted as
            // unknown.
            operand.value = state_.code.programCounter;
        } else {
            if (OutsideLinkPatch())
                Fail(Need_Value);
            NoteLinked("$");
            if (ReportsForward())
                RefuseLinkValueForm(state_, linkName_);
            operand.value = 0;
            const uint32_t pc = state_.code.programCounter;
            // Added before the journal entry, which refers to it by its index, size() - 1.
            eval_.moduleAddressReferences.push_back({pc, pc, FieldDescriptor(fieldKind_, 0), state_.code.OrdinalAt(pc)});
            OperandFixupJournal& journal = state_.syntax.fixups.operandFixups;
            if (journal.open != kNoOperand)
                journal.fixups.push_back({journal.open, nullptr, eval_.moduleAddressReferences.size() - 1, "$"});
            CountForward();
        }
        const uint8_t segment = state_.code.segmentKind;
        if (segment >= 4 && segment <= 6)
            state_.syntax.fixups.structuredFlag = 1;
    }

    AsmState& state_;
    ScannerState& scanner_;
    EvalState& eval_;
    // Precedence numbers fall towards the top, because Reduce removes those not greater before a
    // push.
    std::vector<PendingOperator> pending_;
    Prefixes prefixes_;
    bool afterOperator_ = false; // P set by a binary operator for the next operand
    bool lastForward_ = false;
    bool linked_ = false;   // the link supplies a value in the operand or value being read
    std::string_view linkName_; // the first value the link supplies met here: a symbol's name or "$"
    uint32_t fieldKind_ = 0;
};

} // namespace

// Scans its first token itself, so a caller that has already read it must push it back. On return
// the token that ended the expression is current.
AsmToken EvalConstExpr(AsmState& state) { return Evaluation(state).Run(); }

} // namespace assembler
