// The head of the .ASM: the device, the voice files the assembler packs,
// "PROGRAM", then the configuration, key and random equates.
#include "commands/configure_equates.h"
#include "compiler/compile_context.h"
#include "output/text_output.h"
#include "platform/no_case.h"
#include "tq40k/assembly/key_port_equates.h"
#include "tq40k/tq40k_generator.h"
#include "triggers/nibble_literals.h"

#include <algorithm>

namespace lubrik {

void CTQ40K::WriteAsmHeader()
{
    TextOutput& out = AsmOut();
    out << deviceName << "\n";
    out << "QV0#XO.WAV\nQV1#XO.WAV\nSIL#XO.WAV\n";

    // The numbered parts of an EIO voice (A.EIO_1, A.EIO_2, ...) share one line.
    std::vector<std::string> written;
    bool eioVoices = false;
    for (const CVoiceFile& voice : *voiceFiles) {
        std::string line = voice.name;
        size_t dot = line.find('.');
        if (dot != std::string::npos && platform::StartsWithNoCase(std::string_view(line).substr(dot), ".EIO")) {
            eioVoices = true;
            line.resize(dot + 4);
            if (std::find(written.begin(), written.end(), line) != written.end())
                continue;
        }
        out << line << "\n";
        written.push_back(std::move(line));
    }
    out << "PROGRAM\n";
    if (eioVoices)
        out << "\n@@_LU_IO_@@\tEQU\t1\n";

    EmitConfigureEquates(out);
    EmitKeyEquates(out);
    const std::array<uint8_t, 4>& maxima = Context().savedRandomSettings;
    for (int i = 0; i < 3; ++i)
        out << "Rand" << std::to_string(i) << "Max\tEQU\t" << NibbleLiterals[maxima[i] & 15] << "\n";
}

} // namespace lubrik
