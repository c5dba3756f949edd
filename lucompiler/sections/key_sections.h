// The keyword tables of [KEY] and [CONFIGURE], bound to the compile context.
#pragma once

#include "compiler/compile_context.h"
#include "sections/keyword_table.h"

namespace lubrik {

KeywordTable MakeKeyTable(CompileContext& context);
KeywordTable MakeConfigureTable(CompileContext& context);

} // namespace lubrik
