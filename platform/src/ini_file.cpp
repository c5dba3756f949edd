/*
 * Reads and edits settings files made of [section] headers and key=value lines. Reads go through a
 * snapshot, which holds one shared parse of the file. An edit takes the current parse, expresses
 * its change as byte ranges to replace, and hands them to Rewrite, which builds the new text,
 * writes it atomically and drops the cached parse. Bytes outside those ranges stay as they were,
 * so comments and line ends elsewhere survive. Names and values to be written are checked before
 * the file is read, and a refused or failed edit leaves its reason in lastError_.
 */
#include "platform/ini_file.h"

#include "ini_parsed.h"

#include "platform/atomic_file.h"
#include "platform/ini_value.h"
#include "platform/no_case.h"
#include "platform/paths.h"

#include <algorithm>
#include <climits>

namespace platform {
namespace {

using ini::EntryOf;
using ini::Line;
using ini::Trim;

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
    // An outer blank makes the sizes differ, so " a" is refused instead of being trimmed. A
    // leading '[' or ';' would turn the line into a header or a comment.
    return !trimmed.empty() && trimmed.size() == key.size() && !HasLineBreak(key) &&
           key.find('=') == std::string_view::npos && key.front() != '[' && key.front() != ';';
}

// A line without a key, read back as it stands: not blank, not a header or a
// comment, and without '=', which would make it a key.
bool ValidRawLine(std::string_view line)
{
    std::string_view trimmed = Trim(line);
    return !trimmed.empty() && !HasLineBreak(line) && line.find('=') == std::string_view::npos
           && trimmed.front() != '[' && trimmed.front() != ';';
}

} // namespace

// The parse is shared and const, so all reads from one snapshot agree even when the file is
// rewritten between them.
IniSnapshot::IniSnapshot(const std::filesystem::path& path)
    : parsed_(ParsedIniFile(ResolveUserPath(path.string())))
{
}

bool IniSnapshot::Exists() const { return parsed_->exists; }

std::string IniSnapshot::ReadString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const
{
    auto value = parsed_->Lookup(section, key);
    return std::string(value ? ini::Unquoted(*value) : defaultValue);
}

// A missing key and an empty value both give an empty view; ReadString with a default can tell
// them apart.
std::string_view IniSnapshot::ReadStringView(std::string_view section, std::string_view key) const
{
    auto value = parsed_->Lookup(section, key);
    return value ? ini::Unquoted(*value) : std::string_view();
}

// Takes an optional sign and the digits up to the first other character: "12abc" gives 12. The
// default serves only a missing key; a value without leading digits, such as "abc", gives 0.
long IniSnapshot::ReadInt(std::string_view section, std::string_view key, long defaultValue) const
{
    auto value = parsed_->Lookup(section, key);
    if (!value)
        return defaultValue;
    std::string_view digits = ini::Unquoted(*value);
    bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
        digits.remove_prefix(1);
    long result = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            break;
        int digit = c - '0';
        // Tested before multiplying, because signed overflow is undefined. With a 64-bit long,
        // 922337203685477580 may still take a 7 but not an 8; past that the result is clamped to
        // the limit on the sign's side.
        if (result > (LONG_MAX - digit) / 10)
            return negative ? LONG_MIN : LONG_MAX;
        result = result * 10 + digit;
    }
    return negative ? -result : result;
}

// Values come without the Unquoted step that ReadString applies, so any quotes in them remain.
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
    const std::vector<std::string_view> views = SectionNameViews();
    return std::vector<std::string>(views.begin(), views.end());
}

// The views borrow from the parse and must not outlive the snapshot; SectionNames copies them for
// callers that keep the names longer.
std::vector<std::string_view> IniSnapshot::SectionNameViews() const
{
    std::vector<std::string_view> names;
    names.reserve(parsed_->sections.size());
    for (const Parsed::Section& section : parsed_->sections)
        names.push_back(section.name);
    return names;
}

