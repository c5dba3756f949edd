// The chip set-up of the CHIP statement: the instruction set of the device's
// CPU_TYPE, compiled from its .SYM in memory (the .BOL beside it is brought
// up to date when the folder allows) or read from the .BOL alone, and the
// chip's names, suffixes and operand readers.
#include "assembler/instruction_matcher.h"

#include "assembler/asm_state.h"
#include "assembler/chip_names.h"
#include "assembler/keyword_record.h"
#include "chip_description/sym_compiler.h"
#include "platform/message_box.h"
#include "platform/paths.h"

#include <system_error>

namespace assembler {
namespace {

constexpr std::int32_t kTableRelativeBias = -1;

// Without a message box the texts go nowhere; the CHIP error still tells.
class SilentMessageBox : public AsmMessageBox {
public:
    int Show(std::string_view, unsigned) override { return 0; }
};

class BoxSymMessages : public SymMessageSink {
public:
    explicit BoxSymMessages(AsmMessageBox& box) : box_(box) {}
    void Report(std::string_view text) override { box_.Show(text, platform::kMsgIconQuestion); }

private:
    AsmMessageBox& box_;
};

std::filesystem::path ChipFile(std::string_view cpuType, std::string_view extension)
{
    return platform::ResolveUserPath(std::string(cpuType) + std::string(extension), platform::ProgramFolder());
}

class DefaultChipSetupImpl : public ChipSetup {
public:
    bool LoadInstructionSet(AsmState& state, std::string_view cpuType) override
    {
        SilentMessageBox silent;
        AsmMessageBox& box = state.host.messageBox ? *state.host.messageBox : silent;
        const std::filesystem::path symPath = ChipFile(cpuType, ".SYM");
        std::error_code error;
        if (std::filesystem::is_regular_file(symPath, error)) {
            BoxSymMessages messages(box);
            if (std::optional<CompiledChip> compiled = CompileSymFile(symPath, messages))
                return LoadChipDescription(state.instructionSet, std::move(compiled->description), box);
        }
        return LoadBolFile(state.instructionSet, ChipFile(cpuType, ".BOL"), box);
    }

    void ApplyChipTables(AsmState& state) override
    {
        state.fields.addressBias = kTableRelativeBias;
        // A chain of table ids never repeats one; the bound keeps a broken one finite.
        int id = static_cast<int>(state.chip.chipDefined);
        for (int step = 0; step < kKeywordTableIds && id >= 0; ++step) {
            const KeywordRecord* head = KeywordTableById(id);
            if (!head)
                break;
            RegisterKeywordTable(state, const_cast<KeywordRecord*>(head));
            id = head->nextTable;
        }
        const ChipDescription& tables = state.instructionSet.Tables();
        state.syntax.suffixes = tables.suffixes;
        InstallOperandReaders(state.matcher, tables.firstFamilyClass);
        EnterChipNames(state);
        SetCpuNameSymbol(state, state.code.chipName);
    }
};

} // namespace

ChipSetup& DefaultChipSetup()
{
    static DefaultChipSetupImpl setup;
    return setup;
}

} // namespace assembler
