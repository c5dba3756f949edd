/*
 * Keeps the two folders that fuzz inputs run in and checks what they leave behind. The program
 * folder is filled once, while the work folder is emptied by StartInput, which then writes the
 * input; other files are added after that. Entries made through Keep survive the emptying and are
 * made again only when their type, inode, size or time has changed. Most failures to set up files
 * abort the process, so that they are not taken for an uneventful run.
 */
#include "build_paths.h"
#include "fuzz_workspace.h"

#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/regular_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <optional>

namespace fuzz {

namespace {

// Answers at once with the default for the style, so no message box can hold up a run.
class SilentPresenter : public platform::MessagePresenter {
public:
    platform::MessageAnswer Show(std::string_view, std::string_view, unsigned style) override
    {
        return platform::DefaultAnswer(style);
    }
};

// Plain calls, each tried again when the fuzzer's timer interrupts it.
void WriteBytes(const std::filesystem::path& file, std::string_view bytes)
{
    int fd;
    while ((fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)) < 0) {
        // The folder is missing: make it and try again. An interrupted call just goes round the
        // loop, and any other error ends the process.
        if (errno == ENOENT) {
            std::filesystem::create_directories(file.parent_path());
        } else if (errno != EINTR) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            std::abort();
        }
    }
    for (size_t written = 0; written < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno != EINTR) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            std::abort();
        }
        // A write may take only part of the bytes, and the next one goes on from there. An
        // interrupted write adds nothing.
        written += n > 0 ? size_t(n) : 0;
    }
    ::close(fd);
}

// The source tree's files, read once: every input copies the same ones.
const std::string& SourceTreeFile(const std::filesystem::path& relative)
{
    // Entries are never removed and a map does not move them, so the returned reference stays good
    // while others are added.
    static std::map<std::filesystem::path, std::string> read;
    auto found = read.find(relative);
    if (found == read.end()) {
        std::optional<std::string> bytes = platform::ReadRegularFile(std::filesystem::path(AMBREL_SOURCE_DIR) / relative);
        if (!bytes) {
            std::fprintf(stderr, "cannot read %s of the source tree\n", relative.c_str());
            std::abort();
        }
        found = read.emplace(relative, std::move(*bytes)).first;
    }
    return found->second;
}

} // namespace

// A source that cannot be read gives an empty file, not an error.
void CopyFileBytes(const std::filesystem::path& from, const std::filesystem::path& to)
{
    WriteBytes(to, platform::ReadRegularFile(from).value_or(std::string()));
}

Workspace& Workspace::Get()
{
    static Workspace workspace;
    return workspace;
}

// Both folders are built from root_, so root_ has to be initialised before them.
Workspace::Workspace() : program_(root_ / "program"), work_(root_ / "work")
{
    // The sample devices' files, as the build lays them beside the program.
    std::filesystem::create_directories(program_);
    // Only files directly in the samples folder are copied; its subfolders are passed over.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(AMBREL_SOURCE_DIR) / "samples"))
        if (entry.is_regular_file())
            CopyFileBytes(entry.path(), program_ / entry.path().filename());
    std::filesystem::create_directories(work_);
    // Opened once, after the folder exists, and rewound for every walk, so the work folder itself
    // must not be removed or replaced.
    workStream_.reset(::opendir(work_.c_str()));
    platform::SetProgramFolder(program_);
    platform::SetMessagePresenter(std::make_unique<SilentPresenter>());
}

// The name passed to the visitor belongs to the directory stream and may be overwritten by the
// next read, so a visitor that needs it later must copy it.
template <typename Visit> void Workspace::ForEachWorkEntry(Visit visit) const
{
    ::rewinddir(workStream_.get());
    while (const dirent* entry = ::readdir(workStream_.get())) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            visit(entry->d_name);
    }
}

std::filesystem::path Workspace::StartInput(std::string_view name, std::string_view bytes)
{
    // Unlinking is tried first, as it is one call for a plain file, link or fifo. It fails on a
    // folder, which is then removed with all it holds.
    ForEachWorkEntry([this](const char* entry) {
        if (!kept_.contains(std::string_view(entry)) && ::unlinkat(::dirfd(workStream_.get()), entry, 0) != 0)
            std::filesystem::remove_all(work_ / entry); // a folder
    });
    return AddFile(name, bytes);
}

// Clears nothing, so it belongs after StartInput. The name may include folders, which are made as
// needed.
std::filesystem::path Workspace::AddFile(const std::filesystem::path& name, std::string_view bytes) const
{
    const std::filesystem::path file = work_ / name;
    WriteBytes(file, bytes);
    return file;
}

// StartInput does not touch the program folder, so this file stays for later inputs until it is
// written again.
std::filesystem::path Workspace::SetProgramFile(std::string_view name, std::string_view bytes) const
{
    const std::filesystem::path file = program_ / name;
    WriteBytes(file, bytes);
    return file;
}

