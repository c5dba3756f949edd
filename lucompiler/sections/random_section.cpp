// [RANDOM]: RANDn=value, the range 0 to value of random generator n.
#include "compiler/compiler.h"
#include "reader/number_parsers.h"

namespace lubrik {

void CCompiler::ParseRandomLine(std::string_view token, int line, LineTokenizer& rest)
{
    // Blanks do not matter: "RAND0 = 5" reads as "RAND0=5".
    std::string text(token);
    while (auto word = rest.Next())
        text += word->text;

    if (text.compare(0, 4, "RAND") != 0) {
        ReportError(line, "error LU0023: Only \"RANDn\" is available in [random] section.");
        return;
    }
    // A single character is read as the digit: "RAND1=7" gives 1, while a bare "RAND" gives -1 and
    // fails the range check below, as a non-digit does.
    int generator = text.size() > 4 ? text[4] - '0' : -1;
    if (generator < 0 || generator > 2) {
        ReportError(line, "error LU0024: RANDn exceeds range (rand0~rand2).");
        return;
    }
    // The name ends after one digit, so "RAND12=3" leaves "2=3", which does not start with '=' and
    // ends as -1 in LU0025.
    std::string_view afterName = std::string_view(text).substr(5);
    int value = !afterName.empty() && afterName[0] == '=' ? ParseNumberLiteral(afterName.substr(1)) : -1;
    if (value < 0 || value > 15) {
        ReportError(line, "error LU0025: Invalid random value " + std::string(afterName) +
                              ": available range (0-15)");
        return;
    }
    // A second line for the same generator overwrites the first without an error.
    randomSettings_[generator] = static_cast<uint8_t>(value);
}

} // namespace lubrik
