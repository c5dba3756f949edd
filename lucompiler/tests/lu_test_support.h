// Shared helpers of the compiler tests: a scratch folder and a compile of
// a script text with the fixture device settings.
#pragma once

#include "testsupport/test_folders.h"
#include "commands/path_command_encoders.h"
#include "compiler/compile_context.h"
#include "compiler/compiler.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace lubrik::testing {

inline const std::string kFixtures = std::string(testsupport::kTestFixtures) + "/fixtures";
inline const std::string kDeviceSettings = kFixtures + "/VARLO40K.INI";

// The smallest script that compiles; tests add sections after it.
inline const std::string kBaseScript =
    "[DEVICE]\nTQ40K_12\n[KEY]\nDIRECT=4\n[INPUT_STATES]\nIDLE:X X X X\n[PATHS]\nINIT:END\n";
// The same without [KEY], for tests of that section.
inline const std::string kScriptWithoutKey = "[DEVICE]\nTQ40K_12\n[INPUT_STATES]\nIDLE:X X X X\n[PATHS]\nINIT:END\n";

struct ErrorEntry {
    int line;
    std::string text;
    bool operator==(const ErrorEntry&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ErrorEntry& entry)
{
    return out << entry.line << ": " << entry.text;
}

// One row of a table of encoder cases.
struct EncoderCase {
    PathCommandEncoder encoder;
    std::string text;
    std::string code; // empty: not accepted
    std::vector<ErrorEntry> errors;
};

// An encoded command: kind, operand length, operand; without an operand
// the length byte is 0xFF.
inline std::string Code(int kind, const std::string& operand)
{
    return std::string{static_cast<char>(kind), static_cast<char>(operand.size())} + operand;
}
inline std::string Code(int kind)
{
    return std::string{static_cast<char>(kind), '\xFF'};
}

// An encoded command's bytes, written as numbers (zero bytes included).
inline std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int value : values)
        bytes += static_cast<char>(value);
    return bytes;
}

// The compiler's error list.
inline std::vector<ErrorEntry> CompilerErrors(const CCompiler& compiler)
{
    std::vector<ErrorEntry> errors;
    std::string text;
    int line = 0;
    for (int i = 0; compiler.GetError(i, line, text); ++i)
        errors.push_back({line, text});
    return errors;
}

// The codes of each generated path's commands, joined by '|', one text a path.
inline std::vector<std::string> GeneratedPathCodes(CCompiler& compiler)
{
    std::vector<std::string> bodies;
    const CommandList& commands = compiler.GetCommandList();
    for (const CPath& path : compiler.GetGeneratedPathList()) {
        std::string body;
        for (int number = path.first; number <= path.last; ++number)
            body += std::string(commands[number - 1].code) + "|";
        bodies.push_back(body);
    }
    return bodies;
}

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "lubrik-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Files may grow only to a size limit here, so that a write fails on the
// writing thread the way a full disk fails it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGXFSZ, &ignore, &oldAction_); // else the write ends the process
        ::getrlimit(RLIMIT_FSIZE, &oldLimit_);
        rlimit limit = oldLimit_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &oldLimit_);
        ::sigaction(SIGXFSZ, &oldAction_, nullptr);
    }

private:
    struct sigaction oldAction_ {};
    rlimit oldLimit_ {};
};

class CompilerTest : public ::testing::Test {
protected:
    // These tests look at the checks; the generator is left out unless a
    // test puts it back.
    CompilerTest() { compiler.SetGeneratorFactory({}); }

    // Compiles the text; the compiler keeps its lists for inspection.
    int Compile(const std::string& script)
    {
        Context().currentCompiler = &compiler;
        return compiler.Compile(script, scratch / "OUT.ASM", scratch / "OUT.LOG", kDeviceSettings);
    }

    std::vector<ErrorEntry> Errors() const { return CompilerErrors(compiler); }

    std::vector<std::string> ErrorTexts() const
    {
        std::vector<std::string> texts;
        for (const ErrorEntry& entry : Errors())
            texts.push_back(entry.text);
        return texts;
    }

    std::string Log() const { return ReadFile(scratch / "OUT.LOG"); }

    // Runs a command encoder and checks its code (an empty `expected`: not
    // accepted, the code untouched), its answer and the errors it added.
    template <typename Encoder>
    void ExpectEncoded(Encoder encoder, int line, const std::string& text, const std::string& expected,
                       const std::vector<ErrorEntry>& errors)
    {
        size_t before = Errors().size();
        std::string code = "untouched";
        int length = encoder(line, text, code);
        std::vector<ErrorEntry> all = Errors();
        EXPECT_EQ(std::vector<ErrorEntry>(all.begin() + before, all.end()), errors) << text;
        EXPECT_EQ(code, expected.empty() ? "untouched" : expected) << text;
        EXPECT_EQ(length, static_cast<int>(expected.size())) << text;
    }

    ScratchFolder scratch;
    CCompiler compiler;
};

} // namespace lubrik::testing
