// Reader of the .DBG debug description that the Lu compiler writes beside
// the .ASM: sections of text lines, fields separated by commas.
#pragma once

#include "lu_debug_info/lu_debug_tables.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace debugger {

struct InputStateGroup {
    std::string name;
    std::vector<std::string> states;
};

// The compiled product's settings. A load keeps a value the file doesn't give.
struct LuConfiguration {
    std::array<std::int32_t, 3> randomLimits{};
    std::int32_t debounce = 16;
    std::string irConfig = "Disable";
    std::uint32_t keyScan = 0;   // number of matrix keys
    std::uint32_t keyDirect = 0; // number of direct keys
};

struct LuDebugDescription {
    LuDebugTables tables;
    LuConfiguration configuration;
    std::vector<InputStateGroup> inputStates;
    std::size_t widestName = 10; // longest port or state name, at least 10
};

enum class DbgSection { General, Configure, InputStates, StepIntoEntry, Command, InlineAsmCmd, SpecialCmd };

class DbgFileReader {
public:
    // Lines longer than this are cut; the writer's lines are far shorter.
    static constexpr std::size_t kMaxLineLength = 1023;
    using CpuTypeHandler = std::function<void(std::string_view cpuType)>;

    explicit DbgFileReader(CpuTypeHandler onCpuType = {}) : onCpuType_(std::move(onCpuType)) {}

    // Adds the lines of a .DBG to `into`. Lines before the first header go
    // to the section in force, which carries over from the previous read.
    void Read(std::string_view bytes, LuDebugDescription& into);
    void ReadLine(std::string_view line, LuDebugDescription& into);

    DbgSection Section() const { return section_; }

private:
    void ReadGeneral(std::string_view line);
    void ReadConfigure(std::string_view line, LuConfiguration& configuration);

    CpuTypeHandler onCpuType_;
    DbgSection section_ = DbgSection::Command;
};

} // namespace debugger
