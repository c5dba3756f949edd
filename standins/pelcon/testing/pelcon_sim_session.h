// A test's hold on the pelcon stand-in of the program folder: a
// configuration of its own (PELCON_SIM_CONFIG), device locks in a folder of
// its own (XDG_RUNTIME_DIR, so tests running at once never share a lock),
// the stand-in's control and the devices' transcripts.
#pragma once

#include "testsupport/test_folders.h"
#include "hostif/pelcon.h"
#include "platform/shared_library.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace testing_pelcon {

inline std::filesystem::path PelconPath()
{
    return std::filesystem::path(testsupport::kProgramDir) / "DLL" / "pelcon.so";
}

// A transcript line: 'W' or 'R', the transfer's length and its first bytes
// (the rest are zeros).
inline std::string Line(char kind, size_t length, const std::vector<uint8_t>& bytes)
{
    std::string line = std::string(1, kind) + " " + std::to_string(length) + ":";
    char byte[4];
    for (size_t i = 0; i < length; ++i) {
        std::snprintf(byte, sizeof byte, " %02X", i < bytes.size() ? bytes[i] : 0);
        line += byte;
    }
    return line;
}

class PelconSimSession {
public:
    // `config` is the INI text; transcripts named in it are below Folder().
    explicit PelconSimSession(const std::string& config = {})
    {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        savedRuntime_ = runtime ? runtime : "";
        hadRuntime_ = runtime != nullptr;
        ::setenv("XDG_RUNTIME_DIR", folder_.Path().c_str(), 1);
        ::setenv("PELCON_SIM_CONFIG", folder_.Write("pelcon.ini", config).c_str(), 1);
        std::string reason;
        pelcon_ = platform::SharedLibrary::Open(PelconPath(), &reason);
        EXPECT_NE(pelcon_, nullptr) << reason;
        EXPECT_TRUE(Control("reset"));
    }
    ~PelconSimSession()
    {
        ::unsetenv("PELCON_SIM_CONFIG");
        Control("reset");
        if (hadRuntime_)
            ::setenv("XDG_RUNTIME_DIR", savedRuntime_.c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }
    PelconSimSession(const PelconSimSession&) = delete;
    PelconSimSession& operator=(const PelconSimSession&) = delete;

    bool Control(const char* command)
    {
        auto control = pelcon_ ? pelcon_->Get<PelconSimControlFunction>(PELCON_SIM_CONTROL) : nullptr;
        return control && control(command);
    }
    // The lines of a transcript below the folder.
    std::vector<std::string> Transcript(const std::string& name = "ice0.log") const
    {
        std::istringstream in(folder_.Read(name));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    const std::filesystem::path& Folder() const { return folder_.Path(); }

private:
    platform::TemporaryFolder folder_;
    std::unique_ptr<platform::SharedLibrary> pelcon_;
    std::string savedRuntime_;
    bool hadRuntime_ = false;
};

} // namespace testing_pelcon
