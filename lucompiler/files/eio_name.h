// The .ASM line that names the event file of an EIO voice.
#pragma once

#include <string>

namespace lubrik {

class TextOutput;

// `name` holds ".EIO" and is cut there.
void EmitEioName(std::string& name, TextOutput& out);

} // namespace lubrik
