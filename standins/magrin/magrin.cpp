// Stand-in for the outside project wizard: it answers only the
// production-test class identifier; its run succeeds only when magrin.txt
// lies beside the library, whose first line is the project path it hands
// back, and each call appends a line to magrin.log beside it (a test
// convention, README.txt).
#include "common/plugin_call_log.h"
#include "hostif/production_test.h"
#include "hostif/project_wizard.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr char kLogName[] = "magrin.log";
using Calls = standins::LoggedCommonSlots<ProjectWizardObject, kLogName>;

long Initialize(ProjectWizardObject*, const char* folder)
{
    Calls::Log(std::string("Initialize ") + folder);
    return 0;
}

long RunWizard(ProjectWizardObject*)
{
    Calls::Log("RunWizard");
    std::error_code error;
    return std::filesystem::is_regular_file(standins::BesideLibrary("magrin.txt"), error) ? 0 : -1;
}

long GetProjectPath(ProjectWizardObject*, char* path)
{
    Calls::Log("GetProjectPath");
    std::string line;
    std::ifstream answer(standins::BesideLibrary("magrin.txt"), std::ios::binary);
    std::getline(answer, line);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    line.resize(std::min<size_t>(line.size(), PROJECT_WIZARD_PATH_SIZE - 1));
    std::memcpy(path, line.c_str(), line.size() + 1);
    return 0;
}

const ProjectWizardFunctions kFunctions = {Calls::QueryInterface, Calls::AddRef, Calls::Release,
                                           Initialize, RunWizard, GetProjectPath};
ProjectWizardObject object = {&kFunctions};

} // namespace

extern "C" __attribute__((visibility("default"))) int CreateComponentInstance(const ComponentClassId* id, void** out)
{
    if (!id || !out || std::memcmp(id, &kProductionTestClassId, sizeof *id) != 0)
        return 0;
    *out = &object;
    return 1;
}
