// The project wizard that a new CQuasmDocWizard runs: the outside wizard
// component (LuWizard/magrin of the program folder) creates a project and
// hands back its path. Nothing in the program runs it.
#pragma once

#include <filesystem>
#include <string>

namespace dormant {

// The wizard's module in the program folder, and the folder of its files
// that it is started with.
inline constexpr const char* kWizardFolder = "LuWizard";
inline constexpr const char* kWizardModule = "magrin.so";

// The path of the project the wizard created; empty when its module could
// not be loaded or made no object (said in a "CreateInstance" box), when a
// step answered negatively, or when it created nothing. The module is looked
// for in LuWizard of the program folder, then in the program folder itself.
std::string RunProjectWizard(const std::filesystem::path& programFolder);

} // namespace dormant
