/*
 * Adds up what the matcher must hold for a pattern and words the note for the first limit that is
 * passed. AddOperand is called for each operand in order; then a class body goes through
 * NoteClassBody and OfClassBody, while an instruction goes through NoteInstruction. A class's note
 * travels in its MatchNeeds, so patterns that use the class repeat the same note.
 */
#include "match_limits.h"

#include "sym_compilation.h"

#include <algorithm>
#include <string>

namespace assembler::sym {
namespace {

constexpr const char* kNoMatch = ": no statement can match it";

std::int32_t AddNote(SymCompilation& c, std::string_view name, const std::string& word)
{
    c.limitNotes.push_back({c.report.TextLine(), "'" + std::string(name) + "' " + word});
    return static_cast<std::int32_t>(c.limitNotes.size() - 1);
}

std::int32_t NoteDepth(SymCompilation& c, std::string_view name, std::uint32_t depth)
{
    return AddNote(c, name, "nests " + std::to_string(depth) + " classes, the assembler follows "
                                + std::to_string(kMaxMatchClassDepth) + kNoMatch);
}

std::int32_t NoteParams(SymCompilation& c, std::string_view name, std::uint32_t params, std::string_view with)
{
    return AddNote(c, name, "holds " + std::to_string(params) + " parameters at once" + std::string(with)
                                + ", the assembler keeps " + std::to_string(kMaxMatchParams) + kNoMatch);
}

} // namespace

bool PassesMatchLimits(const MatchNeeds& needs)
{
    return needs.depth > kMaxMatchClassDepth || needs.params > kMaxMatchParams;
}

void PatternNeeds::AddOperand(const OperandClass& operandClass, std::string_view name)
{
    const MatchNeeds& needs = operandClass.needs;
    const bool passes = PassesMatchLimits(needs);
    if (note_ < 0 && passes)
        note_ = needs.limitNote;
    // The operand's own peak comes on top of the values already held: a class that needs 3, after
    // two operands, makes 5.
    const std::uint32_t held = params_ + needs.params;
    peak_ = std::max(peak_, held);
    // Only an operand that is within the limits by itself is remembered here; one that passes them
    // already brings its own note.
    if (held > kMaxMatchParams && firstOver_.empty() && !passes) {
        firstOver_ = name;
        firstOverParams_ = held;
    }
    depth_ = std::max(depth_, needs.depth);
    // Once an operand is matched, only its one value stays held, however many its class needed
    // inside.
    ++params_;
}

MatchNeeds PatternNeeds::OfClassBody() const
{
    // The class adds one level around its deepest operand, and even a body without operands holds
    // one parameter, its value.
    return {depth_ + 1, std::max<std::uint32_t>(peak_, 1), note_};
}

void PatternNeeds::NoteClassBody(SymCompilation& c, std::string_view name)
{
    if (note_ >= 0)
        return;
    const MatchNeeds needs = OfClassBody();
    // Depth is tested first, so a class past both limits gets the depth note only.
    if (needs.depth > kMaxMatchClassDepth)
        note_ = NoteDepth(c, name, needs.depth);
    else if (needs.params > kMaxMatchParams)
        note_ = NoteParams(c, name, needs.params, "");
}

std::int32_t PatternNeeds::NoteInstruction(SymCompilation& c) const
{
    if (note_ >= 0)
        return note_;
    if (!firstOver_.empty())
        return NoteParams(c, firstOver_, firstOverParams_, " with the operands before it");
    return -1;
}

} // namespace assembler::sym
