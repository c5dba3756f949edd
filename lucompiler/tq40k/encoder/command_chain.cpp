// The chain of encoders through which every TQ40K command is translated.
#include "commands/command_list_file.h"
#include "commands/encoded_command.h"
#include "commands/fixed_commands.h"
#include "commands/name_lookups.h"
#include "commands/path_command_encoders.h"
#include "compiler/compile_context.h"
#include "tq40k/tq40k_generator.h"

#include <array>
#include <cstdint>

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

    // The names of paths and of input, output and macro states end where
    // their definitions' first ':' is, so a text with one (a switch, a
    // conditional jump) names none of them: their tables, the paths' long
    // one seldom cached, are not read for it.
    const bool holdsColon = text.find(':') != std::string_view::npos;
    if (!holdsColon && IsInputStateName(text))
        return EncodeNameCommand(1, text, code);
    // An empty name and X are jumps too (to no path).
    if (!holdsColon && LookupPathIndex(text) != 0)
        return EncodeNameCommand(19, text, code);
    if (!holdsColon && FindMacroStateIndex(text) > 0)
        return EncodeNameCommand(42, text, code);
    if (FindSdFileIndex(text) > 0)
        return EncodeNameCommand(43, text, code);

    // The rest of the chain, in its order. An encoder with first bytes
    // turns away, as its first test and with nothing reported or changed,
    // every text that begins with another byte: such texts are not offered
    // to it. The others look further (a name, an expression).
    struct Link {
        std::string_view firstBytes; // empty: every text
        Member own;
        PathCommandEncoder shared;
        bool stateName = false; // looks the text up as a state's name only
    };
    static constexpr Link kChain[] = {
        {"0123456789", &CTQ40K::EncodeRepeatGroup, {}}, // n*...
        {"D", &CTQ40K::EncodeDelayCommand, {}},         // DELAY(
        {"E", {}, &EncodeEndCommand},                   // END
        {"S", {}, &EncodeStopCommand},                  // STOP...
        {"T", {}, &EncodeTailCommand},                  // TAIL
        {"E", {}, &EncodeEflagCommand},                 // EFLAG=
        {"F", {}, &EncodeFreqCommand},                  // FREQ=, FREQ1=, FREQ2=
        {"", {}, &EncodeVoiceCommand},
        {"{", {}, &EncodeBackgroundVoiceCommand},       // {voice}
        {"L", {}, &EncodeLocateCommand},                // LOCATE_
        {"", {}, &EncodeJumpCommand},
        {"", &CTQ40K::EncodeOutputStateName, {}, true},
        {"{", {}, &EncodeBackgroundSwitch},             // {name}
        {"Rr", &CTQ40K::EncodeRandomCommand, {}},       // RAND in any case
        {"", {}, &EncodeAsmMacroCall},
        {"Pp", &CTQ40K::EncodePwmCommand, {}},          // PW in any case
        {"Rr", &CTQ40K::EncodeRepeatVoice, {}},         // repeat in any case
        {"", {}, &EncodeFixedOrExpressionCommand},
        {"Pp", &CTQ40K::EncodeProductionTestMode, {}},  // ProductionTestMode in any case
        {"", {}, &EncodeCmdListCommand},
    };
    // For each first byte, the links that are offered its texts, a bit each.
    static constexpr std::array<uint32_t, 256> kOffered = [] {
        static_assert(std::size(kChain) <= 32);
        std::array<uint32_t, 256> offered{};
        for (size_t link = 0; link < std::size(kChain); ++link) {
            for (int byte = 0; byte < 256; ++byte) {
                const std::string_view first = kChain[link].firstBytes;
                if (first.empty() || first.find(static_cast<char>(byte)) != std::string_view::npos)
                    offered[byte] |= uint32_t{1} << link;
            }
        }
        return offered;
    }();

    // The links that only look a state's name up, which no text with a ':' is.
    static constexpr uint32_t kStateNameLinks = [] {
        uint32_t links = 0;
        for (size_t link = 0; link < std::size(kChain); ++link)
            if (kChain[link].stateName)
                links |= uint32_t{1} << link;
        return links;
    }();

    uint32_t offered = text.empty() ? ~uint32_t{0} : kOffered[static_cast<unsigned char>(text[0])];
    if (holdsColon)
        offered &= ~kStateNameLinks;
    for (size_t link = 0; link < std::size(kChain); ++link) {
        if (!(offered >> link & 1))
            continue;
        const Link& encoder = kChain[link];
        if (int length = encoder.own ? (this->*encoder.own)(line, text, code) : encoder.shared(line, text, code))
            return length;
        // A command that one of our own encoders rejected with a message is
        // not offered to the others: it would pass as something it is not.
        if (errorCount != errorsBefore)
            return 0;
    }

    // Our own encoders counted what they reported; the others' messages
    // still get the general one.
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
