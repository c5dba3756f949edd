// The files of a fuzz target's process: one temporary folder, removed at
// exit, that holds a copy of the sample program folder and a work folder
// that every input finds as a fresh one would be: holding only the files the
// target keeps there. Targets that read files write the input there and call
// the component's own entry point on the path.
#pragma once

#include "platform/temporary_folder.h"

#include <dirent.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace fuzz {

class Workspace {
public:
    // Made on first use: the program folder points at the copy, and message
    // boxes take their default answer without a word.
    static Workspace& Get();

    const std::filesystem::path& ProgramFolder() const { return program_; }
    const std::filesystem::path& WorkFolder() const { return work_; }

    // Removes from the work folder everything the last input left there
    // but the kept files; then `bytes` as the file `name` in it.
    std::filesystem::path StartInput(std::string_view name, std::string_view bytes);
    // One more file of the same input, in the work folder or below it.
    std::filesystem::path AddFile(const std::filesystem::path& name, std::string_view bytes) const;
    // A file of the program folder copy, replaced.
    std::filesystem::path SetProgramFile(std::string_view name, std::string_view bytes) const;

    // Kept files: the same for every input, so made on the first and made
    // again only when an input changed, replaced or removed them. Each is
    // named by its place in the work folder (no folders).
    std::filesystem::path KeepFile(const std::string& name, std::string_view bytes);
    // A file of the source tree (named from its top) kept beside the input.
    std::filesystem::path KeepSourceTreeFile(const std::filesystem::path& relative);
    // Names that no reader may wait on or read to the end: a FIFO without
    // a writer, a link to /dev/zero.
    void KeepFifo(const std::string& name);
    void KeepLinkToZero(const std::string& name);

    // Converters make outputs in proportion to what they are given: an
    // input that leaves more than `limit` bytes of files in the work folder
    // is a fault, reported and ended like a crash.
    void CheckOutputSize(std::uintmax_t limit) const;
    // The file of the work folder, when there is one, to Said().
    void SayWorkFile(const std::filesystem::path& name) const;

private:
    // What a kept entry was when it was made: a write moves its time on,
    // a replacement changes its inode.
    struct KeptEntry {
        mode_t type = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
    };

    Workspace();
    // Called with the name of each entry of the work folder, through one
    // stream kept open (each opening of a folder costs a 32 KB buffer).
    template <typename Visit> void ForEachWorkEntry(Visit visit) const;
    // Unless `name` stands as it was kept, removes what stands there and
    // calls `make` to make it again.
    template <typename Make> void Keep(const std::string& name, Make make);

    platform::TemporaryFolder root_;
    std::filesystem::path program_;
    std::filesystem::path work_;
    std::unique_ptr<DIR, int (*)(DIR*)> workStream_{nullptr, ::closedir};
    std::map<std::string, KeptEntry, std::less<>> kept_;
};

// `from` copied to `to`, read and written whole: the fuzzer's timer
// interrupts the process many times a second, and an interrupted copy of
// the file system library fails where these reads and writes go on.
void CopyFileBytes(const std::filesystem::path& from, const std::filesystem::path& to);

// What the component says about an input: standard error when
// AMBREL_FUZZ_VERBOSE is set (to see what a kept input does), else nowhere.
std::ostream& Said();

inline std::string_view AsText(const uint8_t* data, size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// For inputs made of two files: the text before the first line that is
// exactly `separator` (its line end kept with the first part) and the text
// after that line. Without such a line, all of it and nothing.
std::pair<std::string_view, std::string_view> SplitAtLine(std::string_view input, std::string_view separator);
// For inputs of two binary files: the bytes before the first `marker` and,
// when there is one, the bytes after it.
std::pair<std::string_view, std::optional<std::string_view>> SplitAtMarker(std::string_view input,
                                                                           std::string_view marker);

} // namespace fuzz