std::optional<size_t> IniSnapshot::KeyLine(std::string_view section, std::string_view key) const
{
    const Parsed::Section* span = parsed_->Find(section);
    const std::optional<size_t> line = span ? parsed_->FindKey(*span, key) : std::nullopt;
    // Line indexes count from 0 in the parse; callers get them counted from 1.
    return line ? std::optional<size_t>(*line + 1) : std::nullopt;
}

namespace {

// A change of the file: bytes [from, to) become `insert`.
struct Splice {
    // Offsets refer to the text before any change. Equal offsets insert without removing, and an
    // empty `insert` deletes.
    size_t from;
    size_t to;
    std::string insert;
};

std::string KeyLines(const IniEntries& entries, const std::string& lineEnd)
{
    std::string lines;
    for (const auto& [key, value] : entries) {
        // An entry with an empty key stands for a raw line, so its value is written alone, without
        // '='.
        if (!key.empty())
            lines.append(key).append("=");
        lines.append(value).append(lineEnd);
    }
    return lines;
}

} // namespace

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) {}

bool IniFile::Exists() const
{
    return Snapshot().Exists();
}

// Each read method above and below takes a snapshot of its own, so two calls may see different
// states of the file. Callers that need values which belong together should read them from one
// snapshot.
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
    // Going from the highest offset down keeps the remaining offsets valid: replacing bytes 40 to
    // 45 first does not move a change at 10.
    std::sort(splices.begin(), splices.end(), [](const Splice& a, const Splice& b) { return a.from > b.from; });
    std::string bytes(std::string_view(text.bytes));
    for (const Splice& splice : splices)
        bytes.replace(splice.from, splice.to - splice.from, splice.insert);
    // An edit that changes nothing leaves the file alone, its modification time included.
    if (text.exists && bytes == std::string_view(text.bytes))
        return true;
    const bool written = WriteFileAtomically(path, bytes, error);
    // Dropped after a failed write as well, so the next read goes back to the file. `text` stays
    // valid, since the caller still holds a shared pointer to it.
    ForgetParsedIniFile(path);
    return written;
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

// Puts quotes around a value that Trim or Unquoted would shorten: " a " with its outer blanks is
// quoted, while "a b" stays bare. The writing methods here store values as given, so quoting is up
// to the caller.
std::string IniValueText(std::string_view value)
{
    if (Trim(value).size() == value.size() && ini::Unquoted(value).size() == value.size())
        return std::string(value);
    return "\"" + std::string(value) + "\"";
}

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
    const std::shared_ptr<const IniSnapshot::Parsed> parsed = ParsedIniFile(path);
    const IniSnapshot::Parsed& text = *parsed;
    const IniSnapshot::Parsed::Section* span = text.Find(section);
    const IniEntries entry{{std::string(key), std::string(value)}};
    if (!span)
        return Rewrite(path, text, {{text.bytes.size(), text.bytes.size(), AppendLead(text) + NewSection(text, section, entry)}},
                       &lastError_);
    if (auto line = text.FindKey(*span, key)) {
        const Line old = text.lines[*line];
        // The key keeps the spelling it has in the file. Only the line's body is replaced, so its
        // line end stays as it was.
        std::string replaced = std::string(EntryOf(old.body)->key) + "=" + std::string(value);
        return Rewrite(path, text, {{old.begin, old.begin + old.body.size(), replaced}}, &lastError_);
    }
    // A new key goes after the section's last entry, ahead of the blank lines
    // and comments that lead into the next section.
    const Line anchor = text.lines[span->lastEntry.value_or(span->header)];
    // An anchor without a line end is the last line of the file: adding x=1 to a file holding just
    // "[A]" must first end that line.
    std::string insert = anchor.HasLineEnd() ? std::string() : text.lineEnd;
    insert += KeyLines(entry, text.lineEnd);
    return Rewrite(path, text, {{anchor.end, anchor.end, insert}}, &lastError_);
}

