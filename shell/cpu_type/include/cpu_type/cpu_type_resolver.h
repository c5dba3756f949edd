// Whether the device a source names belongs to the family: it has a
// "CPU_TYPE" in the device settings file of the program folder. A source
// for another device goes to the additional-compiler component.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace shell {

// The device an assembly source names: the word after CHIP in its first
// statement (comments skipped, without case), or the first word when the
// source begins with another one; empty when it has no word at all.
std::string ScanChipDevice(std::string_view sourceText);

class CpuTypeResolver {
public:
    // 1 when the device named by `source` (.ASM: the CHIP scan; .LU: the
    // first entry of its [Device] section) has a "CPU_TYPE" value, else 0.
    int Resolve(const std::filesystem::path& source);
    // 0 when the family knows the device; else whether the additional
    // compiler took the source (nonzero) or not (0).
    int Run(const std::filesystem::path& source);
    // Loads <program folder>/../intarel/quorbit.so and has it compile
    // `source`: its answer, or 0 after "error A0008: failed to load
    // quorbit.DLL" when it does not load, or when it makes no instance.
    int HandOff(const std::filesystem::path& source);

    const std::string& DeviceName() const { return deviceName_; }

private:
    std::string deviceName_;
};

} // namespace shell
