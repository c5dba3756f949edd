// An INI file's bytes split into lines and indexed: what reads look up and
// what writes need to rewrite lines in place. Shared by the reader, the
// writer and the cache of parsed files.
#pragma once

#include "platform/ini_file.h"
#include "platform/large_pages.h"
#include "platform/regular_file.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
namespace ini {

std::string_view Trim(std::string_view text);
// A value in a pair of double (or single) quotes is read without them.
std::string_view Unquoted(std::string_view value);

struct Line {
    size_t begin;          // offset of the line in the file
    size_t end;            // offset after its line end
    std::string_view body; // the line without its line end
    bool HasLineEnd() const { return end != begin + body.size(); }
};

// Arrays of a parse of a large file: from 256 KiB on in whole large pages,
// filled at one page fault per 2 MiB.
template <typename T>
using ParseArray = std::vector<T, LargePageAllocator<T, std::size_t{256} << 10>>;

// The lines of a text (ended by CR LF, LF or CR), each kept as the 32-bit
// offset it begins at: a file of many short lines takes little room.
class LineTable {
public:
    // The line end of the first line that has one; empty when none has.
    std::string Split(std::string_view text);
    size_t size() const { return starts_.size(); }
    bool empty() const { return starts_.empty(); }
    Line operator[](size_t index) const;
    Line back() const { return (*this)[size() - 1]; }

private:
    std::string_view text_;
    ParseArray<uint32_t> starts_;
};

struct Entry {
    std::string_view key;
    std::string_view value;
};

// A key line of a section body; lines without '=' have an empty key.
std::optional<Entry> EntryOf(std::string_view body);

} // namespace ini

// A file's content, or nothing for a file that is missing (`unreadable`
// false) or there but no regular file that reads.
struct IniFileRead {
    std::optional<LargeFileBytes> bytes;
    bool unreadable = false;
};
IniFileRead ReadIniFile(const std::filesystem::path& path);

// The file as lines, the first section of every name with the first line of
// every key in it. The indexes hold offsets into the bytes and compare the
// names there without regard to case: they hold no string of their own.
struct IniSnapshot::Parsed {
    // Line numbers and index places are 32-bit, as the line offsets are.
    struct Section {
        uint32_t header = 0;   // line index of the header
        uint32_t end = 0;      // line index after the body
        std::string_view name; // as the header writes it
        std::optional<uint32_t> firstEntry, lastEntry;
        uint32_t firstKey = 0, endKey = 0; // its keys in the key index, when `indexed`
        bool indexed = false;
        bool shadows = false; // a later section of the same name, which no read sees
    };

    bool exists = false;
    bool unreadable = false; // something is there, but no regular file that reads
    LargeFileBytes bytes;
    ini::LineTable lines;
    std::string lineEnd = "\r\n"; // the file's own line end; CR LF for a new file
    ini::ParseArray<Section> sections; // first of each name, in file order

    explicit Parsed(IniFileRead read);
    // The file as it is now, read and parsed.
    explicit Parsed(const std::filesystem::path& path);
    Parsed(const Parsed&) = delete; // the index points into the bytes
    Parsed& operator=(const Parsed&) = delete;

    const Section* Find(std::string_view section) const;
    std::optional<size_t> FindKey(const Section& section, std::string_view key) const;
    std::optional<std::string_view> Lookup(std::string_view section, std::string_view key) const;

    // The offset where the line after `index` begins, or the end of the file.
    size_t BeginOf(size_t index) const { return index < lines.size() ? lines[index].begin : bytes.size(); }

private:
    // A key's name in the bytes and its line.
    struct Named {
        uint32_t at;
        uint32_t size;
        uint32_t index;
    };

    // A section body up to this many lines is searched line by line: an index
    // of every key of a file of many small sections would outweigh the file.
    static constexpr uint32_t kScannedLines = 32;

    void Index();
    // The slot of the section named `name` in the section table, or the
    // empty slot where it would go.
    size_t SlotOf(std::string_view name) const;
    Named NameAt(std::string_view name, size_t index) const;
    std::string_view NameOf(const Named& named) const { return std::string_view(bytes).substr(named.at, named.size); }
    // The first of [begin, end) named `name`, or `end`.
    template <typename Iterator> Iterator FindNamed(Iterator begin, Iterator end, std::string_view name) const;

    // Each section's number + 1 at the slot its name hashes to (0: empty),
    // probed linearly; at most half full.
    ini::ParseArray<uint32_t> sectionSlots_;
    std::vector<Named> keyIndex_;     // each long section's keys in a run of their own, by name, first line first
};

// The file at `path` (already resolved) parsed: from memory while the file
// is as it was when last parsed here, else read again. Safe from any thread.
std::shared_ptr<const IniSnapshot::Parsed> ParsedIniFile(const std::filesystem::path& path);
// A write through this process: the next read parses the file again.
void ForgetParsedIniFile(const std::filesystem::path& path);

} // namespace platform
