#include "ini_parsed.h"

#include "platform/no_case.h"
#include "platform/no_case_hash.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace platform {
namespace ini {
namespace {

// "[name]" → name, from a line already trimmed; a header missing its ']'
// still opens a section, as the private-profile reader takes it.
std::string_view HeaderName(std::string_view trimmed)
{
    trimmed.remove_prefix(1);
    return Trim(trimmed.substr(0, trimmed.find(']')));
}

// A key line of a section body, already trimmed: neither blank, nor a
// comment, nor a header.
Entry EntryOfTrimmed(std::string_view trimmed)
{
    const size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos)
        return Entry{{}, trimmed};
    return Entry{Trim(trimmed.substr(0, equals)), Trim(trimmed.substr(equals + 1))};
}

bool IsEntry(std::string_view trimmed)
{
    return !trimmed.empty() && trimmed.front() != ';' && trimmed.front() != '[';
}

// How many times `c` occurs in `text`.
size_t CountOf(std::string_view text, char c)
{
    size_t count = 0;
    for (const char* at = text.data(), *end = at + text.size();
         (at = static_cast<const char*>(std::memchr(at, c, static_cast<size_t>(end - at)))) != nullptr; ++at)
        ++count;
    return count;
}

} // namespace

// Every line and key of a file passes here: a plain scan, not a search of
// a set of characters per byte.
std::string_view Trim(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    size_t first = 0;
    size_t last = text.size();
    while (first < last && blank(text[first]))
        ++first;
    while (last > first && blank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

std::string_view Unquoted(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::string LineTable::Split(std::string_view text)
{
    text_ = text;
    starts_.clear();
    starts_.reserve(CountOf(text, '\n') + 1);
    std::string firstLineEnd;
    for (size_t pos = 0; pos < text.size();) {
        starts_.push_back(static_cast<uint32_t>(pos));
        size_t stop = pos;
        // One compare for the bytes that are no control character.
        while (stop < text.size() &&
               (static_cast<unsigned char>(text[stop]) > '\r' || (text[stop] != '\r' && text[stop] != '\n')))
            ++stop;
        size_t next = stop;
        if (stop < text.size()) {
            next = text[stop] == '\r' && stop + 1 < text.size() && text[stop + 1] == '\n' ? stop + 2 : stop + 1;
            if (firstLineEnd.empty())
                firstLineEnd = text.substr(stop, next - stop);
        }
        pos = next;
    }
    return firstLineEnd;
}

Line LineTable::operator[](size_t index) const
{
    const size_t begin = starts_[index];
    const size_t end = index + 1 < starts_.size() ? starts_[index + 1] : text_.size();
    // A line holds no CR or LF but for its line end.
    size_t bodyEnd = end;
    if (bodyEnd > begin && text_[bodyEnd - 1] == '\n')
        --bodyEnd;
    if (bodyEnd > begin && text_[bodyEnd - 1] == '\r' && (bodyEnd == end || text_[bodyEnd] == '\n'))
        --bodyEnd;
    return {begin, end, text_.substr(begin, bodyEnd - begin)};
}

std::optional<Entry> EntryOf(std::string_view body)
{
    const std::string_view trimmed = Trim(body);
    if (!IsEntry(trimmed))
        return std::nullopt;
    return EntryOfTrimmed(trimmed);
}

} // namespace ini

IniSnapshot::Parsed::Parsed(IniFileRead read)
    : exists(read.bytes.has_value()), unreadable(!read.bytes && read.unreadable),
      bytes(std::move(read.bytes).value_or(LargeFileBytes()))
{
    if (std::string firstLineEnd = lines.Split(bytes); !firstLineEnd.empty())
        lineEnd = std::move(firstLineEnd);
    Index();
}

IniSnapshot::Parsed::Parsed(const std::filesystem::path& path) : Parsed(ReadIniFile(path)) {}

IniFileRead ReadIniFile(const std::filesystem::path& path)
{
    // The line table keeps 32-bit offsets: a larger file reads as unreadable.
    IniFileRead read{ReadLargeRegularFile(path, std::numeric_limits<uint32_t>::max()), false};
    std::error_code ec;
    read.unreadable = !read.bytes && std::filesystem::exists(path, ec);
    return read;
}

IniSnapshot::Parsed::Named IniSnapshot::Parsed::NameAt(std::string_view name, size_t index) const
{
    return {static_cast<uint32_t>(name.data() - bytes.data()), static_cast<uint32_t>(name.size()),
            static_cast<uint32_t>(index)};
}

template <typename Iterator>
Iterator IniSnapshot::Parsed::FindNamed(Iterator begin, Iterator end, std::string_view name) const
{
    auto found = std::lower_bound(begin, end, name,
                                  [this](const Named& named, std::string_view n) { return CompareNoCase(NameOf(named), n) < 0; });
    return found != end && CompareNoCase(NameOf(*found), name) == 0 ? found : end;
}

size_t IniSnapshot::Parsed::SlotOf(std::string_view name) const
{
    const size_t mask = sectionSlots_.size() - 1;
    size_t slot = platform::NoCaseHash(name) & mask;
    while (sectionSlots_[slot] != 0 && !EqualsNoCase(sections[sectionSlots_[slot] - 1].name, name))
        slot = (slot + 1) & mask;
    return slot;
}

const IniSnapshot::Parsed::Section* IniSnapshot::Parsed::Find(std::string_view section) const
{
    const uint32_t number = sectionSlots_[SlotOf(ini::Trim(section))];
    return number == 0 ? nullptr : &sections[number - 1];
}

std::optional<size_t> IniSnapshot::Parsed::FindKey(const Section& section, std::string_view key) const
{
    key = ini::Trim(key);
    if (!section.indexed) {
        for (uint32_t i = section.firstEntry.value_or(section.end); i < section.end; ++i)
            if (auto entry = ini::EntryOf(lines[i].body); entry && !entry->key.empty() && EqualsNoCase(entry->key, key))
                return i;
        return std::nullopt;
    }
    const auto end = keyIndex_.begin() + static_cast<std::ptrdiff_t>(section.endKey);
    auto found = FindNamed(keyIndex_.begin() + static_cast<std::ptrdiff_t>(section.firstKey), end, key);
    if (found == end)
        return std::nullopt;
    return found->index;
}

std::optional<std::string_view> IniSnapshot::Parsed::Lookup(std::string_view section, std::string_view key) const
{
    const Section* span = Find(section);
    std::optional<size_t> line = span ? FindKey(*span, key) : std::nullopt;
    if (!line)
        return std::nullopt;
    return ini::EntryOf(lines[*line].body)->value;
}

void IniSnapshot::Parsed::Index()
{
    // Every header has a '[': their count bounds the sections, and the table
    // is kept at most half full.
    const size_t most = std::min(ini::CountOf(bytes, '['), lines.size());
    sections.reserve(most);
    size_t slots = 2;
    while (slots < 2 * most)
        slots *= 2;
    sectionSlots_.assign(slots, 0);

    const auto byName = [this](const Named& a, const Named& b) { return CompareNoCase(NameOf(a), NameOf(b)) < 0; };
    const auto lineCount = static_cast<uint32_t>(lines.size()); // the file is below 4 GiB
    // A section's keys enter the index when its body is too long to scan.
    const auto close = [this](Section& section, uint32_t end) {
        section.end = end;
        section.indexed = section.firstEntry && *section.lastEntry - *section.firstEntry >= kScannedLines;
        if (section.indexed)
            section.endKey = static_cast<uint32_t>(keyIndex_.size());
        else
            keyIndex_.resize(section.firstKey);
    };
    // The first header of each name opens its section; the lines under a
    // later one belong to no section, and no read sees them.
    Section* current = nullptr; // stays in place: the sections were reserved
    for (uint32_t i = 0; i < lineCount; ++i) {
        const std::string_view trimmed = ini::Trim(lines[i].body);
        if (!trimmed.empty() && trimmed.front() == '[') {
            if (current)
                close(*current, i);
            current = nullptr;
            const std::string_view name = ini::HeaderName(trimmed);
            uint32_t& slot = sectionSlots_[SlotOf(name)];
            if (slot != 0) {
                sections[slot - 1].shadows = true;
                continue;
            }
            sections.push_back({i, lineCount, name, {}, {}, static_cast<uint32_t>(keyIndex_.size()), 0});
            slot = static_cast<uint32_t>(sections.size());
            current = &sections.back();
            continue;
        }
        if (!current || !ini::IsEntry(trimmed))
            continue;
        current->firstEntry = current->firstEntry.value_or(i);
        current->lastEntry = i;
        if (const ini::Entry entry = ini::EntryOfTrimmed(trimmed); !entry.key.empty())
            keyIndex_.push_back(NameAt(entry.key, i));
    }
    if (current)
        close(*current, lineCount);
    for (const Section& section : sections)
        if (section.indexed)
            std::stable_sort(keyIndex_.begin() + static_cast<std::ptrdiff_t>(section.firstKey),
                             keyIndex_.begin() + static_cast<std::ptrdiff_t>(section.endKey), byName);
}

} // namespace platform
