/*
 * Turns the code records of a program into the flat list of lines a disassembly view shows: file
 * headers, source lines, instructions, data words and runs of addresses without a line. Build
 * drops the old listing, reads the source texts, and then lets LineBuilder walk the addresses in
 * rising order. The walk asks the listing for source lines while it fills that same listing's line
 * vector, so the texts must be in place first. Source lines are kept as pointers into one text
 * buffer, so the two live and die together.
 */
#include "disassembly/disassembly_listing.h"

#include "disassembly/disassembly_program.h"
#include "editor/line_reader.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>

namespace views {

namespace {

using assembler::CodeRecord;

// The walk over the code addresses that appends the listing lines.
class LineBuilder {
public:
    LineBuilder(const DisassemblyProgram& program, const DisassemblyListing& listing,
                std::vector<ListingLine>& lines)
        : program_(program), listing_(listing), lines_(lines), end_(program.CodeSize())
    {
    }

    void Run()
    {
        // Each branch moves address_ on by at least one, which is what ends this loop. The tests
        // go from a record with a line to removed lines to the data mark, so a data word whose
        // line was removed joins a removed run.
        while (address_ < end_) {
            const CodeRecord record = program_.RecordAt(address_);
            if (record.HasLine())
                LineOfSource(record);
            else if (record.IsLineRemoved())
                AddressRun(ListingKind::kRemoved, [](const CodeRecord& next) { return next.IsLineRemoved(); });
            else if (record.mark != assembler::kMarkData)
                AddressRun(ListingKind::kUnused, [](const CodeRecord& next) { return next.IsEmpty(); });
            else
                DataWords([](const CodeRecord&) { return true; });
        }
    }

private:
    void Append(ListingKind kind, std::uint32_t aux, std::uint32_t value)
    {
        // aux carries a word count or a file index and is cut to 16 bits here.
        lines_.push_back({kind, static_cast<std::uint16_t>(aux), value});
    }

    void LineOfSource(const CodeRecord& record)
    {
        const int file = record.file;
        const std::uint32_t line = record.line;
        if (file != lastFile_) {
            // Each file keeps its own place, however the files interleave.
            if (lastFile_ >= 0)
                nextLineOf_[lastFile_] = nextLine_;
            lastFile_ = file;
            Append(ListingKind::kFileHeader, 0, static_cast<std::uint32_t>(file));
            const auto kept = nextLineOf_.find(file);
            nextLine_ = kept != nextLineOf_.end() ? kept->second : 1;
        }
        if (nextLine_ + kLeadingSourceLines - 1 < line)
            nextLine_ = line - (kLeadingSourceLines - 1);
        for (std::uint32_t shown = nextLine_; shown <= line; ++shown) {
            if (listing_.SourceLine(file, shown))
                Append(ListingKind::kSource, static_cast<std::uint32_t>(file), shown);
        }
        // Code that goes back to an earlier line shows no source again, as the loop above then
        // runs zero times; the maximum keeps the file's place from moving back.
        nextLine_ = std::max(nextLine_, line + 1);

        const auto sameLine = [&](const CodeRecord& next) {
            return next.HasLine() && next.file == file && next.line == line;
        };
        if (record.IsCode())
            Instructions(sameLine);
        else
            DataWords(sameLine);
    }

    template <typename SameLine>
    void Instructions(SameLine sameLine)
    {
        // The first address is taken unchecked, since the caller has already looked at its record.
        // Later words are absorbed whatever line they carry, so a two-word instruction at 0
        // becomes one line with aux 2 and value 0.
        do {
            const std::uint32_t start = address_;
            ++address_;
            while (address_ < end_ && program_.RecordAt(address_).mark == assembler::kMarkLaterWord)
                ++address_;
            Append(ListingKind::kInstruction, address_ - start, start);
        } while (address_ < end_ && sameLine(program_.RecordAt(address_)));
    }

    template <typename SameLine>
    void DataWords(SameLine sameLine)
    {
        std::uint32_t start = address_;
        std::uint32_t count = 0;
        do {
            ++address_;
            // A full line is written at once and the next one starts here: 40 words from address 3
            // give 16 at 3, 16 at 19 and 8 at 35.
            if (++count == kDataWordsPerLine) {
                Append(ListingKind::kData, count, start);
                count = 0;
                start = address_;
            }
        } while (address_ < end_ && [&] {
            const CodeRecord next = program_.RecordAt(address_);
            return next.mark == assembler::kMarkData && sameLine(next);
        }());
        // Skipped when the words filled their last line exactly, so no empty data line appears.
        if (count != 0)
            Append(ListingKind::kData, count, start);
    }