bool IniFile::DeleteKey(std::string_view section, std::string_view key)
{
    std::filesystem::path path = ResolveUserPath(path_.string());
    const std::shared_ptr<const IniSnapshot::Parsed> parsed = ParsedIniFile(path);
    const IniSnapshot::Parsed& text = *parsed;
    const IniSnapshot::Parsed::Section* span = text.Find(section);
    auto line = span ? text.FindKey(*span, key) : std::nullopt;
    if (!line)
        return true; // nothing to delete
    // The range runs to the line's end, line end included, so no blank line is left behind.
    return Rewrite(path, text, {{text.lines[*line].begin, text.lines[*line].end, {}}}, &lastError_);
}

bool IniFile::DeleteSection(std::string_view section)
{
    // An empty list of entries means removal to ReplaceSections.
    return ReplaceSection(section, {});
}

bool IniFile::ReplaceSection(std::string_view section, const IniEntries& entries)
{
    return ReplaceSections({{std::string(section), entries}});
}

// Everything is checked before the first splice is made, and all changes go out in a single
// Rewrite, so one bad name refuses the whole call and the file never holds only some of the
// sections.
bool IniFile::ReplaceSections(const std::vector<std::pair<std::string, IniEntries>>& sections)
{
    std::vector<std::string> seen;
    for (const auto& [section, entries] : sections) {
        if (!ValidSection(section))
            return Refuse();
        for (const auto& [key, value] : entries)
            if (key.empty() ? !ValidRawLine(value) : !ValidKey(key) || HasLineBreak(value))
                return Refuse();
        // Trimmed and in upper case, so that "Main" and " main " count as the same section;
        // sorting then brings such pairs side by side for adjacent_find.
        seen.push_back(ToUpperAscii(Trim(section)));
    }
    std::sort(seen.begin(), seen.end());
    if (std::adjacent_find(seen.begin(), seen.end()) != seen.end())
        return Refuse(); // one section twice would splice over itself

    std::filesystem::path path = ResolveUserPath(path_.string());
    const std::shared_ptr<const IniSnapshot::Parsed> parsed = ParsedIniFile(path);
    const IniSnapshot::Parsed& text = *parsed;
    std::vector<Splice> splices;
    std::string appended;
    for (const auto& [section, entries] : sections) {
        const IniSnapshot::Parsed::Section* span = text.Find(section);
        if (!span) {
            // Removing a section that is not there adds nothing. New sections collect in one
            // string and are appended together, in the order given.
            if (!entries.empty())
                appended += NewSection(text, section, entries);
        } else if (entries.empty()) {
            // A section that shadows a later one of its name keeps its header:
            // without it the later one would be read in its place.
            const Line header = text.lines[span->header];
            // Comments and blank lines up to the section's end go with it.
            splices.push_back({span->shadows ? header.end : header.begin, text.BeginOf(span->end), {}});
        } else if (span->firstEntry) {
            // The entries give way to the new ones; the comments and blank
            // lines around them keep their places.
            const Line last = text.lines[*span->lastEntry];
            std::string insert = KeyLines(entries, text.lineEnd);
            // KeyLines ends each line, but the replaced line had no line end. Taking the last one
            // off keeps that state, which AppendLead relies on when it judges by the old text
            // whether an appended section needs a line end first.
            if (!last.HasLineEnd())
                insert.resize(insert.size() - text.lineEnd.size());
            // The range spans the first entry to the last, so comments between entries are
            // replaced along with them.
            splices.push_back({text.lines[*span->firstEntry].begin, last.end, insert});
        } else {
            const Line header = text.lines[span->header];
            std::string insert = header.HasLineEnd() ? std::string() : text.lineEnd;
            // With no entry to replace, the new ones go directly below the header, ahead of any
            // comments in the section.
            splices.push_back({header.end, header.end, insert + KeyLines(entries, text.lineEnd)});
        }
    }
    if (!appended.empty())
        splices.push_back({text.bytes.size(), text.bytes.size(), AppendLead(text) + appended});
    return Rewrite(path, text, std::move(splices), &lastError_);
}

} // namespace platform
