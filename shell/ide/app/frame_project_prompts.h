// The file prompts of Open Project and New Project: a project file, or an
// existing assembly source to make a project of.
#pragma once

#include "build_commands/build_hosts.h"

namespace shell {

class FrameProjectPrompts : public ProjectPrompts {
public:
    std::optional<std::string> AskProjectFile(std::string_view initial) override;
    std::optional<std::string> AskAssemblySource() override;
};

} // namespace shell
