// The trigger dispatch: the input-state equates and, for every key trigger
// and edge, a block that jumps by the current input state to its path.
#include "compiler/compile_context.h"
#include "tm3x/tm3x_generator.h"
#include "triggers/nibble_literals.h"

namespace lubrik {

void Tm3xGenerator::EmitTriggerBlocks()
{
    if (!asmOut)
        return;
    TextOutput& out = *asmOut;
    for (size_t ordinal = 0; ordinal < inputStates->size(); ++ordinal) {
        const std::string& name = (*inputStates)[ordinal].name;
        int i = static_cast<int>(ordinal);
        if (traits.twoNibbleStates) {
            out << name << "1\tEQU\t" << Nib(i / 16) << "\n";
            out << name << "2\tEQU\t" << Nib(i % 16) << "\n";
        } else {
            out << name << "1\tEQU\t" << Nib(i) << "\n";
        }
    }
    // The small models have a trigger per pin; the others sixteen.
    const int pins = Context().model.ioPinCount;
    const int triggerCount = pins < 5 ? pins : 16;
    size_t next = 0;
    for (int trigger = 1; trigger <= triggerCount; ++trigger) {
        for (char edge : {'R', 'F'}) {
            out << "@@TR" << std::to_string(trigger) << std::string_view(&edge, 1) << ":\n";
            const TriggerRow* row = next < triggerRows.size() ? &triggerRows[next] : nullptr;
            ++next;
            if (row && !row->empty())
                EmitTriggerDispatch(edge, *row, trigger);
            else
                out << "\tJMP\t@@SCANKEY1\n";
        }
    }
}

void Tm3xGenerator::EmitTriggerDispatch(char edge, const TriggerRow& row, int trigger)
{
    TextOutput& out = *asmOut;
    out << "\tPAGE" << std::to_string(traits.statePage) << "\n\tMOV\tA\tTrigState1\n";
    if (!traits.twoNibbleStates) {
        for (const TriggerEntry& entry : row)
            out << "\tCAJE\t" << Nib(entry.state) << "\t@@_" << PathName(entry.path) << "\n";
        out << "\tJMP\t@@SCANKEY1\n";
        return;
    }
    // Two levels: the high nibble of the state picks a block, whose label
    // names the trigger, the edge and that nibble; the low nibble the path.
    const std::string block = "@@TR" + std::to_string(trigger) + edge + "_";
    int written = -1;
    for (const TriggerEntry& entry : row) {
        if (entry.state / 16 == written)
            continue;
        written = entry.state / 16;
        out << "\tCAJE\t" << Nib(written) << "\t" << block << std::to_string(written) << "\n";
    }
    written = -1;
    for (const TriggerEntry& entry : row) {
        if (entry.state / 16 != written) {
            written = entry.state / 16;
            out << "\tJMP\t@@SCANKEY1\n" << block << std::to_string(written) << ":\n\tMOV\tA\tTrigState2\n";
        }
        out << "\tCAJE\t" << Nib(entry.state % 16) << "\t@@_" << PathName(entry.path) << "\n";
    }
    out << "\tJMP\t@@SCANKEY1\n";
}

} // namespace lubrik
