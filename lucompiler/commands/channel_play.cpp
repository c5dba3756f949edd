/*
 * Packs voice plays for one or two channels into bytes, splits such bytes again and writes the
 * assembly that plays them. ReadChannelItems checks the source text and packs each voice through
 * AppendChannelItem; ChannelItems reverses the packing, and EmitChannelPlayCode hands the result
 * to one of three writers. The length byte counts the two header bytes and the name but not the
 * closing '@', and packing and splitting must agree on this. The names in the split items are
 * views into the operand, so its bytes must outlive them.
 */
#include "commands/channel_play.h"

#include "commands/encoded_command.h"
#include "compiler/compile_context.h"
#include "output/text_output.h"

#include <algorithm>

namespace lubrik {
namespace {

// The mask is ORed into ENTER_B, so the second item keeps the bits of the first: #0101B and #1001B
// together leave #1101B set.
void PlayAsBackgroundVoice(const std::vector<ChannelItem>& items, TextOutput& out)
{
    for (const ChannelItem& item : items) {
        const bool first = item.channel == 1;
        out << "\tPAGE2\n\tMOV\tA " << (first ? "#0101B" : "#1001B") << "\n\tOR\t A ENTER_B\n\tMOV\tENTER_B A\n";
        out << (first ? "\tCALL1\t@@CHK_VOC1\n\tPLAY1\t" : "\tCALL1\t@@CHK_VOC2\n\tPLAY2\t") << item.name << "\n";
    }
    out << "\tCALL1\t@@SCANKEY1\n";
}

// Same scheme with V_STATE, where both channels together set #1100B, but the helper routines are
// reached with CALL2 and have names of their own.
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
    // For two items the sequence is bracketed: bit #0010B of DOUBLE_F is set before the first PLAY
    // and bit #1000B after the last. A single item leaves DOUBLE_F alone.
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
        // A length below 2 would make length - 2 wrap around, and one past the end would reach
        // beyond the operand. Either ends the list, and the items read so far are kept.
        if (length < 2 || length > operand.size())
            break;
        items.push_back({operand[0], operand.substr(2, length - 2)});
        // One more than the length, to step over the '@': the bytes 1, 5, "ABC", '@' give a
        // three-character name and drop six bytes. The minimum covers a last item without its '@'.
        operand.remove_prefix(std::min(operand.size(), length + 1));
    }
    return items;
}

bool AppendChannelItem(std::string& form, int channel, std::string_view name)
{
    // Leaves room for the two header bytes in the count, so a name may have up to 253 characters.
    if (name.size() + 2 > kMaxOperandLength)
        return false;
    form += Byte(channel);
    form += Byte(static_cast<int>(name.size() + 2));
    form.append(name);
    form += '@';
    return true;
}

std::optional<std::string> ReadChannelItems(int line, std::string_view text, size_t at, std::string first,
                                            const VoiceLookUp& lookUp)
{
    std::string items;
    std::string name = std::move(first);
    // Indexed by the channel digit; slot 0 stays unused. As each channel is accepted once, a third
    // item always ends in an error.
    bool used[3] = {};
    for (;;) {
        const char channel = at + 1 < text.size() ? text[at + 1] : '\0';
        if (channel != '1' && channel != '2') {
            ReportCompileError(line, "error LU0102: error - channel number is out if range(1-2).");
            return std::nullopt;
        }
        if (used[channel - '0']) {
            ReportCompileError(line, "error LU0103: error - the channel has already been used by repeat command.");
            return std::nullopt;
        }
        used[channel - '0'] = true;
        if (!AppendChannelItem(items, channel - '0', name))
            return std::nullopt;
        const size_t after = at + 2;
        // In "A@1+B@2" the first '@' is at 1, so `after` is 3, the '+'. The next '@' is found at
        // 5, the text between them is "B", and the second pass ends here with `after` at 7.
        if (after == text.size())
            return items;
        if (text[after] != '+') {
            ReportCompileError(line, "error LU0107: error - unknown characters at the end of \"Wave@1\".");
            return std::nullopt;
        }
        at = text.find('@', after + 1);
        if (at == std::string_view::npos) {
            ReportCompileError(line, "error LU0105: error - unable to find \"@2\" in \"wave@1+wave@2\". ");
            return std::nullopt;
        }
        std::optional<std::string> next = lookUp(text.substr(after + 1, at - after - 1));
        if (!next) {
            ReportCompileError(line, "error LU0106: error - unable to find Wave2 in \"wave@1+wave@2\".");
            return std::nullopt;
        }
        name = std::move(*next);
    }
}

void EmitChannelPlayCode(const std::vector<ChannelItem>& items, TextOutput& out)
{
    const CompileContext& context = Context();
    // The voice flag is tested first, so it wins when a background path is active as well.
    if (context.backgroundVoiceFlag)
        PlayAsBackgroundVoice(items, out);
    else if (context.backgroundPathActive)
        PlayInBackgroundPath(items, out);
    else
        PlayInForeground(items, out);
}

} // namespace lubrik
