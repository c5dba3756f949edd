// The Lu translation the build commands run before they assemble a Lu
// source's .ASM: lubrik's compile as the Lu build runs it, and the Lu
// messages in the Build pane (standard output in a run without windows).
#pragma once

#include "build_commands/build_hosts.h"

#include <functional>
#include <string_view>

namespace shell {

class LuBuildTranslator : public LuTranslator {
public:
    std::optional<int> Translate(const std::filesystem::path& source) override;
    void ShowLuBuildMessages(bool buildOk) override;

    // The Build pane's lines go to `sink` instead of standard output.
    void SetPaneSink(std::function<void(std::string_view)> sink) { sink_ = std::move(sink); }

private:
    std::function<void(std::string_view)> sink_;
};

} // namespace shell