    // A run of at least one address: a record that ends the run at once
    // (one without a line that is neither empty nor data) still moves on.
    template <typename InRun>
    void AddressRun(ListingKind kind, InRun inRun)
    {
        const std::uint32_t start = address_;
        do
            ++address_;
        while (address_ < end_ && inRun(program_.RecordAt(address_)));
        // Only the first address of the run is kept; its length is not recorded.
        Append(kind, 0, start);
    }

    const DisassemblyProgram& program_;
    const DisassemblyListing& listing_;
    std::vector<ListingLine>& lines_;
    const std::uint32_t end_;
    std::uint32_t address_ = 0;
    // Negative until the first record with a line, which therefore gets a header and saves no
    // place for a previous file.
    int lastFile_ = -3;
    // First line of the current file not shown yet. The map below holds the places of files left
    // earlier; its entry for the current file may be out of date.
    std::uint32_t nextLine_ = 1;
    std::unordered_map<int, std::uint32_t> nextLineOf_;
};

} // namespace

void DisassemblyListing::Build(const DisassemblyProgram& program)
{
    Free();
    ReadSources(program);
    BuildLines(program);
    // Set last, so an exception while reading or building leaves the listing marked as not built.
    built_ = true;
}

void DisassemblyListing::Free()
{
    built_ = false;
    lines_.clear();
    lines_.shrink_to_fit();
    // The line starts point into text_, so they must go whenever it does.
    lineStarts_.clear();
    text_.clear();
    text_.shrink_to_fit();
}

void DisassemblyListing::ReadSources(const DisassemblyProgram& program)
{
    const int count = std::max(program.SourceFileCount(), 0);
    std::vector<std::optional<std::string>> texts;
    size_t total = 0;
    for (int file = 0; file < count; ++file) {
        texts.push_back(program.ReadSource(file));
        // One extra byte per file leaves a NUL after its text; a file that does not open still
        // takes that byte.
        total += (texts.back() ? texts.back()->size() : 0) + 1;
    }
    // The buffer gets its full size before any line start is taken, because growing it later would
    // leave those pointers dangling.
    text_.assign(total, '\0');
    lineStarts_.assign(static_cast<size_t>(count), {});
    char* place = text_.data();
    for (int file = 0; file < count; ++file) {
        const std::optional<std::string>& text = texts[static_cast<size_t>(file)];
        const size_t size = text ? text->size() : 0;
        if (text) {
            std::copy(text->begin(), text->end(), place);
            std::vector<const char*>& starts = lineStarts_[static_cast<size_t>(file)];
            // Only the start of each line is stored. SourceLine hands it out as a C string, so it
            // is valid until the next Free or Build.
            editor::ReadTextBlockLines(place, size, size + 1,
                                       [&starts](std::string_view line) { starts.push_back(line.data()); });
        }
        place += size + 1;
    }
}

void DisassemblyListing::BuildLines(const DisassemblyProgram& program)
{
    LineBuilder(program, *this, lines_).Run();
}

const char* DisassemblyListing::SourceLine(int file, std::uint32_t line) const
{
    if (file < 0 || line == 0 || static_cast<size_t>(file) >= lineStarts_.size())
        return nullptr;
    const std::vector<const char*>& starts = lineStarts_[static_cast<size_t>(file)];
    // A file that did not open has no starts, so each of its lines gives null.
    return line - 1 < starts.size() ? starts[line - 1] : nullptr;
}

int DisassemblyListing::InstructionLineAt(std::uint32_t address) const
{
    // Instructions were appended by rising address, so the first match is the nearest at or after
    // the address. With instructions at 0 (two words) and 2, address 1 finds the one at 2. No
    // match gives 0, the same result as a match on the first line.
    const auto found = std::find_if(lines_.begin(), lines_.end(), [address](const ListingLine& line) {
        return line.kind == ListingKind::kInstruction && line.value >= address;
    });
    return found == lines_.end() ? 0 : static_cast<int>(found - lines_.begin());
}

} // namespace views
