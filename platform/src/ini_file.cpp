#include "platform/ini_file.h"

#include "platform/atomic_file.h"
#include "platform/no_case.h"
#include "platform/paths.h"

#include <climits>
#include <fstream>
#include <iterator>
#include <optional>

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

struct Line {
    size_t begin;      // offset of the line in the file
    size_t end;        // offset after its line end
    std::string_view body; // the line without its line end
};

// The file as lines, with what is needed to rewrite one of them in place.
struct IniText {
    bool exists = false;
    std::string bytes;
    std::vector<Line> lines;
    std::string lineEnd = "\r\n"; // the file's own line end; CR LF for a new file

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
                next = (bytes[stop] == '\r' && stop + 1 < bytes.size() && bytes[stop + 1] == '\n')
                           ? stop + 2 : stop + 1;
                if (!endSeen) {
                    lineEnd = bytes.substr(stop, next - stop);
                    endSeen = true;
                }
            }
            lines.push_back({pos, next, std::string_view(bytes).substr(pos, stop - pos)});
            pos = next;
        }
    }
};

IniText Load(const std::filesystem::path& path)
{
    IniText text;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return text;
    text.exists = true;
    text.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    text.Split();
    return text;
}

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
    if (Trim(body).empty() || IsComment(body))
        return std::nullopt;
    size_t equals = body.find('=');
    if (equals == std::string_view::npos)
        return Entry{{}, Trim(body)};
    return Entry{Trim(body.substr(0, equals)), Trim(body.substr(equals + 1))};
}

// Line indexes of a section: its header and the end of its body.
struct SectionSpan {
    size_t header;
    size_t end;
};

std::optional<SectionSpan> FindSection(const IniText& text, std::string_view section)
{
    for (size_t i = 0; i < text.lines.size(); ++i) {
        auto name = SectionName(text.lines[i].body);
        if (!name || !EqualsNoCase(*name, section))
            continue;
        size_t end = i + 1;
        while (end < text.lines.size() && !SectionName(text.lines[end].body))
            ++end;
        return SectionSpan{i, end};
    }
    return std::nullopt;
}

std::optional<size_t> FindKey(const IniText& text, const SectionSpan& span, std::string_view key)
{
    for (size_t i = span.header + 1; i < span.end; ++i) {
        auto entry = EntryOf(text.lines[i].body);
        if (entry && !entry->key.empty() && EqualsNoCase(entry->key, key))
            return i;
    }
    return std::nullopt;
}

std::optional<std::string> Lookup(const IniText& text, std::string_view section, std::string_view key)
{
    auto span = FindSection(text, section);
    if (!span)
        return std::nullopt;
    auto line = FindKey(text, *span, key);
    if (!line)
        return std::nullopt;
    return std::string(EntryOf(text.lines[*line].body)->value);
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

// Writes the file with bytes [from, to) replaced by `insert`.
bool Rewrite(const std::filesystem::path& path, const IniText& text, size_t from, size_t to,
             std::string_view insert)
{
    std::string bytes;
    bytes.reserve(text.bytes.size() + insert.size());
    bytes.append(text.bytes, 0, from).append(insert).append(text.bytes, to);
    return WriteFileAtomically(path, bytes);
}

} // namespace

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) {}

bool IniFile::Exists() const
{
    std::error_code ec;
    return std::filesystem::is_regular_file(ResolveUserPath(path_.string()), ec);
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const
{
    auto value = Lookup(Load(ResolveUserPath(path_.string())), section, key);
    return value ? *value : std::string(defaultValue);
}

long IniFile::ReadInt(std::string_view section, std::string_view key, long defaultValue) const
{
    auto value = Lookup(Load(ResolveUserPath(path_.string())), section, key);
    if (!value)
        return defaultValue;
    std::string_view digits = *value;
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

std::vector<std::pair<std::string, std::string>> IniFile::ReadSection(std::string_view section) const
{
    std::vector<std::pair<std::string, std::string>> entries;
    IniText text = Load(ResolveUserPath(path_.string()));
    auto span = FindSection(text, section);
    if (!span)
        return entries;
    for (size_t i = span->header + 1; i < span->end; ++i)
        if (auto entry = EntryOf(text.lines[i].body))
            entries.emplace_back(entry->key, entry->value);
    return entries;
}

std::vector<std::string> IniFile::SectionNames() const
{
    std::vector<std::string> names;
    IniText text = Load(ResolveUserPath(path_.string()));
    for (const Line& line : text.lines) {
        auto name = SectionName(line.body);
        if (!name)
            continue;
        bool seen = false;
        for (const std::string& known : names)
            seen = seen || EqualsNoCase(known, *name);
        if (!seen)
            names.emplace_back(*name);
    }
    return names;
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    if (!ValidSection(section) || !ValidKey(key) || HasLineBreak(value))
        return false;
    std::filesystem::path path = ResolveUserPath(path_.string());
    IniText text = Load(path);
    auto span = FindSection(text, section);
    if (!span) {
        std::string tail;
        if (!text.bytes.empty() && text.bytes.back() != '\n' && text.bytes.back() != '\r')
            tail += text.lineEnd;
        tail.append("[").append(section).append("]").append(text.lineEnd);
        tail.append(key).append("=").append(value).append(text.lineEnd);
        return Rewrite(path, text, text.bytes.size(), text.bytes.size(), tail);
    }
    if (auto line = FindKey(text, *span, key)) {
        const Line& old = text.lines[*line];
        std::string replaced = std::string(EntryOf(old.body)->key) + "=" + std::string(value);
        if (replaced == old.body)
            return true;
        return Rewrite(path, text, old.begin, old.begin + old.body.size(), replaced);
    }
    // A new key goes after the section's last entry, ahead of the blank lines
    // and comments that lead into the next section.
    size_t after = span->header;
    for (size_t i = span->header + 1; i < span->end; ++i)
        if (EntryOf(text.lines[i].body))
            after = i;
    const Line& anchor = text.lines[after];
    std::string insert;
    if (anchor.end == anchor.begin + anchor.body.size()) // the last line had no line end
        insert += text.lineEnd;
    insert.append(key).append("=").append(value).append(text.lineEnd);
    return Rewrite(path, text, anchor.end, anchor.end, insert);
}

bool IniFile::DeleteKey(std::string_view section, std::string_view key)
{
    std::filesystem::path path = ResolveUserPath(path_.string());
    IniText text = Load(path);
    auto span = FindSection(text, section);
    auto line = span ? FindKey(text, *span, key) : std::nullopt;
    if (!line)
        return true; // nothing to delete
    return Rewrite(path, text, text.lines[*line].begin, text.lines[*line].end, {});
}

bool IniFile::DeleteSection(std::string_view section)
{
    std::filesystem::path path = ResolveUserPath(path_.string());
    IniText text = Load(path);
    auto span = FindSection(text, section);
    if (!span)
        return true;
    size_t from = text.lines[span->header].begin;
    size_t to = span->end < text.lines.size() ? text.lines[span->end].begin : text.bytes.size();
    return Rewrite(path, text, from, to, {});
}

} // namespace platform