template <typename Make> void Workspace::Keep(const std::string& name, Make make)
{
    const std::filesystem::path path = work_ / name;
    struct stat now {};
    // Looks at the entry itself and not at what it points to, so a link is compared as a link.
    const bool stands = ::lstat(path.c_str(), &now) == 0;
    if (auto found = kept_.find(name); stands && found != kept_.end()) {
        const KeptEntry& was = found->second;
        // An input may have written to, replaced or deleted the entry; any difference here leads
        // to making it anew.
        if ((now.st_mode & S_IFMT) == was.type && now.st_ino == was.inode && now.st_size == was.size &&
            now.st_mtim.tv_sec == was.modified.tv_sec && now.st_mtim.tv_nsec == was.modified.tv_nsec)
            return;
    }
    // Also clears away an entry of another type under this name, such as a folder where a fifo
    // belongs.
    if (stands)
        std::filesystem::remove_all(path);
    make(path);
    // Shows whether the entry was really made, since mkfifo's own result is not looked at, and
    // gives the values to record.
    if (::lstat(path.c_str(), &now) != 0) {
        std::fprintf(stderr, "cannot make %s\n", path.c_str());
        std::abort();
    }
    kept_[name] = KeptEntry{now.st_mode & S_IFMT, now.st_ino, now.st_size, now.st_mtim};
}

// The bytes are not compared with those kept: while the entry stands unchanged, a call with the
// same name and other bytes leaves the old content.
std::filesystem::path Workspace::KeepFile(const std::string& name, std::string_view bytes)
{
    Keep(name, [&](const std::filesystem::path& path) {
        WriteBytes(path, bytes);
        // Dated a second back, so that a write in the same clock tick still shows.
        std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::seconds(1));
    });
    return work_ / name;
}

std::filesystem::path Workspace::KeepSourceTreeFile(const std::filesystem::path& relative)
{
    // Only the last part of the path is used, so two files of the same name from different folders
    // would share one entry.
    return KeepFile(relative.filename().string(), SourceTreeFile(relative));
}

void Workspace::KeepFifo(const std::string& name)
{
    Keep(name, [](const std::filesystem::path& path) { ::mkfifo(path.c_str(), 0600); });
}

void Workspace::KeepLinkToZero(const std::string& name)
{
    Keep(name, [](const std::filesystem::path& path) { std::filesystem::create_symlink("/dev/zero", path); });
}

// Counts all regular files in the work folder, the input and the kept ones included, so the limit
// must leave room for them. A total equal to the limit passes.
void Workspace::CheckOutputSize(std::uintmax_t limit) const
{
    std::uintmax_t total = 0;
    ForEachWorkEntry([&](const char* entry) {
        struct stat status {};
        // Links are not followed, so a kept link to a device adds nothing.
        if (::fstatat(::dirfd(workStream_.get()), entry, &status, AT_SYMLINK_NOFOLLOW) != 0)
            return;
        if (S_ISREG(status.st_mode))
            total += std::uintmax_t(status.st_size);
        else if (S_ISDIR(status.st_mode))
            for (const auto& below : std::filesystem::recursive_directory_iterator(work_ / entry))
                if (below.is_regular_file())
                    total += below.file_size();
    });
    if (total > limit) {
        std::fprintf(stderr, "the input left %ju bytes of files, more than %ju\n", total, limit);
        std::abort();
    }
}

void Workspace::SayWorkFile(const std::filesystem::path& name) const
{
    // A file that is absent or cannot be read says nothing.
    if (const std::optional<std::string> bytes = platform::ReadRegularFile(work_ / name))
        Said() << *bytes << '\n';
}

std::ostream& Said()
{
    // A stream without a buffer discards what is written to it. The variable is looked up once, at
    // the first call, and counts as set even when empty.
    static std::ostream nowhere(nullptr);
    static const bool verbose = std::getenv("AMBREL_FUZZ_VERBOSE") != nullptr;
    return verbose ? std::cerr : nowhere;
}

// Finds the first line equal to the separator and drops it with its line end: "a\r\n--\nb" split
// at "--" gives "a\r\n" and "b". Both parts are views into the input and must not outlive it.
std::pair<std::string_view, std::string_view> SplitAtLine(std::string_view input, std::string_view separator)
{
    size_t lineStart = 0;
    while (lineStart < input.size()) {
        size_t lineEnd = input.find('\n', lineStart);
        const size_t next = lineEnd == std::string_view::npos ? input.size() : lineEnd + 1;
        std::string_view line = input.substr(lineStart, next - lineStart);
        // Lines ending in CR LF match too, so a separator must not itself end in either character.
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.remove_suffix(1);
        if (line == separator)
            return {input.substr(0, lineStart), input.substr(next)};
        lineStart = next;
    }
    // With no such line the second part is empty, just as when the separator is the last line.
    return {input, {}};
}

std::pair<std::string_view, std::optional<std::string_view>> SplitAtMarker(std::string_view input,
                                                                           std::string_view marker)
{
    // The marker may stand anywhere, even within a line. Absence gives no second part, whereas a
    // marker at the very end gives an empty one, so callers can tell the two apart.
    const size_t at = input.find(marker);
    if (at == std::string_view::npos)
        return {input, std::nullopt};
    return {input.substr(0, at), input.substr(at + marker.size())};
}

} // namespace fuzz
