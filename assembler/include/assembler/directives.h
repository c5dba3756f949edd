// The general directives of the keyword tables ALLCPU (id 0) and DIFFCPU
// (id 3), and the services of theirs that other statements use.
#pragma once

#include "assembler/asm_token.h"
#include "assembler/keyword_record.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace assembler {

struct AsmState;
struct ExternName;
struct SymbolRecord;

inline constexpr int kAllCpuTableId = 0;
inline constexpr int kDiffCpuTableId = 3;
inline constexpr std::string_view kUndefinedChipName = "Undef Chip";
inline constexpr std::string_view kChipNameSymbol = "@VRL_CPU_NAME";

KeywordRecord* AllCpuKeywordTable();
KeywordRecord* DiffCpuKeywordTable();
// The data directives' handlers (DW, DC, DS, .SIMULATE) belong to the
// segment layer, which installs them here.
struct DataDirectiveHandlers {
    DirectiveHandler dw = nullptr;
    DirectiveHandler dc = nullptr;
    DirectiveHandler ds = nullptr;
    DirectiveHandler simulate = nullptr;
};
void InstallDataDirectives(const DataDirectiveHandlers& handlers);

// The keyword set-up of every assembly: tables 1, 2, 0 and 3 in this order
// (tables that are not registered are passed over).
void RegisterBaseKeywordTables(AsmState& state);

// A file-name operand that must end the statement; "$:" names a file of the
// program folder. A missing name or further text raises `errorIndex`.
std::filesystem::path GetFileNameOperand(AsmState& state, int errorIndex);
// Assembles a file in place of the statement. A ".SCR" file with a protected
// header is read as a protected source; `quiet` keeps it out of the listing.
void IncludeFile(AsmState& state, const std::filesystem::path& path, bool quiet, bool mustBeProtected);

// One equate operand under a recovery point of its own: class 'B' for an
// expression, 'R' for an immediate, 19 for an instruction name, or the
// class of a register, bit or typed operand.
AsmToken EvaluateEquateOperand(AsmState& state);
// "name EQU value" (assignment false) and "name = value" (true).
void DefineEquate(AsmState& state, SymbolRecord& symbol, bool assignment);

// How EXTERN declared the symbol; none for a name it did not declare.
const ExternName* FindExternName(const AsmState& state, const SymbolRecord& symbol);

// The CHIP statement once the device name is the current token; with
// `bareName` the name stood alone at the head of the source.
void ChipStatement(AsmState& state, std::string_view deviceName);

} // namespace assembler
