#include "platform/ini_file.h"

#include "platform/atomic_file.h"
#include "platform/no_case.h"
#include "platform/paths.h"
#include "platform/regular_file.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <unordered_map>

namespace platform {
namespace {

std::string_view Trim(std::string_view text)
{
    const char* blanks = " \t";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// A value in a pair of double (or single) quotes is read without them.
std::string_view Unquoted(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

struct Line {
    size_t begin;          // offset of the line in the file
    size_t end;            // offset after its line end
    std::string_view body; // the line without its line end
    bool HasLineEnd() const { return end != begin + body.size(); }
};

// "[name]" → name; a header missing its ']' still opens a section, as the
// private-profile reader takes it.
std::optional<std::string_view> SectionName(std::string_view body)
{
    body = Trim(body);
    if (body.empty() || body.front() != '[')
        return std::nullopt;
    body.remove_prefix(1);
    return Trim(body.substr(0, body.find(']')));
}

bool IsComment(std::string_view body)
{
    body = Trim(body);
    return !body.empty() && body.front() == ';';
}

struct Entry {
    std::string_view key;
    std::string_view value;
};

// A key line of a section body; lines without '=' have an empty key.
std::optional<Entry> EntryOf(std::string_view body)
{
    if (Trim(body).empty() || IsComment(body) || SectionName(body))
        return std::nullopt;
    size_t equals = body.find('=');
    if (equals == std::string_view::npos)
        return Entry{{}, Trim(body)};
    return Entry{Trim(body.substr(0, equals)), Trim(body.substr(equals + 1))};
}

// Names that would break the file's line structure are refused rather than
// written as something else.
bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

bool ValidSection(std::string_view section)
{
    return !HasLineBreak(section) && section.find(']') == std::string_view::npos;
}

bool ValidKey(std::string_view key)
{
    std::string_view trimmed = Trim(key);
    return !trimmed.empty() && trimmed.size() == key.size() && !HasLineBreak(key) &&
           key.find('=') == std::string_view::npos && key.front() != '[' && key.front() != ';';
}

} // namespace

// The file as lines, the first section of every name with the first line of
// every key in it: what a read looks up and what a write needs to rewrite
// lines in place.
struct IniSnapshot::Parsed {
    struct Section {
        size_t header = 0;     // line index of the header
        size_t end = 0;        // line index after the body
        std::string name;      // as the header writes it
        std::unordered_map<std::string, size_t> keys; // upper-cased key → first line
        std::optional<size_t> firstEntry, lastEntry;
        bool shadows = false; // a later section of the same name, which no read sees
    };

    bool exists = false;
    bool unreadable = false; // something is there, but no regular file that reads
    std::string bytes;
    std::vector<Line> lines;
    std::string lineEnd = "\r\n"; // the file's own line end; CR LF for a new file
    std::vector<Section> sections; // first of each name, in file order
    std::unordered_map<std::string, size_t> sectionIndex; // upper-cased name → index

    explicit Parsed(const std::filesystem::path& path)
    {
        if (std::optional<std::string> read = ReadRegularFile(path)) {
            exists = true;
            bytes = std::move(*read);
        } else {
            std::error_code ec;
            unreadable = std::filesystem::exists(path, ec);
        }
        Split();
        Index();
    }

    const Section* Find(std::string_view section) const
    {
        auto found = sectionIndex.find(ToUpperAscii(Trim(section)));
        return found == sectionIndex.end() ? nullptr : &sections[found->second];
    }

    std::optional<size_t> FindKey(const Section& section, std::string_view key) const
    {
        auto found = section.keys.find(ToUpperAscii(Trim(key)));
        if (found == section.keys.end())
            return std::nullopt;
        return found->second;
    }

    std::optional<std::string_view> Lookup(std::string_view section, std::string_view key) const
    {
        const Section* span = Find(section);
        std::optional<size_t> line = span ? FindKey(*span, key) : std::nullopt;
        if (!line)
            return std::nullopt;
        return EntryOf(lines[*line].body)->value;
    }

    // The offset where the line after `index` begins, or the end of the file.
    size_t BeginOf(size_t index) const { return index < lines.size() ? lines[index].begin : bytes.size(); }

private:
    void Split()
    {
        size_t pos = 0;
        bool endSeen = false;
        while (pos < bytes.size()) {
            size_t stop = bytes.find_first_of("\r\n", pos);
            size_t next = stop;
            if (stop == std::string::npos) {
                stop = next = bytes.size();
            } else {
                next = (bytes[stop] == '\r' && stop + 1 < bytes.size() && bytes[stop + 1] == '\n') ? stop + 2
                                                                                                  : stop + 1;
                if (!endSeen) {
                    lineEnd = bytes.substr(stop, next - stop);
                    endSeen = true;
                }
            }
            lines.push_back({pos, next, std::string_view(bytes).substr(pos, stop - pos)});
            pos = next;
        }
    }

    void Index()
    {
        Section* current = nullptr; // null before the first section and in a shadowed duplicate
        for (size_t i = 0; i < lines.size(); ++i) {
            if (auto name = SectionName(lines[i].body)) {
                if (current)
                    current->end = i;
                current = nullptr;
                auto [found, added] = sectionIndex.emplace(ToUpperAscii(*name), sections.size());
                if (added) {
                    sections.push_back({i, lines.size(), std::string(*name), {}, {}, {}});
                    current = &sections.back();
                } else {
                    sections[found->second].shadows = true;
                }
                continue;
            }
            auto entry = current ? EntryOf(lines[i].body) : std::nullopt;
            if (!entry)
                continue;
            current->firstEntry = current->firstEntry.value_or(i);
            current->lastEntry = i;
            if (!entry->key.empty())
                current->keys.emplace(ToUpperAscii(entry->key), i);
        }
        if (current)
            current->end = lines.size();
    }
};

IniSnapshot::IniSnapshot(const std::filesystem::path& path)
    : parsed_(std::make_shared<const Parsed>(ResolveUserPath(path.string())))
{
}

bool IniSnapshot::Exists() const { return parsed_->exists; }

std::string IniSnapshot::ReadString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const
{
    auto value = parsed_->Lookup(section, key);
    return std::string(value ? Unquoted(*value) : defaultValue);
}

long IniSnapshot::ReadInt(std::string_view section, std::string_view key, long defaultValue) const
{
    auto value = parsed_->Lookup(section, key);
    if (!value)
        return defaultValue;
    std::string_view digits = Unquoted(*value);
    bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
        digits.remove_prefix(1);
    long result = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            break;
        int digit = c - '0';
        if (result > (LONG_MAX - digit) / 10)
            return negative ? LONG_MIN : LONG_MAX;
        result = result * 10 + digit;
    }
    return negative ? -result : result;
}

IniEntries IniSnapshot::ReadSection(std::string_view section) const
{
    IniEntries entries;
    const Parsed::Section* span = parsed_->Find(section);
    if (!span)
        return entries;
    for (size_t i = span->header + 1; i < span->end; ++i)
        if (auto entry = EntryOf(parsed_->lines[i].body))
            entries.emplace_back(entry->key, entry->value);
    return entries;
}

std::vector<std::string> IniSnapshot::SectionNames() const
{
    std::vector<std::string> names;
    for (const Parsed::Section& section : parsed_->sections)
        names.push_back(section.name);
    return names;
}

namespace {

// A change of the file: bytes [from, to) become `insert`.
struct Splice {
    size_t from;
    size_t to;
    std::string insert;
};

std::string KeyLines(const IniEntries& entries, const std::string& lineEnd)
{
    std::string lines;
    for (const auto& [key, value] : entries)
        lines.append(key).append("=").append(value).append(lineEnd);
    return lines;
}

} // namespace

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) {}

bool IniFile::Exists() const
{
    return Snapshot().Exists();
}

IniSnapshot IniFile::Snapshot() const
{
    return IniSnapshot(path_);
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const
{
    return Snapshot().ReadString(section, key, defaultValue);
}

long IniFile::ReadInt(std::string_view section, std::string_view key, long defaultValue) const
{
    return Snapshot().ReadInt(section, key, defaultValue);
}

IniEntries IniFile::ReadSection(std::string_view section) const
{
    return Snapshot().ReadSection(section);
}

std::vector<std::string> IniFile::SectionNames() const
{
    return Snapshot().SectionNames();
}

namespace {

// Applies the splices (which must not overlap) and writes the file when its
// bytes change. Something that is there but does not read as a file is never
// overwritten with what little this write knows.
bool Rewrite(const std::filesystem::path& path, const IniSnapshot::Parsed& text, std::vector<Splice> splices,
             std::string* error)
{
    if (text.unreadable) {
        *error = "Cannot read " + path.string();
        return false;
    }
    std::sort(splices.begin(), splices.end(), [](const Splice& a, const Splice& b) { return a.from > b.from; });
    std::string bytes = text.bytes;
    for (const Splice& splice : splices)
        bytes.replace(splice.from, splice.to - splice.from, splice.insert);
    if (text.exists && bytes == text.bytes)
        return true;
    return WriteFileAtomically(path, bytes, error);
}

// The bytes that add a new section at the end of the file.
std::string NewSection(const IniSnapshot::Parsed& text, std::string_view section, const IniEntries& entries)
{
    std::string tail;
    tail.append("[").append(section).append("]").append(text.lineEnd);
    return tail + KeyLines(entries, text.lineEnd);
}

// What goes in front of bytes appended to the file: a line end unless the
// last line has one.
std::string AppendLead(const IniSnapshot::Parsed& text)
{
    return (!text.lines.empty() && !text.lines.back().HasLineEnd()) ? text.lineEnd : std::string();
}

} // namespace

bool IniFile::Refuse()
{
    lastError_ = "Cannot write " + path_.string() + ": a name or value would break its lines";
    return false;
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    if (!ValidSection(section) || !ValidKey(key) || HasLineBreak(value))
        return Refuse();
    std::filesystem::path path = ResolveUserPath(path_.string());
    IniSnapshot::Parsed text(path);
    const IniSnapshot::Parsed::Section* span = text.Find(section);
    const IniEntries entry{{std::string(key), std::string(value)}};
    if (!span)
        return Rewrite(path, text, {{text.bytes.size(), text.bytes.size(), AppendLead(text) + NewSection(text, section, entry)}},
                       &lastError_);
    if (auto line = text.FindKey(*span, key)) {
        const Line& old = text.lines[*line];
        std::string replaced = std::string(EntryOf(old.body)->key) + "=" + std::string(value);
        return Rewrite(path, text, {{old.begin, old.begin + old.body.size(), replaced}}, &lastError_);
    }
    // A new key goes after the section's last entry, ahead of the blank lines
    // and comments that lead into the next section.
    const Line& anchor = text.lines[span->lastEntry.value_or(span->header)];
    std::string insert = anchor.HasLineEnd() ? std::string() : text.lineEnd;
    insert += KeyLines(entry, text.lineEnd);
    return Rewrite(path, text, {{anchor.end, anchor.end, insert}}, &lastError_);
}

bool IniFile::DeleteKey(std::string_view section, std::string_view key)
{
    std::filesystem::path path = ResolveUserPath(path_.string());
    IniSnapshot::Parsed text(path);
    const IniSnapshot::Parsed::Section* span = text.Find(section);
    auto line = span ? text.FindKey(*span, key) : std::nullopt;
    if (!line)
        return true; // nothing to delete
    return Rewrite(path, text, {{text.lines[*line].begin, text.lines[*line].end, {}}}, &lastError_);
}

bool IniFile::DeleteSection(std::string_view section)
{
    return ReplaceSection(section, {});
}

bool IniFile::ReplaceSection(std::string_view section, const IniEntries& entries)
{
    return ReplaceSections({{std::string(section), entries}});
}

bool IniFile::ReplaceSections(const std::vector<std::pair<std::string, IniEntries>>& sections)
{
    std::vector<std::string> seen;
    for (const auto& [section, entries] : sections) {
        if (!ValidSection(section))
            return Refuse();
        for (const auto& [key, value] : entries)
            if (!ValidKey(key) || HasLineBreak(value))
                return Refuse();
        seen.push_back(ToUpperAscii(Trim(section)));
    }
    std::sort(seen.begin(), seen.end());
    if (std::adjacent_find(seen.begin(), seen.end()) != seen.end())
        return Refuse(); // one section twice would splice over itself

    std::filesystem::path path = ResolveUserPath(path_.string());
    IniSnapshot::Parsed text(path);
    std::vector<Splice> splices;
    std::string appended;
    for (const auto& [section, entries] : sections) {
        const IniSnapshot::Parsed::Section* span = text.Find(section);
        if (!span) {
            if (!entries.empty())
                appended += NewSection(text, section, entries);
        } else if (entries.empty()) {
            // A section that shadows a later one of its name keeps its header:
            // without it the later one would be read in its place.
            const Line& header = text.lines[span->header];
            splices.push_back({span->shadows ? header.end : header.begin, text.BeginOf(span->end), {}});
        } else if (span->firstEntry) {
            // The entries give way to the new ones; the comments and blank
            // lines around them keep their places.
            const Line& last = text.lines[*span->lastEntry];
            std::string insert = KeyLines(entries, text.lineEnd);
            if (!last.HasLineEnd())
                insert.resize(insert.size() - text.lineEnd.size());
            splices.push_back({text.lines[*span->firstEntry].begin, last.end, insert});
        } else {
            const Line& header = text.lines[span->header];
            std::string insert = header.HasLineEnd() ? std::string() : text.lineEnd;
            splices.push_back({header.end, header.end, insert + KeyLines(entries, text.lineEnd)});
        }
    }
    if (!appended.empty())
        splices.push_back({text.bytes.size(), text.bytes.size(), AppendLead(text) + appended});
    return Rewrite(path, text, std::move(splices), &lastError_);
}

} // namespace platform
