// Tests of files and folders. Names go through the user-path resolver, so
// '\' separators and a different case on disk are accepted.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// True when the name is a regular file that can be opened for reading.
bool FileExists(std::string_view path);
// True when the status of either file cannot be read, or the first file is
// not older than the second (so a missing output is always rebuilt).
bool IsOutOfDate(std::string_view first, std::string_view second);
// Creates the path's folder (one level); true when it exists afterwards.
bool CreateFolderOf(std::string_view path);
// Creates the path's folder + subfolder (one level); true when it exists
// afterwards. `created`, when given, receives the folder's path.
bool CreateSubfolder(std::string_view path, std::string_view subfolder,
                     std::string* created = nullptr);

} // namespace shell
