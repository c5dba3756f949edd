/*
 * Checks each input state's triggers against the model's limits, the key count and the path list,
 * then turns them into one rising and one falling table per scan key. Checking and building are
 * separate passes: errors are gathered over all states first, and the tables are touched only when
 * none was found. The build pass can therefore index without further tests.
 */
#include "triggers/input_state_check.h"

#include "compiler/compile_context.h"
#include "compiler/compiler.h"

#include <algorithm>
#include <string_view>

namespace lubrik {
namespace {

// The names are views into the trigger's text, so they are valid only as long as that text.
struct TriggerTargets {
    std::string_view rising;  // before the slash, or the whole text
    std::string_view falling; // after the slash; empty without one
    bool hasFalling = false;
};

TriggerTargets SplitTrigger(std::string_view text)
{
    // Only the first slash splits: "A/B" gives A and B, "/B" gives an empty rising name, and
    // "A/B/C" leaves "B/C" as the falling name.
    size_t slash = text.find('/');
    if (slash == std::string_view::npos)
        return {text, {}, false};
    return {text.substr(0, slash), text.substr(slash + 1), true};
}

// An empty name or X stands for no path; answers false for an undefined name.
bool CheckTarget(const CCompiler& compiler, std::string_view name, int line)
{
    // Only 0 means undefined; a negative answer passes here and PathNumber later turns it into 0,
    // no path.
    if (name.empty() || compiler.FindPath(name) != 0)
        return true;
    ReportCompileError(line, "error LU0127: Undefined path \"" + std::string(name) + "\" in [paths] section.");
    return false;
}

// The 1-based number of the named path; 0 for no path.
int PathNumber(const CCompiler& compiler, std::string_view name)
{
    return name.empty() ? 0 : std::max(compiler.FindPath(name), 0);
}

} // namespace

int CheckInputStates()
{
    CompileContext& context = Context();
    CCompiler& compiler = *context.currentCompiler;
    ModelSettings& model = context.model;
    // A negative limit means not set yet. The value chosen is kept in the model, where the
    // emitters read it to decide between one nibble (16 states) and two (256) for a state number.
    if (model.maxInputStates < 0) {
        model.maxInputStates = 256;
        if (model.maxScanKeys <= 8 || context.familyCode == 3 || context.familyCode == 21)
            model.maxInputStates = 16;
    }

    const std::vector<CInputState>& states = compiler.GetInputStateList();
    const std::vector<CTextItem>& triggers = compiler.GetTriggerList();
    bool sound = true;
    if (static_cast<int>(states.size()) > model.maxInputStates) {
        ReportCompileError(0, "error LU0125: Maximum " + std::to_string(model.maxInputStates) +
                                  " input states in [input_states] section.");
        sound = false;
    }
    const int keyCount = context.command.totalKeyCount;
    for (const CInputState& state : states) {
        // An empty range has no triggers to check or count, so the state is left after this one
        // error.
        if (state.first > state.last) {
            ReportCompileError(state.line, "error LU0126: Undefined trigger in [input_states] section.");
            sound = false;
            continue;
        }
        for (int i = state.first; i <= state.last; ++i) {
            // first and last are 1-based and inclusive: 5 to 8 are four triggers, at indexes 4 to
            // 7.
            const CTextItem& trigger = triggers[i - 1];
            TriggerTargets targets = SplitTrigger(trigger.text);
            // &= still calls CheckTarget after an earlier failure, so every undefined name gets
            // its own error.
            if (targets.hasFalling)
                sound &= CheckTarget(compiler, targets.falling, trigger.number);
            sound &= CheckTarget(compiler, targets.rising, trigger.number);
        }
        int count = state.last - state.first + 1;
        std::string problem;
        // At most one of these is reported per state. To pass, the trigger count must equal the
        // key count and stay within maxScanKeys, which keeps the table indexes below in range.
        if (count > model.maxScanKeys)
            problem = "error LU0128: Maximum accepted triggers: " + std::to_string(model.maxScanKeys) + ".";
        else if (keyCount < count)
            problem = "error LU0129: The defined trigger number exceeds key number.";
        else if (keyCount > count)
            problem = "error LU0160:  The defined trigger number is less than key number.";
        if (!problem.empty()) {
            ReportCompileError(state.line, problem);
            sound = false;
        }
    }
    if (!sound)
        return 0;

    std::vector<std::vector<TriggerEntry>>& tables = compiler.GetTriggerTableList();
    // Rising tables sit at even indexes and falling ones at odd: with first = 5, trigger 7 has
    // position 2 and fills tables 4 and 5.
    tables.assign(2 * static_cast<size_t>(std::max(model.maxScanKeys, 0)), {});
    // States are walked in ascending order, so each table ends up sorted by state number;
    // EmitTriggerTable needs that to group states into pages.
    for (size_t s = 0; s < states.size(); ++s) {
        const CInputState& state = states[s];
        for (int i = state.first; i <= state.last; ++i) {
            size_t position = static_cast<size_t>(i - state.first);
            TriggerTargets targets = SplitTrigger(triggers[i - 1].text);
            int falling = PathNumber(compiler, targets.falling);
            int rising = PathNumber(compiler, targets.rising);
            // The state number stored is 0-based, the path number 1-based.
            if (falling > 0)
                tables[2 * position + 1].push_back({static_cast<int>(s), falling});
            if (rising > 0)
                tables[2 * position].push_back({static_cast<int>(s), rising});
        }
    }
    return 1;
}

} // namespace lubrik
