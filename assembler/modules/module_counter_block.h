// The block of five counters that follows section 2 or 3 of a module file.
#pragma once

#include "module_bytes.h"

#include "assembler/module_files.h"

namespace assembler {

bool ReadCounterBlock(module_bytes::Reader& in, ModuleCounters& counters);

} // namespace assembler
