// Which code generator serves a device: chosen by the family of its CPU_TYPE.
#pragma once

#include "generator/family_generator.h"

#include <memory>
#include <string>
#include <string_view>

namespace lubrik {

// TM37, TM380 and TM383 (any case) have generators of their own.
bool IsVoiceFamily(std::string_view cpuType);

// The generator of the compiler's device (CCompiler::CpuType); the TQ40K
// generator for every type but the voice families.
std::unique_ptr<CFamilyGenerator> MakeFamilyGenerator(CCompiler& compiler, const std::string& lumoCode,
                                                      const std::string& deviceName);

} // namespace lubrik
