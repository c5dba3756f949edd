// Cuts a ROM image (.BIN) into parts of one EPROM's size, named after the
// image with the extensions .bn1 to .bn9 and .bna to .bnz. Its report goes
// to "Error#XO.log" in the log folder, made anew on every run.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vawen {

// {program name, BIN path, size digit "1", "2", "4" or "8" (Mbit)}.
void BinSplitMain(const std::vector<std::string>& arguments, const std::filesystem::path& logFolder);

// The name of part `number` (1..35) of `binPath`.
std::string BinPartName(const std::string& binPath, int number);

} // namespace vawen
