// The chip's code template, or the file that [CORE] names, copied into the .ASM.
#pragma once

namespace lubrik {

class TextOutput;

// 1 when the core source was copied, 0 after an error.
int InsertCoreSource(TextOutput& out);

} // namespace lubrik
