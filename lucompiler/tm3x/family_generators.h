// The generators of the three voice families: each the one voice-family
// generator with its family's traits row and run-time class record.
#pragma once

#include "tm3x/tm3x_generator.h"

#include <memory>

namespace lubrik {

template <const Tm3xTraits& Family>
class Tm3xFamilyGenerator final : public Tm3xGenerator {
public:
    Tm3xFamilyGenerator(CCompiler& compiler, const std::string& codeTemplate, const std::string& deviceName)
        : Tm3xGenerator(compiler, Family, codeTemplate, deviceName)
    {
    }

    static std::unique_ptr<CFamilyGenerator> CreateObject(CCompiler& compiler, const std::string& codeTemplate,
                                                          const std::string& deviceName)
    {
        return std::make_unique<Tm3xFamilyGenerator>(compiler, codeTemplate, deviceName);
    }

    static const GeneratorClass& RuntimeClass()
    {
        static const GeneratorClass record{Family.className, 0xFFFF, &CreateObject};
        return record;
    }
    const GeneratorClass& GetRuntimeClass() const override { return RuntimeClass(); }
};

using CTM37 = Tm3xFamilyGenerator<kTm37Traits>;
using CTM380 = Tm3xFamilyGenerator<kTm380Traits>;
using CTM383 = Tm3xFamilyGenerator<kTm383Traits>;

} // namespace lubrik
