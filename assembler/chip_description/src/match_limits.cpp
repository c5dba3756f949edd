#include "match_limits.h"

#include "sym_compilation.h"

#include <algorithm>
#include <string>

namespace assembler::sym {
namespace {

constexpr const char* kNoMatch = ": no statement can match it";

void ReportDepth(SymCompilation& c, std::string_view name, std::uint32_t depth)
{
    c.report.Item(name, "nests " + std::to_string(depth) + " classes, the assembler follows "
                            + std::to_string(kMaxMatchClassDepth) + kNoMatch);
}

void ReportParams(SymCompilation& c, std::string_view name, std::uint32_t params, std::string_view with)
{
    c.report.Item(name, "holds " + std::to_string(params) + " parameters at once" + std::string(with)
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
    operandPasses_ = operandPasses_ || passes;
    const std::uint32_t held = params_ + needs.params;
    peak_ = std::max(peak_, held);
    if (held > kMaxMatchParams && firstOver_.empty() && !passes) {
        firstOver_ = name;
        firstOverParams_ = held;
    }
    depth_ = std::max(depth_, needs.depth);
    ++params_;
}

MatchNeeds PatternNeeds::OfClassBody() const
{
    return {depth_ + 1, std::max<std::uint32_t>(peak_, 1)};
}

void PatternNeeds::ReportClassBody(SymCompilation& c, std::string_view name) const
{
    if (operandPasses_)
        return;
    const MatchNeeds needs = OfClassBody();
    if (needs.depth > kMaxMatchClassDepth)
        ReportDepth(c, name, needs.depth);
    else if (needs.params > kMaxMatchParams)
        ReportParams(c, name, needs.params, "");
}

void PatternNeeds::ReportInstruction(SymCompilation& c) const
{
    if (!firstOver_.empty())
        ReportParams(c, firstOver_, firstOverParams_, " with the operands before it");
}

} // namespace assembler::sym
