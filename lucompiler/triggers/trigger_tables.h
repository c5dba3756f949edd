// The input-state equates, trigger labels and dispatch tables of the .ASM.
#pragma once

#include "records/records.h"

#include <vector>

namespace lubrik {

class TextOutput;

using TriggerTable = std::vector<TriggerEntry>;

// TQ40K form: the "4MS" fallback, the state equates and the trigger tables.
void EmitTriggerTables(TextOutput& out);
// TM3x form: no "4MS" line and no matrix slots.
void EmitInputStateEquates(TextOutput& out);

void EmitStateEquates(TextOutput& out);
// The dispatch code of one table; `n` is the trigger or matrix slot number.
void EmitTriggerTable(TextOutput& out, char edge, const TriggerTable& table, int n);

} // namespace lubrik
