// Runs the built program from a copy of its program folder on sources in a
// temporary folder, as a user's terminal would.
#pragma once

#include "testsupport/test_folders.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace program_run {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

class ProgramRunTest : public ::testing::Test {
protected:
    ProgramRunTest()
    {
        const fs::path built = testsupport::kProgramDir;
        for (const char* name : {"ambrel", "VARLO40K.INI", "DEMO16.SYM", "DEMO16.H", "TQ40K.SYM", "TQ40K.H", "SPHTST.OK"})
            fs::copy_file(built / name, programFolder / name);
        fs::copy(built / "DLL", programFolder / "DLL", fs::copy_options::recursive);
    }

    fs::path Source(const std::string& name, const std::string& text)
    {
        sourceFolder.Write(name, text);
        return sourceFolder / name;
    }

    // The program with `arguments` (shell words), from the current folder
    // `folder` (the source folder when none is given), with the variable
    // assignments `environment` (shell words) added, after the shell command
    // `setup` (a limit). A run that hangs is stopped after a minute and
    // reads as status 124.
    RunResult Run(const std::string& arguments, const fs::path& folder = {}, const std::string& environment = {},
                  const std::string& setup = {})
    {
        const fs::path out = sourceFolder / "stdout.txt";
        const fs::path err = sourceFolder / "stderr.txt";
        const std::string command = "cd '" + (folder.empty() ? sourceFolder.Path() : folder).string() + "' && "
                                    + (setup.empty() ? std::string() : setup + " && ") + environment + " timeout 60 '"
                                    + (programFolder / "ambrel").string() + "' " + arguments + " >'" + out.string()
                                    + "' 2>'" + err.string() + "' </dev/null";
        const int raw = std::system(command.c_str());
        RunResult result;
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = ReadFile(out);
        result.err = ReadFile(err);
        fs::remove(out);
        fs::remove(err);
        return result;
    }

    platform::TemporaryFolder programFolder;
    platform::TemporaryFolder sourceFolder;
};

} // namespace program_run
