// The chip model's limits, derived from the name of its Lu code template.
#pragma once

#include "compiler/compile_context.h"

#include <string_view>

namespace lubrik {

// The values every model starts from.
void ApplyFixedModelSettings(ModelSettings& model);

// Sets the fixed values and those of the template's group (name compared
// without regard to case); false when the name is no known template.
// `irMode` is the [CONFIGURE] IRSET value: infrared takes four variables
// from the small models.
bool ApplyModelSettings(std::string_view lumoCode, int irMode, ModelSettings& model);

} // namespace lubrik
