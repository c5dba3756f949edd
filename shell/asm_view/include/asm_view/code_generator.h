// The Code Generator command's exchange with the outside generator tollen:
// a shared-memory map that tollen fills with assembly text, the program
// DLL/tollen started without arguments and waited for, and the text it
// left. Messages go through AppMessageBox with the question icon.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class ChildProcess;
}

namespace shell {

inline constexpr std::string_view kCodeGeneratorMapName = "/VRL_MMFSharedData";
inline constexpr std::size_t kCodeGeneratorMapSize = 4096;

inline constexpr std::string_view kMapReadWriteFailed = "error A0002: failed to read/write map file.";
inline constexpr std::string_view kMapCreateFailed = "error A0003: failed to create/rename map file.";
inline constexpr std::string_view kMapInUse = "error A0004: failed to create map file.";

// The generator program in the program folder's DLL folder ("tollen", or
// "tollen.Exe", matched without case); none when it is not there.
std::optional<std::filesystem::path> FindCodeGenerator();

struct CodeGeneratorRun {
    std::filesystem::path program;
    // Waits until the started child has ended; the GUI keeps its events going.
    std::function<void(platform::ChildProcess&)> wait;
    std::string mapName = std::string(kCodeGeneratorMapName);
};

// The text the generator left in the map (at most 4095 bytes, up to its
// first zero byte), or none: it wrote nothing, did not start, or the map
// failed (the message was shown).
std::optional<std::string> RunCodeGenerator(const CodeGeneratorRun& run);

} // namespace shell
