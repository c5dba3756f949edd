/*
 * Picks the code generator by CPU_TYPE. One lookup in a constant table answers both whether a type
 * is a voice family and which class to create, so the two answers cannot disagree. A type without
 * a row goes to the TQ40K generator.
 */
#include "compiler/generator_choice.h"

#include "compiler/compiler.h"
#include "platform/no_case.h"
#include "tm3x/family_generators.h"
#include "tq40k/tq40k_generator.h"

namespace lubrik {
namespace {

struct VoiceFamily {
    std::string_view cpuType;
    const GeneratorClass& (*generatorClass)();
};

constexpr VoiceFamily kVoiceFamilies[] = {
    {"TM37", &CTM37::RuntimeClass},
    {"TM380", &CTM380::RuntimeClass},
    {"TM383", &CTM383::RuntimeClass},
};

const GeneratorClass* VoiceFamilyClass(std::string_view cpuType)
{
    for (const VoiceFamily& family : kVoiceFamilies)
        if (platform::EqualsNoCase(cpuType, family.cpuType))
            return &family.generatorClass();
    return nullptr;
}

} // namespace

bool IsVoiceFamily(std::string_view cpuType)
{
    return VoiceFamilyClass(cpuType) != nullptr;
}

std::unique_ptr<CFamilyGenerator> MakeFamilyGenerator(CCompiler& compiler, const std::string& lumoCode,
                                                      const std::string& deviceName)
{
    // The compiler's CPU_TYPE is set while the [DEVICE] line is parsed, so that must come first;
    // an empty type matches no row.
    if (const GeneratorClass* family = VoiceFamilyClass(compiler.CpuType()))
        return family->createObject(compiler, lumoCode, deviceName);
    return std::make_unique<CTQ40K>(compiler, lumoCode, deviceName);
}

} // namespace lubrik
