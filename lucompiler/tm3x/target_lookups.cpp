// The name look-ups of the voice-family generator and its jump targets.
#include "commands/name_lookups.h"
#include "compiler/compiler.h"
#include "tm3x/tm3x_generator.h"

namespace lubrik {

int Tm3xGenerator::FindPath(std::string_view name) const
{
    return name.empty() ? -1 : compiler->FindPath(name);
}

int Tm3xGenerator::FindOutputState(std::string_view name) const
{
    return compiler->FindOutputState(name);
}

int Tm3xGenerator::FindLabel(std::string_view name) const
{
    return compiler->FindLabel(name);
}

bool Tm3xGenerator::IsInputStateName(std::string_view name) const
{
    return compiler->FindInputState(name) != 0;
}

bool Tm3xGenerator::IsAsmMacroName(std::string_view name) const
{
    return compiler->IsAsmMacroName(name) != 0;
}

int Tm3xGenerator::FindNamedNumber(std::string_view name) const
{
    int position = compiler->FindNamedValue(name);
    // The look-up answers a 1-based position in the list that backgroundCommands points to, so 1
    // is subtracted for the index; the event number is a field of the entry and not its position.
    return position == 0 ? 0 : (*backgroundCommands)[position - 1].number;
}

// The order of the look-ups decides when a name is in several lists: a path wins over an output
// state, and a state over a label. An X ends the search at once, since FindPath answers -1 for it.
bool Tm3xGenerator::AppendTarget(std::string_view name, std::string& reference) const
{
    if (name.empty())
        return false;
    int path = FindPath(name);
    if (path < 0)
        return false;
    if (path > 0) {
        AppendNumberedCode(reference, 'P', path);
        return true;
    }
    if (int state = FindOutputState(name)) {
        AppendNumberedCode(reference, 'O', state);
        return true;
    }
    if (int label = FindLabel(name)) {
        AppendNumberedCode(reference, 'L', label);
        return true;
    }
    return false;
}

namespace {

// The name of entry `index` (1-based) of the list; nothing outside it.
template <typename Records, typename Name>
std::string_view NameAt(const Records& records, size_t index, Name name)
{
    // The view does not own its characters, so it must not outlive the list entry or a change to
    // it.
    return index >= 1 && index <= records.size() ? std::string_view(records[index - 1].*name) : std::string_view();
}

} // namespace

std::string_view Tm3xGenerator::TargetNameFromReference(std::string_view reference) const
{
    const char list = reference.empty() ? '\0' : reference[0];
    if (list != 'P' && list != 'O' && list != 'L')
        return reference;
    size_t index = 0;
    // Reading stops at the first character that is no digit: "O12/" gives 12, and "P/", the form
    // of X, leaves 0, for which NameAt answers nothing.
    for (size_t at = 1; at < reference.size() && reference[at] >= '0' && reference[at] <= '9'; ++at) {
        index = index * 10 + static_cast<size_t>(reference[at] - '0');
        // The limit keeps the next step from wrapping even in 32 bits: 268435455 * 10 + 9 is
        // 2684354559, which still fits.
        if (index > 0xFFFFFFF)
            return {};
    }
    switch (list) {
    case 'P':
        return NameAt(*paths, index, &CPath::name);
    case 'O':
        return NameAt(*outputStates, index, &COutputState::name);
    default:
        return NameAt(*labels, index, &CTextItem::text);
    }
}

std::string_view Tm3xGenerator::JumpTargetName(std::string_view reference)
{
    const std::string_view name = TargetNameFromReference(reference);
    // The same mark as a state that another state goes on in: its label
    // exists only where the background section writes its code.
    if (!reference.empty() && reference[0] == 'O')
        if (const int state = FindOutputState(name))
            (*outputStates)[state - 1].used = 1;
    return name;
}

std::string_view Tm3xGenerator::PathName(int number) const
{
    // FindPath can answer -1 or 0, so such numbers are turned away before the cast to an unsigned
    // index.
    return number < 1 ? std::string_view() : NameAt(*paths, static_cast<size_t>(number), &CPath::name);
}

} // namespace lubrik
