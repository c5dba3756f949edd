// The chain of encoders through which every TQ40K command is translated.
#include "commands/command_list_file.h"
#include "commands/encoded_command.h"
#include "commands/fixed_commands.h"
#include "commands/name_lookups.h"
#include "commands/path_command_encoders.h"
#include "compiler/compile_context.h"
#include "tq40k/tq40k_generator.h"

#include <type_traits>

namespace lubrik {
namespace {

// A name of a record list as its own command: kind, length, the name.
int EncodeNameCommand(int kind, std::string_view text, std::string& code)
{
    return Accept(code, CountedForm(kind, text));
}

} // namespace

int CTQ40K::EncodeCommand(int line, std::string_view text, std::string& code)
{
    using Member = int (CTQ40K::*)(int, std::string_view, std::string&);
    const int errorsBefore = errorCount;

    if (!text.empty() && text[0] == 'P')
        for (PathCommandEncoder encoder : {&EncodePortTestJump, &EncodePortOutputCommand, &EncodePortFromVariable})
            if (int length = encoder(line, text, code))
                return length;

    if (IsInputStateName(text))
        return EncodeNameCommand(1, text, code);
    // An empty name and X are jumps too (to no path). A path's name ends
    // where its definition's first ':' is, so a text with one (a switch, a
    // conditional jump) names none: the long list's table, seldom cached,
    // is not read for it.
    if (text.find(':') == std::string_view::npos && LookupPathIndex(text) != 0)
        return EncodeNameCommand(19, text, code);
    if (FindMacroStateIndex(text) > 0)
        return EncodeNameCommand(42, text, code);
    if (FindSdFileIndex(text) > 0)
        return EncodeNameCommand(43, text, code);

    auto tryAll = [&](auto... encoders) {
        int length = 0;
        // A command that one of our own encoders rejected with a message is
        // not offered to the others: it would pass as something it is not.
        auto attempt = [&](auto encoder) {
            if (length != 0 || errorCount != errorsBefore)
                return;
            if constexpr (std::is_same_v<decltype(encoder), Member>)
                length = (this->*encoder)(line, text, code);
            else
                length = encoder(line, text, code);
        };
        (attempt(encoders), ...);
        return length;
    };
    int length = tryAll(
        Member{&CTQ40K::EncodeRepeatGroup}, Member{&CTQ40K::EncodeDelayCommand}, &EncodeEndCommand,
        &EncodeStopCommand, &EncodeTailCommand, &EncodeEflagCommand, &EncodeFreqCommand, &EncodeVoiceCommand,
        &EncodeBackgroundVoiceCommand, &EncodeLocateCommand, &EncodeJumpCommand, Member{&CTQ40K::EncodeOutputStateName}, &EncodeBackgroundSwitch,
        Member{&CTQ40K::EncodeRandomCommand}, &EncodeAsmMacroCall, Member{&CTQ40K::EncodePwmCommand},
        Member{&CTQ40K::EncodeRepeatVoice}, &EncodeFixedOrExpressionCommand,
        Member{&CTQ40K::EncodeProductionTestMode}, &EncodeCmdListCommand);
    if (length != 0)
        return length;

    // Our own encoders counted what they reported; the others' messages
    // still get the general one.
    if (errorCount == errorsBefore)
        ReportCounted(line, "error LU0141: Invalid command \"" + std::string(text) + "\".");
    return 0;
}

// Outside output states and with no frequency rate, the codes of input-state
// names, jumps, delays, voice plays, background switches, [ASM] macro calls,
// output-state names and kind-32 commands follow from their texts (the
// encoders before them in the chain answer alike, too); what those change
// besides (a state's used mark, a background number, a flag) a second
// translation would change the same way. Repeat groups add records and
// FREQ sets the rate: never handed on.
bool CTQ40K::CodeFollowsFromText(std::string_view code) const
{
    const CommandState& state = Context().command;
    if (code.empty() || state.frequencyRate != 0 || state.inOutputStates)
        return false;
    switch (code[0]) {
    case 1:
    case 6:
    case 9:
    case 19:
    case 21:
    case 30:
    case 31:
    case 32:
        return true;
    default:
        return false;
    }
}

} // namespace lubrik
