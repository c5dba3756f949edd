/*
 * Turns .SYM text into a chip description and keeps a binary copy beside the source file. The five
 * section compilers run in turn over one shared working state, whose results then go into the
 * description. The file variant reads the text, compiles it in full and then decides whether the
 * .BOL file needs writing. The outcome of that last step is returned next to the description and
 * does not affect it.
 */
#include "chip_description/sym_compiler.h"

#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "platform/regular_file.h"
#include "sym_compilation.h"
#include "sym_text.h"

#include <unistd.h>

namespace assembler {

ChipDescription CompileSymText(std::string_view symText, SymMessageSink& sink, std::string_view sourceName)
{
    sym::SymCompilation c(sink);
    const std::vector<std::string_view> lines = sym::SplitSymLines(symText);
    const auto section = [&](std::string_view name) {
        int headerLine = 0;
        std::vector<std::string> sectionLines = sym::ReadSymSection(lines, name, headerLine);
        c.report.SetSectionStart(headerLine);
        return sectionLines;
    };
    sym::CompileSuffixSection(c, section("FUNC_$"));
    sym::CompileIoListSection(c, section("IO_LIST"));
    sym::CompileIoBitSection(c, section("IOBIT_LIST"));
    sym::CompileNameSection(c, section("NAME"));
    sym::CompileSyntaxSection(c, section("SYNTAX"));

    ChipDescription description;
    for (size_t i = 0; i < c.names.Size(); ++i) {
        const sym::NameEntry& name = c.names[i];
        // The offset is taken before the codes go in, and a 0 closes each list: codes {5} and {7,
        // 9} become 5 0 7 9 0, at offsets 0 and 2.
        description.names.push_back({name.text, name.startNode, static_cast<std::uint32_t>(description.words.size())});
        description.words.insert(description.words.end(), name.codes.begin(), name.codes.end());
        description.words.push_back(0);
    }
    description.trie = c.trie.Take();
    description.dataClassStarts = c.dataClassStarts;
    description.characterStarts = c.characterStarts;
    description.suffixes = c.suffixes;
    description.ioRegisterCount = c.ioRegisterCount;
    description.ioBitCount = c.ioBitCount;
    description.ioBitOffset = c.ioBitOffset;
    description.program = c.program.Take();
    for (const auto& [startNode, note] : c.refusedStarts) {
        const sym::LimitNote& limit = c.limitNotes[static_cast<size_t>(note)];
        description.limitNotes.push_back(
            {startNode, std::string(sourceName) + "(" + std::to_string(limit.line) + "): " + limit.text});
    }
    return description;
}

std::optional<CompiledChip> CompileSymFile(const std::filesystem::path& symPath, SymMessageSink& sink)
{
    const std::optional<std::string> text = platform::ReadRegularFile(symPath);
    if (!text)
        return std::nullopt;

    CompiledChip chip;
    chip.description = CompileSymText(*text, sink, symPath.string());
    // Empty for a bare file name, so the access test below uses "." instead.
    std::filesystem::path folder = symPath.parent_path();
    std::string bolName = symPath.stem().string() + ".BOL";
    // An existing "chip.bol" is replaced, not doubled by a "chip.BOL".
    chip.bolPath = platform::ResolveUserPath(bolName, folder);

    auto symTime = platform::FileModifiedTime(symPath);
    auto bolTime = platform::FileModifiedTime(chip.bolPath);
    // Equal times count as up to date. If either time is missing, the code goes on to the folder
    // test and the write.
    if (bolTime && symTime && *symTime <= *bolTime) {
        chip.bol = BolUpdate::UpToDate;
    } else if (::access((folder.empty() ? std::filesystem::path(".") : folder).c_str(), W_OK) != 0) {
        chip.bol = BolUpdate::FolderReadOnly;
    } else if (platform::WriteFileAtomically(chip.bolPath, SerializeBol(chip.description), &chip.bolError)) {
        chip.bol = BolUpdate::Written;
    } else {
        chip.bol = BolUpdate::WriteFailed;
    }
    return chip;
}

} // namespace assembler
