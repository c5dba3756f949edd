// The work whose profile lays out the optimised Lu compiler: the library built
// with counters translates, through the entry the program calls, generated
// scripts of every family's sample device and the bundled sample scripts.
//   lu_profile_run WORK_FOLDER PROGRAM_FOLDER SAMPLE_FOLDER
// The samples are copied into the work folder, so that their outputs are
// written there. A script that fails is named, but the run still succeeds:
// the tests, not the build, say what broke, and the profile of the rest stands.
#include "module/compile_entry.h"
#include "platform/paths.h"
#include "platform/regular_file.h"
#include "profile/lu_script_generator.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace workload = lubrik::workload;

// Large enough that the per-command work outweighs the start of a compile.
constexpr int kGeneratedLines = 30000;

bool Translate(const fs::path& script, const fs::path& deviceSettings)
{
    const std::optional<std::string> text = platform::ReadRegularFile(script);
    if (!text)
        return false;
    fs::path asmFile = script;
    fs::path logFile = script;
    asmFile.replace_extension(".ASM");
    logFile.replace_extension(".LOG");
    return lubrik::CompileLuSource(text->c_str(), script.c_str(), asmFile.c_str(), logFile.c_str(),
                                   deviceSettings.c_str())
           == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: lu_profile_run WORK_FOLDER PROGRAM_FOLDER SAMPLE_FOLDER\n");
        return 2;
    }
    const fs::path work = fs::absolute(argv[1]);
    const fs::path programFolder = fs::absolute(argv[2]);
    platform::SetProgramFolder(programFolder);

    std::error_code error;
    fs::create_directories(work, error);
    std::vector<fs::path> scripts;
    for (const fs::directory_entry& entry : fs::directory_iterator(argv[3], error)) {
        const fs::path copy = work / entry.path().filename();
        if (!entry.is_regular_file() || !fs::copy_file(entry.path(), copy, fs::copy_options::overwrite_existing, error))
            continue;
        if (copy.extension() == ".lu")
            scripts.push_back(copy);
    }
    for (workload::LuFamily family :
         {workload::LuFamily::TQ40K, workload::LuFamily::TM37, workload::LuFamily::TM380, workload::LuFamily::TM383}) {
        scripts.push_back(work / ("generated_" + std::string(workload::FamilyName(family)) + ".lu"));
        std::ofstream out(scripts.back(), std::ios::binary);
        workload::WriteLuScript(family, kGeneratedLines, out);
        if (!out.flush()) {
            std::fprintf(stderr, "lu_profile_run: cannot write %s\n", scripts.back().c_str());
            return 1;
        }
    }

    for (const fs::path& script : scripts)
        if (!Translate(script, programFolder / "VARLO40K.INI"))
            std::fprintf(stderr, "lu_profile_run: %s did not translate cleanly\n", script.c_str());
    return 0;
}
