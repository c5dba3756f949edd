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
    return position == 0 ? 0 : (*backgroundCommands)[position - 1].number;
}

bool Tm3xGenerator::ResolveTarget(std::string_view name, std::string& reference) const
{
    if (name.empty())
        return false;
    int path = FindPath(name);
    if (path < 0)
        return false;
    if (path > 0) {
        SetNumberedCode(reference, 'P', path);
        return true;
    }
    if (int state = FindOutputState(name)) {
        SetNumberedCode(reference, 'O', state);
        return true;
    }
    if (int label = FindLabel(name)) {
        SetNumberedCode(reference, 'L', label);
        return true;
    }
    return false;
}

namespace {

// The name of entry `index` (1-based) of the list; nothing outside it.
template <typename Records, typename Name>
std::string_view NameAt(const Records& records, size_t index, Name name)
{
    return index >= 1 && index <= records.size() ? std::string_view(records[index - 1].*name) : std::string_view();
}

} // namespace

std::string_view Tm3xGenerator::TargetNameFromReference(std::string_view reference) const
{
    if (reference.empty() || std::string_view("POL").find(reference[0]) == std::string_view::npos)
        return reference;
    size_t index = 0;
    for (char c : reference.substr(1)) {
        if (c < '0' || c > '9')
            break;
        index = index * 10 + static_cast<size_t>(c - '0');
        if (index > 0xFFFFFFF)
            return {};
    }
    switch (reference[0]) {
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
    return number < 1 ? std::string_view() : NameAt(*paths, static_cast<size_t>(number), &CPath::name);
}

} // namespace lubrik
