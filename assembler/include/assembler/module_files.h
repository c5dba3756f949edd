// Module files: the binary form of one assembled source of a project build
// ("<source folder>/OBJ/<name>.LIB"), its writer and its reader.
#pragma once

#include "assembler/code_record.h"
#include "assembler/link_state.h"
#include "assembler/statements.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assembler {

struct AsmState;

// 9: the play references of tag 23 and the end counters of relocatable
// modules came in; 10: a reference's field descriptor carries the field's
// bit in its word; 11: an optimized module's ORG stretches (tag 20) keep
// their ORG address and its .ALIGN words come in (tag 24), both ahead of
// every section that holds module addresses; tag 13 also holds the PUBLIC
// equates that no variable address holds (kind 'B', the whole value); each
// resource of tag 4 carries the position of its line; tag 11 carries the
// procedures the module declares external too, each record with the
// position of the procedure's first call statement; and tag 25 ends every
// module; 12: tag 25 carries the checksum of the bytes before it, tags 26
// and 27 the order in which the build placed the module's words (ahead of
// the code runs), every name record the ordinal of its definition behind
// the name, and code runs hold only the words the module placed, a run past
// the code table behind the record of the statements that placed its words;
// 13: every reference item ends with the ordinal of the word it patches, in
// the module's order of words (which tells two placements of one statement
// at one address apart).
// A module of an earlier version is built again or refused, never linked
// with references that patch the wrong bits, code the link cannot place, or
// sections lost or repeated.
inline constexpr uint32_t kModuleFormatVersion = 13;
inline constexpr char kProgramFolderMarker = '\x01';
// The link's scope table: a byte of the link's own and one for each module,
// so a project links at most 255 modules.
inline constexpr size_t kScopeTableLimit = 256;
inline constexpr size_t kMaxLinkedModules = kScopeTableLimit - 1;

enum ModuleTag : uint8_t {
    kTagFiles = 0,
    kTagChip = 1,
    kTagFirstModule = 2,
    kTagLaterModule = 3,
    kTagResources = 4,
    kTagSourceFolder = 5,
    kTagCodeRun = 6,
    kTagScopeTable = 7,
    kTagReferencesWithValue = 8,
    kTagReferencesNoValue = 9,
    kTagRamTop = 10,
    kTagProcedures = 11,
    kTagProcedureVariables = 12,
    kTagDataVariables = 13,
    kTagChipIoNames = 14,
    kTagProgramRegisters = 15,
    kTagTypes = 16,
    kTagCarriedFirst = 17,
    kTagCodeRanges = 18,
    kTagRomRanges = 19,
    kTagOrgRanges = 20,
    kTagCarriedSecond = 21,
    kTagSimulationCommands = 22,
    kTagPlayReferences = 23,
    kTagAlignments = 24,
    kTagEnd = 25, // the last section, without a body: a file without it was cut short
    kTagEmissionOrder = 26,
    kTagReplacedWords = 27,
};

// The count word of the end section: the checksum of every byte before the
// end section, which the reader checks before it reads a section, so that a
// section lost, written twice or changed is refused. `before`: the checksum
// of the bytes before these, for a file taken in pieces.
uint32_t ModuleChecksum(std::string_view bytes, uint32_t before = 0);

// The most source files a module lists: its source, every file its build
// may include and the list of a protected source.
inline constexpr uint64_t kMaxModuleSourceFiles = 1 + kMaxIncludedFileOpenings + 1;
// The largest start of a module file that the out-of-date check reads: the
// format and mode, then sections 5, 0, 1 and 2 or 3, each with its header,
// texts of at most 255 characters behind a length byte and two counter blocks.
inline constexpr uint64_t kMaxObjHeaderBytes = 8 + 4 * 12 + (2 + kMaxModuleSourceFiles) * 256 + 2 * 20;
// The code runs of the largest code image: every word of the code table in
// a run of its own with its record and page word, every word past it in a
// run of its own behind the record of its statement.
inline constexpr uint64_t kMaxModuleCodeBytes =
    uint64_t{kCodeTableSize} * (12 + 2 + 8 + 2) + uint64_t{kCodeWordCount - kCodeTableSize} * (12 + 8 + 2);
// The largest module file: its start, its code and room as large again for
// what no table bounds (names, references, the words a module placed over
// its own). The writer refuses a larger module; a larger file is built
// again or refused unread, so no reader asks for more memory than this.
inline constexpr uint64_t kMaxModuleFileBytes = kMaxObjHeaderBytes + 2 * kMaxModuleCodeBytes;

