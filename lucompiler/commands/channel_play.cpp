#include "commands/channel_play.h"

#include "commands/encoded_command.h"
#include "compiler/compile_context.h"
#include "output/text_output.h"

#include <algorithm>

namespace lubrik {
namespace {

void PlayAsBackgroundVoice(const std::vector<ChannelItem>& items, TextOutput& out)
{
    for (const ChannelItem& item : items) {
        const bool first = item.channel == 1;
        out << "\tPAGE2\n\tMOV\tA " << (first ? "#0101B" : "#1001B") << "\n\tOR\t A ENTER_B\n\tMOV\tENTER_B A\n";
        out << (first ? "\tCALL1\t@@CHK_VOC1\n\tPLAY1\t" : "\tCALL1\t@@CHK_VOC2\n\tPLAY2\t") << item.name << "\n";
    }
    out << "\tCALL1\t@@SCANKEY1\n";
}

void PlayInBackgroundPath(const std::vector<ChannelItem>& items, TextOutput& out)
{
    for (const ChannelItem& item : items) {
        const bool first = item.channel == 1;
        out << "\tMOV\tA " << (first ? "#0100B" : "#1000B") << "\n\tOR\tA V_STATE\n\tMOV\tV_STATE A\n";
        out << (first ? "\tCALL2\t@@CHK_VOC_P1\n\tCALL2\t@@CLEAR_ENTER_P1\n\tPLAY1\t"
                      : "\tCALL2\t@@CHK_VOC_P2\n\tCALL2\t@@CLEAR_ENTER_P2\n\tPLAY2\t")
            << item.name << "\n";
    }
    out << "\tCALL2\t@@SCANKEY1\n";
}

void PlayInForeground(const std::vector<ChannelItem>& items, TextOutput& out)
{
    // Both channels start together.
    const bool both = items.size() >= 2;
    if (both)
        out << "\tPAGE0\n\tMOV\tA #0010B\n\tOR\tA DOUBLE_F\n\tMOV\tDOUBLE_F A\n";
    for (const ChannelItem& item : items) {
        out << (item.channel == 1 ? "\tCALL1\t@@CHK_VOC1\n\tCALL1\t@@CLEAR_ENTER_B1\n\tPLAY1\t"
                                  : "\tCALL1\t@@CHK_VOC2\n\tCALL1\t@@CLEAR_ENTER_B2\n\tPLAY2\t")
            << item.name << "\n";
    }
    if (both)
        out << "\tPAGE0\n\tMOV\tA #1000B\n\tOR\tA DOUBLE_F\n\tMOV\tDOUBLE_F A\n";
    out << "\tCALL1\t@@SCANKEY1\n";
}

} // namespace

bool HasTwoVoiceChannels()
{
    return Context().model.channelCount >= 2;
}

std::vector<ChannelItem> ChannelItems(std::string_view operand)
{
    std::vector<ChannelItem> items;
    while (operand.size() >= 2 && (operand[0] == 1 || operand[0] == 2)) {
        size_t length = static_cast<unsigned char>(operand[1]);
        if (length < 2 || length > operand.size())
            break;
        items.push_back({operand[0], operand.substr(2, length - 2)});
        operand.remove_prefix(std::min(operand.size(), length + 1));
    }
    return items;
}

bool AppendChannelItem(std::string& form, int channel, std::string_view name)
{
    if (name.size() + 2 > kMaxOperandLength)
        return false;
    form += Byte(channel);
    form += Byte(static_cast<int>(name.size() + 2));
    form.append(name);
    form += '@';
    return true;
}

void EmitChannelPlayCode(const std::vector<ChannelItem>& items, TextOutput& out)
{
    const CompileContext& context = Context();
    if (context.backgroundVoiceFlag)
        PlayAsBackgroundVoice(items, out);
    else if (context.backgroundPathActive)
        PlayInBackgroundPath(items, out);
    else
        PlayInForeground(items, out);
}

} // namespace lubrik
