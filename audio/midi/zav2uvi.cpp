/*
 * Converts one MIDI file to an .MLD score from the command line: it parses the arguments, reads
 * the file, builds the voices, writes the text and prints the outcome. A step that fails ends the
 * run through Failed with the result 1. Building and writing add their problems to one list of
 * messages, which is saved as Error.Msg before the score.
 */
#include "midi/zav2uvi.h"

#include "files/file_bytes.h"
#include "midi/melody_score.h"
#include "midi/midi_file_reader.h"
#include "midi/zav2uvi_options.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"

namespace vawen {
namespace {

constexpr const char* kStars = "\n***********************************************";

// Each line begins with its own line break, so the texts are printed as they are.
constexpr const char* kUsage[] = {
    "\nzav2uvi [-4] [-i] [-k] [-s] [-e] [-m xxx.map] xxx.mid [xxx.mld]",
    "\n[]:optional",
    "\n-4: Total Channel Number = 4 (Default = 2)",
    "\n-i: Show Change Instrument: (Default: Disable)",
    "\n      When the MIDI Event \"Cn nn\" Occurs,",
    "\n      [INS=nn] will appear in Tone Line.",
    "\n-k: Shift Key Implicitly. (Default: Explicitly)",
    "\n      All nodes will be transposed according KeyShift value in MIDI file",
    "\n      Before File Converting, And",
    "\n      \"Major\"",
    "\n      \"0\"    will appear in MLD file",
    "\n-s: Suspend Message",
    "\n-b: Disable Modify Illegal Beat. (Default: Enable)",
    "\n      A \".mld\" Will Be Generated Anyway Even If The Invalid Tone/Beat Occurs",
    "\n-m  xxx.map: Redefine Channel Assignment Map",
    "\n      Default:  tone1 --> channel 0 ",
    "\n                tone2 --> channel 1 ",
    "\n                tone3 --> channel 2 ",
    "\n                tone4 --> channel 3 ",
    "\n                ...                 ",
};

// Returns the failure result, so that a caller can report and leave in one statement.
int Failed(std::ostream& out, const std::string& error, const std::string& mldPath)
{
    out << "\n" << error << "\nFailed in converting " << mldPath;
    return 1;
}

// Adds no separators, as the messages bring their own line ends.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line;
    return text;
}

} // namespace

int Zav2UviMain(const std::vector<std::string>& arguments, std::ostream& out,
                const std::filesystem::path& baseFolder)
{
    out << kStars << "\nRudoDar: Varlo Tools" << "\nver 0.01" << kStars;
    // The first argument is never parsed, so one alone means that nothing was asked for and the
    // usage is shown.
    if (arguments.size() <= 1) {
        for (const char* line : kUsage)
            out << line;
        return 0;
    }
    Zav2UviOptions options;
    if (auto error = ParseZav2UviArguments({arguments.begin() + 1, arguments.end()}, baseFolder, options))
        return Failed(out, *error, options.mldPath);

    auto bytes = ReadFileBytes(platform::ResolveUserPath(options.midiPath, baseFolder));
    if (!bytes)
        return Failed(out, "Cannot Find MIDI File:" + options.midiPath, options.mldPath);
    // Keeping illegal beats also leaves times half-way between grid points unrounded.
    auto song = ReadMidiFile(*bytes, options.keepIllegalBeat);
    if (auto* error = std::get_if<std::string>(&song))
        return Failed(out, *error, options.mldPath);

    std::vector<std::string> messages;
    const MidiSong& midi = std::get<MidiSong>(song);
    const VoiceScores voices = BuildVoiceScores(midi, options, messages);
    std::string mld = MldText(voices, midi.key, options, messages);
    std::filesystem::path messageFile = platform::ResolveUserPath("Error.Msg", baseFolder);
    bool messagesKept = messages.empty() || platform::WriteFileAtomically(messageFile, ToCrLf(Joined(messages)));
    // The score is not written when its messages could not be kept.
    if (!messagesKept || !platform::WriteFileAtomically(platform::ResolveUserPath(options.mldPath, baseFolder),
                                                        ToCrLf(mld))) {
        // Printed even when quiet, since Error.Msg may not hold them.
        if (!messages.empty())
            out << "\nMessage:\n" << Joined(messages);
        return Failed(out, "FILE number too less to handle program!", options.mldPath);
    }
    // Once shown, the messages need no file; when quiet, Error.Msg stays behind to hold them.
    if (!options.quiet && !messages.empty()) {
        out << "\nMessage:\n" << Joined(messages);
        std::error_code ec;
        std::filesystem::remove(messageFile, ec);
    }
    // Shown even when quiet: such a score cannot be translated as it stands.
    out << OutOfRangeNoteReport(voices, midi.key, options, midi.division);
    out << "\nSucceeded in converting " << options.mldPath;
    return 0;
}

} // namespace vawen