// "<folder>/OBJ/<name>.LIB" for a source path.
std::filesystem::path ModuleFilePath(const std::filesystem::path& sourcePath);

// Stored path forms: relative to `base` when the path lies under it (without
// case), 0x01 and the rest under the program folder, else unchanged. The
// reader turns them back into absolute paths.
std::string StoredPathForm(std::string_view path, const std::filesystem::path& base);
std::string ExpandStoredPath(std::string_view stored, const std::filesystem::path& base);

// The moment a module's assembly begins to read its files, by the clock of
// the file system that will hold its module file at `path` (its folder is
// made when missing). Nothing when no file can be made there.
std::optional<std::filesystem::file_time_type> ModuleReadsBegin(const std::filesystem::path& path);
// Writes the module file of the assembly just finished; `startCounters` are
// the counters as they were when the module's assembly began. The file takes
// `readsBegan` as its time, when given, rather than the time of its writing:
// a file the assembly read that changed meanwhile is then not older than the
// module, and the next build assembles the module again. False after an
// error was reported.
bool WriteObjectFile(AsmState& state, const std::filesystem::path& path, const ModuleCounters& startCounters,
                     std::optional<std::filesystem::file_time_type> readsBegan = std::nullopt);
// Reads one module into the current state. False after an error.
bool ReadObjectFile(AsmState& state, const std::filesystem::path& path);

// The start of a module file, for the out-of-date check of project builds.
struct ObjHeaderView {
    std::filesystem::path sourceFolder;
    std::vector<std::string> sourceFiles; // absolute
    std::string chipName;
    bool firstModule = false;
    std::optional<ModuleCounters> startCounters; // absolute mode, later modules
    ModuleCounters endCounters;
};
// True when the bytes start with this format version and the build's optimization mode.
bool CheckObjHeader(const AsmState& state, std::string_view bytes);
// Why a module file may not be used.
enum class ModuleFileFault {
    kNone,
    kUnreadable,   // missing, or no regular file
    kOtherVersion, // of another version or mode
    kDamaged,      // changed since its build, or larger than any module
};
struct CheckedObjHeader {
    ModuleFileFault fault = ModuleFileFault::kUnreadable;
    ObjHeaderView header; // sections 5, 0, 2/3 (with the counter blocks) and 1
};
// The start of a module file that proves whole by its checksum, read in
// pieces: a file of any size costs at most kMaxObjHeaderBytes of memory,
// and one larger than any module is not read at all.
CheckedObjHeader ReadCheckedObjHeader(const AsmState& state, const std::filesystem::path& path);
// The link's message for a fault, naming `path`: File_Null, "%s : the
// version is different ..." or "%s : the format-struct happen error,
// please all rebuild ...". False.
bool ReportModuleFault(AsmState& state, ModuleFileFault fault, std::string_view path);
// A module file the link may read: of this version and mode and whole,
// unchanged since its build. False after the message.
bool AcceptModuleBytes(AsmState& state, std::string_view bytes, std::string_view path);
bool RefuseDamagedModule(AsmState& state, std::string_view path); // the format message; false
// The counters as they stand now, and set anew.
ModuleCounters CurrentModuleCounters(const AsmState& state);
void LoadModuleCounters(AsmState& state, const ModuleCounters& counters);
// Whether a module begins where the module before it ended: an absolute
// module of a later place holds the counters its assembly began with and
// fits only behind a module that ended at them; any other holds none. The
// out-of-date check and the link both judge by it.
bool BeginsWhereModuleBeforeEnded(const std::optional<ModuleCounters>& start, const ModuleCounters& endBefore);

// Two definitions of one name met while linking: index 224 (A0235, the
// kinds differ) or 225 (A0236, both define it), `what` naming the kind of
// symbol; then "see declaration" at both definitions (packed positions).
void ReportRedefinition(AsmState& state, int index, std::string_view what, std::string_view name,
                        uint32_t firstDefinition, uint32_t secondDefinition);
// Two forms of one procedure met while linking (declarations, or a
// declaration and the definition): the later must repeat the parameters of
// the first. A0214 (another count), A0217 (another mode or type) or A0218
// (another default) at the later, then "see declaration" at the first.
void CompareProcedureParameters(AsmState& state, const ProcedureDeclaration& first, const ProcedureDeclaration& later);

} // namespace assembler
