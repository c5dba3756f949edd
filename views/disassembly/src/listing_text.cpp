/*
 * Formats one listing line as text and picks its colour, both chosen by the line's kind. What the
 * line's value means depends on that kind: a source line number, a code address or a file index.
 * The words, disassembly and paths are fetched from the program on each call, while source text
 * comes from the listing, which must be built for it to appear.
 */
#include "disassembly/listing_text.h"

#include "disassembly/disassembly_program.h"

#include <cstdio>

namespace views {

namespace {

constexpr int kTabWidth = 8;

std::string Hex(const char* format, std::uint32_t value)
{
    // Room for eight hex digits and the NUL; snprintf would cut anything longer.
    char text[16];
    std::snprintf(text, sizeof text, format, static_cast<unsigned>(value));
    return text;
}

// "%04X" of the first word, " %04X" of each further one.
std::string CodeWords(const DisassemblyProgram& program, const ListingLine& line)
{
    std::string words;
    for (std::uint32_t i = 0; i < line.aux; ++i) {
        if (i != 0)
            words += ' ';
        words += Hex("%04X", program.CodeWord(line.value + i));
    }
    return words;
}

} // namespace

std::string ExpandSourceTabs(std::string_view text)
{
    std::string expanded;
    for (const char c : text) {
        if (expanded.size() >= kSourceTextColumns)
            break;
        // Fills up to the next multiple of eight: a tab after two characters adds six spaces, one
        // at a tab stop adds eight.
        if (c == '\t')
            expanded.append(kTabWidth - expanded.size() % kTabWidth, ' ');
        else
            expanded += c;
    }
    // A tab can overshoot the limit: at 246 characters it adds two spaces, and the result is cut
    // back to 247.
    if (expanded.size() > kSourceTextColumns)
        expanded.resize(kSourceTextColumns);
    return expanded;
}

std::string ListingLineText(const ListingLine& line, const DisassemblyListing& listing,
                            const DisassemblyProgram& program, int codeWordsMode)
{
    const std::string address = Hex("%08X", line.value);
    switch (line.kind) {
    case ListingKind::kSource: {
        // The pointer is null when the file did not open or lacks the line; the number is then
        // shown alone.
        const char* text = listing.SourceLine(line.aux, line.value);
        return std::to_string(line.value) + ":  " + ExpandSourceTabs(text ? text : "");
    }
    case ListingKind::kInstruction: {
        const std::string disassembly = program.Disassemble(line.value);
        if (codeWordsMode == kCodeWordsHidden)
            return address + "     " + disassembly;
        std::string words = CodeWords(program, line);
        // Nine characters hold two words, so the disassembly lines up after one- and two-word
        // instructions; three words take 14 and push it right.
        if (words.size() < 9)
            words.resize(9, ' ');
        return address + "   " + words + "      " + disassembly;
    }
    case ListingKind::kData: return address + "   " + CodeWords(program, line);
    case ListingKind::kUnused: return address + "   ????";
    case ListingKind::kRemoved: return address + "   ....";
    case ListingKind::kFileHeader: return "--- " + program.SourcePath(static_cast<int>(line.value)) + " ---";
    }
    // Reached only by a value outside the enumeration.
    return {};
}

Colour ListingLineColour(ListingKind kind)
{
    switch (kind) {
    case ListingKind::kSource: return {Colour::WindowText};
    case ListingKind::kInstruction: return Colour::Of(128, 128, 128);
    case ListingKind::kData: return Colour::Of(255, 0, 0);
    case ListingKind::kUnused:
    case ListingKind::kRemoved: return Colour::Of(0, 0, 128);
    case ListingKind::kFileHeader: return Colour::Of(0, 128, 0);
    }
    return {Colour::WindowText};
}

} // namespace views
