#include "dormant/project_wizard.h"

#include "component_module/component_module.h"
#include "hostif/production_test.h"
#include "hostif/project_wizard.h"
#include "platform/paths.h"

namespace dormant {

// The wizard names its files relative to its own folder: it is given that
// folder whole, so that the program's current folder never changes.
std::string RunProjectWizard(const std::filesystem::path& programFolder)
{
    const std::filesystem::path wizardFolder = programFolder / kWizardFolder;
    hostif::ComponentModule wizard;
    const std::string module = platform::ResolveUserPath(kWizardModule, wizardFolder).string();
    if (wizard.Load(module, kProductionTestClassId, programFolder) != 0)
        return {};
    ProjectWizardObject* object = wizard.As<ProjectWizardObject>();
    const ProjectWizardFunctions& call = *object->functions;
    const std::string files = (wizardFolder / "Wizard").string();
    char path[PROJECT_WIZARD_PATH_SIZE] = {};
    if (call.Initialize(object, files.c_str()) < 0 || call.RunWizard(object) < 0 || call.GetProjectPath(object, path) < 0)
        return {};
    path[sizeof path - 1] = '\0';
    // A relative path is the wizard's, in its own folder.
    return path[0] == '\0' ? std::string() : platform::ResolveUserPath(path, wizardFolder).string();
}

} // namespace dormant
