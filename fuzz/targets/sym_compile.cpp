// Chip description: the input compiled as a .SYM text, its tables taken by
// the instruction set as a chip's would be and every word of a sample run
// disassembled through them. A .BOL written from the tables must read back
// to the same bytes.
#include "fuzz_workspace.h"

#include "assembler/disassembler.h"
#include "assembler/instruction_set.h"
#include "assembler/testing/recording_host.h"
#include "chip_description/sym_compiler.h"

namespace {

class SaidMessages : public assembler::SymMessageSink {
public:
    void Report(std::string_view text) override { fuzz::Said() << text << '\n'; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SaidMessages messages;
    assembler::ChipDescription tables = assembler::CompileSymText(fuzz::AsText(data, size), messages);

    const std::string bol = assembler::SerializeBol(tables);
    if (const std::optional<assembler::ChipDescription> read = assembler::ParseBol(bol))
        if (assembler::SerializeBol(*read) != bol)
            __builtin_trap();

    assembler::testing::RecordingHost host;
    assembler::InstructionSet set;
    if (assembler::LoadChipDescription(set, std::move(tables), host)) {
        std::string text;
        for (uint32_t word = 0; word <= 0xFFFF; word += 0x0101)
            assembler::DisassembleWord(set, static_cast<uint16_t>(word), text);
    }
    return 0;
}
