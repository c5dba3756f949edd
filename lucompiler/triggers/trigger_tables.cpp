/*
 * Writes the assembler text that leads from a trigger and the current input state to a path label.
 * The tables built by CheckInputStates are taken strictly in order through one TableReader, a
 * rising and a falling one per trigger, so every writer must take exactly the tables of its own
 * triggers or all later ones shift. Triggers without entries become equates to @@SCANKEY1. States
 * are matched by one nibble when the model allows up to 16 of them, otherwise by a high and then a
 * low nibble.
 */
#include "triggers/trigger_tables.h"

#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "output/text_output.h"
#include "triggers/nibble_literals.h"

#include <string>

#include <algorithm>

namespace lubrik {
namespace {

// The tables in the order the emitters take them, R_0, F_0, R_1, ...
class TableReader {
public:
    explicit TableReader(const std::vector<TriggerTable>& tables) : tables_(tables) {}
    // The next table, or none when the list is used up.
    const TriggerTable* Next() { return next_ < tables_.size() ? &tables_[next_++] : nullptr; }

private:
    const std::vector<TriggerTable>& tables_;
    size_t next_ = 0;
};

// Path numbers are 1-based; table entries hold only numbers above 0, so the index stays valid.
const std::string& PathName(int path)
{
    return Context().currentCompiler->GetPathList()[path - 1].name;
}

// With matrixGroup 0, trigger 3, edge R and page 1 give @@TR3R_1; in group 2, n = 1, edge F and
// page 0 give @@MTR2_1F_0.
std::string PageLabel(char edge, int n, int page)
{
    std::string label = Context().matrixGroup == 0 ? "@@TR" : "@@MTR" + std::to_string(Context().matrixGroup) + "_";
    return label + std::to_string(n) + edge + "_" + std::to_string(page);
}

void EmitCaje(TextOutput& out, const TriggerEntry& entry)
{
    // Only the low nibble is compared: state 37 is written as #0101B, its page 2 having been
    // matched before.
    out << "\tCAJE\t" << NibbleLiterals[entry.state % 16] << "\t@@_" << PathName(entry.path) << "\n";
}

void EmitEquLine(TextOutput& out, const std::string& label)
{
    out << label << "\tEQU\t@@SCANKEY1\n";
}

// The label of a table: its dispatch code, or the fallback when it has no entries.
void EmitTableLabel(TextOutput& out, const std::string& label, char edge, const TriggerTable* table, int n)
{
    // A null table, from a reader that is used up, is treated like an empty one, so the label is
    // defined either way.
    if (table && !table->empty()) {
        out << label << ":\n";
        EmitTriggerTable(out, edge, *table, n);
    } else {
        EmitEquLine(out, label);
    }
}

void EmitTriggerLabels(TextOutput& out, TableReader& reader, int n)
{
    // R before F matches the even and odd places of the tables in the list.
    for (char edge : {'R', 'F'})
        EmitTableLabel(out, "@@TR" + std::to_string(n) + edge, edge, reader.Next(), n);
}

void EmitNumberedTriggerTables(TextOutput& out, TableReader& reader)
{
    const ModelSettings& model = Context().model;
    int count = model.ioPinCount < 5 ? model.ioPinCount : model.maxScanKeys;
    for (int n = 1; n <= count; ++n)
        EmitTriggerLabels(out, reader, n);
}

// Scan triggers 1 to S take tables; the rest up to `last` fall back.
void EmitScanTriggerTables(TextOutput& out, TableReader& reader, int scanKeys, int last)
{
    for (int n = 1; n <= scanKeys; ++n)
        EmitTriggerLabels(out, reader, n);
    // These labels take nothing from the reader, so a matrix writer that follows goes on with the
    // table after the last scan trigger.
    for (int n = scanKeys + 1; n <= last; ++n) {
        EmitEquLine(out, "@@TR" + std::to_string(n) + "R");
        EmitEquLine(out, "@@TR" + std::to_string(n) + "F");
    }
}

void EmitMatrixTriggerTables(TextOutput& out, TableReader& reader, int scanKeys)
{
    // One slot per four scan keys, rounded up: 9 keys take 3 slots. From 33 keys on each further
    // key takes one more, 33 giving 9 and 35 giving 11, until all 12 are taken at 36.
    int taken = (scanKeys + 3) / 4;
    if (scanKeys >= 33)
        taken = scanKeys >= 36 ? 12 : scanKeys - 24;
    for (int slot = 0; slot < 12; ++slot) {
        // Twelve slots in groups 2, 3 and 6, four to a group: slot 5 is @@MTR3_1.
        int group = slot < 4 ? 2 : slot < 8 ? 3 : 6;
        int m = slot % 4;
        std::string label = "@@MTR" + std::to_string(group) + "_" + std::to_string(m);
        if (slot < taken) {
            EmitEquLine(out, label + "R");
            EmitEquLine(out, label + "F");
            continue;
        }
        // PageLabel reads the group from the context; without it, page labels of the same m in
        // different groups would collide.
        Context().matrixGroup = group;
        for (char edge : {'R', 'F'})
            EmitTableLabel(out, label + edge, edge, reader.Next(), m);
    }
    // Left at a group number, it would give the page labels of plain triggers matrix names.
    Context().matrixGroup = 0;
}

} // namespace

void EmitStateEquates(TextOutput& out)
{
    const CompileContext& context = Context();
    const std::vector<CInputState>& states = context.currentCompiler->GetInputStateList();
    for (size_t s = 0; s < states.size(); ++s) {
        const std::string& name = states[s].name;
        // The split must match the one in EmitTriggerTable: with two nibbles, state 37 gets #0010B
        // under suffix 1 and #0101B under suffix 2, the values compared with TrigState1 and
        // TrigState2.
        if (context.model.maxInputStates <= 16) {
            out << name << "1\tEQU\t" << NibbleLiterals[s % 16] << "\n";
        } else {
            out << name << "1\tEQU\t" << NibbleLiterals[(s / 16) % 16] << "\n";
            out << name << "2\tEQU\t" << NibbleLiterals[s % 16] << "\n";
        }
    }
}

void EmitTriggerTable(TextOutput& out, char edge, const TriggerTable& table, int n)
{
    const CompileContext& context = Context();
    if (context.model.maxInputStates <= 16) {
        if (context.familyCode != 3 && context.familyCode != 21)
            out << "\tPAGE0\n";
        out << "\tMOV\tA\tTrigState1\n";
        for (const TriggerEntry& entry : table)
            EmitCaje(out, entry);
        out << "\tJMP\t@@SCANKEY1\n";
        return;
    }
    // Two levels: the high nibble of the state picks a page, the low one a path.
    out << "\tPAGE1\n\tMOV\tA\tTrigState1\n";
    int previous = -1;
    // One line per page, which relies on the entries being sorted by state. States 3, 18 and 20
    // give pages 0, 1, 1 and so two lines; unsorted entries would define a page label twice.
    for (const TriggerEntry& entry : table) {
        int page = entry.state / 16;
        if (page != previous)
            out << "\tCAJE\t" << NibbleLiterals[page % 16] << "\t" << PageLabel(edge, n, page) << "\n";
        previous = page;
    }
    previous = -1;
    for (const TriggerEntry& entry : table) {
        int page = entry.state / 16;
        // The jump closes what stands before the label, first the page list and then each page's
        // block, so an unmatched state returns to @@SCANKEY1 instead of running into the next
        // page.
        if (page != previous)
            out << "\tJMP\t@@SCANKEY1\n" << PageLabel(edge, n, page) << ":\n\tMOV\tA\tTrigState2\n";
        previous = page;
        EmitCaje(out, entry);
    }
    out << "\tJMP\t@@SCANKEY1\n";
}

void EmitTriggerTables(TextOutput& out)
{
    const CompileContext& context = Context();
    // Without a 4 ms path the label still has to exist, so it falls back like an empty trigger.
    if (context.command.fourMsPathIndex == 0)
        out << "@@_4MS\tEQU\t@@SCANKEY1\n";
    EmitStateEquates(out);
    Context().matrixGroup = 0;
    TableReader reader(context.currentCompiler->GetTriggerTableList());
    if (context.scanKeyCount != 0 && context.directKeyCount != 0) {
        EmitScanTriggerTables(out, reader, context.scanKeyCount, context.model.maxScanKeys);
        // The same reader goes on here, so the first free matrix slot takes the tables right after
        // those of the scan triggers.
        EmitMatrixTriggerTables(out, reader, context.scanKeyCount);
    } else {
        EmitNumberedTriggerTables(out, reader);
    }
}

void EmitInputStateEquates(TextOutput& out)
{
    const CompileContext& context = Context();
    EmitStateEquates(out);
    TableReader reader(context.currentCompiler->GetTriggerTableList());
    if (context.directKeyEntry && context.scanKeyEntry) {
        // The direct keys follow the scanned ones: their triggers take
        // their tables too, or the paths that the script gives them
        // would never be reached.
        const int keys = std::min(context.scanKeyCount + std::max(context.directKeyCount, 0), 16);
        // 8 scanned and 4 direct keys give tables to triggers 1 to 12, and 13 to 16 fall back; a
        // negative direct key count adds nothing.
        EmitScanTriggerTables(out, reader, keys, 16);
    } else
        EmitNumberedTriggerTables(out, reader);
}

} // namespace lubrik
