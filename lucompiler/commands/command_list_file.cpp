/*
 * Loads a list of named assembly texts and uses it twice: to accept a command and later to write
 * its code. LoadedFile parses the file at the first request and keeps the result in the compile
 * context, so both steps see the same list. The encoded form holds the command's name, not its
 * text, which is why EmitCmdListCommand has to look it up again. Names are folded to lower case
 * both when stored and when searched.
 */
#include "commands/command_list_file.h"

#include "compiler/compile_context.h"
#include "compiler/compiler.h"
#include "output/text_output.h"
#include "platform/no_case.h"
#include "platform/paths.h"
#include "reader/line_preparation.h"
#include "platform/regular_file.h"

namespace lubrik {
namespace {

// The file was read in pieces of this many characters; a longer line
// continues as a line of its own.
constexpr size_t kPieceLength = 511;

// Folds only A to Z and leaves other bytes as they are. The unsigned result can index the 256
// flags of firstBytes_ directly, where a negative char could not.
unsigned char FoldByte(char c)
{
    return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

std::string Fold(std::string_view name)
{
    std::string folded(name);
    for (char& c : folded)
        c = static_cast<char>(FoldByte(c));
    return folded;
}

// Turns a backslash followed by t or n into a tab or a line feed; a backslash before anything
// else, or at the end, is kept as written.
std::string Unescape(std::string_view text)
{
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 't' || text[i + 1] == 'n')) {
            result += text[++i] == 't' ? '\t' : '\n';
            continue;
        }
        result += text[i];
    }
    return result;
}

size_t SkipBlanks(std::string_view text, size_t from)
{
    while (from < text.size() && (text[from] == ' ' || text[from] == '\t'))
        ++from;
    return from;
}

CommandListFile& LoadedFile()
{
    CommandListFile& file = Context().commandList;
    if (file.Loaded())
        return file;
    std::filesystem::path path = platform::ResolveUserPath("CmdList.cfg", Context().currentCompiler->ProgramFolder());
    const std::optional<std::string> bytes = platform::ReadRegularFile(path);
    if (!bytes) {
        // A missing file also counts as loaded, so it is not looked for again at every command;
        // Opened() stays false and tells the two cases apart.
        file.MarkMissing();
        return file;
    }
    file.Parse(*bytes);
    return file;
}

} // namespace

void CommandListFile::Parse(std::string_view bytes)
{
    loaded_ = true;
    opened_ = true;
    ForEachLine(bytes, [this](std::string_view line) {
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // A line of 1200 characters is parsed as pieces of 511, 511 and 178. Each piece is judged
        // alone, so a tail needs a comma of its own unless it is blank or starts with "//".
        do {
            ParseLine(line.substr(0, kPieceLength));
            line.remove_prefix(std::min(line.size(), kPieceLength));
        } while (!line.empty());
    });
}

void CommandListFile::ParseLine(std::string_view line)
{
    size_t start = SkipBlanks(line, 0);
    if (start >= line.size() || line.substr(start, 2) == "//")
        return;
    size_t comma = line.find(',', start);
    if (comma == std::string_view::npos) {
        // Holds the number of entries read before the first bad line. The minimum keeps that value
        // when more bad lines follow, since texts_ only grows.
        firstMalformed_ = std::min(firstMalformed_, texts_.size());
        return;
    }
    size_t textStart = SkipBlanks(line, comma + 1);
    size_t textEnd = line.find(';', textStart);
    std::string_view text = line.substr(textStart, textEnd == std::string_view::npos ? std::string_view::npos
                                                                                       : textEnd - textStart);
    const std::string_view name = line.substr(start, comma - start);
    if (!name.empty())
        firstBytes_[FoldByte(name[0])] = true;
    // The first of several equal names wins. The index is taken before the text is appended, so
    // this must stay ahead of the push_back; a duplicate's text is stored too but no name leads to
    // it.
    firstByName_.try_emplace(Fold(name), texts_.size());
    texts_.push_back(Unescape(text));
}

CommandListFile::Match CommandListFile::Find(std::string_view name, const std::string** text) const
{
    // The flag test spares folding and hashing for names that cannot be listed. An empty name has
    // no first byte and goes straight to the map.
    const bool mayBeListed = name.empty() || firstBytes_[FoldByte(name[0])];
    auto found = mayBeListed ? firstByName_.find(Fold(name)) : firstByName_.end();
    if (found != firstByName_.end() && found->second < firstMalformed_) {
        *text = &texts_[found->second];
        return Match::Found;
    }
    // One bad line changes the answer for names not found before it: with three entries ahead of
    // it, entries 0 to 2 are found, while later entries and unlisted names are Malformed.
    return firstMalformed_ != static_cast<size_t>(-1) ? Match::Malformed : Match::NotListed;
}

int EncodeCmdListCommand(int line, std::string_view text, std::string& code)
{
    const CommandListFile& file = LoadedFile();
    if (!file.Opened()) {
        ReportCompileError(line, "error LU0099: Failed to open file \"cmdlist.cfg\".");
        return 0;
    }
    const std::string* listed = nullptr;
    switch (file.Find(text, &listed)) {
    case CommandListFile::Match::Malformed:
        ReportCompileError(line, "error LU0100: Incorrect command in \"cmdlist.cfg\" file.");
        return 0;
    case CommandListFile::Match::NotListed:
        return 0;
    case CommandListFile::Match::Found:
        break;
    }
    if (platform::EqualsNoCase(text, "PPDAC") || platform::EqualsNoCase(text, "DAC"))
        Context().command.dacCommandSeen = true;
    // The name is stored with the spelling of the source and without a length byte, so it runs to
    // the end of the code.
    code = std::string(1, static_cast<char>(32)).append(text);
    return static_cast<int>(code.size());
}

int EmitCmdListCommand(std::string_view encoded, TextOutput& out)
{
    const CommandListFile& file = LoadedFile();
    const std::string* listed = nullptr;
    // The kind byte is cut off before the search; on any failure nothing is written.
    if (!file.Opened() || encoded.empty() || file.Find(encoded.substr(1), &listed) != CommandListFile::Match::Found)
        return 0;
    out << *listed << "\n";
    return 1;
}

} // namespace lubrik
