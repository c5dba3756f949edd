// Splitting text into lines at CR, LF or CR LF: from an open file read in
// chunks (unscrambled on the way for a protected source), or from a block in
// memory. Used by the document, Find in Files and the output panes.
#pragma once

#include "assembler/protected_source.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string_view>

namespace editor {

inline constexpr size_t kLineReadChunk = 65535;

// Gets each line without its break; no empty line follows a final break.
using LineSink = std::function<void(std::string_view line)>;

// Told the bytes read so far after each chunk; false stops the reading.
using ReadProgress = std::function<bool(uint64_t bytesRead)>;

// Reads `file` from where it stands to its end. With a key, each byte is
// unscrambled with its file offset, counted from `position`. False when a
// read fails or `progress` stopped it (lines before were handed on).
bool ReadTextFileLines(std::FILE* file, const assembler::ProtectedKey* key, uint64_t position,
                       const LineSink& sink, const ReadProgress& progress = {});

// The lines of `size` bytes at `block`. Each line end and the byte after the
// last line are overwritten with 0, so every line handed on is also a
// NUL-terminated text; the block therefore needs one spare byte
// (`capacity` > `size`), else nothing is read and the answer is false.
bool ReadTextBlockLines(char* block, size_t size, size_t capacity, const LineSink& sink);

} // namespace editor
