// The chip description compiler: a .SYM text (sections FUNC_$, IO_LIST,
// IOBIT_LIST, NAME, SYNTAX) into the tables of a ChipDescription, and the
// .BOL file beside it.
#pragma once

#include "chip_description/chip_description.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace assembler {

// Receives each problem found in a description, as the final message text
// (the caller shows it with the question icon). Compilation goes on after
// every message.
class SymMessageSink {
public:
    virtual ~SymMessageSink() = default;
    virtual void Report(std::string_view text) = 0;
};

// `sourceName` names the text in the notes on patterns past the matcher's
// limits, which go with the statements they refuse, not to the sink.
ChipDescription CompileSymText(std::string_view symText, SymMessageSink& sink, std::string_view sourceName = {});

enum class BolUpdate {
    Written,          // the .SYM was newer (or no .BOL existed)
    UpToDate,         // the .BOL is as new as the .SYM: left as it stands
    FolderReadOnly,   // nothing written; the compiled tables are still good
    WriteFailed,      // see CompiledChip::bolError; the old .BOL is intact
};

struct CompiledChip {
    ChipDescription description;
    std::filesystem::path bolPath;
    BolUpdate bol = BolUpdate::UpToDate;
    std::string bolError;
};

// Compiles the .SYM at symPath in memory and writes the .BOL beside it (same
// base name, extension ".BOL", atomically) when the folder is writable and
// the .SYM is newer. Nothing, and no file touched, when the .SYM can't be read.
std::optional<CompiledChip> CompileSymFile(const std::filesystem::path& symPath, SymMessageSink& sink);

// The .BOL file's bytes for the tables (all numbers little-endian).
std::string SerializeBol(const ChipDescription& description);

} // namespace assembler
