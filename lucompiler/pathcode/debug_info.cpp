#include "pathcode/debug_info.h"

#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "output/text_output.h"
#include "platform/ini_file.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace lubrik {
namespace {

constexpr size_t kMaxCpuTypeLength = 63;

// A number's decimal digits, made without an allocation: the description
// writes several for every command.
class Number {
public:
    explicit Number(long value) : size_(static_cast<size_t>(std::to_chars(digits_, digits_ + 20, value).ptr - digits_))
    {
    }
    operator std::string_view() const { return {digits_, size_}; }

private:
    char digits_[20];
    size_t size_;
};

const char* IrConfigLine(int irMode)
{
    switch (irMode) {
    case 1: return "IR_Config=Tra\r\n";
    case 2: return "IR_Config=Rec\r\n";
    case 3: return "IR_Config=Bid\r\n";
    default: return "IR_Config=Disable\r\n";
    }
}

void WriteSettings(CCompiler& compiler, const CompileContext& context, TextOutput& out)
{
    std::string cpuType = platform::IniFile(context.deviceIniPath).ReadString(compiler.DeviceName(), "CPU_TYPE");
    cpuType.resize(std::min(cpuType.size(), kMaxCpuTypeLength));
    out << "[General]\r\n" << "CPU_TYPE=" << cpuType << "\r\n\r\n";
    out << "[Configure]\t\r\n";
    out << "Debounce=" << Number(static_cast<unsigned>(context.debounce)) << "\r\n";
    out << IrConfigLine(context.irMode);
    const std::array<uint8_t, 4>& random = compiler.RandomSettings();
    for (int i = 0; i < 3; ++i)
        out << "Rand" << Number(i) << "=" << Number(static_cast<int8_t>(random[i])) << "\r\n";
    out << "Key=" << Number(context.scanKeyCount) << "," << Number(context.directKeyCount) << "\t\t\t;Scan,Direct";
}

void WriteInputStates(CCompiler& compiler, TextOutput& out)
{
    out << "\r\n\r\n[input_states]\r\n";
    const std::vector<CTextItem>& triggers = compiler.GetTriggerList();
    for (const CInputState& state : compiler.GetInputStateList()) {
        out << state.name << ", ";
        for (int i = std::max(state.first, 1); i <= state.last && i <= static_cast<int>(triggers.size()); ++i)
            out << triggers[i - 1].text << ", ";
        out << "\r\n";
    }
}

void WriteLineList(std::vector<uint32_t>& lines, TextOutput& out)
{
    for (uint32_t line : lines)
        out << Number(line) << "\r\n";
    lines.clear();
}

// One line per source line with coded commands: column, end column and
// .ASM line of each, then the earlier .ASM lines of commands written in
// place more than once. A command without code passes its column on to the
// next coded one, whose text it began.
void WriteCommands(CommandList& commands, TextOutput& out)
{
    out << "\r\n\r\n[COMMAND]";
    int lastLine = 0;
    bool columnPending = false;
    int pendingColumn = 0;
    auto writeCoded = [&](const CCommand& command, int column, int asmLine) {
        // Made in place and written at once: an entry is many short pieces.
        const bool newLine = command.line != lastLine;
        char entry[64]; // four numbers of at most 11 characters and 10 separators
        char* end = entry;
        auto number = [&end, &entry](int value) { end = std::to_chars(end, entry + sizeof entry, value).ptr; };
        auto separator = [&end] {
            *end++ = ',';
            *end++ = '\t';
        };
        if (newLine) {
            *end++ = '\r';
            *end++ = '\n';
            number(command.line);
            separator();
        } else {
            *end++ = '\t';
        }
        number(column);
        separator();
        number(command.endColumn);
        separator();
        number(asmLine);
        *end++ = ',';
        if (!newLine)
            *end++ = '\t';
        out << std::string_view(entry, static_cast<size_t>(end - entry));
        lastLine = command.line;
    };
    for (CCommand& command : commands) {
        if (command.code.empty()) {
            if (!columnPending) {
                pendingColumn = command.column;
                columnPending = true;
            }
            continue;
        }
        if (columnPending) {
            command.column = pendingColumn;
            columnPending = false;
        }
        writeCoded(command, command.column, command.asmLine);
    }
    for (const CommandList::EarlierAsmLine& earlier : commands.EarlierAsmLines()) {
        writeCoded(commands[earlier.command - 1], columnPending ? pendingColumn : earlier.column, earlier.asmLine);
        columnPending = false;
    }
}

} // namespace

std::vector<uint32_t>& StepIntoLines()
{
    static std::vector<uint32_t> lines;
    return lines;
}

std::vector<uint32_t>& SpecialCmdLines()
{
    static std::vector<uint32_t> lines;
    return lines;
}

void WriteDebugInfo()
{
    CompileContext& context = Context();
    if (!context.dbgStream || !context.currentCompiler)
        return;
    CCompiler& compiler = *context.currentCompiler;
    TextOutput& out = *context.dbgStream;

    WriteSettings(compiler, context, out);
    WriteInputStates(compiler, out);
    out << "\r\n\r\n[StepIntoEntry]//Entry Points\r\n";
    WriteLineList(StepIntoLines(), out);
    out << "\r\n[SpecialCmd]//special cmd\r\n";
    WriteLineList(SpecialCmdLines(), out);
    WriteCommands(compiler.GetCommandList(), out);

    // The debugger reads .ASM line first, then the script line.
    out << "\r\n\r\n[InlineAsmCmd]\r\n";
    for (const CTextItem& line : compiler.GetAsmLineList())
        out << Number(line.value) << ",\t" << Number(line.number) << ";\r\n";
}

} // namespace lubrik
