// The ROM image outputs of a build: the .BIN for the programmer and the
// emulator, and the EPROM section with its checksums at the end of the .RPT.
#pragma once

#include "platform/atomic_file.h"
#include "platform/large_pages.h"
#include "platform/regular_file.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace assembler {

struct AsmState;

// An output that could not be written (two blanks after "to", as it always read).
inline constexpr std::string_view kOpenOutputFailedText = "error A0006: failed to  open output file \"%s\".";

// The two-run checksum-verification mode: the first run leaves the last
// eight ROM words zero, the second puts the first run's XOR checksum into
// the last word.
struct ChecksumVerification {
    bool requested = false; // the source holds "@_TestMode_Checksum_@"; reset every assembly
    bool firstRun = true;   // set by the shell before each of the two runs
    uint16_t firstSum = 0;  // the first run's checksums
    uint16_t firstXor = 0;
};

// What the shell may ask of the output step beside the assembly's result.
struct OutputRequest {
    bool checkOnly = false;
    uint32_t buildControl = 0; // bit 1 suppresses the outputs
};

// A code word as the .BIN stores it (low byte first): bits 13..7 in the
// first byte, bits 6..0 in the second; bits 14 and 15 are dropped.
constexpr uint16_t PackRomWord(uint16_t word)
{
    return static_cast<uint16_t>(((word & 0x3F80) >> 7) | ((word & 0x7F) << 8));
}

// A ROM image's words, filled in whole once: from 256 KiB on in large
// pages, one page fault per 2 MiB rather than one per 4 KiB.
using RomWords = std::vector<uint16_t, platform::LargePageAllocator<uint16_t, std::size_t{256} << 10>>;

// The words of the ROM image for the mode: ROM SIZE words of the code image,
// the last eight replaced in checksum-verification mode.
RomWords PrepareRomWords(const AsmState& state);
// The .BIN bytes of prepared words.
platform::LargeFileBytes PackRomImage(std::span<const uint16_t> words);

// The sum of the low 10 bits of every word, and the XOR of the low 10 bits
// of the words from index 0x30 on, each kept to 16 bits.
uint16_t RomWordSum(std::span<const uint16_t> words);
uint16_t RomWordXor(std::span<const uint16_t> words);
uint16_t ByteSum(std::string_view bytes);

// The project or source path with the extension replaced by ".BIN".
std::filesystem::path GetBinFileName(const AsmState& state);

// Writes the outputs of the assembly just finished when it succeeded and
// the request does not suppress them: the .BIN, then the .RPT that the
// build's report (BuildState::report) and the EPROM section make up (with
// no report open, the EPROM section alone). A .BIN that cannot be written
// reports A0006 and ends the step. The module build writes its module file
// instead and never comes here.
void WriteAssemblyOutputs(AsmState& state, const OutputRequest& request = {});

// "Mmm dd hh:mm": the 12 characters after the weekday of the C library's
// time text of the file's last modification; nothing without one.
std::optional<std::string> FileTimeText(const std::filesystem::path& path);
// A file's name (after the last separator of `shownPath`), date and length,
// as the report lines show them. `shownPath` is also what is looked up.
std::string FileInfoLine(std::string_view shownPath);

// Report files are text: "\n" is written as CR LF. False (and the old file
// untouched) when the file could not be written.
bool WriteReportText(const std::filesystem::path& path, std::string_view text);

// The .RPT of a build, replaced once: the report step opens it with its
// first part, the EPROM section completes it when an image is written,
// and only then (or at the end of a build without an image) does it take
// the old report's place. Text as in WriteReportText.
class ReportFile {
public:
    ReportFile();
    ~ReportFile();
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    // Starts a new report at `path` with `text` (dropping one left open);
    // false, and none open, when it cannot be written.
    bool Open(const std::filesystem::path& path, std::string_view text,
              platform::Durability durability = platform::Durability::kSynced);
    bool IsOpen() const { return writer_ != nullptr; }
    const std::filesystem::path& Path() const { return path_; }
    // Adds `text`; false, and none open, when it cannot be written.
    bool Append(std::string_view text);
    // Puts the report in place of the old one; false when it could not
    // (the old one stays). None is open afterwards.
    bool Commit();
    // Drops the report unwritten.
    void Discard();

private:
    std::filesystem::path path_;
    std::unique_ptr<platform::AtomicFileWriter> writer_;
};

} // namespace assembler
