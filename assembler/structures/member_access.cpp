#include "assembler/member_access.h"

#include "assembler/asm_state.h"
#include "assembler/const_evaluator.h"
#include "assembler/diagnostics.h"
#include "assembler/token_scanner.h"
#include "assembler/type_table.h"

namespace assembler {

namespace {

// A refused access leaves the rest of its line unread: the line goes.
void Refuse(AsmState& state, int index)
{
    ReportError(state, index);
    EndStatementAtLineEnd(state, index);
}

// The accessed item as the walk goes: where it lies, its type and how many
// elements it has; members are searched in `scope`, placed from `instance`.
struct Item {
    uint32_t address = 0;
    uint16_t typeCode = 0;
    uint32_t count = 1;
    const MemberRecord* scope = nullptr;
    const TypeRecord* type = nullptr; // whose bases a search may go through
    uint32_t instance = 0;
};

class Walk {
public:
    explicit Walk(AsmState& state) : state_(state), types_(state.syntax.types) {}

    void Run(const SymbolRecord& variable, const VariableType& type)
    {
        item_.address = variable.value & 0xFFFF;
        item_.typeCode = type.typeCode;
        item_.count = type.arrayLength;
        Index();
        for (bool first = true; !finished_ && !ended_ && Separator(first); first = false)
            Member();
        if (finished_)
            return;
        const uint32_t size = item_.count * types_.DataSizeOf(item_.typeCode);
        Finish(kKindDataLabel, (item_.address & 0xFFFF) | size << 16);
    }

private:
    // "[index]": the element `index` of an array.
    void Index()
    {
        if (state_.input.currentChar != '[')
            return;
        ReadChar(state_);
        const uint32_t index = EvalExpression(state_).value;
        if (!IsPunctuation(state_.token, ']'))
            Refuse(state_, Detrop_Char);
        if (index >= item_.count)
            Refuse(state_, Over_Range);
        item_.address += index * types_.DataSizeOf(item_.typeCode);
        item_.count = 1;
    }

    // '.' before the first member, "::" before later ones.
    bool Separator(bool first)
    {
        const int c = state_.input.currentChar;
        if (first ? c != '.' : c != ':')
            return false;
        if (!first && ReadChar(state_) != ':') {
            InsertCharBeforeCurrent(state_, ':'); // a ':' of the expression, not ours
            return false;
        }
        ReadChar(state_);
        return true;
    }

    void Member()
    {
        if (item_.count != 1)
            Refuse(state_, Array_Need);
        if (!item_.scope) {
            item_.type = types_.OfCode(item_.typeCode);
            if (!item_.type)
                Refuse(state_, Syntax_Error);
            item_.scope = item_.type->FirstMember();
            item_.instance = item_.address;
        }
        if (!ReadWord(state_, kWordPlain))
            Refuse(state_, Syntax_Error);
        const std::string name = state_.syntax.scanner.word;
        const MemberRecord* member = FindStructMember(item_.scope, name, 0);
        uint32_t baseOffset = 0;
        if (!member && item_.type) {
            const MemberPath path = FindStructMemberPath(state_, types_, *item_.type, name, 0);
            member = path.member;
            baseOffset = path.offset;
        }
        if (!member)
            Refuse(state_, Syntax_Error);
        item_.address = item_.instance + baseOffset + member->offset;
        item_.typeCode = member->typeCode;
        item_.count = member->arrayLength;
        Index();
        if (member->kind == kMemberBitField)
            return Finish(kKindRamBit, (item_.address & 0xFFFF) | uint32_t{member->bitPosition} << 16);
        if (member->kind == kMemberNestedGroup) {
            item_.scope = member->GetFirstChild(); // placed from the same instance
            item_.type = nullptr;
            return;
        }
        // A further member is searched in this one's type (a basic type has none).
        item_.scope = nullptr;
        ended_ = member->kind > kMemberStructureArray;
    }

    void Finish(uint8_t tokenClass, uint32_t value)
    {
        finished_ = true;
        AsmToken& token = state_.token;
        token.tokenClass = tokenClass;
        token.value = value;
    }

    AsmState& state_;
    const TypeTable& types_;
    Item item_;
    bool ended_ = false;    // a member whose kind ends the access was read
    bool finished_ = false; // the token holds the item
};

} // namespace

namespace {

// Kept out of line: the matcher asks at every token, and nearly every answer
// is no.
[[gnu::noinline]] bool ReadTypedAccess(AsmState& state, const SymbolRecord& variable)
{
    const std::optional<VariableType> type =
        state.syntax.types.VariableTypeOf(state.syntax.symbols.OffsetOf(&variable));
    if (!type)
        return false;
    Walk(state).Run(variable, *type);
    return true;
}

} // namespace

bool ReadMemberAccess(AsmState& state)
{
    const uint8_t cls = state.token.tokenClass;
    const SymbolRecord* variable = state.syntax.scanner.currentSymbol;
    if ((cls != kKindDataLabel && cls != kKindModuleDataLabel) || !variable)
        return false;
    const int c = state.input.currentChar;
    if (c != '.' && c != '[')
        return false;
    return ReadTypedAccess(state, *variable);
}

} // namespace assembler
