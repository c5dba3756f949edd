#include "build_paths.h"
#include "fuzz_workspace.h"

#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/regular_file.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>

namespace fuzz {

namespace {

class SilentPresenter : public platform::MessagePresenter {
public:
    platform::MessageAnswer Show(std::string_view, std::string_view, unsigned style) override
    {
        return platform::DefaultAnswer(style);
    }
};

void WriteBytes(const std::filesystem::path& file, std::string_view bytes)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

// The source tree's files, read once: every input copies the same ones.
const std::string& SourceTreeFile(const std::filesystem::path& relative)
{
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

void CopyFileBytes(const std::filesystem::path& from, const std::filesystem::path& to)
{
    WriteBytes(to, platform::ReadRegularFile(from).value_or(std::string()));
}

Workspace& Workspace::Get()
{
    static Workspace workspace;
    return workspace;
}

Workspace::Workspace() : program_(root_ / "program"), work_(root_ / "work")
{
    // The sample devices' files, as the build lays them beside the program.
    std::filesystem::create_directories(program_);
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(AMBREL_SOURCE_DIR) / "samples"))
        if (entry.is_regular_file())
            CopyFileBytes(entry.path(), program_ / entry.path().filename());
    std::filesystem::create_directories(work_);
    platform::SetProgramFolder(program_);
    platform::SetMessagePresenter(std::make_unique<SilentPresenter>());
}

std::filesystem::path Workspace::StartInput(std::string_view name, std::string_view bytes)
{
    std::filesystem::remove_all(work_);
    std::filesystem::create_directories(work_);
    return AddFile(name, bytes);
}

std::filesystem::path Workspace::AddFile(const std::filesystem::path& name, std::string_view bytes) const
{
    const std::filesystem::path file = work_ / name;
    WriteBytes(file, bytes);
    return file;
}

std::filesystem::path Workspace::AddSourceTreeFile(const std::filesystem::path& relative) const
{
    const std::filesystem::path file = work_ / relative.filename();
    WriteBytes(file, SourceTreeFile(relative));
    return file;
}

std::filesystem::path Workspace::SetProgramFile(std::string_view name, std::string_view bytes) const
{
    const std::filesystem::path file = program_ / name;
    WriteBytes(file, bytes);
    return file;
}

void Workspace::AddFifo(const std::filesystem::path& name) const
{
    ::mkfifo((work_ / name).c_str(), 0600);
}

void Workspace::AddLinkToZero(const std::filesystem::path& name) const
{
    std::error_code ignored;
    std::filesystem::create_symlink("/dev/zero", work_ / name, ignored);
}

void Workspace::CheckOutputSize(std::uintmax_t limit) const
{
    std::uintmax_t total = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(work_))
        if (entry.is_regular_file())
            total += entry.file_size();
    if (total > limit) {
        std::fprintf(stderr, "the input left %ju bytes of files, more than %ju\n", total, limit);
        std::abort();
    }
}

void Workspace::SayWorkFile(const std::filesystem::path& name) const
{
    if (const std::optional<std::string> bytes = platform::ReadRegularFile(work_ / name))
        Said() << *bytes << '\n';
}

std::ostream& Said()
{
    static std::ostream nowhere(nullptr);
    static const bool verbose = std::getenv("AMBREL_FUZZ_VERBOSE") != nullptr;
    return verbose ? std::cerr : nowhere;
}

std::pair<std::string_view, std::string_view> SplitAtLine(std::string_view input, std::string_view separator)
{
    size_t lineStart = 0;
    while (lineStart < input.size()) {
        size_t lineEnd = input.find('\n', lineStart);
        const size_t next = lineEnd == std::string_view::npos ? input.size() : lineEnd + 1;
        std::string_view line = input.substr(lineStart, next - lineStart);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.remove_suffix(1);
        if (line == separator)
            return {input.substr(0, lineStart), input.substr(next)};
        lineStart = next;
    }
    return {input, {}};
}

} // namespace fuzz
