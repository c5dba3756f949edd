// The start-up check that the library files of the program folder carry the
// dates that the device settings file's [DATE] section expects.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace shell {

// The problem found, as the text shown to the user before the support
// suffix; nothing when every entry matches (an empty section passes).
std::optional<std::string> FindLibraryDateProblem(const std::filesystem::path& programFolder);

// FindLibraryDateProblem, with a problem shown through ShowSupportMessage.
bool CheckLibraryDates(const std::filesystem::path& programFolder);

// "MM/DD" of a file time moved forward by eight hours and taken in local
// time, as the product's dates are written.
std::string LibraryDateText(std::filesystem::file_time_type time);

} // namespace shell
