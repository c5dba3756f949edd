/*
 * Turns IRIN[#code]:name lines into a flag and a path name per code in the shared compile context,
 * then works from those two arrays. ResetIrStates comes before the first line, because a flag that
 * is still set makes a code count as a repeat. CheckIrStates compares the names with the
 * compiler's path list, so the paths must be read by then. EmitIrReceiveTable prints one label for
 * each of the 256 codes.
 */
#include "sections/ir_states_section.h"

#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "output/text_output.h"
#include "platform/no_case.h"
#include "reader/number_parsers.h"

#include <string>

namespace lubrik {
namespace {

constexpr std::string_view kPrefix = "IRIN[#";
// Must equal the numbers that IRSET= stores for RECEIVE and BIDIRECTION in MakeConfigureTable.
constexpr int kReceive = 2;
constexpr int kBidirection = 3;

void ReportHere(std::string text)
{
    Context().errorMessage = std::move(text);
    ReportCompileErrorHere();
}

char HexDigit(int value)
{
    return "0123456789ABCDEF"[value & 0xF];
}

} // namespace

void ResetIrStates()
{
    // Old names stay in irPathNames; the code here reads a name only when its flag is set.
    Context().irCodeDefined.reset();
}

void ParseIrStateLine(std::string_view token)
{
    if (token.substr(0, kPrefix.size()) != kPrefix) {
        ReportHere(std::string(token) + " is not a valid value in IR_STATES session.");
        return;
    }
    std::string_view rest = token.substr(kPrefix.size());
    // The range keeps code a valid index into the 256 flags; a negative answer means a bad number.
    int code = ParseLuNumber(rest, ']', "IRIN[#xx]", {0, 255});
    if (code < 0) {
        ReportCompileErrorHere();
        return;
    }
    CompileContext& context = Context();
    if (context.irCodeDefined[code]) {
        std::string hex;
        // The upper digit is left out when zero: 5 prints as 5h, 26 as 1Ah.
        if (code >= 16)
            hex += HexDigit(code >> 4);
        hex += HexDigit(code);
        ReportHere("IRIN[#" + hex + "h] be re-defined.");
        return;
    }
    std::string_view afterCode = rest.substr(rest.find(']') + 1);
    if (afterCode.size() < 2 || afterCode[0] != ':') {
        ReportHere("need format : IRIN[#xx]:path_name.");
        return;
    }
    // Set only after the format check, so a malformed line leaves its code free for a later one.
    context.irCodeDefined[code] = true;
    context.irPathNames[code] = std::string(afterCode.substr(1));
}

void CheckIrStates()
{
    CompileContext& context = Context();
    if (!context.currentCompiler)
        return;
    CCompiler& compiler = *context.currentCompiler;
    for (int code = 0; code < 256; ++code) {
        if (!context.irCodeDefined[code])
            continue;
        bool found = false;
        for (const CPath& path : compiler.GetPathList())
            found = found || platform::EqualsNoCase(path.name, context.irPathNames[code]);
        if (!found)
            ReportCompileError(0, "[IR_States] : IRin[#xx]:" + context.irPathNames[code] +
                                      " not be defined at [PATHS] !!");
    }
}

void EmitIrReceiveTable(TextOutput& output)
{
    const CompileContext& context = Context();
    if (context.irMode != kReceive && context.irMode != kBidirection)
        return;
    for (int code = 0; code < 256; ++code) {
        // Code 26 (0x1A) gives @@RECEIVE_H1LA.
        std::string label = std::string("@@RECEIVE_H") + HexDigit(code >> 4) + "L" + HexDigit(code);
        if (context.irCodeDefined[code])
            output << label << ":\n" << "JMP\t@@_" << context.irPathNames[code] << "\n";
        else
            output << label << "\tEQU\t@IR_RECEIVE_OK\n";
    }
}

} // namespace lubrik
