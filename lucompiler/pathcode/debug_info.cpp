/*
 * Turns what a compile left in the context, the compiler and two shared line lists into the text
 * sections of the .DBG, written one after another to the output stream. The line lists have to be
 * filled before this starts, because writing them also empties them. The command section is more
 * than a dump: it joins the columns of commands without code to the next coded one and stores the
 * joined column back in the command list.
 */
#include "pathcode/debug_info.h"

#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "output/decimal_text.h"
#include "output/text_output.h"
#include "platform/ini_file.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace lubrik {
namespace {

constexpr size_t kMaxCpuTypeLength = 63;

// A number's decimal digits, made without an allocation.
class Number {
public:
    explicit Number(int value) : size_(static_cast<size_t>(WriteDecimal(digits_, value) - digits_)) {}
    explicit Number(uint32_t value) : size_(static_cast<size_t>(WriteDecimal(digits_, value) - digits_)) {}
    // The view points into this object, so it is valid only while the Number lives; a temporary in
    // an output statement lasts to the end of that statement.
    operator std::string_view() const { return {digits_, size_}; }

private:
    char digits_[kMaxDecimalSize];
    size_t size_;
};

// A separator of a known size, its bytes stored at once.
template <size_t N> char* WriteText(char* out, const char (&text)[N])
{
    // N counts the closing NUL, which is not copied: for ",\t" N is 3 and two bytes are stored.
    std::memcpy(out, text, N - 1);
    return out + N - 1;
}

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
    out << "Debounce=" << Number(static_cast<uint32_t>(context.debounce)) << "\r\n";
    out << IrConfigLine(context.irMode);
    const std::array<uint8_t, 4>& random = compiler.RandomSettings();
    // The first three of the four bytes are written, read as signed: 0xFF gives -1 and 200 gives
    // -56.
    for (int i = 0; i < 3; ++i)
        out << "Rand" << Number(i) << "=" << Number(int{static_cast<int8_t>(random[i])}) << "\r\n";
    // No line end here: the line breaks that open the next section supply it.
    out << "Key=" << Number(context.scanKeyCount) << "," << Number(context.directKeyCount) << "\t\t\t;Scan,Direct";
}

void WriteInputStates(CCompiler& compiler, TextOutput& out)
{
    out << "\r\n\r\n[input_states]\r\n";
    const std::vector<CTextItem>& triggers = compiler.GetTriggerList();
    for (const CInputState& state : compiler.GetInputStateList()) {
        out << state.name << ", ";
        // first and last count triggers from 1 and are clamped to the list: 0 to 2 writes items 0
        // and 1, and a last beyond the list stops at its end.
        for (int i = std::max(state.first, 1); i <= state.last && i <= static_cast<int>(triggers.size()); ++i)
            out << triggers[i - 1].text << ", ";
        out << "\r\n";
    }
}

void WriteLineList(std::vector<uint32_t>& lines, TextOutput& out)
{
    for (uint32_t line : lines)
        out.WriteMade<kMaxDecimalSize + 2>([line](char* end) { return WriteText(WriteDecimal(end, line), "\r\n"); });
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
        const bool newLine = command.line != lastLine;
        // Four numbers and their separators.
        constexpr size_t kMaxEntrySize = 4 * kMaxDecimalSize + 10;
        out.WriteMade<kMaxEntrySize>([&](char* end) {
            if (newLine)
                end = WriteText(WriteDecimal(WriteText(end, "\r\n"), command.line), ",\t");
            else
                *end++ = '\t';
            end = WriteText(WriteDecimal(end, column), ",\t");
            end = WriteText(WriteDecimal(end, command.endColumn), ",\t");
            end = WriteText(WriteDecimal(end, asmLine), ",\t");
            // The first entry of a line ends without the tab.
            return newLine ? end - 1 : end;
        });
        lastLine = command.line;
    };
    for (size_t chunk = 0; chunk < commands.ChunkCount(); ++chunk) {
        for (CCommand& command : commands.Chunk(chunk)) {
            if (command.code.empty()) {
                // The first command without code wins: after columns 3 and 6 without code, a coded
                // command at column 8 is written with column 3. The pending column also crosses
                // chunk and line boundaries.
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
    }
    for (const CommandList::EarlierAsmLine& earlier : commands.EarlierAsmLines()) {
        // earlier.command counts from 1. A column still pending after the last command goes to the
        // first of these entries; the others keep the column recorded with them.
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
    // Returning here leaves both line lists as they are; EmitPathCode clears them at the start of
    // its next run.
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
        out.WriteMade<2 * kMaxDecimalSize + 4>([&line](char* end) {
            end = WriteText(WriteDecimal(end, line.value), ",\t");
            return WriteText(WriteDecimal(end, line.number), ";\r\n");
        });
}

} // namespace lubrik
