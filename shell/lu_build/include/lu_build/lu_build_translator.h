// The Lu translation the build commands run before they assemble a Lu
// source's .ASM: lubrik's compile as the Lu build runs it, and the Lu
// messages on standard output in place of the Build pane.
#pragma once

#include "build/build_hosts.h"

namespace shell {

class LuBuildTranslator : public LuTranslator {
public:
    std::optional<int> Translate(const std::filesystem::path& source) override;
    void ShowLuBuildMessages(bool buildOk) override;
};

} // namespace shell
