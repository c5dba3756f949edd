// The report step of a successful assembly: merges the speech-test image and
// the converted resources behind the program, completes the ROM image and
// writes the build report (.RPT) and FILE_FORMAT_ERROR.log.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace assembler {

struct AsmState;

// Called when a resource of the PROGRAM list got its start address, so the
// symbol layer can define its symbol (which resolves the play operands).
using ResourceDefined = std::function<void(AsmState&, size_t index, uint32_t address)>;

inline constexpr std::string_view kSpeechTestImage = "SPHTST.OK";
inline constexpr std::string_view kWaveWarningLog = "WAVE_WARNING.LOG";
inline constexpr std::string_view kSegmentErrorLog = "FILE_FORMAT_ERROR.log";
inline constexpr uint16_t kPaddingWord = 0x00C0;

// Runs the report step for the source (state.host.audio converts); the
// .RPT it opens is completed with the ROM image's EPROM section
// (WriteAssemblyOutputs) or finished alone (FinishBuildReport).
void WriteBuildReport(AsmState& state, const std::filesystem::path& sourcePath,
                      const ResourceDefined& resourceDefined = {});
// Writes the .RPT the report step opened, where no image completed it (a
// failed build, one without outputs, a module); A0006 when it cannot.
void FinishBuildReport(AsmState& state);

// One merge: reads the file's whole words into the ROM image at the top
// (the larger of the program top and the ROM top) rounded up to
// `alignment`, pads the gap with 0x00C0 and moves the ROM top past it.
// Appends the range line to `report`. Nothing when the file can't be read.
std::optional<uint32_t> MergeResourceFile(AsmState& state, const std::filesystem::path& path,
                                          uint32_t alignment, std::string& report);

// Checks that every block of 16 words below `top` has one segment field
// (bits 10-13); writes FILE_FORMAT_ERROR.log into `folder` when one differs
// and deletes it otherwise. True when all blocks are good.
bool CheckSegmentBlocks(AsmState& state, const std::filesystem::path& folder, uint32_t top);

// Pads the top up to a multiple of 32 with 0x00C0 and fills every empty
// word from there to ROM SIZE with the blank pattern.
void CompleteRomImage(AsmState& state);

// Voice and data sections by the resource's extension (from the file
// name's first full stop); the built-in temporary voice files count as none.
enum class SectionKind { None, Voice, Data };
SectionKind ResourceSectionKind(std::string_view name);

} // namespace assembler
