// The run-time class record of a generator class: its name and how to make
// one, so that a driver can create a generator from the record alone.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace lubrik {

class CCompiler;
class CFamilyGenerator;

struct GeneratorClass {
    std::string_view className;
    unsigned schema; // 0xFFFF: the class stores nothing of its own
    // (compiler, code template name, device name)
    std::unique_ptr<CFamilyGenerator> (*createObject)(CCompiler&, const std::string& codeTemplate,
                                                      const std::string& deviceName);
};

} // namespace lubrik
