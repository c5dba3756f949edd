// The head of the .ASM: the device, the voice files to convert, PROGRAM,
// the configuration, key-port and random-range equates.
#include "commands/configure_equates.h"
#include "commands/encoded_command.h"
#include "compiler/compile_context.h"
#include "platform/no_case.h"
#include "tm3x/tm3x_generator.h"
#include "triggers/nibble_literals.h"

#include <algorithm>

namespace lubrik {
namespace {

bool IsMelody(const CVoiceFile& voice)
{
    return voice.name.find(".MLD") != std::string::npos;
}

// An event-word file: its extension, from the first dot, begins with .EIO.
bool IsEioFile(const CVoiceFile& voice)
{
    const size_t dot = voice.name.find('.');
    return dot != std::string::npos && platform::StartsWithNoCase(std::string_view(voice.name).substr(dot), ".EIO");
}

// One bit for every started group of four scan keys.
int ScanGroups(int keys)
{
    int groups = 0;
    for (; keys >= 4; keys -= 4)
        groups = 2 * groups + 1;
    return keys != 0 ? 2 * groups + 1 : groups;
}

void EmitScanGroups(int keys, TextOutput& out)
{
    const int groups = ScanGroups(keys);
    out << "MRXB\tEQU\t" << Nib(groups) << "\nMRX\tEQU\t" << Nib(15 - groups) << "\n";
}

// The direct keys fill the key ports from `port` on, four to a port, and
// every key port up to P3 gets its line.
void EmitDirectKeyPorts(int keys, int port, TextOutput& out)
{
    for (; keys > 4; keys -= 4)
        out << "KeyP" << std::to_string(port++) << "\tEQU\t#1111B\n";
    if (keys > 0)
        out << "KeyP" << std::to_string(port++) << "\tEQU\t" << Nib((1 << keys) - 1) << "\n";
    for (; port < 4; ++port)
        out << "KeyP" << std::to_string(port) << "\tEQU\t#0000B\n";
}

} // namespace

void Tm3xGenerator::WriteAsmHeader()
{
    if (!asmOut)
        return;
    TextOutput& out = *asmOut;
    out << deviceName << "\n";
    if (traits.noQvFilesPrefix.empty() || !StartsWith(codeTemplate, traits.noQvFilesPrefix))
        out << "QV0#XO.WAV\nQV1#XO.WAV\n";
    out << "SIL#XO.WAV\n";
    bool eioFiles = false;
    if (traits.eioNames) {
        for (const CVoiceFile& voice : *voiceFiles) {
            out << voice.name << "\n";
            eioFiles = eioFiles || IsEioFile(voice);
        }
    } else {
        // The melodies after the voices.
        for (bool melodies : {false, true})
            for (const CVoiceFile& voice : *voiceFiles)
                if (IsMelody(voice) == melodies)
                    out << voice.name << "\n";
    }
    out << "PROGRAM\n";
    if (eioFiles)
        out << "\n@@_LU_IO_@@\tEQU\t1\n";
    EmitConfigureEquates(out);
    EmitKeyEquates(out);
    for (size_t i = 0; i < traits.randomDigits.size(); ++i)
        out << "Rand" << std::to_string(i) << "Max\tEQU\t" << Nib(randomFlags[i]) << "\n";
}

void Tm3xGenerator::EmitKeyEquates(TextOutput& out)
{
    const CompileContext& context = Context();
    const int pins = context.model.ioPinCount;
    // The twelve-pin model has a key port P1.
    const int firstPort = pins == 12 ? 1 : 2;
    if (traits.mixedKeys && directKeys == 2) {
        out << "@_key_type_@\tEQU\t#1\n";
        EmitScanGroups(context.mixedScanKeyCount, out);
        const int direct = context.mixedDirectKeyCount;
        if (direct > 0)
            EmitDirectKeyPorts(direct, 2, out);
        else
            out << "KeyP3\tEQU\t#0000B\n";
    } else if (directKeys != 0) {
        out << "MRX\tEQU\t#1111B\nMRXB\tEQU\t#0000B\n";
        EmitDirectKeyPorts(std::clamp(keyCount, 0, pins), firstPort, out);
    } else {
        EmitScanGroups(keyCount, out);
        for (int port = firstPort; port < 4; ++port)
            out << "KeyP" << std::to_string(port) << "\tEQU\t#0000B\n";
    }
}

} // namespace lubrik
