// Instruction-set table: the input read as a .BOL file, as the assembler
// loads a chip's; tables that load are used to disassemble a sample run of
// words. Tables that read must write back to the same bytes.
#include "fuzz_workspace.h"

#include "assembler/disassembler.h"
#include "assembler/instruction_set.h"
#include "assembler/testing/recording_host.h"
#include "chip_description/sym_compiler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Workspace& workspace = fuzz::Workspace::Get();
    const std::filesystem::path file = workspace.StartInput("FUZZ.BOL", fuzz::AsText(data, size));

    if (const std::optional<assembler::ChipDescription> read = assembler::ParseBol(fuzz::AsText(data, size))) {
        const std::string bol = assembler::SerializeBol(*read);
        const std::optional<assembler::ChipDescription> again = assembler::ParseBol(bol);
        if (!again || assembler::SerializeBol(*again) != bol)
            __builtin_trap();
    }

    assembler::testing::RecordingHost host;
    assembler::InstructionSet set;
    if (assembler::LoadBolFile(set, file, host)) {
        std::string text;
        for (uint32_t word = 0; word <= 0xFFFF; word += 0x0101)
            assembler::DisassembleWord(set, static_cast<uint16_t>(word), text);
    }
    return 0;
}
