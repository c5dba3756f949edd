// The listing: source lines as read (after substitutions) are kept as the
// temporary .LS0 lines, one per listing record, and merged with the records
// into the .LST at the end of the build.
#pragma once

#include "assembler/code_record.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace assembler {

struct AsmState;

void OpenListing(AsmState& state);
// The listing record the next code word gets, or kListingOffIndex while the
// listing is off.
uint32_t CurrentListingIndex(const AsmState& state);
// Captures the oldest finished line that is not captured yet.
void CaptureListingLine(AsmState& state);
// Captures every finished line and the partial one (at a frame change).
void CaptureAllListingLines(AsmState& state);
// Writes "<base>.LST" when the build produced its outputs; the listing is over either way.
void FinishListing(AsmState& state, const std::filesystem::path& outputBase, bool producedOutputs);

// One .LST line per record: the prefix of its kind, the matching .LS0 line
// and CR LF. Stops at the first .LS0 line that is missing.
std::string WriteListingLines(const ListingRecord* records, uint32_t count, std::string_view temporaryLines);

} // namespace assembler
