/*
 * Fills the limits of a chip model from the name of its code template. The fixed values are
 * written first, then the matching table row overrides some of them and the port masks are derived
 * from it.
 */
#include "compiler/model_settings.h"

#include "platform/no_case.h"

namespace lubrik {
namespace {

struct ModelGroup {
    const char* lumoCode;
    int maxScanKeys;
    int ioPinCount;
    int portMask;
    bool infraredTakesVariables;
};

// In the order in which the names are compared.
constexpr ModelGroup kGroups[] = {
    {"TQ40KLU.ASM", 16, 12, 0x0E, true},
    {"TQ40KLUA.ASM", 16, 12, 0x0E, true},
    {"TQ40KLU_12_DA.ASM", 16, 12, 0x0E, true},
    {"TQ40KLU_8.ASM", 32, 8, 0x0C, true},
    {"TQ40KLUA_8.ASM", 32, 8, 0x0C, true},
    {"TQ40KLU_16.ASM", 64, 16, 0x4E, false},
    {"TQ40KLU_16A.ASM", 64, 16, 0x4E, false},
    {"TQ40KLU_16A_NP.ASM", 64, 16, 0x4E, false},
    {"TQ40KLU_16A_DA.ASM", 64, 16, 0x4E, false},
    {"TQ40KLU_24A.ASM", 64, 24, 0x7E, false},
};

} // namespace

void ApplyFixedModelSettings(ModelSettings& model)
{
    model.randomCount = 2;
    model.fvPortMask = 0x08;
    model.pageBase = 3;
    model.keyPageTable = 0x44772222;
    model.maxInputStates = 256;
    model.maxScanKeys = 32;
    model.channelCount = 1;
    model.variableCount = 16;
    model.fvSupport = 1;
}

bool ApplyModelSettings(std::string_view lumoCode, int irMode, ModelSettings& model)
{
    // Runs before the search, so an unknown template still gets the fixed values; its pin count
    // and port masks stay as the caller left them.
    ApplyFixedModelSettings(model);
    for (const ModelGroup& group : kGroups) {
        if (!platform::EqualsNoCase(lumoCode, group.lumoCode))
            continue;
        model.maxScanKeys = group.maxScanKeys;
        model.ioPinCount = group.ioPinCount;
        model.portMask = group.portMask;
        // With irMode 1, TQ40KLU_8.ASM gets 12 variables, while TQ40KLU_16.ASM keeps 16.
        model.variableCount = group.infraredTakesVariables && irMode != 0 ? 12 : 16;
        model.outputPortMask = model.portMask & ~0x01;
        // Clears bits 4 and 5: a port mask of 0x7E gives 0x4E, and 0x0E is unchanged.
        model.testPortMask = model.portMask & ~0x30;
        model.maxDirectKeys = model.ioPinCount;
        return true;
    }
    return false;
}

} // namespace lubrik
