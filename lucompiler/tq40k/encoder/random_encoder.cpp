// RANDn?value:target and RANDn:[target/target/...].
#include "commands/encoded_command.h"
#include "commands/keyword_prefix.h"
#include "commands/name_lookups.h"
#include "commands/target_lists.h"
#include "compiler/compiler.h"
#include "reader/number_parsers.h"
#include "tq40k/tq40k_generator.h"

#include <limits>

namespace lubrik {
namespace {

constexpr size_t kMaxRandomTargets = 16;

} // namespace

int CTQ40K::EncodeRandomCommand(int line, std::string_view text, std::string& code)
{
    // Other RAND texts return 0 without a message and stay open to the later encoders of the
    // chain.
    if (text.size() < 5 || !BeginsWithKeyword(text, "RAND") || (text[4] != '0' && text[4] != '1'))
        return 0;
    const char generator = text[4];
    std::string_view rest = text.substr(5);

    if (!rest.empty() && rest[0] == '?') {
        size_t colon = rest.find(':');
        if (colon == std::string_view::npos)
            return 0;
        // For RAND0?3:NAME the value is 3, and the operand starts with 0@3@ before the target's
        // code.
        std::string_view value = rest.substr(1, colon - 1);
        // A variable skips the range check, as its value is not known while compiling.
        if (!IsVariableName(value)) {
            int number = ParseLuNumber(value, '\0', nullptr, {0, std::numeric_limits<int>::max()});
            if (number < 0)
                return 0;
            // The maximum itself is allowed. The counted report also makes EncodeCommand stop
            // offering the text to other encoders.
            if (number > compiler->RandomSettings()[generator - '0'])
                return ReportCounted(line, "error LU0142: \"" + std::string(value) + "\" exceeds the range.");
        }
        std::string operand{generator, '@'};
        operand.append(value).append("@");
        if (!AppendNameCode(rest.substr(colon + 1), operand))
            return 0;
        return Accept(code, CountedForm(22, operand));
    }

    // The last character must differ from the opening bracket, so rest has at least 3 characters
    // and the length passed on cannot wrap.
    if (rest.size() < 2 || rest[0] != ':' || rest[1] != '[' || rest.back() != ']')
        return 0;
    std::string operand{generator, '@'};
    const std::optional<size_t> count = AppendCountedTargets(rest.substr(2, rest.size() - 3), operand);
    if (!count)
        return 0;
    // The targets are already in the local operand, but code is untouched until Accept, so a
    // rejected list leaves nothing behind.
    if (*count > kMaxRandomTargets)
        return ReportCounted(line, "error LU0095:Maximum 17 paths are available in command \"" + std::string(text) +
                                       "\".");
    return Accept(code, CountedForm(23, operand));
}

} // namespace lubrik
