// Where "Add audio files" puts the chosen audio files in a Lu script: after
// its [files] header, else before its last [Key] section.
#pragma once

#include <string>
#include <string_view>

namespace shell {

struct FilesSectionLine {
    int line = 0;       // 1-based line to insert before; 0 when there is no place
    bool found = false; // the script has a [files] header
};

// Reads the script's lines whole (lines end at a line feed). Empty lines and
// comment lines (";") are skipped, a ";" ends the useful part of a line and
// leading blanks and tabs do not count. The answer is the line after the
// first "[files]" header, else the last "[Key]" line, else 0.
FilesSectionLine FindFilesSectionLine(std::string_view script);

// The text to insert for the chosen entries (joined by carriage returns):
// the entries alone under an existing header, else a header of their own.
std::string AudioFilesInsertion(const FilesSectionLine& place, std::string_view entries);

inline constexpr const char* kNoFilesSectionMessage =
    "Dose not find [files] section, audio files will add to the beginning of Lu file!";

} // namespace shell
