#include "build_paths.h"
#include "fuzz_workspace.h"

#include "platform/message_box.h"
#include "platform/paths.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>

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

} // namespace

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
            std::filesystem::copy_file(entry.path(), program_ / entry.path().filename());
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
    std::filesystem::copy_file(std::filesystem::path(AMBREL_SOURCE_DIR) / relative, file,
                               std::filesystem::copy_options::overwrite_existing);
    return file;
}

std::filesystem::path Workspace::SetProgramFile(std::string_view name, std::string_view bytes) const
{
    const std::filesystem::path file = program_ / name;
    WriteBytes(file, bytes);
    return file;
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
    std::ifstream in(work_ / name, std::ios::binary);
    if (in)
        Said() << std::string(std::istreambuf_iterator<char>(in), {}) << '\n';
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
